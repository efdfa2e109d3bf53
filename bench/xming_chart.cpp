// The Seven Governors chart: all fourteen positions of one moment, and one
// chart model from a request (settings given, so no file is read).
#include <benchmark/benchmark.h>

#include "sevengovernors/Xingpos.h"
#include "sevengovernors/ZxChart.h"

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

} // namespace
