/*
 * Implements the dialog interface with Qt's standard boxes and choosers, and lets tests swap in
 * another implementation. current() returns the installed pointer if there is one, otherwise a
 * function-static QtUi. Helpers map BoxIcon to Qt icons and convert colours between ints with red
 * in the low byte and QColor. They also turn "label|pattern" filters into Qt's ";;" lists and
 * recover the chosen pair's index from the filter text the file dialog hands back.
 */
#include "widgets/Ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QUrl>

namespace varrow {
namespace {

// This pointer is not owned, and install(nullptr) returns to the real dialogs.
Ui* installed = nullptr;

QMessageBox::Icon qtIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    // None, like any value outside the enum, ends up as NoIcon.
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

int filterIndexOf(const QString& qtFilters, const QString& chosen) {
    // A filter that is not found, such as the empty one left by a cancel, gives -1, which max
    // turns into 0.
    return std::max(0, int(qtFilters.split(";;").indexOf(chosen)));
}

} // namespace

// For example, 0x0000FF gives pure red and 0xFF0000 gives pure blue.
QColor toQColor(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
int fromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QString qtFilter(const QString& pipeFilter) {
    QStringList parts = pipeFilter.split('|');
    QStringList out;
    // Parts are taken in pairs, so "Text|*.txt|All|*.*" becomes "Text (*.txt);;All (*.*)". A
    // trailing label with no pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + " (" + parts[i + 1] + ")";
    return out.join(";;");
}

void Ui::showMessage(QWidget* parent, const QString& text) {
    message(parent, text, kApplicationTitle, BoxIcon::None);
}

void Ui::error(QWidget* parent, const QString& text) { message(parent, text, "错误", BoxIcon::Error); }

Ui& Ui::current() {
    // The real implementation is built on first use, lives until the program ends, and is returned
    // only while nothing is installed.
    static QtUi real;
    return installed ? *installed : real;
}

void Ui::install(Ui* ui) { installed = ui; }

void QtUi::message(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) {
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtUi::question(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) {
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

bool QtUi::confirmDestructive(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) {
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    // Both Enter and Escape answer No.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtUi::inputText(QWidget* parent, const QString& title, const QString& label,
                                       const QString& initial) {
    bool ok = false;
    QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
    // Cancelling gives nothing, so it differs from accepting an empty text.
    if (!ok) return std::nullopt;
    return text;
}

QString QtUi::openFile(QWidget* parent, const QString& title, const QString& filter, int* filterIndex) {
    QString filters = qtFilter(filter), chosen;
    QString path = QFileDialog::getOpenFileName(parent, title, QString(), filters, &chosen);
    // filterIndex may be null, in which case it is not written.
    if (filterIndex) *filterIndex = filterIndexOf(filters, chosen);
    return path;
}

QString QtUi::saveFile(QWidget* parent, const QString& title, const QString& filter, int* filterIndex) {
    // This is saveFileAs with no suggested name.
    return saveFileAs(parent, title, filter, filterIndex, QString());
}

QString QtUi::saveFileAs(QWidget* parent, const QString& title, const QString& filter, int* filterIndex,
                         const QString& suggested) {
    QString filters = qtFilter(filter), chosen;
    // No default extension: the caller appends the filter's own.
    QString path = QFileDialog::getSaveFileName(parent, title, suggested, filters, &chosen,
                                                QFileDialog::DontConfirmOverwrite);
    // With DontConfirmOverwrite the dialog itself does not ask before reusing an existing file.
    if (filterIndex) *filterIndex = filterIndexOf(filters, chosen);
    return path;
}

QString QtUi::chooseFolder(QWidget* parent, const QString& title) {
    return QFileDialog::getExistingDirectory(parent, title);
}

std::optional<QFont> QtUi::chooseFont(QWidget* parent, const QFont& initial, QColor* colour) {
    QFontDialog dialog(initial, parent);
    // Cancelling returns nothing and leaves the colour untouched.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    if (colour) *colour = colour->isValid() ? *colour : QColor(Qt::black);
    return dialog.selectedFont();
}

std::optional<QColor> QtUi::chooseColour(QWidget* parent, const QColor& initial) {
    QColor c = QColorDialog::getColor(initial, parent);
    // getColor returns an invalid colour when cancelled.
    if (!c.isValid()) return std::nullopt;
    return c;
}

bool QtUi::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUi::openDocument(const QString& path) {
    // A missing path returns false without asking the desktop service.
    if (!QFileInfo::exists(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace varrow
