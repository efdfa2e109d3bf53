// Built as its own module (see cli/CMakeLists.txt): everything here needs QtGui.
#include "cli/PictureModule.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "widgets/QtCanvas.h"

namespace varrow::cli {
namespace {

// Fonts need a GUI application; the command line never shows a window.
void ensureGuiApplication() {
    if (QGuiApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "varrow-cli";
    static char* argv[] = {name, nullptr};
    // Qt's start-up notices (no runtime directory, say) are not the user's business.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type >= QtCriticalMsg) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    static QGuiApplication app(argc, argv);
}

class QtPictureSurface : public PictureSurface {
public:
    QtPictureSurface(int width, int height) : canvas_(width, height) {}

    ChartCanvas& canvas() override { return canvas_; }

    // Written beside the target and renamed over it, so a failed write leaves
    // the old file whole.
    bool save(const std::string& path, PictureFormat format, std::string& error) override {
        const QImage& image = canvas_.image();
        const QString target = QString::fromStdString(path), part = target + ".part";
        bool ok = format == PictureFormat::Bmp    ? saveBitmap(image, part)
                  : format == PictureFormat::Jpeg ? saveJpeg(image, part)
                                                  : image.save(part, "PNG");
        if (ok) {
            QFile::remove(target);
            ok = QFile::rename(part, target);
        }
        if (!ok) {
            QFile::remove(part);
            error = "无法写入图片文件: " + path;
        }
        return ok;
    }

private:
    QtCanvas canvas_;
};

} // namespace
} // namespace varrow::cli

extern "C" __attribute__((visibility("default"))) varrow::cli::PictureSurface*
varrowNewPictureSurface(int width, int height) {
    varrow::cli::ensureGuiApplication();
    return new varrow::cli::QtPictureSurface(width, height);
}
