// Decoding UTF-8 the way the Unicode standard recommends: each maximal
// subpart of an ill-formed sequence becomes one U+FFFD, and decoding resumes
// at the first byte that cannot continue it, so no valid character is lost.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varrow::utf8 {

// The character at s[i] (i < s.size()) and the bytes it takes: a valid
// sequence, or a maximal invalid subpart (at least one byte) as U+FFFD.
std::size_t decode(std::string_view s, std::size_t i, char32_t& cp);

// The text with every invalid subpart replaced by U+FFFD.
std::string sanitize(std::string_view s);

// UTF-8 of a code point; surrogates and values beyond U+10FFFF give U+FFFD.
void append(std::string& out, char32_t cp);

// Control characters: C0, DEL, C1 and the Unicode line and paragraph
// separators, none of which belongs in a one-line text field.
bool isControl(char32_t cp);
bool hasControl(std::string_view s);
std::string withoutControls(std::string_view s);

} // namespace varrow::utf8
