// One Jin Kou Jue chart from request to finished report text, and the same
// with the report rendered and coloured in a RichText.
#include <benchmark/benchmark.h>

#include "jinkoujue/Jinkoujuemp.h"
#include "text/RichText.h"

namespace {

varrow::ChartRequest workedExample() {
    varrow::ChartRequest r;
    r.year = 2000, r.month = 3, r.day = 7, r.hour = 9, r.minute = 30;
    r.longitude = 116.4667f;
    r.useTrueSolarTime = true;
    r.diFen = 7;
    return r;
}

void BM_JkjReportText(benchmark::State& state) {
    varrow::RichText doc;
    varrow::CJinKouJuemp engine(doc);
    engine.SetProgramDir("/nonexistent");
    varrow::ChartRequest request = workedExample();
    request.writeReport = false;
    for (auto _ : state) {
        bool ok = engine.MakeChart(request);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(engine.Report().data());
    }
}
BENCHMARK(BM_JkjReportText)->Unit(benchmark::kMicrosecond);

void BM_JkjRenderedReport(benchmark::State& state) {
    varrow::RichText doc;
    varrow::CJinKouJuemp engine(doc);
    engine.SetProgramDir("/nonexistent");
    const varrow::ChartRequest request = workedExample();
    for (auto _ : state) {
        bool ok = engine.MakeChart(request);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_JkjRenderedReport)->Unit(benchmark::kMicrosecond);

} // namespace
