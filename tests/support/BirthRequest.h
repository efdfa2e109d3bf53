// A birth chart's request from its date and flags, for the tests that chart
// a table of births.
#pragma once

#include <cstdint>

#include "chart/ChartRequest.h"

namespace varrow::test {

struct Birth {
    int year, month, day, hour, minute; // astronomical year
    bool lunar, leap, male;
};

inline ChartRequest birthRequest(const Birth& b) {
    ChartRequest r;
    r.year = static_cast<std::int16_t>(b.year);
    r.month = static_cast<std::int16_t>(b.month);
    r.day = static_cast<std::int16_t>(b.day);
    r.hour = static_cast<std::int16_t>(b.hour);
    r.minute = static_cast<std::int16_t>(b.minute);
    r.isLunar = b.lunar;
    r.isLeapMonth = b.leap;
    r.isMale = b.male;
    return r;
}

} // namespace varrow::test
