// The Purple Star picture drawn into the tab's QImage: the natal chart from
// request to pixels, a palace click that relabels it, and the flowing-year
// chart. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "chart/ChartKinds.h"
#include "purplestar/ZiweiEngine.h"
#include "widgets/QtCanvas.h"

namespace {

using namespace varrow;

ChartRequest workedRequest() {
    ChartRequest request;
    // Minute and writeReport are left at their defaults.
    request.year = 2000, request.month = 8, request.day = 16, request.hour = 4;
    request.isMale = false;
    return request;
}

struct Fixture {
    // The canvas is declared before the engine, so it is built first and the engine's canvas
    // pointer refers to a live object. Its size comes from the Ziwei kind's picture dimensions,
    // and no report is given (nullptr).
    QtCanvas canvas{kindInfo(ChartKind::Ziwei).pictureWidth, kindInfo(ChartKind::Ziwei).pictureHeight};
    ZiweiEngine engine{EngineSetup{nullptr, &canvas, "/nonexistent"}};
};

void BM_ZiweiNatalPicture(benchmark::State& state) {
    Fixture f;
    const ChartRequest request = workedRequest();
    for (auto _ : state) {
        bool ok = f.engine.Chart(request);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(f.canvas.image().constBits());
    }
}
BENCHMARK(BM_ZiweiNatalPicture)->Unit(benchmark::kMillisecond);

// Alternating between two palaces' feet, so every click redraws.
void BM_ZiweiClickToRedraw(benchmark::State& state) {
    Fixture f;
    // A chart must exist before a click can land on a palace; this one is made outside the timing.
    f.engine.Chart(workedRequest());
    std::string text;
    bool other = false;
    for (auto _ : state) {
        // The point alternates between (196, 95) and (60, 390); text is passed in and kept across
        // iterations.
        bool redrawn = f.engine.ClickAt(other ? 60 : 196, other ? 390 : 95, text);
        other = !other;
        benchmark::DoNotOptimize(redrawn);
    }
}
BENCHMARK(BM_ZiweiClickToRedraw)->Unit(benchmark::kMillisecond);

void BM_ZiweiFlowingPicture(benchmark::State& state) {
    Fixture f;
    f.engine.Chart(workedRequest());
    std::string error;
    for (auto _ : state) {
        // Each iteration draws the flowing chart for age 25 on the natal chart made above; error
        // is passed in for any message.
        bool ok = f.engine.FlowAge(25, error);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_ZiweiFlowingPicture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // An existing QT_QPA_PLATFORM is kept, and only an unset or empty one falls back to offscreen;
    // either way this must happen before QGuiApplication is built.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
