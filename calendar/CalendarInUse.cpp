// Lookups in the month table of the calendar in use.
#include "calendar/CalendarInUse.h"

#include <algorithm>
#include <vector>

#include "calendar/MonthStarts.h"

namespace varrow::in_use {
namespace {

struct Month {
    int start; // day number of its first day
    std::int16_t year;
    std::int8_t month;
    bool leap;
};

// Every month of the table in order, with one closing entry after the last.
const std::vector<Month>& months() {
    static const std::vector<Month> all = [] {
        std::vector<Month> v;
        v.reserve(tables::kMonthStartYears * 13 + 1);
        int start = 0;
        for (int i = 0; i < tables::kMonthStartYears; ++i) {
            const tables::MonthStartRow& row = tables::kMonthStartRows[i];
            const int year = tables::kMonthStartFirstYear + i;
            start = CYiDate::DayNumber(year, 1, 0) + row.firstOffset;
            const int count = row.leapMonth ? 13 : 12;
            for (int k = 0; k < count; ++k) {
                const bool leap = row.leapMonth && k == row.leapMonth;
                const int number = row.leapMonth && k > row.leapMonth ? k : k + 1;
                v.push_back({start, static_cast<std::int16_t>(year),
                             static_cast<std::int8_t>(leap ? row.leapMonth : number), leap});
                start += 28 + int((row.lengths >> (2 * k)) & 3u);
            }
        }
        v.push_back({start, 0, 0, false});
        return v;
    }();
    return all;
}

// The computed calendar's lunar date of a civil day.
LunarDate computed(const SolarDate& d) {
    LunarDate l;
    l.day = static_cast<std::int16_t>(CYiDate::LunarDayOf(d.year, d.month, d.day));
    const int m = CYiDate::LunarMonthOf(d.year, d.month, d.day);
    l.leap = m < 0;
    l.month = static_cast<std::int16_t>(m < 0 ? -m : m);
    l.year = static_cast<std::int16_t>(CYiDate::LunarYearOf(d.year, d.month, m));
    return l;
}

SolarDate dateOf(int dayNumber) {
    const SolarDate ref{kFirstYear, 1, 1, 0, 0};
    return CYiDate::FromJulianDay(CYiDate::ToJulianDay(ref) +
                                  (dayNumber - CYiDate::DayNumber(kFirstYear, 1, 1)));
}

// The day the table takes over from the computed calendar: the start of the
// earliest table month from which both agree on every day up to the table's
// first year, so that no month is cut in two; else the start of the month
// holding the first day of that year.
int seamDay() {
    static const int seam = [] {
        const auto& all = months();
        const int first = CYiDate::DayNumber(kFirstYear, 1, 1);
        std::size_t k = 0;
        while (all[k + 1].start <= first) ++k;
        int agreeFrom = all[k].start;
        for (int day = all[k].start - 1; day >= all.front().start; --day) {
            const Month& m = *(std::upper_bound(all.begin(), all.end() - 1, day,
                                                [](int v, const Month& x) { return v < x.start; }) -
                               1);
            const LunarDate c = computed(dateOf(day));
            if (c.year != m.year || c.month != m.month || c.leap != m.leap || c.day != day - m.start + 1)
                break;
            if (day == m.start) agreeFrom = day;
        }
        return agreeFrom;
    }();
    return seam;
}

} // namespace

bool covers(const SolarDate& d) {
    if (d.year < kFirstYear - 1 || d.year > kLastYear) return false;
    if (d.year >= CYiDate::kTableFirstYear && d.year <= CYiDate::kTableLastYear) return false;
    return d.year >= kFirstYear || CYiDate::DayNumber(d.year, d.month, d.day) >= seamDay();
}

bool solarToLunar(const SolarDate& d, LunarDate& out) {
    const int day = CYiDate::DayNumber(d.year, d.month, d.day);
    const auto& all = months();
    // The last month that begins on or before the day.
    auto it =
        std::upper_bound(all.begin(), all.end() - 1, day, [](int v, const Month& m) { return v < m.start; });
    const Month& m = *(it - 1);
    out.year = m.year;
    out.month = m.month;
    out.day = static_cast<std::int16_t>(day - m.start + 1);
    out.leap = m.leap;
    return m.leap;
}

bool lunarToSolar(const LunarDate& in, bool leap, SolarDate& out, bool& found, std::string& message) {
    const int row = in.year - tables::kMonthStartFirstYear;
    if (in.year < kFirstYear - 1 || in.year > kLastYear || row < 0 || row >= tables::kMonthStartYears)
        return false;
    if (in.year >= CYiDate::kTableFirstYear && in.year <= CYiDate::kTableLastYear) return false;
    found = false;
    const tables::MonthStartRow& r = tables::kMonthStartRows[row];
    if (leap && r.leapMonth == 0) {
        message = "此年没有闰月";
        return true;
    }
    if (in.month < 1 || in.month > 12 || (leap && in.month != r.leapMonth) || in.day < 1) {
        message = "不存在这个日期";
        return true;
    }
    // Position of the month in the row's order.
    const int k = (r.leapMonth && (in.month > r.leapMonth || leap)) ? in.month : in.month - 1;
    int start = CYiDate::DayNumber(in.year, 1, 0) + r.firstOffset;
    for (int i = 0; i < k; ++i) start += 28 + int((r.lengths >> (2 * i)) & 3u);
    // Months before the seam belong to the computed calendar.
    if (start < seamDay()) return false;
    const int length = 28 + int((r.lengths >> (2 * k)) & 3u);
    if (in.day > length) {
        message = "不存在这个日期";
        return true;
    }
    // Day numbers and Julian Days differ by a constant: go through the day
    // number of a known date.
    const SolarDate ref{static_cast<std::int16_t>(in.year), 1, 1, 0, 0};
    out = CYiDate::FromJulianDay(CYiDate::ToJulianDay(ref) +
                                 (start + in.day - 1 - CYiDate::DayNumber(in.year, 1, 1)));
    // The year before the table's first: only its months that reach into it.
    if (in.year < kFirstYear && out.year < kFirstYear) return false;
    out.hour = in.hour;
    out.minute = in.minute;
    found = true;
    return true;
}

} // namespace varrow::in_use
