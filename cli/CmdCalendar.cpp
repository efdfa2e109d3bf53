// Calendar commands: days, terms, solar2lunar, lunar2solar, today.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "calendar/ChartMoment.h"
#include "calendar/Yidate.h"
#include "cli/CliUtil.h"
#include "cli/Commands.h"

namespace varrow::cli {
namespace {

// Options of the days command, returned by daysOptions.
constexpr OptionSpec kDaysOptions[] = {
    {"--time", "HH:MM", "Clock time of every day, UTC+8. Default: 00:00"},
    {"--late-zi", "",
     "23:00-23:59 keeps its own day for the lunar date and the day pillar (晚子时). Default: off"},
};

// The same text that momentFailure compares against to recognize a calendar-range failure.
std::string rangeMessage() { return "公、农历正常转换年份在-850到2100之间"; }

// A solar date of the calendar's span, or false with the message.
bool readDay(const std::string& text, SolarDate& d, std::string& error) {
    // parseDate rejects only bad shapes and far-off years. A date inside the span that does not
    // exist (2001-02-30) is then "no such date". Anything else invalid, or a year without a lunar
    // calendar, gets the range message.
    if (!parseDate(text, d, error)) return false;
    if (!CYiDate::IsValidSolar(d) && d.year >= CYiDate::kFirstYear && d.year <= CYiDate::kLastYear)
        return error = "不存在这个日期: " + text, false;
    if (!CYiDate::IsValidSolar(d) || !CYiDate::HasLunarCalendar(d.year))
        return error = rangeMessage() + ": " + text, false;
    return true;
}

// Lunar date of the chart moment at this clock time, and its pillars.
struct DayInfo {
    LunarDate lunar;
    FourPillars pillars;
};

// False when the day that names the lunar date has no lunar calendar.
bool dayInfo(const SolarDate& d, bool lateZi, DayInfo& info) {
    SolarDate t = d;
    // At 23:xx the lunar date is the next day's unless late zi is on. The pillars below still use
    // the clock date d and pass lateZi themselves.
    if (t.hour == 23 && !lateZi) CYiDate::NextDay(t);
    // Checked on t, so 23:xx on the span's last day fails even though d itself is in range.
    if (!CYiDate::HasLunarCalendar(t.year)) return false;
    CYiDate::SolarToLunar(t, info.lunar);
    info.pillars = CYiDate::Pillars(d, CYiDate::ToJulianDay(d), d, lateZi).pillars;
    return true;
}

// Lunar month 1 reads "正", and days 1 to 10 get the "初" prefix (day 10 gives "初十"); a leap month
// is marked "闰" before the month.
std::string lunarName(const LunarDate& l) {
    std::string s = std::to_string(toHistorical(l.year)) + "年";
    if (l.leap) s += "闰";
    s += l.month == 1 ? "正" : CYiDate::NumeralName(l.month);
    s += "月";
    if (l.day <= 10) s += "初";
    s += CYiDate::NumeralName(l.day);
    return s;
}

} // namespace

OptionList daysOptions() { return kDaysOptions; }

int cmdDays(const Options& o) {
    setGbkOutput(o.flag("--gbk"));
    SolarDate from, to;
    std::string error;
    if (!readDay(o.positional()[0], from, error) || !readDay(o.positional()[1], to, error))
        return fail(error);
    // The comparison is made on Julian days, so the dates' fields need no ordering of their own.
    if (CYiDate::ToJulianDay(from) > CYiDate::ToJulianDay(to))
        return fail("起始日期 " + o.positional()[0] + " 晚于结束日期 " + o.positional()[1]);
    SolarDate t = from;
    if (auto time = o.value("--time"); time && !parseTime(*time, t, error)) return fail(error);
    const bool lateZi = o.flag("--late-zi");
    // The last day at the same clock time, so each step of one Julian day is one row. The 1e-6
    // slack keeps rounding from dropping the last day.
    const double end = CYiDate::ToJulianDay(SolarDate{to.year, to.month, to.day, t.hour, t.minute});
    std::string buf;
    buf.reserve(1 << 16);
    for (double jd = CYiDate::ToJulianDay(t); jd <= end + 1e-6; jd += 1) {
        SolarDate d = CYiDate::FromJulianDay(jd);
        DayInfo info;
        // The rows gathered so far are written first, so output before the failing day is not
        // lost.
        if (!dayInfo(d, lateZi, info)) { // 23:xx of the last day belongs to a day beyond the calendar
            out(buf);
            SolarDate next = d;
            CYiDate::NextDay(next);
            return fail(outsideCalendar(d, next));
        }
        char row[160];
        int n = std::snprintf(row, sizeof row, "%s\t%d\t%d\t%d\t%d\t%d\t%s\t%s\t%s\t%s\n",
                              formatDate(d).c_str(), CYiDate::Weekday(d), toHistorical(info.lunar.year),
                              info.lunar.month, info.lunar.leap ? 1 : 0, info.lunar.day,
                              info.pillars.year.name().c_str(), info.pillars.month.name().c_str(),
                              info.pillars.day.name().c_str(), info.pillars.hour.name().c_str());
        buf.append(row, n);
        // Flushed once the buffer nears 64 KiB, which bounds memory over long ranges.
        if (buf.size() > (1 << 16) - 200) {
            out(buf);
            buf.clear();
        }
    }
    out(buf);
    return 0;
}

// Both years are typed in historical form. Each is checked against the span and the lunar calendar
// before the two are compared, so the error names the text that failed.
int cmdTerms(const Options& o) {
    setGbkOutput(o.flag("--gbk"));
    const std::string &first = o.positional()[0], &last = o.positional()[1];
    auto y0 = parseInt(first), y1 = parseInt(last);
    if (!y0 || *y0 == 0) return fail("年份必须是不为0的整数: " + first);
    if (!y1 || *y1 == 0) return fail("年份必须是不为0的整数: " + last);
    int from = toAstronomical(*y0), to = toAstronomical(*y1);
    for (auto [year, text] : {std::pair{from, first}, std::pair{to, last}})
        if (year < CYiDate::kFirstYear || year > CYiDate::kLastYear || !CYiDate::HasLunarCalendar(year))
            return fail(rangeMessage() + ": " + text);
    if (from > to) return fail("起始年 " + first + " 晚于结束年 " + last);
    std::string buf;
    // 24 rows per year: two terms (which 1 and 2) for each of the twelve months.
    for (int y = from; y <= to; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int which = 1; which <= 2; ++which) {
                SolarDate t;
                CYiDate::FindSolarTerm(y, m, which, t);
                char row[96];
                // termName gives a string_view, so it is printed with an explicit length through
                // %.*s.
                int n = std::snprintf(row, sizeof row, "%d\t%d\t%d\t%.*s\t%s\n", toHistorical(y), m, which,
                                      int(names::termName(m, which).size()), names::termName(m, which).data(),
                                      formatDateTime(t).c_str());
                buf.append(row, n);
            }
    out(buf);
    return 0;
}

int cmdSolarToLunar(const Options& o) {
    setGbkOutput(o.flag("--gbk"));
    SolarDate d;
    std::string error;
    if (!readDay(o.positional()[0], d, error)) return fail(error);
    LunarDate l;
    // The leap flag comes from the return value, not from l.
    bool leap = CYiDate::SolarToLunar(d, l);
    out(std::to_string(toHistorical(l.year)) + "\t" + std::to_string(l.month) + "\t" + (leap ? "1" : "0") +
        "\t" + std::to_string(l.day) + "\n");
    return 0;
}

// Only coarse ranges are checked here (month 1-12, day 1-30). Whether that month, leap month or
// day exists is left to LunarToSolar, whose message is printed.
int cmdLunarToSolar(const Options& o) {
    setGbkOutput(o.flag("--gbk"));
    const auto& words = o.positional();
    auto y = parseInt(words[0]), m = parseInt(words[1]), d = parseInt(words[2]);
    if (!y || *y == 0) return fail("年份必须是不为0的整数: " + words[0]);
    if (!m || *m < 1 || *m > 12) return fail("农历月份 " + words[1] + " 超出范围（1-12）");
    if (!d || *d < 1 || *d > 30) return fail("农历日 " + words[2] + " 超出范围（1-30）");
    int year = toAstronomical(*y);
    if (year < CYiDate::kFirstYear || year > CYiDate::kLastYear)
        return fail(rangeMessage() + ": " + words[0]);
    LunarDate l;
    l.year = static_cast<std::int16_t>(year);
    l.month = static_cast<std::int16_t>(*m);
    l.day = static_cast<std::int16_t>(*d);
    SolarDate s;
    std::string message;
    if (!CYiDate::LunarToSolar(l, o.flag("--leap"), s, message)) return fail(message);
    out(formatDate(s) + "\n");
    return 0;
}

int cmdToday(const Options& o) {
    setGbkOutput(o.flag("--gbk"));
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // The machine's local clock time becomes the chart moment.
    localtime_r(&now, &local);
    SolarDate d{static_cast<std::int16_t>(local.tm_year + 1900), static_cast<std::int16_t>(local.tm_mon + 1),
                static_cast<std::int16_t>(local.tm_mday), static_cast<std::int16_t>(local.tm_hour),
                static_cast<std::int16_t>(local.tm_min)};
    // Years after kLastYear are clamped so the moment still resolves; month, day and time are
    // kept.
    if (d.year > CYiDate::kLastYear) d.year = CYiDate::kLastYear;
    ChartMoment m;
    m.year = d.year, m.month = d.month, m.day = d.day, m.hour = d.hour, m.minute = d.minute;
    if (!ResolveChartMoment(m)) return fail(m.message);
    // Pillars come from the resolved clock time and solar moment, with late zi always off.
    FourPillars p = CYiDate::Pillars(m.clock, m.clockJD, m.solar, false).pillars;
    std::string text = "VarrowV2.5\n\n";
    char line[256];
    std::snprintf(line, sizeof line, "公历: %s 星期%.*s\n", formatDateTime(d).c_str(),
                  int(names::weekdays[CYiDate::Weekday(d)].size()),
                  names::weekdays[CYiDate::Weekday(d)].data());
    text += line;
    text += "农历: " + lunarName(m.lunar) + " " + std::string(names::branches[names::hourBranch(d.hour)]) +
            "时\n";
    text +=
        "四柱: " + p.year.name() + " " + p.month.name() + " " + p.day.name() + " " + p.hour.name() + "\n\n";
    text += "本月节气:\n";
    for (int which = 1; which <= 2; ++which) {
        SolarDate t;
        // The terms of the current month, taken in d's year as clamped above.
        CYiDate::SolarTerm(d.year, d.month, which, t);
        text += "  " + std::string(names::termName(d.month, which)) + "  " + formatDateTime(t) + "\n";
    }
    text += "\n更多: varrow-cli --help\n";
    out(text);
    return 0;
}

} // namespace varrow::cli
