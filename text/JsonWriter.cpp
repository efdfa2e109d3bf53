#include "text/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace varrow {
namespace {

// Bjoern Hoehrmann's UTF-8 decoding automaton (MIT licence), the one
// nlohmann::json checks its output with: the first 256 entries give each
// byte's class, the rest the next state by state and class.
constexpr std::uint8_t kAccept = 0;
constexpr std::uint8_t kReject = 1;
constexpr std::array<std::uint8_t, 400> kUtf8Dfa = {
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0, // 00..1F
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0, // 20..3F
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0, // 40..5F
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0, // 60..7F
    1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,
    9,   9,   9,   9,   9,   9,   9,   9,   9,   9,   9,   9,   9,   9,   9,   9, // 80..9F
    7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,
    7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7, // A0..BF
    8,   8,   2,   2,   2,   2,   2,   2,   2,   2,   2,   2,   2,   2,   2,   2,
    2,   2,   2,   2,   2,   2,   2,   2,   2,   2,   2,   2,   2,   2,   2,   2,   // C0..DF
    0xA, 0x3, 0x3, 0x3, 0x3, 0x3, 0x3, 0x3, 0x3, 0x3, 0x3, 0x3, 0x3, 0x4, 0x3, 0x3, // E0..EF
    0xB, 0x6, 0x6, 0x6, 0x5, 0x8, 0x8, 0x8, 0x8, 0x8, 0x8, 0x8, 0x8, 0x8, 0x8, 0x8, // F0..FF
    0x0, 0x1, 0x2, 0x3, 0x5, 0x8, 0x7, 0x1, 0x1, 0x1, 0x4, 0x6, 0x1, 0x1, 0x1, 0x1, // s0
    1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,
    1,   0,   1,   1,   1,   1,   1,   0,   1,   0,   1,   1,   1,   1,   1,   1, // s1..s2
    1,   2,   1,   1,   1,   1,   1,   2,   1,   2,   1,   1,   1,   1,   1,   1,
    1,   1,   1,   1,   1,   1,   1,   2,   1,   1,   1,   1,   1,   1,   1,   1, // s3..s4
    1,   2,   1,   1,   1,   1,   1,   1,   1,   2,   1,   1,   1,   1,   1,   1,
    1,   1,   1,   1,   1,   1,   1,   3,   1,   3,   1,   1,   1,   1,   1,   1, // s5..s6
    1,   3,   1,   1,   1,   1,   1,   3,   1,   3,   1,   1,   1,   1,   1,   1,
    1,   3,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1, // s7..s8
};

std::uint8_t decode(std::uint8_t& state, std::uint32_t& cp, std::uint8_t byte) {
    const std::uint8_t type = kUtf8Dfa[byte];
    cp = state != kAccept ? (byte & 0x3Fu) | (cp << 6u) : (0xFFu >> type) & byte;
    state = kUtf8Dfa[256u + state * 16u + type];
    return state;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The end of the run of sequences from p on that JSON copies as they are:
// well-formed UTF-8 (the automaton's accepted sequences, spelled out for
// speed) without a control character, " or \.
const unsigned char* plainRun(const unsigned char* p, const unsigned char* end) {
    auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            if (b < 0x20 || b == '"' || b == '\\') return p;
            ++p;
        } else if (b >= 0xC2 && b <= 0xDF) {
            if (end - p < 2 || !continuation(p[1])) return p;
            p += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            // E0 takes no overlong form, ED no surrogate.
            const unsigned char lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
            if (end - p < 3 || p[1] < lo || p[1] > hi || !continuation(p[2])) return p;
            p += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            // F0 takes no overlong form, F4 nothing beyond U+10FFFF.
            const unsigned char lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
            if (end - p < 4 || p[1] < lo || p[1] > hi || !continuation(p[2]) || !continuation(p[3])) return p;
            p += 4;
        } else {
            return p;
        }
    }
    return p;
}

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

bool plain(std::string_view s) { return plainRun(bytes(s), bytes(s) + s.size()) == bytes(s) + s.size(); }

