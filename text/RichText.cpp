/*
 * Keeps rich text as a string of code points with a parallel vector of style ids, each id an index
 * into a table of distinct styles that intern fills and Clear or SetText cuts back to the default
 * alone. Selection methods work on a clamped range, and restyling maps each old id to an interned,
 * changed copy. The text goes out as GBK plain text with CRLF line ends, as RTF through writeRtf,
 * or as HTML built from runs of equal style; LoadFile tells RTF from plain GBK by its opening
 * bytes.
 */
#include "text/RichText.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "text/Gbk.h"
#include "text/RtfReader.h"
#include "text/RtfWriter.h"
#include "text/SafeFile.h"
#include "text/Utf8.h"

namespace varrow {

std::u32string toCodePoints(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        // utf8::decode returns how many bytes it consumed, which is what moves i.
        i += utf8::decode(s, i, cp);
        out.push_back(cp);
    }
    return out;
}

std::string toUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size() * 3);
    for (char32_t c : cps) utf8::append(out, c);
    return out;
}

RichText::RichText() { Clear(); }

std::uint16_t RichText::intern(const TextStyle& style) {
    // A linear search: an equal style already in the table is reused and its index returned. Ids
    // are positions in styles_ and stay valid until Clear or SetText rebuilds the table.
    auto it = std::find(styles_.begin(), styles_.end(), style);
    if (it != styles_.end()) return static_cast<std::uint16_t>(it - styles_.begin());
    styles_.push_back(style);
    return static_cast<std::uint16_t>(styles_.size() - 1);
}

void RichText::Clear() {
    // On the first call, from the constructor, the table is empty, so the default is built from
    // the font name and base size. Later calls keep what defaultStyle() gives, which becomes entry
    // 0.
    TextStyle def = styles_.empty() ? TextStyle{fontName_, baseSize_, 0, false} : defaultStyle();
    text_.clear();
    styleOf_.clear();
    styles_.assign(1, def);
    defaultStyle_ = 0;
    selStart_ = selLength_ = 0;
    modified_ = false;
}

void RichText::SetDefaultStyle(int size, int colour, bool bold) {
    defaultStyle_ = intern(TextStyle{fontName_, size, colour, bold});
}

void RichText::append(std::string_view utf8, const TextStyle& style) {
    std::uint16_t id = intern(style);
    std::u32string cps = toCodePoints(utf8);
    text_.reserve(text_.size() + cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        // Line ends collapse to one newline: a, CR, LF, b, CR, c gives a, newline, b, newline, c,
        // five code points each tagged with the style's id.
        if (c == U'\r') {
            if (i + 1 < cps.size() && cps[i + 1] == U'\n') continue;
            c = U'\n';
        }
        text_.push_back(c);
        styleOf_.push_back(id);
    }
}

void RichText::SetText(const std::string& utf8) {
    TextStyle def = defaultStyle();
    text_.clear();
    styleOf_.clear();
    // Every earlier style but the default is dropped, so ids held from before no longer mean
    // anything.
    styles_.assign(1, def);
    defaultStyle_ = 0;
    append(utf8, def);
    selStart_ = selLength_ = 0;
}

int RichText::TextLength() const {
    // GBK holds every character in one byte (ASCII) or two; a character GBK
    // lacks is written as a two-byte replacement.
    int n = 0;
    // A newline counts two because toGbkText writes it as CR LF. For example, a, 中 and a newline
    // measure 1 + 2 + 2 = 5.
    for (char32_t c : text_) n += c == U'\n' ? 2 : c < 0x80 ? 1 : 2;
    return n;
}

int RichText::FindText(const std::string& utf8, int from, int count) const {
    std::u32string needle = toCodePoints(utf8);
    if (needle.empty() || from < 0 || count <= 0 || from >= size()) return -1;
    std::size_t end = std::min<std::size_t>(text_.size(), static_cast<std::size_t>(from) + count);
    std::size_t p = text_.find(needle, from);
    // The match must end inside from..from+count. With from 2, count 3 and a two-character needle
    // found at 4, 4 + 2 > 5, so the result is -1.
    if (p == std::u32string::npos || p + needle.size() > end) return -1;
    return static_cast<int>(p);
}

void RichText::Select(int start, int length) {
    int n = size();
    selStart_ = std::clamp(start, 0, n);
    // In a text of 10 characters, Select(8, 5) gives start 8 and length 2.
    selLength_ = std::clamp(length, 0, n - selStart_);
}

template <class F> void RichText::restyleSelection(F change) {
    // Restyle through a small cache: a selection usually spans few styles.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> seen;
    // seen pairs each old id with its new one, so each distinct old style is changed and interned
    // only once.
    for (int i = selStart_; i < selStart_ + selLength_; ++i) {
        std::uint16_t old = styleOf_[i];
        auto hit = std::find_if(seen.begin(), seen.end(), [old](auto& p) { return p.first == old; });
        if (hit == seen.end()) {
            // This is a copy, not a reference, because intern may grow styles_ and move its
            // elements.
            TextStyle s = styles_[old];
            change(s);
            seen.emplace_back(old, intern(s));
            hit = seen.end() - 1;
        }
        styleOf_[i] = hit->second;
    }
}

