// The --jsonl batch path of every chart kind, from request lines to result
// lines, on one worker and on one per core: requests per second.
#include <benchmark/benchmark.h>

#include <string>

#include "chart/ChartKinds.h"
#include "cli/ChartBatch.h"
#include "tests/support/RandomRequests.h"

namespace {

using namespace varrow;
using namespace varrow::cli;

class Discard : public BatchOutput {
public:
    void write(std::string_view block, bool) override { bytes += block.size(); }
    void note(std::string_view) override {}
    std::size_t bytes = 0;
};

void BM_Batch(benchmark::State& state) {
    const auto kind = static_cast<ChartKind>(state.range(0));
    const int jobs = state.range(1) ? static_cast<int>(state.range(1)) : defaultJobs();
    constexpr int kLines = 1000;
    std::string input;
    for (const auto& r : sample::randomRequests(kind, kLines, 1234)) input += r.line() + "\n";
    Options base;
    base.setValue("--home", "/nonexistent");
    for (auto _ : state) {
        TextLineSource in(input);
        Discard out;
        chartLines(kind, base, "json", in, jobs, out);
        benchmark::DoNotOptimize(out.bytes);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetLabel(std::string(storeName(kind)) + ", " + std::to_string(jobs) + " jobs");
}

void kindsAndJobs(benchmark::internal::Benchmark* b) {
    for (const ChartKindInfo& k : chartKinds())
        if (engineAvailable(k.kind))
            for (int jobs : {1, 0}) b->Args({static_cast<int>(k.kind), jobs}); // 0: one per core
}
BENCHMARK(BM_Batch)->Apply(kindsAndJobs)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
