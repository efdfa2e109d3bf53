/*
 * Decodes UTF-8 following the header's rules, and every walk over a string (sanitize, hasControl,
 * withoutControls) advances by the byte count that decode returns. append encodes a code point
 * back into UTF-8.
 */
#include "text/Utf8.h"

namespace varrow::utf8 {

// Worked: E2 82 AC gives need 2 and value 0x2, then 0x82, then 0x20AC, and it returns 3. For E0
// 80, the 0x80 is below lo 0xA0, so it returns 1 with U+FFFD, and the 0x80 is decoded next on its
// own.
std::size_t decode(std::string_view s, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    cp = U'\uFFFD';
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    int need;
    unsigned char lo = 0x80, hi = 0xBF; // range of the second byte
    char32_t value;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1, value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2, value = c & 0x0F;
        if (c == 0xE0) lo = 0xA0; // no overlong forms
        if (c == 0xED) hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3, value = c & 0x07;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F; // nothing beyond U+10FFFF
    } else {
        // C0, C1, F5 to FF and stray continuation bytes are each a one-byte invalid subpart.
        return 1;
    }
    std::size_t k = 1;
    for (; k <= static_cast<std::size_t>(need); ++k) {
        // A sequence cut off by the end of the string is one invalid subpart of the k bytes it
        // had.
        if (i + k >= s.size()) return k;
        unsigned char t = byte(i + k);
        if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return k;
        value = (value << 6) | (t & 0x3F);
    }
    cp = value;
    return k;
}

std::string sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        std::size_t n = decode(s, i, cp);
        // An encoded U+FFFD already in the text decodes to that same value and is copied; any
        // other U+FFFD result is an invalid subpart of n bytes, written as one replacement.
        if (cp == U'\uFFFD' && !(n == 3 && s.substr(i, 3) == "\xEF\xBF\xBD"))
            out += "\xEF\xBF\xBD";
        else
            out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

void append(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) c = U'\uFFFD';
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029; }

bool hasControl(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        i += decode(s, i, cp);
        if (isControl(cp)) return true;
    }
    return false;
}

std::string withoutControls(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        std::size_t n = decode(s, i, cp);
        // Invalid subparts decode to U+FFFD, which is not a control, so their bytes are copied
        // unchanged.
        if (!isControl(cp)) out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace varrow::utf8
