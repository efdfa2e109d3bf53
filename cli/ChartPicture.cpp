#include "cli/ChartPicture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "chart/ChartKinds.h"
#include "cli/ChartOptions.h"
#include "cli/RequestOptions.h"

#ifdef VARROW_CLI_PICTURES
#include <QBuffer>
#include <QGuiApplication>

#include "text/SafeFile.h"
#include "widgets/AppSetup.h"
#include "widgets/QtCanvas.h"
#endif

namespace varrow::cli {
namespace {

std::string extension(const std::string& path) {
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find_first_of("/\\", dot) != std::string::npos) return {};
    std::string e = path.substr(dot + 1);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return e;
}

// "2004-05-01" or "2004-05-01 10:30" (noon when no time is given).
bool parseFlowMoment(const std::string& text, SolarDate& moment) {
    auto space = text.find_first_of(" T");
    std::string error;
    if (!parseDate(std::string_view(text).substr(0, space), moment, error)) return false;
    moment.hour = 12, moment.minute = 0;
    return space == std::string::npos || parseTime(std::string_view(text).substr(space + 1), moment, error);
}

#ifdef VARROW_CLI_PICTURES
// Fonts and painting need an application object; no window system is used.
void ensureGuiApplication() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "varrow-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    installReportFont(); // the window's face for 宋体, so the pictures match
}
#endif

} // namespace

bool isPicturePath(const std::string& path) {
    std::string e = extension(path);
    return e == "png" || e == "bmp" || e == "jpg" || e == "jpeg";
}

#ifdef VARROW_CLI_PICTURES
// PNG through the same replace-when-whole write as the other files.
static bool savePng(const QImage& image, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
    std::string error;
    return writeFileSafely(path, std::string_view(bytes.constData(), std::size_t(bytes.size())), error);
}
#endif

int writeChartPicture(ChartKind kind, const Options& o, const std::string& path) {
    const ChartKindInfo& info = kindInfo(kind);
    if (info.surface != ChartSurfaceKind::Picture)
        return fail("varrow-cli chart: " + std::string(info.storeName) + " 是文字报告，请用 --format 输出");
    ChartRequest request;
    std::string error;
    std::vector<std::string> notes;
    if (!readRequest(o, kind, request, error, notes)) return fail(error);
    for (const std::string& n : notes) fail("注意: " + n);
    SolarDate flow;
    auto flowText = o.value("--flow");
    if (flowText && !parseFlowMoment(*flowText, flow))
        return fail("--flow 应为 Y-MM-DD 或 \"Y-MM-DD HH:MM\"");
#ifdef VARROW_CLI_PICTURES
    ensureGuiApplication();
    QtCanvas canvas(info.pictureWidth, info.pictureHeight);
    EngineSetup setup;
    setup.canvas = &canvas;
    setup.programDir = programDir(o);
    std::unique_ptr<ChartEngine> engine = makeEngine(kind, setup);
    request.writeReport = true;
    if (!engine->Chart(request)) return fail(engine->ErrorText());
    if (flowText && !engine->ChartFlowing(flow, request.timeZone, error)) return fail(error);
    const std::string e = extension(path);
    const QString file = QString::fromStdString(path);
    bool ok = e == "png"   ? savePng(canvas.image(), path)
              : e == "bmp" ? saveBitmap(canvas.image(), file)
                           : saveJpeg(canvas.image(), file);
    if (!ok) return fail("无法写入文件: " + path);
    return 0;
#else
    (void)path;
    return fail("varrow-cli 未带 Qt 构建，不能输出图片");
#endif
}

} // namespace varrow::cli