// The escaping loop of the serializer: bytes of a sequence are copied as
// they come and taken back when it breaks; a byte that broke a sequence is
// read again on its own. Runs of plain text between are copied whole.
void appendEscaped(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::uint32_t cp = 0;
    std::uint8_t state = kAccept;
    std::size_t afterAccept = out.size();
    std::size_t pending = 0; // bytes of the sequence under way
    std::size_t i = 0;
    while (i < s.size()) {
        if (state == kAccept) {
            const std::size_t run =
                static_cast<std::size_t>(plainRun(bytes(s) + i, bytes(s) + s.size()) - bytes(s));
            if (run > i) {
                out.append(s, i, run - i);
                afterAccept = out.size();
                i = run;
                continue;
            }
        }
        const auto byte = static_cast<std::uint8_t>(s[i]);
        switch (decode(state, cp, byte)) {
        case kAccept:
            switch (cp) {
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (cp <= 0x1F) {
                    out += "\\u00";
                    out += kHex[cp >> 4];
                    out += kHex[cp & 0xF];
                } else {
                    out += s[i];
                }
            }
            afterAccept = out.size();
            pending = 0;
            ++i;
            break;
        case kReject:
            // The byte that broke a sequence under way is read again.
            if (pending == 0) ++i;
            out.resize(afterAccept);
            out += kReplacement;
            afterAccept = out.size();
            pending = 0;
            state = kAccept;
            break;
        default:
            out += s[i];
            ++pending;
            ++i;
        }
    }
    if (state != kAccept) {
        out.resize(afterAccept);
        out += kReplacement;
    }
}

} // namespace

bool isPlainJsonText(std::string_view s) { return plain(s); }

void appendJsonString(std::string& out, std::string_view s) {
    out += '"';
    if (plain(s))
        out += s;
    else
        appendEscaped(out, s);
    out += '"';
}

void JsonWriter::grow(std::size_t n) {
    const auto written = static_cast<std::size_t>(at_ - out_.data());
    out_.resize(written + n + 1024);
    at_ = out_.data() + written;
    end_ = out_.data() + out_.size();
}

void JsonWriter::string(std::string_view s) {
    if (!plain(s)) {
        std::string escaped;
        appendJsonString(escaped, s);
        put(escaped);
        return;
    }
    char* p = room(s.size() + 2);
    *p = '"';
    copy(p + 1, s);
    p[s.size() + 1] = '"';
    at_ += s.size() + 2;
}

JsonWriter& JsonWriter::value(std::string_view a, std::string_view b) {
    comma();
    if (!plain(a) || !plain(b)) {
        string(std::string(a) + std::string(b));
        return done();
    }
    char* p = room(a.size() + b.size() + 2);
    *p = '"';
    copy(p + 1, a);
    copy(p + 1 + a.size(), b);
    p[a.size() + b.size() + 1] = '"';
    at_ += a.size() + b.size() + 2;
    return done();
}

JsonWriter& JsonWriter::value(std::int64_t n) {
    comma();
    char* p = room(24);
    at_ += static_cast<std::size_t>(std::to_chars(p, p + 24, n).ptr - p);
    return done();
}

JsonWriter& JsonWriter::value(double x) {
    comma();
    if (!std::isfinite(x)) {
        put(std::string_view("null"));
        return done();
    }
    // Degrees to four decimals, the bulk of a star chart's numbers, written
    // directly: the shortest text of the double nearest k / 10^4 is k / 10^4
    // with its zeros trimmed, the library's own text for every such number
    // up to ±360 (checked for each of them).
    if (x != 0.0 && std::fabs(x) <= 360.0) {
        const double scaled = std::round(x * 1e4);
        if (scaled / 1e4 == x) {
            auto k = static_cast<std::int64_t>(scaled);
            char* p = room(16);
            if (k < 0) *p++ = '-', k = -k;
            const auto whole = static_cast<int>(k / 10000);
            int fraction = static_cast<int>(k % 10000);
            p = std::to_chars(p, p + 4, whole).ptr;
            *p++ = '.';
            int unit = 1000;
            do {
                *p++ = static_cast<char>('0' + fraction / unit);
                fraction %= unit;
                unit /= 10;
            } while (fraction != 0);
            at_ = p;
            return done();
        }
    }
    // Elsewhere the json value's own conversion, so the digits are the same.
    std::array<char, 64> digits;
    const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), x);
    put(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
    return done();
}

} // namespace varrow
