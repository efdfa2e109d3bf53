// One Purple Star chart from request to finished model: the engine's
// placement alone, with the json model value, and with the model text a
// batch writes.
#include <benchmark/benchmark.h>

#include "purplestar/ZiweiEngine.h"
#include "text/RecordingCanvas.h"

namespace {

varrow::ChartRequest workedRequest() {
    varrow::ChartRequest request;
    request.year = 2000, request.month = 8, request.day = 16, request.hour = 4;
    request.isMale = false;
    request.writeReport = false;
    return request;
}

void BM_ZiweiPlacement(benchmark::State& state) {
    varrow::CZiDoump engine;
    engine.SetProgramDir("/nonexistent");
    const varrow::ChartRequest request = workedRequest();
    for (auto _ : state) {
        bool ok = engine.DrawNatalChart(request);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(engine.Palaces().data());
    }
}
BENCHMARK(BM_ZiweiPlacement)->Unit(benchmark::kMicrosecond);

void BM_ZiweiChartToModel(benchmark::State& state) {
    varrow::EngineSetup setup;
    setup.programDir = "/nonexistent";
    varrow::ZiweiEngine engine(setup);
    const varrow::ChartRequest request = workedRequest();
    for (auto _ : state) {
        bool ok = engine.Chart(request);
        auto model = engine.Model();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(BM_ZiweiChartToModel)->Unit(benchmark::kMicrosecond);

// The model as a batch writes it: straight to text, into a kept buffer.
void BM_ZiweiChartToModelText(benchmark::State& state) {
    varrow::EngineSetup setup;
    setup.programDir = "/nonexistent";
    varrow::ZiweiEngine engine(setup);
    const varrow::ChartRequest request = workedRequest();
    std::string text;
    for (auto _ : state) {
        bool ok = engine.Chart(request);
        text.clear();
        engine.WriteModel(text);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ZiweiChartToModelText)->Unit(benchmark::kMicrosecond);

// The drawing calls of the natal picture alone, on a canvas that records
// them: the engine's share of drawing the picture.
void BM_ZiweiNatalDrawingCalls(benchmark::State& state) {
    const varrow::ChartRequest request = workedRequest();
    for (auto _ : state) {
        varrow::RecordingCanvas canvas(545, 393);
        varrow::CZiDoump engine(&canvas);
        engine.SetProgramDir("/nonexistent");
        bool ok = engine.DrawNatalChart(request);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(canvas.calls().data());
    }
}
BENCHMARK(BM_ZiweiNatalDrawingCalls)->Unit(benchmark::kMicrosecond);

} // namespace
