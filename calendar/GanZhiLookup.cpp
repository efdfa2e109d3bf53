/*
 * Converts a typed Julian date into its year, month and day pillars and weekday. lookup first
 * checks the year and day and returns refusal texts when they fail. It then takes the day pillar
 * from its own count modulo 60. The year pillar comes from a fixed offset that turns on 6
 * February, and the month pillar from the year stem and a month number that turns on fixed days.
 */
#include "calendar/GanZhiLookup.h"

#include <charconv>

#include "calendar/HistoricalYear.h"
#include "calendar/Yidate.h"

namespace varrow::ganzhi {
namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// StrToIntDef(text, 0).
long readInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars rejects a leading '+', so it is dropped here; any other leftover text makes
    // the value 0.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 0;
    return v;
}

// There is no year 0, so BC years shift by one: -1 (1 BC) and -5 are leap years, as are 4 and 8.
bool julianLeap(int historicalYear) {
    return historicalYear > 0 ? historicalYear % 4 == 0 : (historicalYear + 1) % 4 == 0;
}

Lookup refuse(std::string_view message, std::string_view title, bool year) {
    Lookup r;
    r.message = message;
    r.title = title;
    r.yearRefused = year;
    return r;
}

// Days from a fixed epoch modulo 60: a year adds 365 or 366, that is 5 or 6.
int dayCount(int y, int month, int day) {
    // Example: 1 January AD 1 gives 13 + 1 = 14.
    int s = y > 0 ? 13 : 49;
    for (int k = y > 0 ? 1 : -4713; k < y; ++k) s += julianLeap(k) ? 6 : 5;
    for (int i = 1; i < month; ++i) s += kMonthDays[i - 1];
    if (julianLeap(y) && month > 2) ++s;
    s += day;
    if (y == 1582 && (month > 10 || (month == 10 && day > 14))) s -= 10; // the Gregorian reform
    return s % 60;
}

} // namespace

int julianMonthLength(int historicalYear, int month) {
    if (month == 2) return julianLeap(historicalYear) ? 29 : 28;
    return kMonthDays[month - 1];
}

Lookup lookup(bool beforeCommonEra, std::string_view yearText, int month, int day) {
    long typed = readInt(yearText);
    // Text that is not a number reads 0 and is refused here along with the out-of-range years.
    if (typed <= 0 || (beforeCommonEra && typed > 4713) || (!beforeCommonEra && typed >= 1583))
        return refuse("计算年份在公元前 4713至 1582年且没有公元0年", "年份错误", true);
    if (month < 1 || month > 12) month = 1;
    const int y = beforeCommonEra ? -int(typed) : int(typed);
    if (day < 1 || day > julianMonthLength(y, month)) return refuse("不存在这个日期！", "日子错误", false);

    Lookup r;
    r.ok = true;
    r.year = y;
    r.dayPillar = GanZhi(dayCount(y, month, day));

    // The year turns at about 立春, taken as 6 February.
    int yearOfPillar = (month == 1 || (month == 2 && day < 6)) ? y - 1 : y;
    // AD 4 gives 61, which is position 1 甲子. 1 BC gives 4737, position 57, one below AD 1's 58, so
    // the two offsets meet without a year 0.
    r.yearPillar = GanZhi(y > 0 ? yearOfPillar + 57 : yearOfPillar + 4738);

    // The month turns on the 6th in January .. July, on the 8th after.
    int l = month - (day < (month <= 7 ? 6 : 8) ? 1 : 0);
    if (l <= 1) l += 12;
    int h = r.yearPillar.stem();
    // Folds stems 6..9 and 0 onto 1..5. For l = 2 in a 甲 year (h = 1) the stem is 2 + 2 - 1 = 3 丙
    // and the branch is 3 寅.
    if (h == 0 || h > 5) h = (h + 5) % 10;
    r.monthPillar = GanZhi(CYiDate::GanZhiIndex((l + 2 * h - 1) % 10, (l + 1) % 12));

    SolarDate d{static_cast<std::int16_t>(toStoredYear(y)), static_cast<std::int16_t>(month),
                static_cast<std::int16_t>(day), 0, 0};
    r.weekday = CYiDate::Weekday(d);
    r.text = r.yearPillar.name() + "年  " + r.monthPillar.name() + "月  " + r.dayPillar.name() + "日  星期" +
             std::string(names::weekdays[std::size_t(r.weekday)]);
    return r;
}

} // namespace varrow::ganzhi
