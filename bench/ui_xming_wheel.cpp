// The star-fate wheel drawn into the window's QImage canvas, natal and
// flowing, offscreen. The computation is included, as a chart click runs it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "sevengovernors/Zxchina.h"
#include "widgets/AppSetup.h"
#include "widgets/QtCanvas.h"

namespace {

varrow::ChartRequest natalRequest() {
    varrow::ChartRequest r;
    r.year = 1984, r.month = 6, r.day = 1, r.hour = 9, r.minute = 25;
    r.longitude = 116.4667f, r.latitude = 39.9f;
    r.writeReport = true;
    return r;
}

void BM_XmingWheelQImage(benchmark::State& state) {
    // The canvas size is fixed at 577 by 509 and the request is set once, so each iteration times
    // both the computation and the drawing of the natal wheel.
    varrow::QtCanvas canvas(577, 509);
    varrow::CZxChina engine(&canvas);
    engine.SetProgramDir("/nonexistent");
    engine.SetRequest(natalRequest());
    for (auto _ : state) {
        bool ok = engine.DrawNatalChart("北京");
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_XmingWheelQImage)->Unit(benchmark::kMillisecond);

void BM_XmingFlowingWheelQImage(benchmark::State& state) {
    varrow::QtCanvas canvas(577, 509);
    varrow::CZxChina engine(&canvas);
    engine.SetProgramDir("/nonexistent");
    engine.SetRequest(natalRequest());
    // The natal chart is drawn once before timing, so only the flowing chart is measured.
    engine.DrawNatalChart("北京");
    for (auto _ : state) {
        bool ok = engine.DrawFlowingChart("北京", 8, varrow::SolarDate{2004, 5, 1, 10, 30});
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_XmingFlowingWheelQImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The platform is forced to offscreen before QGuiApplication is built, because Qt picks its
    // platform plugin at that point; this lets the canvas draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Called once the application exists and before any benchmark draws.
    varrow::installReportFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
