// One Liu Yao chart from request to finished report text, the same with the
// report rendered and coloured in a RichText, and the six line analyses.
#include <benchmark/benchmark.h>

#include "hexagram/Liuyaomp.h"
#include "text/RichText.h"

namespace {

// Every benchmark in this file charts the same fixed moment and line strings, so the timings
// compare like with like; writeReport alone decides whether MakeChart also renders the report into
// the RichText.
varrow::ChartRequest request(bool writeReport) {
    varrow::ChartRequest r;
    r.year = 2024, r.month = 3, r.day = 15, r.hour = 9, r.minute = 40;
    r.setPrimaryLines("122314");
    r.setChangedLines("122211");
    r.writeReport = writeReport;
    return r;
}

// With writeReport false the engine only builds its report text; passing Report().data() to
// DoNotOptimize keeps that text counted as used.
void BM_LiuyaoReportText(benchmark::State& state) {
    varrow::RichText doc;
    varrow::CLiuYaomp engine(doc);
    engine.SetProgramDir("/nonexistent");
    const varrow::ChartRequest r = request(false);
    for (auto _ : state) {
        bool ok = engine.MakeChart(r);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(engine.Report().data());
    }
}
BENCHMARK(BM_LiuyaoReportText)->Unit(benchmark::kMicrosecond);

void BM_LiuyaoRenderedReport(benchmark::State& state) {
    varrow::RichText doc;
    varrow::CLiuYaomp engine(doc);
    engine.SetProgramDir("/nonexistent");
    // With writeReport true each MakeChart also renders into doc, so the gap to the text-only
    // timing is the rendering cost.
    const varrow::ChartRequest r = request(true);
    for (auto _ : state) {
        bool ok = engine.MakeChart(r);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LiuyaoRenderedReport)->Unit(benchmark::kMicrosecond);

void BM_LiuyaoLineHints(benchmark::State& state) {
    varrow::RichText doc;
    varrow::CLiuYaomp engine(doc);
    engine.SetProgramDir("/nonexistent");
    // The chart is made once outside the timed loop, because LineHint reads the rows of a finished
    // chart; only the six lookups, rows 1 to 6, are timed.
    engine.MakeChart(request(false));
    for (auto _ : state)
        for (int l = 1; l <= 6; ++l) benchmark::DoNotOptimize(engine.LineHint(engine.RowParagraph(l)));
}
BENCHMARK(BM_LiuyaoLineHints)->Unit(benchmark::kMicrosecond);

} // namespace
