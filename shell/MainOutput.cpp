// What the user does with a chart on screen: edit, restyle, copy, save,
// print, and the look of the seven text surfaces.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

#include "widgets/QtCanvas.h"
#include "widgets/QtReportSink.h"
#include "widgets/Ui.h"
#include "shell/HelpWindow.h"
#include "shell/Untmain.h"

namespace varrow {
namespace {

constexpr int kDefaultBackground = 12635344;
// Each filter is name|pattern pairs; saveFileAs reports the chosen pair's index, 0 for the first
// and 1 for the second.
constexpr const char* kImportFilter = "All.rtf|*.rtf|All.txt|*.txt";
constexpr const char* kTextFilter = "Rtf格式|*.rtf|Txt格式|*.txt";
constexpr const char* kPictureFilter = "bmp格式|*.bmp|jpg格式|*.jpg";

// The sinks take std::string paths, so the path is passed in the local 8-bit encoding.
std::string local(const QString& path) { return path.toLocal8Bit().toStdString(); }

} // namespace

// Every sink in sinks_ gets the same font name, size and background.
void TFrmMain::ApplyLook(const QString& fontName, int fontSize, int background) {
    for (auto& sink : sinks_) {
        sink->SetFont(fontName.toStdString(), fontSize);
        sink->SetBackground(background);
    }
}

void TFrmMain::LookDefaultClick() {
    // Restores 宋体 12 and the default background on every surface.
    ApplyLook("宋体", 12, kDefaultBackground);
    Ui::current().showMessage(this, "设置完成");
}

void TFrmMain::LookFontClick() {
    QColor colour;
    // The Bazi surface stands for all of them: its font seeds the dialog and its background is
    // kept.
    auto font = Ui::current().chooseFont(this, texts_[std::size_t(ChartKind::Bazi)]->font(), &colour);
    if (!font) return;
    // Only the name and the size: colour and style stay the surfaces' own.
    ApplyLook(font->family(), font->pointSize(), surface(ChartKind::Bazi).background());
    Ui::current().showMessage(this, "设置完成");
}

void TFrmMain::LookBackgroundClick() {
    auto colour = Ui::current().chooseColour(this, toQColor(surface(ChartKind::Bazi).background()));
    if (!colour) return;
    // The Bazi surface's font family and size are kept, so only the background changes.
    QFont f = texts_[std::size_t(ChartKind::Bazi)]->font();
    ApplyLook(f.family(), f.pointSize(), fromQColor(*colour));
    Ui::current().showMessage(this, "设置完成");
}

// Every text action works on the active tab's surface.
void TFrmMain::TextUndoClick() { surface(currentKind()).edit()->undo(); }
void TFrmMain::TextCopyClick() { surface(currentKind()).edit()->copy(); }
void TFrmMain::TextPasteClick() { surface(currentKind()).edit()->paste(); }
void TFrmMain::TextCutClick() { surface(currentKind()).edit()->cut(); }
// Removes the selection without touching the clipboard, unlike cut.
void TFrmMain::TextDeleteClick() { surface(currentKind()).edit()->textCursor().removeSelectedText(); }
void TFrmMain::TextSelectAllClick() { surface(currentKind()).edit()->selectAll(); }

void TFrmMain::TextStyleSelectionClick() {
    QTextEdit* edit = surface(currentKind()).edit();
    QTextCursor c = edit->textCursor();
    // Without a selection nothing happens; the dialog starts from the selection's font and
    // foreground colour.
    if (!c.hasSelection()) return;
    QColor colour = c.charFormat().foreground().color();
    auto font = Ui::current().chooseFont(this, c.charFormat().font(), &colour);
    if (!font) return;
    QTextCharFormat f;
    f.setFont(*font);
    f.setForeground(colour);
    // Merging changes only the font and colour set in f and keeps the selection's other character
    // properties.
    c.mergeCharFormat(f);
}

void TFrmMain::TextImportClick() {
    QString path = Ui::current().openFile(this, "导入文本文件", kImportFilter, nullptr);
    if (path.isEmpty()) return;
    QtReportSink& sink = surface(currentKind());
    // The surface is cleared before loading, so a failed import leaves it empty.
    sink.Clear();
    sink.SetDefaultStyle(sink.BaseFontSize(), 0, false);
    if (!sink.LoadFile(local(path))) Ui::current().message(this, "导入文件出错,请重试一次", "重试一次", BoxIcon::None);
}

void TFrmMain::TextSaveAsClick() {
    int filter = 0;
    QString path = Ui::current().saveFileAs(this, "另存为", kTextFilter, &filter, suggestedName(currentKind()));
    if (path.isEmpty()) return;
    // The filter's extension is always appended: "chart.rtf" becomes "chart.rtf.rtf".
    bool plain = filter == 1;
    path += plain ? ".txt" : ".rtf";
    // On failure the message shows the path with the extension already added.
    if (!surface(currentKind()).SaveFile(local(path), plain)) {
        Ui::current().error(this, QString("无法写入 %1").arg(path));
        return;
    }
    Ui::current().showMessage(this, "已保存！");
}

void TFrmMain::TextPrintClick() {
    if (!Ui::current().question(this, "准备开始打印吗?", "打印", BoxIcon::Information)) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!Ui::current().choosePrinter(this, printer)) return;
    surface(currentKind()).edit()->print(&printer);
    // A print that fails only after starting is reported from the printer's state.
    if (printer.printerState() == QPrinter::Error)
        Ui::current().message(this, "打印错误，请检查打印设备！", "打印错误", BoxIcon::Error);
}

