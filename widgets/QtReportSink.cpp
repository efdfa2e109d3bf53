/*
 * Drives a QTextEdit as the report sink: setting plain or styled text, finding and selecting
 * ranges, restyling the selection, and loading or saving notes as RTF or GBK text. Styled text
 * moves between the document and RichText through formatOf and styleOf, in richTextOf one way and
 * setRichText the other. Positions are offsets into the plain text, where each block break counts
 * as one "\n". SetDefaultStyle fills defaultFormat_ for later SetText calls. background_ is kept
 * apart because the palette is not part of the document, and toRichText adds it back.
 */
#include "widgets/QtReportSink.h"

#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>

#include "text/Gbk.h"
#include "text/RtfReader.h"
#include "text/RtfWriter.h"
#include "text/SafeFile.h"
#include "widgets/Ui.h"

namespace varrow {
namespace {

QString q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
std::string s(const QString& text) { return text.toUtf8().toStdString(); }

QTextCharFormat formatOf(const TextStyle& style) {
    QTextCharFormat f;
    f.setFontFamilies({q(style.font)});
    f.setFontPointSize(style.size);
    f.setForeground(toQColor(style.colour));
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    return f;
}

// Missing properties fall back to the base font: no family gives the base family, and no point
// size gives the base size. A size of 10.5 rounds to 11. Without a foreground brush the colour is
// 0, which toQColor reads as black.
TextStyle styleOf(const QTextCharFormat& f, const QFont& base) {
    TextStyle style;
    QStringList families = f.fontFamilies().toStringList();
    style.font = s(families.isEmpty() ? base.family() : families.first());
    double size = f.fontPointSize();
    style.size = size > 0 ? int(size + 0.5) : base.pointSize();
    style.colour = f.hasProperty(QTextFormat::ForegroundBrush) ? fromQColor(f.foreground().color()) : 0;
    style.bold = f.fontWeight() >= QFont::Bold;
    return style;
}

// The plain text with each block separator as "\n" (one position).
QString plainOf(const QTextDocument& doc) {
    QString text = doc.toPlainText();
    // Each separator is replaced by one character, so offsets into this text stay equal to
    // document positions.
    text.replace(QChar::ParagraphSeparator, '\n');
    text.replace(QChar::LineSeparator, '\n');
    return text;
}

} // namespace

RichText richTextOf(const QTextDocument& doc) {
    RichText out;
    out.SetFont(s(doc.defaultFont().family()), doc.defaultFont().pointSize());
    QFont base = doc.defaultFont();
    bool first = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // A "\n" comes before every block but the first, so there is no trailing newline. It
        // carries the block's own character format.
        if (!first) out.append("\n", styleOf(block.charFormat(), base));
        first = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            QString text = fragment.text();
            text.replace(QChar::LineSeparator, '\n');
            out.append(s(text), styleOf(fragment.charFormat(), base));
        }
    }
    return out;
}

// Text is black until SetDefaultStyle replaces the format.
QtReportSink::QtReportSink(QTextEdit* edit) : edit_(edit) { defaultFormat_.setForeground(QColor(Qt::black)); }

void QtReportSink::Clear() { edit_->clear(); }

int QtReportSink::BaseFontSize() const { return edit_->font().pointSize(); }

void QtReportSink::SetDefaultStyle(int size, int colour, bool bold) {
    // Starting from an empty format keeps properties of an earlier style from leaking in. Setting
    // the current format makes typed text follow it too.
    defaultFormat_ = QTextCharFormat();
    defaultFormat_.setFontFamilies({edit_->font().family()});
    defaultFormat_.setFontPointSize(size);
    defaultFormat_.setForeground(toQColor(colour));
    defaultFormat_.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    edit_->setCurrentCharFormat(defaultFormat_);
}

void QtReportSink::SetText(const std::string& utf8) {
    edit_->clear();
    QTextCursor c(edit_->document());
    c.beginEditBlock();
    // The block format matters because richTextOf styles each block break from the block's
    // character format.
    c.setBlockCharFormat(defaultFormat_);
    c.insertText(q(utf8), defaultFormat_);
    c.endEditBlock();
}

int QtReportSink::TextLength() const {
    QString text = plainOf(*edit_->document());
    // GBK bytes plus one extra per newline. For "ab\n中" that is 2+1+2 bytes plus 1, giving 6.
    return int(Gbk::byteLength(s(text))) + int(text.count('\n'));
}

