// The Seven Governors chart: all fourteen positions of one moment, and one
// chart model from a request (settings given, so no file is read).
#include <benchmark/benchmark.h>

#include "sevengovernors/Xingpos.h"
#include "sevengovernors/ZxChart.h"
#include "sevengovernors/Zxchina.h"
#include "text/RecordingCanvas.h"

namespace {

void BM_XmingPositions(benchmark::State& state) {
    int minute = 0;
    for (auto _ : state) {
        varrow::CXingPos pos(1987, 6, 15, 10, minute);
        auto bodies = pos.Bodies(0);
        benchmark::DoNotOptimize(bodies.data());
        minute = (minute + 7) % 60;
    }
}
BENCHMARK(BM_XmingPositions)->Unit(benchmark::kMicrosecond);

void BM_XmingChartModel(benchmark::State& state) {
    varrow::ChartRequest request;
    request.year = 1987, request.month = 6, request.day = 15, request.hour = 10, request.minute = 30;
    varrow::xming::XmingSettings settings;
    varrow::xming::XmingChart chart;
    std::string error;
    for (auto _ : state) {
        bool ok = varrow::xming::computeXmingChart(request, settings, chart, error);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(chart.bodies.data());
    }
}
BENCHMARK(BM_XmingChartModel)->Unit(benchmark::kMicrosecond);

// The wheel's drawing calls alone, on the recording canvas (no pixels).
void BM_XmingWheelRecorded(benchmark::State& state) {
    varrow::ChartRequest request;
    request.year = 1987, request.month = 6, request.day = 15, request.hour = 10, request.minute = 30;
    request.writeReport = true;
    for (auto _ : state) {
        varrow::RecordingCanvas canvas(577, 509);
        varrow::CZxChina engine(&canvas);
        engine.SetProgramDir("/nonexistent");
        engine.SetRequest(request);
        benchmark::DoNotOptimize(engine.DrawNatalChart("北京"));
    }
}
BENCHMARK(BM_XmingWheelRecorded)->Unit(benchmark::kMicrosecond);

// One hover hint, walking the pointer over the wheel.
void BM_XmingHint(benchmark::State& state) {
    varrow::ChartRequest request;
    request.year = 1987, request.month = 6, request.day = 15, request.hour = 10, request.minute = 30;
    varrow::CZxChina engine(nullptr);
    engine.SetProgramDir("/nonexistent");
    engine.SetRequest(request);
    engine.DrawNatalChart("北京");
    int x = 0;
    for (auto _ : state) {
        std::string hint = engine.HintAt(x, 227 - 40);
        benchmark::DoNotOptimize(hint.data());
        x = (x + 7) % 454;
    }
}
BENCHMARK(BM_XmingHint)->Unit(benchmark::kNanosecond);

} // namespace
