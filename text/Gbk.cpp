#include "text/Gbk.h"

#include <array>
#include <cerrno>
#include <iconv.h>

#include "text/Utf8.h"

namespace varrow::Gbk {
namespace {

constexpr std::string_view kGbkReplacement = "\xA3\xBF"; // full-width question mark
constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";

// One converter per direction and thread; iconv handles keep shift state.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in, replacing each undecodable unit (skip bytes) with repl.
    std::string run(std::string_view in, std::string_view repl, bool skipUtf8Sequence) const {
        std::string out;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::string(in);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.reserve(in.size() * 3 / 2 + 4);
        char buf[1024];
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, dst - buf);
            if (r != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (truncated input): replace one unit and go on.
            size_t skip = 1;
            if (skipUtf8Sequence) skip = utf8SequenceLength(static_cast<unsigned char>(*src), srcLeft);
            out.append(repl);
            src += skip;
            srcLeft -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    static size_t utf8SequenceLength(unsigned char lead, size_t left) {
        size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        return n > left ? left : n;
    }
    iconv_t cd_;
};

const Converter& toGbkConverter() {
    thread_local Converter c("GBK", "UTF-8");
    return c;
}
const Converter& fromGbkConverter() {
    thread_local Converter c("UTF-8", "GBK");
    return c;
}

// Length of the UTF-8 character at s[i], or of the invalid subpart that
// fromUtf8 replaces by one character.
size_t utf8Step(std::string_view s, size_t i) {
    char32_t cp;
    return utf8::decode(s, i, cp);
}

bool ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The last few short texts converted one way on this thread: a batch of
// charts converts the same name and place line after line.
class Recent {
public:
    template <typename Convert> std::string get(std::string_view from, Convert convert) {
        if (from.size() > kMaxBytes) return convert(from);
        for (const auto& [f, t] : slots_)
            if (f == from) return t;
        slots_[next_] = {std::string(from), convert(from)};
        const std::string& to = slots_[next_].second;
        next_ = (next_ + 1) % slots_.size();
        return to;
    }

private:
    static constexpr std::size_t kMaxBytes = 64;
    std::array<std::pair<std::string, std::string>, 4> slots_;
    std::size_t next_ = 0;
};

} // namespace

std::string fromUtf8(std::string_view utf8) {
    // ASCII is the same in both: most fields of a scripted batch need no converter.
    if (ascii(utf8)) return std::string(utf8);
    thread_local Recent recent;
    return recent.get(utf8, [](std::string_view text) {
        // Damaged input first becomes U+FFFD, one for each invalid subpart,
        // which GBK lacks: iconv then stops only at whole characters.
        return toGbkConverter().run(utf8::sanitize(text), kGbkReplacement, true);
    });
}

std::string toUtf8(std::string_view gbk) {
    if (ascii(gbk)) return std::string(gbk);
    thread_local Recent recent;
    return recent.get(
        gbk, [](std::string_view text) { return fromGbkConverter().run(text, kUtf8Replacement, false); });
}

std::size_t byteLength(std::string_view utf8) {
    // Every non-ASCII character is two bytes in GBK (or its two-byte replacement).
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); i += utf8Step(utf8, i))
        n += static_cast<unsigned char>(utf8[i]) < 0x80 ? 1 : 2;
    return n;
}

std::string truncate(std::string_view utf8, std::size_t maxBytes) {
    std::size_t bytes = 0, i = 0;
    while (i < utf8.size()) {
        const bool single = static_cast<unsigned char>(utf8[i]) < 0x80;
        const std::size_t w = single ? 1 : 2;
        if (bytes + w > maxBytes) break;
        bytes += w;
        i += single ? 1 : utf8Step(utf8, i);
    }
    return std::string(utf8.substr(0, i));
}

std::string padRight(std::string_view utf8, std::size_t width) {
    std::string s = truncate(utf8, width);
    s.append(width - byteLength(s), ' ');
    return s;
}

std::string padLeft(std::string_view utf8, std::size_t width) {
    std::string s = truncate(utf8, width);
    return std::string(width - byteLength(s), ' ') + s;
}

std::size_t fieldLength(const char* gbk, std::size_t size) {
    std::size_t i = 0;
    while (i < size && gbk[i] != '\0') {
        unsigned char c = static_cast<unsigned char>(gbk[i]);
        if (c >= 0x81 && c <= 0xFE) {
            if (i + 1 >= size || gbk[i + 1] == '\0') break; // half a character: drop it
            i += 2;
        } else {
            ++i;
        }
    }
    return i;
}

} // namespace varrow::Gbk
