#include "widgets/QtCanvas.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "text/SafeFile.h"
#include "widgets/Ui.h"

namespace varrow {
namespace {
constexpr int kDotsPerMeter96Dpi = 3780;
QString q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
} // namespace

QtCanvas::QtCanvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32), font_("宋体", 9), metrics_(font_) {
    image_.setDotsPerMeterX(kDotsPerMeter96Dpi);
    image_.setDotsPerMeterY(kDotsPerMeter96Dpi);
    image_.fill(Qt::white);
    // 宋体 where it is installed, else the faces the window's report font
    // falls back to (AppSetup), so a picture drawn without the window matches.
    static const bool substituted = [] {
        QFont::insertSubstitutions("宋体", {"AR PL UMing CN", "Noto Sans Mono CJK SC"});
        return true;
    }();
    (void)substituted;
    font_ = QFont("宋体", 9);
    metrics_ = QFontMetrics(font_, &image_);
}

QtCanvas::~QtCanvas() { endPainting(); }

// One painter for a run of drawing calls: opening one per call costs more
// than the drawing itself.
QPainter& QtCanvas::painter() {
    if (!painter_) painter_ = std::make_unique<QPainter>(&image_);
    return *painter_;
}

void QtCanvas::endPainting() const { painter_.reset(); }

void QtCanvas::SetFont(const std::string& name, int size) {
    font_ = QFont(q(name), size);
    metrics_ = QFontMetrics(font_, &image_);
}
void QtCanvas::SetFontColour(int colour) { fontColour_ = toQColor(colour); }
void QtCanvas::SetPenColour(int colour) { pen_ = toQColor(colour); }
void QtCanvas::SetBrush(int colour, bool clear) {
    brush_ = toQColor(colour);
    brushClear_ = clear;
}
void QtCanvas::MoveTo(int x, int y) { at_ = QPoint(x, y); }

void QtCanvas::LineTo(int x, int y) {
    QPainter& p = painter();
    p.setPen(QPen(pen_, 1));
    p.drawLine(at_, QPoint(x, y));
    at_ = QPoint(x, y);
}

void QtCanvas::Polyline(const std::vector<CanvasPoint>& points) {
    if (points.size() < 2) return;
    QPainter& p = painter();
    p.setPen(QPen(pen_, 1));
    QPolygon poly;
    for (const auto& pt : points) poly << QPoint(pt.x, pt.y);
    p.drawPolyline(poly);
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    QPainter& p = painter();
    p.setPen(QPen(pen_, 1));
    p.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(brush_));
    // Right and bottom edges exclusive: the outline runs on x2 - 1 and y2 - 1.
    p.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    QPainter& p = painter();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(pen_, 1));
    p.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(brush_));
    p.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
}

// The text's em box is (x, y) to (x + advance, y + em); the font's line
// height is centred on it, so ideographs fill the box and rows one em apart
// neither overlap nor spill below the last row.
void QtCanvas::TextOut(int x, int y, const std::string& utf8) {
    QPainter& p = painter();
    p.setFont(font_);
    QString text = q(utf8);
    const int em = TextHeight(utf8);
    if (!brushClear_) p.fillRect(QRect(x, y, metrics_.horizontalAdvance(text), em), brush_);
    p.setPen(fontColour_);
    p.drawText(QPoint(x, y + (em - metrics_.ascent() - metrics_.descent()) / 2 + metrics_.ascent()), text);
}

int QtCanvas::TextWidth(const std::string& utf8) const { return metrics_.horizontalAdvance(q(utf8)); }

// One em, not the font's line spacing: the pictures lay text out by it.
int QtCanvas::TextHeight(const std::string&) const {
    return qRound(font_.pointSizeF() * image_.logicalDpiY() / 72.0);
}

// Both formats are encoded in memory and written through a temporary file, so
// a full disk neither leaves half a picture nor ends the program (libjpeg's
// file destination exits on a failed write).
bool saveBitmap(const QImage& image, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP")) return false;
    std::string error;
    return writeFileSafely(QFile::encodeName(path).toStdString(),
                           std::string_view(bytes.constData(), std::size_t(bytes.size())), error);
}

bool saveJpeg(const QImage& image, const QString& path) {
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &data, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo); // the encoder's default quality and settings
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string error;
    bool ok = writeFileSafely(QFile::encodeName(path).toStdString(),
                              std::string_view(reinterpret_cast<const char*>(data), size), error);
    std::free(data);
    return ok;
}

} // namespace varrow
