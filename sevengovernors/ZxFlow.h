// The flowing-year chart: the bodies of a later moment over the natal wheel,
// the flowing year's symbolic stars, the nominal age and the current limit.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "sevengovernors/ZxChart.h"

namespace varrow::xming {

// The ten limit steps: palaces 命 相 福 官 迁 疾 妻 奴 男 田, at the life
// branch L + i for step i; the first lasts A - 1 years.
inline constexpr std::array<int, 10> kLimitYears = {0, 10, 11, 15, 8, 7, 11, 4, 4, 4};
int limitYears(int step, int firstLimitAge);

struct LimitSpan {
    int step = 0;            // 0..9
    int spent = 0;           // whole years already spent in the step
    int years = 0;           // length of the step
    double from = 0, to = 0; // longitudes: the span runs from `from` down to `to`
};
// The step and span of a nominal age, or false past the tenth step.
bool limitSpan(int age, int firstLimitAge, int lifeBranch, LimitSpan& span);

struct FlowingChart {
    SolarDate moment;  // as entered
    int zoneIndex = 8; // the input panel's zone index
    SolarDate beijing;
    int year = 0;      // the flowing year by 立春
    GanZhi yearPillar; // Nf
    int birthYear = 0; // the natal year by 立春
    int age = 0;       // nominal: flowing year - birth year + 1
    std::array<PointPlace, kBodyCount> bodies;
    LimitSpan span;
    std::vector<SymbolicStar> stars; // of the flowing year, natal nayin
};

// The flowing chart of `natal` for a moment in the zone of zoneIndex, or
// false with the message.
bool computeFlowingChart(const XmingChart& natal, const SolarDate& moment, int zoneIndex, FlowingChart& flow,
                         std::string& error);

} // namespace varrow::xming