int QtReportSink::FindText(const std::string& utf8, int from, int count) const {
    QString needle = q(utf8);
    QString text = plainOf(*edit_->document());
    // The result is -1 for an empty needle, a start outside the text or a non-positive count.
    if (needle.isEmpty() || from < 0 || count <= 0 || from >= text.size()) return -1;
    qsizetype p = text.indexOf(needle, from, Qt::CaseSensitive);
    qsizetype end = std::min<qsizetype>(text.size(), qsizetype(from) + count);
    // A match must end within from+count. For from 10 and count 5, a 3-character needle at 12 ends
    // at 15 and is accepted; one at 13 is rejected.
    if (p < 0 || p + needle.size() > end) return -1;
    return int(p);
}

void QtReportSink::Select(int start, int length) {
    int n = int(plainOf(*edit_->document()).size());
    start = std::clamp(start, 0, n);
    // Both ends are clamped to the text. In a 20-character text, start 5 with length 100 selects 5
    // to 20.
    length = std::clamp(length, 0, n - start);
    QTextCursor c = edit_->textCursor();
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

void QtReportSink::mergeSelection(const QTextCharFormat& format) {
    QTextCursor c = edit_->textCursor();
    // Without a selection nothing changes.
    if (!c.hasSelection()) return;
    c.mergeCharFormat(format);
}

void QtReportSink::SetSelectionColour(int colour) {
    // The format carries only the foreground, so merging leaves size and weight as they are; the
    // size and bold setters work the same way.
    QTextCharFormat f;
    f.setForeground(toQColor(colour));
    mergeSelection(f);
}

void QtReportSink::SetSelectionSize(int size) {
    QTextCharFormat f;
    f.setFontPointSize(size);
    mergeSelection(f);
}

void QtReportSink::SetSelectionBold(bool bold) {
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeSelection(f);
}

void QtReportSink::Home() {
    QTextCursor c = edit_->textCursor();
    c.setPosition(0);
    edit_->setTextCursor(c);
    edit_->setFocus();
}

int QtReportSink::CaretLine() const {
    // Lines of the report are its paragraphs, whatever the wrapping shows.
    QTextCursor c = edit_->textCursor();
    QTextCursor end(edit_->document());
    end.setPosition(c.position());
    // This is the 0-based paragraph index of the caret.
    return end.blockNumber();
}

bool QtReportSink::IsModified() const { return edit_->document()->isModified(); }

void QtReportSink::SetModified(bool modified) { edit_->document()->setModified(modified); }

bool QtReportSink::LoadFile(const std::string& path) {
    // Regular files only: a FIFO in a note's place would hang the window.
    std::string reason;
    // The reason is discarded, and any open failure simply returns false.
    std::FILE* f = openRegularFile(path, "rb", reason);
    if (!f) return false;
    std::string bytes;
    char buf[8192];
    // The whole file is read in 8 KiB chunks until fread returns 0.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    // ferror tells a read error from end of file. On either a read error or an RTF parse failure
    // the editor is left as it was.
    bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) return false;
    std::string_view view(bytes);
    if (isRtf(view)) {
        RichText doc;
        if (!readRtf(view, doc)) return false;
        setRichText(doc);
    } else {
        // Anything that is not RTF is taken as GBK bytes and converted to UTF-8.
        SetText(Gbk::toUtf8(view));
    }
    return true;
}

bool QtReportSink::SaveFile(const std::string& path, bool plain) {
    RichText doc = toRichText();
    // Both formats are built from the same RichText, background included.
    std::string bytes = plain ? doc.toGbkText() : writeRtf(doc);
    // Through a temporary file: a failed save leaves the old note whole.
    std::string error;
    return writeFileSafely(path, bytes, error);
}

void QtReportSink::SetFont(const std::string& name, int size) {
    QFont font(q(name), size);
    edit_->setFont(font);
    // Setting both the widget font and the document default means styleOf's fallbacks and
    // richTextOf's SetFont read the same font.
    edit_->document()->setDefaultFont(font);
}

void QtReportSink::SetBackground(int colour) {
    background_ = colour;
    QPalette p = edit_->palette();
    p.setColor(QPalette::Base, toQColor(colour));
    edit_->setPalette(p);
}

RichText QtReportSink::toRichText() const {
    RichText doc = richTextOf(*edit_->document());
    doc.SetBackground(background_);
    return doc;
}

void QtReportSink::setRichText(const RichText& doc) {
    edit_->clear();
    QTextCursor c(edit_->document());
    c.beginEditBlock();
    std::string text = doc.text();
    // Span starts and lengths count code points, so the text is split as UTF-32, and each span is
    // inserted in order with its own format.
    std::u32string points = toCodePoints(text);
    for (const StyledSpan& span : doc.spans()) {
        std::string piece = toUtf8(std::u32string_view(points).substr(span.start, span.length));
        c.insertText(q(piece), formatOf(span.style));
    }
    c.endEditBlock();
}

} // namespace varrow
