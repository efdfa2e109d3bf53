// One Da Liu Ren chart from request to finished report text, the same with
// the report rendered and coloured in a RichText, and the lesson alone.
#include <benchmark/benchmark.h>

#include "liuren/Liurenex.h"
#include "text/RichText.h"

namespace {

void BM_LiurenReportText(benchmark::State& state) {
    varrow::RichText doc;
    varrow::MLiuRenEx engine(doc);
    engine.SetProgramDir("/nonexistent");
    varrow::ChartRequest request;
    request.writeReport = false;
    for (auto _ : state) {
        bool ok = engine.MakeChart(request);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(engine.Report().data());
    }
}
BENCHMARK(BM_LiurenReportText)->Unit(benchmark::kMicrosecond);

void BM_LiurenRenderedReport(benchmark::State& state) {
    varrow::RichText doc;
    varrow::MLiuRenEx engine(doc);
    engine.SetProgramDir("/nonexistent");
    varrow::ChartRequest request;
    for (auto _ : state) {
        bool ok = engine.MakeChart(request);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LiurenRenderedReport)->Unit(benchmark::kMicrosecond);

// The 720 lessons of the cycle, one per iteration in turn.
void BM_LiurenLesson(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        auto lesson = varrow::liuren::layLesson(varrow::GanZhi(i % 60), i / 60 % 12, 1, 0, false);
        benchmark::DoNotOptimize(lesson);
        i = (i + 1) % 720;
    }
}
BENCHMARK(BM_LiurenLesson);

} // namespace
