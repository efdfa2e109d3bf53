/*
 * Counts text in stored GBK bytes and trims edits that go past a limit: line edits are cut whole
 * with Gbk::truncate, while text boxes lose only the tail of the newly inserted piece. Line breaks
 * in boxes count two bytes, matching the "\r\n" that storedLines writes.
 */
#include "widgets/DialogFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "chart/InputRules.h"
#include "widgets/Ui.h"
#include "text/Gbk.h"

namespace varrow {
namespace {

int bytesOf(const QString& text) { return int(Gbk::byteLength(text.toStdString())); }

// The longest prefix of piece, in whole code points, whose stored form fits into budget bytes.
qsizetype fittingPrefix(const QString& piece, int budget) {
    qsizetype i = 0;
    while (i < piece.size()) {
        // A surrogate pair is costed as one code point, and a line break costs 2 for its stored
        // "\r\n". With budget 3, "中a中" keeps 2 units, because the second 中 needs 2 bytes and none
        // remain.
        qsizetype step = piece[i].isHighSurrogate() && i + 1 < piece.size() ? 2 : 1;
        int cost = piece[i] == '\n' ? 2 : bytesOf(piece.mid(i, step));
        if (cost > budget) break;
        budget -= cost;
        i += step;
    }
    return i;
}

} // namespace

void limitBytes(QLineEdit* edit, int bytes) {
    // Only user edits (textEdited) trigger this, so text set by code is never cut; the caret is
    // clamped to the shortened text.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, bytes](const QString& text) {
        if (bytesOf(text) <= bytes) return;
        int cursor = edit->cursorPosition();
        edit->setText(QString::fromStdString(Gbk::truncate(text.toStdString(), std::size_t(bytes))));
        edit->setCursorPosition(std::min(cursor, int(edit->text().size())));
    });
}

void limitBytes(QComboBox* editableCombo, int bytes) {
    if (QLineEdit* edit = editableCombo->lineEdit()) limitBytes(edit, bytes);
}

void limitBytes(QPlainTextEdit* box, int bytes) {
    // Only the newly inserted piece is cut, so the text already there stays
    // whole wherever the caret is.
    auto accepted = std::make_shared<QString>(box->toPlainText());
    // accepted is shared by the lambda's copies and holds the last text within the limit, which is
    // the base for finding what was inserted.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, bytes, accepted] {
        QString now = box->toPlainText();
        int total = storedByteLength(now);
        if (total <= bytes) {
            *accepted = now;
            return;
        }
        const QString& before = *accepted;
        // The inserted piece lies between the longest common prefix and suffix, and tail stops at
        // limit - head so the two never overlap. For before "ab" and now "aXb": head 1, tail 1,
        // inserted "X".
        qsizetype head = 0;
        qsizetype limit = std::min(before.size(), now.size());
        while (head < limit && before[head] == now[head]) ++head;
        qsizetype tail = 0;
        while (tail < limit - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
        // Stepping back off a high surrogate keeps a pair from being split.
        if (head > 0 && now[head - 1].isHighSurrogate()) --head;
        QString inserted = now.mid(head, now.size() - head - tail);
        // budget is what the limit leaves after the text outside the piece; only the first keep
        // units of the piece survive.
        int budget = bytes - (total - storedByteLength(inserted));
        qsizetype keep = budget > 0 ? fittingPrefix(inserted, budget) : 0;
        QTextCursor cut(box->document());
        cut.setPosition(int(head + keep));
        cut.setPosition(int(head + inserted.size()), QTextCursor::KeepAnchor);
        cut.removeSelectedText(); // emits textChanged again, now within the limit
        *accepted = box->toPlainText();
    });
}

std::string storedLines(const QString& boxText) {
    QString crlf = boxText;
    crlf.replace('\n', "\r\n");
    return crlf.toStdString();
}

QString boxLines(const std::string& stored) {
    QString text = QString::fromStdString(stored);
    text.replace("\r\n", "\n");
    return text;
}

int storedByteLength(const QString& boxText) { return bytesOf(boxText) + int(boxText.count('\n')); }

void showCheck(QWidget* parent, const CheckResult& r) {
    BoxIcon icon = BoxIcon::None;
    switch (r.icon) {
    case MessageIcon::Information:
        icon = BoxIcon::Information;
        break;
    case MessageIcon::Warning:
        icon = BoxIcon::Warning;
        break;
    case MessageIcon::Error:
        icon = BoxIcon::Error;
        break;
    case MessageIcon::None:
        break;
    }
    Ui::current().message(parent, QString::fromStdString(r.message), QString::fromStdString(r.title), icon);
    if (r.focus.empty() || !parent) return;
    // The control is looked up by object name among all of parent's descendants.
    if (auto* w = parent->findChild<QWidget*>(QString::fromStdString(r.focus))) w->setFocus();
}

} // namespace varrow
