// One Qi Men chart from request to finished report text, by each bureau
// method, and the same with the report rendered and coloured in a RichText.
#include <benchmark/benchmark.h>

#include "qimen/Qimenmp.h"
#include "text/RichText.h"

namespace {

// A fixed moment, noon on the first day of 2024, with the minute left at its default; write picks
// whether the report is also rendered.
varrow::ChartRequest request(bool write) {
    varrow::ChartRequest r;
    r.year = 2024, r.month = 1, r.day = 1, r.hour = 12;
    r.writeReport = write;
    return r;
}

void BM_QimenReportText(benchmark::State& state) {
    varrow::RichText doc;
    varrow::CQiMenmp engine(doc);
    engine.SetProgramDir("/nonexistent");
    const varrow::ChartRequest r = request(false);
    for (auto _ : state) {
        bool ok = engine.MakeChart(r);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(engine.Report().data());
    }
}
BENCHMARK(BM_QimenReportText)->Unit(benchmark::kMicrosecond);

void BM_QimenForcedBureauText(benchmark::State& state) {
    varrow::RichText doc;
    varrow::CQiMenmp engine(doc);
    engine.SetProgramDir("/nonexistent");
    const varrow::ChartRequest r = request(false);
    int b = 0;
    for (auto _ : state) {
        // b % 2 == 0 alternates the flag and b % 9 + 1 steps the number through 1 to 9. Because 2
        // and 9 share no factor, a pair repeats only every 18 iterations: b=0 gives (true, 1), b=1
        // gives (false, 2), b=9 gives (false, 1). So all 18 combinations are timed in turn.
        bool ok = engine.MakeChartWithBureau(r, b % 2 == 0, b % 9 + 1);
        ++b;
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_QimenForcedBureauText)->Unit(benchmark::kMicrosecond);

void BM_QimenRenderedReport(benchmark::State& state) {
    varrow::RichText doc;
    varrow::CQiMenmp engine(doc);
    engine.SetProgramDir("/nonexistent");
    // With write true the same chart is also rendered into doc.
    const varrow::ChartRequest r = request(true);
    for (auto _ : state) {
        bool ok = engine.MakeChart(r);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_QimenRenderedReport)->Unit(benchmark::kMicrosecond);

} // namespace