void TFrmMain::PictureCopyClick(ChartKind kind) {
    // Works on the canvas of the given kind, which need not be the active tab.
    QtCanvas& canvas = *tabState(kind).canvas;
    QApplication::clipboard()->setImage(canvas.image());
}

void TFrmMain::PictureSaveAsClick(ChartKind kind) {
    int filter = 0;
    QString path = Ui::current().saveFileAs(this, "另存为Bmp图片", kPictureFilter, &filter, suggestedName(kind));
    if (path.isEmpty()) return;
    QtCanvas& canvas = *tabState(kind).canvas;
    // Filter index 1 saves jpg and any other index saves bmp. The extension is appended as in text
    // saving, but the error message shows the path without it.
    bool ok = filter == 1 ? saveJpeg(canvas.image(), path + ".jpg") : saveBitmap(canvas.image(), path + ".bmp");
    if (!ok) {
        Ui::current().error(this, QString("无法写入 %1").arg(path));
        return;
    }
    Ui::current().showMessage(this, "已保存！");
}

void TFrmMain::PicturePrintClick(ChartKind kind) {
    if (!Ui::current().question(this, "准备开始打印吗?", "打印", BoxIcon::Information)) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!Ui::current().choosePrinter(this, printer)) return;
    QtCanvas& canvas = *tabState(kind).canvas;
    const ChartKindInfo& info = kindInfo(kind);
    // Ziwei and Xming use fixed ratios; other kinds use the height / width of their picture.
    const double ratio = kind == ChartKind::Ziwei  ? 0.72
                         : kind == ChartKind::Xming ? 0.89
                                                    : double(info.pictureHeight) / info.pictureWidth;
    QPainter painter;
    if (!painter.begin(&printer)) {
        Ui::current().message(this, "请检查打印机能否正常工作！", "打印错误", BoxIcon::Error);
        return;
    }
    // Stretched into left 8, top 30, right W - 8, bottom 30 + trunc((W - 16) * r).
    int w = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    // The corner form of QRect includes the bottom-right pixel, hence the - 1 on both ends,
    // leaving a width of w - 16. Example: w = 4800, r = 0.89 gives (8, 30) to (4791, 4286).
    QRect target(QPoint(8, 30), QPoint(w - 8 - 1, 30 + int((w - 16) * ratio) - 1));
    painter.drawImage(target, canvas.image());
    painter.end();
}

void TFrmMain::HelpClick() {
    QString path = QString::fromStdString((home_ / "dat" / "vwhelp.html").string());
    // One dialog is made on the first click and later clicks show and raise it again; it deletes
    // itself when closed.
    if (!help_) {
        help_ = new THelpWindow(path, this);
        help_->setAttribute(Qt::WA_DeleteOnClose);
    }
    help_->show();
    help_->raise();
}

void TFrmMain::AboutClick() {
    // A non-empty homeNote_ is shown in place of the home directory path.
    const QString dir = homeNote_.isEmpty() ? QString::fromStdString(home_.string()) : homeNote_;
    Ui::current().message(this, QString("%1\n\n程序目录：%2\n设置、记录和笔记都保存在这里。").arg(kApplicationTitle, dir),
                          "关于", BoxIcon::Information);
}

} // namespace varrow
