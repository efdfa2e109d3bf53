// chart KIND: one chart from the request options, or one per line of
// standard input with --jsonl.
#include <cstdio>

#include "chart/ChartKinds.h"
#include "cli/ChartBatch.h"
#include "cli/ChartOptions.h"
#include "cli/ChartPicture.h"
#include "cli/CliUtil.h"
#include "cli/Commands.h"
#include "settings/IniFile.h"

namespace varrow::cli {
namespace {

// Upper bound that runBatch accepts for --jobs.
constexpr int kMaxJobs = 256;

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
    {"--jobs", "N",
     "With --jsonl, chart N lines at a time, each on a worker of its own; the results keep the input's "
     "order. Default: the number of cores"},
    {"--jsonl", "",
     "Read one request per line of standard input, a JSON object whose keys are the request, kind, --format "
     "and --late-zi options without the -- ({\"date\":\"2000-01-01\",\"lunar\":true}); its keys win over "
     "the command line's. Write one JSON result per line. Default: one chart from the options"},
};

// Results to standard output as they come, or to the --out file at the end;
// notes to standard error.
class ChartOutput : public BatchOutput {
public:
    // collect is true when --out was given: results then pile up in memory and are written once at
    // the end.
    explicit ChartOutput(bool collect) : collect_(collect) {}
    void write(std::string_view block, bool caughtUp) override {
        if (collect_) return collected_.append(block), void();
        out(block);
        // Flushing when the batch has caught up lets a reader on a pipe see each result without
        // waiting for the buffer.
        if (caughtUp) std::fflush(stdout);
    }
    // Notes go to standard error through fail, and its status is ignored.
    void note(std::string_view text) override { fail(text); }
    const std::string& collected() const { return collected_; }

private:
    bool collect_;
    std::string collected_;
};

int runBatch(ChartKind kind, const Options& base, const std::string& format) {
    int jobs = defaultJobs();
    if (auto text = base.value("--jobs")) {
        const std::optional<int> n = parseInt(*text);
        if (!n || *n < 1 || *n > kMaxJobs)
            return fail("--jobs 应为 1 到 " + std::to_string(kMaxJobs) + " 之间的整数: " + *text);
        jobs = *n;
    }
    const std::optional<std::string> outPath = base.value("--out");
    ChartOutput output(outPath.has_value());
    // File descriptor 0 is standard input.
    FdLineSource in(0);
    if (!chartLines(kind, base, format, in, jobs, output)) return fail("无法读取标准输入");
    std::string error;
    // The collected text is encoded as --gbk asks and replaces the file whole.
    if (outPath && !writeWholeFile(*outPath, encoded(output.collected()), error)) return fail(error);
    return 0;
}

} // namespace

OptionList chartOptions() { return kChartOptions; }

std::string chartHelpFooter() {
    std::string text = "KIND, the chart kinds:\n";
    for (const ChartKindInfo& k : chartKinds()) {
        std::string name(k.storeName);
        // Names are padded to eight columns with at least one space: "bazi" gets four spaces, and
        // a ten-letter name gets one.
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
    // JSON is the default under --jsonl, text otherwise.
    std::string format = o.value("--format").value_or(o.flag("--jsonl") ? "json" : "text");
    if (!validFormat(format)) return fail("--format 应为 text|rtf|html|json: " + format);
    // --jsonl is checked first, so batch runs never write pictures. A picture is chosen by the
    // --out extension alone.
    if (o.flag("--jsonl")) return runBatch(*kind, o, format);
    if (auto path = o.value("--out"); path && isPictureFile(*path)) return writeChartPicture(*kind, o, *path);

    ChartResult r = chartOnce(*kind, o, format);
    // Notes are printed even when the chart then fails.
    for (const std::string& n : r.notes) fail("注意: " + n);
    if (!r.ok) return fail(r.error);
    // Only JSON gets a trailing newline; the other formats are written as produced.
    std::string text = format == "json" ? r.output + "\n" : r.output;
    if (auto path = o.value("--out")) {
        std::string error;
        if (!writeWholeFile(*path, encoded(text), error)) return fail(error);
        return 0;
    }
    out(text);
    return 0;
}

} // namespace varrow::cli
