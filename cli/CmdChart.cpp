// chart KIND: one chart from the request options, or one per line of
// standard input with --jsonl.
#include <iostream>

#include <nlohmann/json.hpp>

#include "chart/ChartKinds.h"
#include "chart/RequestMoment.h"
#include "cli/ChartOptions.h"
#include "cli/ChartPicture.h"
#include "cli/CliUtil.h"
#include "cli/Commands.h"
#include "cli/RequestOptions.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "text/RichText.h"
#include "text/SafeFile.h"

namespace varrow::cli {
namespace {

using json = nlohmann::ordered_json;

constexpr OptionSpec kChartOptions[] = {
    {"--late-zi", "",
     "子平八字: 23:00-23:59 keeps its own day (晚子时 school) for this chart, as set.ini's 子时 setting "
     "(bazi zishi=1) does. Default: set.ini's setting"},
    {"--format", "text|rtf|html|json",
     "Output: the report as text, RTF or HTML, or the chart as JSON. "
     "Default: text (json with --jsonl)"},
    {"--out", "FILE",
     "Write to FILE, replaced whole only when the write succeeded. Default: standard output"},
    {"--flow", "YEAR|Y-MM-DD[ HH:MM]",
     "The flowing-year chart over the natal one: 紫微斗数 (ziwei) of YEAR (historical, no year 0), 中国星命 "
     "(xming) of that moment; with --format json the model carries it. Default: the natal chart"},
    {"--jsonl", "",
     "Read one request per line of standard input, a JSON object whose keys are the request, kind, --format, "
     "--late-zi and --flow options without the -- ({\"date\":\"2000-01-01\",\"lunar\":true}); its keys win "
     "over "
     "the command line's. Write one JSON result per line. Default: one chart from the options"},
};

// Keys of a --jsonl line besides the request options.
constexpr std::string_view kLineOptions[] = {"--format", "--late-zi", "--flow"};

struct ChartResult {
    bool ok = false;
    std::string error;
    std::string output; // in the requested format, UTF-8 (RTF is 7-bit)
    json model;
};

std::string render(const RichText& doc, const std::string& format) {
    if (format == "rtf") return doc.toRtf();
    if (format == "html") return doc.toHtml();
    return doc.text();
}

bool validFormat(const std::string& f) { return f == "text" || f == "rtf" || f == "html" || f == "json"; }

// The 子时 school this chart is drawn with: --late-zi, else the settings.
bool lateZiOf(const Options& o, const std::string& home) {
    return o.flag("--late-zi") || openChartSettings(home).get(setini::baziZishi) != 0;
}

// The engine's message, with the day that fell outside the calendar named.
std::string explained(const std::string& error, const ChartRequest& request, ChartKind kind, bool lateZi) {
    ChartMoment m;
    std::string again;
    // Resolved again to find the day that fell outside; any other failure is told as it is.
    if (resolveRequestMoment(request, kindInfo(kind).moment, m, again, lateZi) || m.message != error)
        return error;
    return momentFailure(m, kindInfo(kind).moment);
}

// One chart of any kind through the registry's engine.
ChartResult runKind(ChartKind kind, const Options& o, const std::string& format) {
    ChartResult r;
    const std::string f = o.value("--format").value_or(format);
    if (!validFormat(f)) return r.error = "--format 应为 text|rtf|html|json: " + f, r;
    if (o.flag("--late-zi") && kindInfo(kind).moment != MomentVariant::FourPillars)
        return r.error = "--late-zi 只用于子平八字（bazi）：其他盘23时一律属于次日", r;
    ChartRequest request;
    std::vector<std::string> notes;
    if (!readRequest(o, kind, request, r.error, notes)) return r;
    for (const std::string& n : notes) fail("注意: " + n);
    const std::string home = programDir(o);
    clearChartSettingOverrides();
    if (o.flag("--late-zi")) overrideChartSetting(setini::baziZishi, 1);
    RichText doc;
    EngineSetup setup;
    setup.report = &doc;
    setup.programDir = home;
    std::unique_ptr<ChartEngine> engine = makeEngine(kind, setup);
    request.writeReport = f != "json";
    bool charted = engine->Chart(request);
    if (!charted) r.error = explained(engine->ErrorText(), request, kind, lateZiOf(o, home));
    if (charted && !applyFlow(kind, *engine, o, request.timeZone, r.error)) charted = false;
    clearChartSettingOverrides();
    if (!charted) return r;
    r.ok = true;
    if (f == "json")
        r.model = engine->Model();
    else
        r.output = render(doc, f);
    return r;
}

// The option a key of a --jsonl line names, or null.
const OptionSpec* lineOption(std::string_view name) {
    if (const OptionSpec* spec = findOption(requestOptions(), name)) return spec;
    if (const OptionSpec* spec = findOption(kindOptions(), name)) return spec;
    for (std::string_view n : kLineOptions)
        if (n == name) return findOption(kChartOptions, name);
    return nullptr;
}

// A request object over the command line's options: a boolean sets or
// clears a flag, a string or an integer is an option's value.
bool applyLine(const json& request, Options& o, std::string& error) {
    if (!request.is_object()) return error = "每行应为一个 JSON 对象", false;
    for (const auto& [key, value] : request.items()) {
        const std::string name = "--" + key;
        const OptionSpec* spec = lineOption(name);
        if (!spec) return error = "不认识的键: " + key, false;
        const bool isFlag = spec->valueName.empty();
        if (isFlag && value.is_boolean())
            o.setFlag(name, value.get<bool>());
        else if (!isFlag && value.is_string())
            o.setValue(name, value.get<std::string>());
        else if (!isFlag && value.is_number_integer())
            o.setValue(name, std::to_string(value.get<long long>()));
        else
            return error = "键 " + key + " 的值应为" + (isFlag ? "true 或 false" : "文本或整数"), false;
    }
    return true;
}

// Writes the batch's results to standard output, or to the --out file at the end.
int runBatch(ChartKind kind, const Options& base, const std::string& format) {
    const std::optional<std::string> outPath = base.value("--out");
    std::string collected;
    std::string line;
    int lineNo = 0;
    while (std::getline(std::cin, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        json result;
        std::string error;
        Options o = base;
        json request = json::parse(line, nullptr, false);
        if (request.is_discarded())
            error = "JSON 格式错误";
        else if (applyLine(request, o, error)) {
            ChartResult r = runKind(kind, o, format);
            const std::string f = o.value("--format").value_or(format);
            if (!r.ok)
                error = r.error;
            else if (f == "json")
                result = r.model;
            else
                result = json{{"format", f}, {"output", r.output}};
        }
        if (!error.empty()) result = json{{"line", lineNo}, {"error", error}};
        std::string text = result.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
        if (outPath)
            collected += text;
        else
            out(text);
    }
    if (std::cin.bad()) return fail("无法读取标准输入");
    if (outPath && !writeWholeFile(*outPath, encoded(collected), line)) return fail(line);
    return 0;
}

} // namespace

OptionList chartOptions() { return kChartOptions; }

std::string chartHelpFooter() {
    std::string text = "KIND, the chart kinds:\n";
    for (const ChartKindInfo& k : chartKinds()) {
        std::string name(k.storeName);
        text += "  " + name + std::string(name.size() < 8 ? 8 - name.size() : 1, ' ') +
                std::string(k.caption) + (engineAvailable(k.kind) ? "" : "  (no engine yet)") + "\n";
    }
    text += "Kind options apply to the kinds their help names; the others ignore them.\n";
    return text + programDirHelp();
}

int cmdChart(const Options& o) {
    setGbkOutput(o.flag("--gbk"));
    const std::string& kindName = o.positional().at(0);
    auto kind = chartKindFromStoreName(kindName);
    if (!kind) return fail("varrow-cli chart: no such chart kind: " + kindName);
    if (!engineAvailable(*kind))
        return fail("varrow-cli chart: this chart kind has no engine yet: " + kindName);
    std::string format = o.value("--format").value_or(o.flag("--jsonl") ? "json" : "text");
    if (!validFormat(format)) return fail("--format 应为 text|rtf|html|json: " + format);
    if (o.flag("--jsonl")) return runBatch(*kind, o, format);
    if (auto path = o.value("--out"); path && isPictureFile(*path)) return writeChartPicture(*kind, o, *path);

    ChartResult r = runKind(*kind, o, format);
    if (!r.ok) return fail(r.error);
    std::string text =
        format == "json" ? r.model.dump(-1, ' ', false, json::error_handler_t::replace) + "\n" : r.output;
    if (auto path = o.value("--out")) {
        // The old file stays whole unless the new one is written completely.
        std::string error;
        return writeFileSafely(*path, encoded(text), error) ? 0 : fail(error);
    }
    out(text);
    return 0;
}

} // namespace varrow::cli