void RichText::SetSelectionColour(int colour) {
    restyleSelection([colour](TextStyle& s) { s.colour = colour; });
}
void RichText::SetSelectionSize(int size) {
    restyleSelection([size](TextStyle& s) { s.size = size; });
}
void RichText::SetSelectionBold(bool bold) {
    restyleSelection([bold](TextStyle& s) { s.bold = bold; });
}

void RichText::Home() { selStart_ = selLength_ = 0; }

int RichText::CaretLine() const {
    // The caret sits at the end of the selection.
    auto end = text_.begin() + selStart_ + selLength_;
    // Counts the newlines before the caret, which gives the caret's zero-based line.
    return static_cast<int>(std::count(text_.begin(), end, U'\n'));
}

void RichText::SetFont(const std::string& name, int size) {
    fontName_ = name;
    baseSize_ = size;
    // Every stored style takes the new font, which can leave equal entries in the table. intern
    // then finds the first of them.
    for (TextStyle& s : styles_) s.font = name;
}

std::string RichText::text() const { return toUtf8(text_); }

std::vector<StyledSpan> RichText::spans() const {
    std::vector<StyledSpan> out;
    for (int i = 0; i < size();) {
        int j = i;
        while (j < size() && styles_[styleOf_[j]] == styles_[styleOf_[i]]) ++j;
        out.push_back({i, j - i, styles_[styleOf_[i]]});
        i = j;
    }
    return out;
}

std::string RichText::toGbkText() const {
    std::string utf8;
    utf8.reserve(text_.size() * 3);
    for (const char c : text()) {
        // Puts CR before each LF, matching how TextLength counts a newline.
        if (c == '\n') utf8 += '\r';
        utf8 += c;
    }
    return Gbk::fromUtf8(utf8);
}

std::string RichText::toRtf() const { return writeRtf(*this); }

namespace {

std::string htmlColour(int colour) {
    static constexpr char hex[] = "0123456789abcdef";
    // Red is packed in the low byte, then green, then blue: 0x0000FF gives "#ff0000".
    int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    std::string s = "#";
    for (int v : {r, g, b}) {
        s += hex[v >> 4];
        s += hex[v & 15];
    }
    return s;
}

// Escapes the characters that would end an element or a double-quoted attribute; the single quotes
// around font names pass through unchanged.
void appendEscaped(std::string& out, std::string_view utf8) {
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

std::string RichText::toHtml() const {
    std::string out =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body style=\"background:";
    out += htmlColour(background_);
    out += "\">\n<pre style=\"white-space:pre-wrap;margin:0;font-family:";
    appendEscaped(out, "'" + fontName_ + "'");
    out += ",serif\">";
    for (const StyledSpan& span : spans()) {
        out += "<span style=\"font-size:" + std::to_string(span.style.size) +
               "pt;color:" + htmlColour(span.style.colour);
        if (span.style.bold) out += ";font-weight:bold";
        // A font family is written only when the run's font differs from the document font, which
        // the pre element already sets.
        if (span.style.font != fontName_) {
            out += ";font-family:";
            appendEscaped(out, "'" + span.style.font + "'");
        }
        out += "\">";
        appendEscaped(out, toUtf8(std::u32string_view(text_).substr(span.start, span.length)));
        out += "</span>";
    }
    out += "</pre>\n</body>\n</html>\n";
    return out;
}

bool RichText::SaveFile(const std::string& path, bool plain) {
    std::string error;
    // The error text from writeFileSafely is dropped; only success or failure is returned.
    return writeFileSafely(path, plain ? toGbkText() : toRtf(), error);
}

bool RichText::LoadFile(const std::string& path) {
    std::string reason;
    // openRegularFile refuses directories, pipes and devices before anything is read.
    std::FILE* f = openRegularFile(path, "rb", reason);
    if (!f) return false;
    std::string bytes;
    char buf[8192];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) return false;
    // RTF is read into a fresh document that carries this one's font and default style. It
    // replaces this one only when reading succeeds, so a failed read leaves the current text as it
    // was.
    if (isRtf(bytes)) {
        RichText doc;
        doc.SetFont(fontName_, baseSize_);
        doc.SetDefaultStyle(defaultStyle().size, defaultStyle().colour, defaultStyle().bold);
        if (!readRtf(bytes, doc)) return false;
        *this = std::move(doc);
    } else {
        // Not rich text: the bare text in GBK, in the default style.
        SetText(Gbk::toUtf8(bytes));
    }
    selStart_ = selLength_ = 0;
    modified_ = false;
    return true;
}

} // namespace varrow
