// Solar -> lunar conversion over every day of -849..1899, the years outside
// the tables before them (computed before -104, the month table after).
#include <benchmark/benchmark.h>

#include <vector>

#include "calendar/Yidate.h"

namespace {

using varrow::CYiDate;
using varrow::LunarDate;
using varrow::SolarDate;

const std::vector<SolarDate>& historicDays() {
    static const std::vector<SolarDate> days = [] {
        std::vector<SolarDate> v;
        for (SolarDate d{-849, 1, 1, 12, 0}; d.year < CYiDate::kTableFirstYear; CYiDate::NextDay(d))
            v.push_back(d);
        return v;
    }();
    return days;
}

void SolarToLunarHistoric(benchmark::State& state) {
    const auto& days = historicDays();
    for (auto _ : state) {
        for (const SolarDate& d : days) {
            LunarDate l;
            benchmark::DoNotOptimize(CYiDate::SolarToLunar(d, l));
            benchmark::DoNotOptimize(l);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * days.size()));
    state.counters["ns_per_day"] =
        benchmark::Counter(static_cast<double>(state.iterations() * days.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SolarToLunarHistoric)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The 26 apparent terms of one year, computed afresh: each year's terms are
// kept after their first use, so this is the cost of a year's first chart.
void ApparentTermsOfAYear(benchmark::State& state) {
    int year = -849;
    for (auto _ : state) {
        benchmark::DoNotOptimize(varrow::CYiDate::ApparentTermDayOfYear(year, 0));
        if (++year > 1899) state.SkipWithError("ran out of years");
    }
}
BENCHMARK(ApparentTermsOfAYear)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace
