/*
 * Produces the text lines of the flowing-years list and of one year's flowing months and days. The
 * year list runs from birth, giving each year's pillar and nominal age. The month tree starts at
 * the 寅 month, bounds each month by consecutive first solar terms, and lists the pillar of every
 * day in between.
 */
#include "fourpillars/FlowingMonths.h"

#include <cmath>

#include "calendar/HistoricalYear.h"
#include "calendar/Yidate.h"
#include "fourpillars/BaziNames.h"

namespace varrow::bazi {
namespace {

std::string num(int n) { return std::to_string(n); }

int historical(int y) { return toHistoricalYear(y); }

std::string dateTime(const SolarDate& d) {
    return num(historical(d.year)) + "年" + num(d.month) + "月" + num(d.day) + "日" + num(d.hour) + "时" +
           num(d.minute) + "分";
}

// The first term of Gregorian month m of year y (m may run past 12).
SolarDate firstTerm(int y, int m) {
    SolarDate t;
    // Month 13 becomes January of y + 1, and month 14 February of y + 1.
    CYiDate::SolarTerm(y + (m - 1) / 12, (m - 1) % 12 + 1, 1, t);
    return t;
}

double midnight(const SolarDate& d) { return CYiDate::ToJulianDay(SolarDate{d.year, d.month, d.day, 0, 0}); }


} // namespace

std::vector<std::string> flowingYearList(int birthYear, int startAge) {
    std::vector<std::string> out;
    // Runs i = 0 to startAge + 78 inclusive; the age shown is i + 1.
    for (int i = 0; i <= startAge + 78; ++i) {
        int y = birthYear + i;
        out.push_back(num(historical(y)) + "年-" + CYiDate::YearPillar(y).name() + "(" + num(i + 1) +
                      "岁)");
    }
    return out;
}

bool flowingMonthTree(int year, std::vector<MonthNode>& months, std::string& message) {
    months.clear();
    if (year < 1900 || year > 2099) {
        message = "流月、流日查看的年份在1900-2100年之间";
        return false;
    }
    const int yearStem = CYiDate::YearPillar(year).stem();
    // Five tigers: year stem 1 (甲) gives (2 + 1) % 10 = 3, so the first month is 丙寅.
    GanZhi monthPillar = GanZhi::of((2 * yearStem + 1) % 10, 3); // the 寅 month
    for (int j = 0; j < 12; ++j, monthPillar = GanZhi(monthPillar.value() + 1)) {
        SolarDate start = firstTerm(year, j + 2), end = firstTerm(year, j + 3);
        MonthNode node;
        node.text = num(j + 1) + "月-" + monthPillar.name() + " " + dateTime(start) + "-" + dateTime(end);
        const double last = midnight(end);
        // Covers the days from midnight of the starting term's day up to, but not including, the
        // day of the next term.
        for (double jd = midnight(start); jd < last; jd += 1) {
            SolarDate d = CYiDate::FromJulianDay(jd);
            node.days.push_back(num(d.month) + "月" + num(d.day) + "日-" + CYiDate::DayPillar(jd).name());
        }
        months.push_back(std::move(node));
    }
    return true;
}

} // namespace varrow::bazi
