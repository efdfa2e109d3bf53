// One Four Pillars chart from request to finished report text, the same
// with the report rendered and highlighted in a RichText, and to the model
// text a batch writes.
#include <benchmark/benchmark.h>

#include "fourpillars/BaziEngine.h"
#include "fourpillars/Bazimp.h"
#include "text/RichText.h"

namespace {

void BM_BaziReportText(benchmark::State& state) {
    varrow::RichText doc;
    varrow::CBaZimp engine(doc);
    engine.SetProgramDir("/nonexistent");
    varrow::ChartRequest request;
    request.writeReport = false;
    for (auto _ : state) {
        bool ok = engine.MakeChart(request);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(engine.Report().data());
    }
}
BENCHMARK(BM_BaziReportText)->Unit(benchmark::kMicrosecond);

void BM_BaziRenderedReport(benchmark::State& state) {
    varrow::RichText doc;
    varrow::CBaZimp engine(doc);
    engine.SetProgramDir("/nonexistent");
    varrow::ChartRequest request;
    for (auto _ : state) {
        bool ok = engine.MakeChart(request);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_BaziRenderedReport)->Unit(benchmark::kMicrosecond);

// The chart and its model as a batch writes it: straight to text, into a kept buffer.
void BM_BaziChartToModelText(benchmark::State& state) {
    varrow::RichText doc;
    varrow::EngineSetup setup;
    setup.report = &doc;
    setup.programDir = "/nonexistent";
    varrow::BaziEngine engine(setup);
    varrow::ChartRequest request;
    request.writeReport = false;
    std::string text;
    for (auto _ : state) {
        bool ok = engine.Chart(request);
        text.clear();
        engine.WriteModel(text);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_BaziChartToModelText)->Unit(benchmark::kMicrosecond);

} // namespace
