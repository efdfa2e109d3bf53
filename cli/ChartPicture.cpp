/*
 * Writes graphical charts to picture files and applies the --flow option after a successful Chart.
 * writeChartPicture first checks the kind and the option mix, then reads the request. Next it
 * loads the picture module's surface factory, charts onto that surface's canvas, applies any flow
 * and saves in the format the path's extension names. Batch charting calls applyFlow as well.
 * Without VARROW_CLI_PICTURES, only the checks run and the picture is refused.
 */
#include "cli/ChartPicture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "chart/ChartKinds.h"
#include "cli/ChartOptions.h"
#include "cli/CliUtil.h"
#include "cli/RequestOptions.h"
#include "purplestar/ZiweiEngine.h"

#ifdef VARROW_CLI_PICTURES
#include <dlfcn.h>

#include "cli/PictureModule.h"
#include "settings/ProgramHome.h"
#endif

namespace varrow::cli {
namespace {

std::string extensionOf(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash, as in "a.b/c", belongs to a folder name, so the path has no
    // extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string e = path.substr(dot + 1);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return e;
}

#ifdef VARROW_CLI_PICTURES
// The picture module's entry, loaded on first use from beside varrow-cli
// (the build tree) or from where it is installed.
NewPictureSurface pictureModule(std::string& error) {
    // Only a success is cached; after a failure each call tries both paths again.
    static NewPictureSurface entry = nullptr;
    if (entry) return entry;
    const std::filesystem::path here = executableFolder();
    std::string why;
    for (const std::filesystem::path& file :
         {here / kPictureModuleFile, here / VARROW_PICTURE_MODULE_DIR / kPictureModuleFile}) {
        // Never closed: the surfaces it makes live until the program ends.
        void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            // Only the first error from a file that exists is kept, so a later missing path does
            // not hide why an existing one failed to load.
            if (const char* e = ::dlerror(); why.empty() && e && std::filesystem::exists(file)) why = e;
            continue;
        }
        // If the symbol is missing, the opened module stays loaded and the next path is tried.
        entry = reinterpret_cast<NewPictureSurface>(::dlsym(module, kNewPictureSurface));
        if (entry) return entry;
    }
    error = std::string("找不到画图模块 ") + kPictureModuleFile + (why.empty() ? "" : ": " + why);
    return nullptr;
}
#endif

// "2004-05-01" or "2004-05-01 10:30" (noon when no time is given).
bool parseFlowMoment(const std::string& text, SolarDate& moment) {
    // The date ends at the first space or 'T', so "2004-05-01T10:30" is also read.
    auto space = text.find_first_of(" T");
    std::string error;
    if (!parseDate(std::string_view(text).substr(0, space), moment, error)) return false;
    // Noon is set first and is then replaced by any time that follows.
    moment.hour = 12, moment.minute = 0;
    return space == std::string::npos || parseTime(std::string_view(text).substr(space + 1), moment, error);
}

} // namespace

bool isPictureFile(const std::string& path) {
    const std::string e = extensionOf(path);
    return e == "png" || e == "bmp" || e == "jpg" || e == "jpeg";
}

bool applyFlow(ChartKind kind, ChartEngine& engine, const Options& o, int zone, std::string& error) {
    const std::optional<std::string> flow = o.value("--flow");
    if (!flow) return true;
    // 中国星命 takes a full moment together with the request's time zone.
    if (kind == ChartKind::Xming) {
        SolarDate moment;
        if (!parseFlowMoment(*flow, moment))
            return error = "--flow 应为 Y-MM-DD 或 \"Y-MM-DD HH:MM\": " + *flow, false;
        return engine.ChartFlowing(moment, zone, error);
    }
    // For 紫微斗数 the engine must really be a ZiweiEngine; a failed cast gives the same message as a
    // wrong kind.
    auto* ziwei = kind == ChartKind::Ziwei ? dynamic_cast<ZiweiEngine*>(&engine) : nullptr;
    if (!ziwei) return error = "--flow 只用于紫微斗数（ziwei）和中国星命（xming）", false;
    int year = 0;
    std::size_t used = 0;
    try {
        // stoi throws on text that is not a number or on overflow. Requiring every character to be
        // used rejects trailing text like "2004x", while leading blanks and "+" are still
        // accepted.
        year = std::stoi(*flow, &used);
    } catch (...) {
        used = 0;
    }
    if (used == 0 || used != flow->size()) return error = "--flow 应为年份（公元前用负数）: " + *flow, false;
    return ziwei->FlowYear(year, error);
}

int writeChartPicture(ChartKind kind, const Options& o, const std::string& path) {
    const ChartKindInfo& info = kindInfo(kind);
    if (info.surface != ChartSurfaceKind::Picture)
        return fail("图片只用于图形盘（ziwei xming）；" + std::string(storeName(kind)) + " 请用 --format");
    // A picture is refused together with --format or --late-zi.
    if (o.value("--format") || o.flag("--late-zi"))
        return fail("--out 图片文件不与 --format 或 --late-zi 同用");
#ifdef VARROW_CLI_PICTURES
    ChartRequest request;
    std::vector<std::string> notes;
    std::string error;
    if (!readRequest(o, kind, request, error, notes)) return fail(error);
    // Each note is printed through fail without stopping the chart.
    for (const std::string& n : notes) fail("注意: " + n);
    NewPictureSurface newSurface = pictureModule(error);
    if (!newSurface) return fail(error);
    // The kind sets the surface size. The module is never closed, so the surface's code stays
    // loaded until it is destroyed.
    std::unique_ptr<PictureSurface> surface(newSurface(info.pictureWidth, info.pictureHeight));
    EngineSetup setup;
    setup.canvas = &surface->canvas();
    setup.programDir = programDir(o);
    std::unique_ptr<ChartEngine> engine = makeEngine(kind, setup);
    request.writeReport = true;
    if (!engine->Chart(request)) return fail(engine->ErrorText());
    if (!applyFlow(kind, *engine, o, request.timeZone, error)) return fail(error);
    const std::string ext = extensionOf(path);
    // Any other extension falls back to PNG.
    const PictureFormat format = ext == "bmp"                    ? PictureFormat::Bmp
                                 : ext == "jpg" || ext == "jpeg" ? PictureFormat::Jpeg
                                                                 : PictureFormat::Png;
    if (!surface->save(path, format, error)) return fail(error);
    return 0;
#else
    return fail("这个 varrow-cli 构建时没有 Qt，不能画图片: " + path);
#endif
}

} // namespace varrow::cli
