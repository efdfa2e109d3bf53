// The months of the Chinese calendar as it was in use, lunar years -105..2101
// (generated, see tools/lunar-history).
#pragma once

#include <cstdint>

namespace varrow::tables {

constexpr int kMonthStartFirstYear = -105;
constexpr int kMonthStartYears = 2101 - kMonthStartFirstYear + 1;

struct MonthStartRow {
    // Day of the first month counted from 31 December of the year before.
    std::int16_t firstOffset;
    // 0, or the month after which the leap month stands.
    std::uint8_t leapMonth;
    // Lengths of the months in order, 2 bits each: length - 28.
    std::uint32_t lengths;
};

extern const MonthStartRow kMonthStartRows[kMonthStartYears];

} // namespace varrow::tables
