// The computed calendar: its terms and lunar dates against the tables of the
// table years, the leap-month table's telling rows, the edge cases of the
// far past, and the agreement with the reference calendar.
#include <gtest/gtest.h>

#include "tests/support/ReferenceData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "calendar/Yidate.h"

namespace varrow {
namespace {

SolarDate date(int y, int m, int d) {
    return SolarDate{static_cast<std::int16_t>(y), static_cast<std::int16_t>(m), static_cast<std::int16_t>(d),
                     0, 0};
}

// The lunar date the computed calendar gives, also inside the table years.
LunarDate computed(const SolarDate& d) {
    LunarDate l;
    l.day = static_cast<std::int16_t>(CYiDate::LunarDayOf(d.year, d.month, d.day));
    const int m = CYiDate::LunarMonthOf(d.year, d.month, d.day);
    l.month = static_cast<std::int16_t>(std::abs(m));
    l.leap = m < 0;
    l.year = static_cast<std::int16_t>(CYiDate::LunarYearOf(d.year, d.month, m));
    return l;
}

// Largest difference in minutes of a term source from the term table of
// the table years (whose moments are rounded to the minute).
template <class Source> double worstAgainstTermTable(Source termDayOfYear) {
    double worst = 0;
    for (int y = CYiDate::kTableFirstYear; y <= CYiDate::kTableLastYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int which = 1; which <= 2; ++which) {
                SolarDate t;
                CYiDate::SolarTerm(y, m, which, t);
                const double table = CYiDate::DayNumber(y, m, t.day) + (t.hour * 60 + t.minute) / 1440.0;
                const double computed = CYiDate::DayNumber(y, 1, 0) + termDayOfYear(y, 2 * m - 2 + which);
                worst = std::max(worst, std::abs(computed - table) * 1440);
            }
        }
    }
    return worst;
}

TEST(TermFormula, AgreesWithTheTermTableWithinAboutTwentyMinutes) {
    const double worst = worstAgainstTermTable(CYiDate::TermDayOfYear);
    std::cout << "largest difference of the term formula from the table: " << worst << " minutes\n";
    EXPECT_LT(worst, 25);
}

TEST(ApparentTerms, AgreeWithTheTermTableWithinAMinute) {
    const double worst = worstAgainstTermTable(CYiDate::ApparentTermDayOfYear);
    std::cout << "largest difference of the apparent terms from the table: " << worst << " minutes\n";
    EXPECT_LT(worst, 1.0);
}

TEST(ApparentTerms, GiveTheMonthPillarTheSkyGives) {
    // 小暑 2076 falls at 12:00 on 6 July, give or take a few seconds; the
    // closed formula put it at 11:40.
    SolarDate t;
    CYiDate::FindSolarTerm(2076, 7, 1, t);
    EXPECT_NEAR(t.hour * 60 + t.minute, 12 * 60, 1);
    const SolarDate before{2076, 7, 6, 11, 50}, after{2076, 7, 6, 12, 5};
    const auto monthBranch = [](const SolarDate& d) {
        return CYiDate::Pillars(d, CYiDate::ToJulianDay(d), d, false).pillars.month.value() % 12;
    };
    EXPECT_EQ(monthBranch(before), 7); // 午
    EXPECT_EQ(monthBranch(after), 8);  // 未
}

TEST(ComputedLunarDates, AgreeWithTheTablesButNearMidnightNewMoons) {
    int days = 0;
    std::set<std::tuple<int, int, bool>> months; // table months with a moved start
    for (SolarDate d = date(1900, 1, 1); d.year <= CYiDate::kTableLastYear; CYiDate::NextDay(d)) {
        LunarDate table;
        CYiDate::SolarToLunar(d, table);
        const LunarDate mine = computed(d);
        if (mine == table) continue;
        ++days;
        months.insert({table.year, table.month, table.leap});
        // Only a month's first day moved, by one day: the day is one off,
        // or it is the first day on one side and the last on the other.
        const bool shifted = mine.year == table.year && mine.month == table.month &&
                             mine.leap == table.leap && std::abs(mine.day - table.day) == 1;
        EXPECT_TRUE(shifted || mine.day == 1 || table.day == 1) << d.year << "-" << d.month << "-" << d.day;
    }
    RecordProperty("differing_days", days);
    std::cout << "days of 1900..2050 whose computed lunar date differs from the tables: " << days << " in "
              << months.size() << " months\n";
    EXPECT_LT(months.size(), 30u);
}

TEST(LeapMonthTable, HoldsTheTellingRows) {
    EXPECT_EQ(CYiDate::LeapMonthOf(2020), 4);
    EXPECT_EQ(CYiDate::LeapMonthOf(2023), 2);
    EXPECT_EQ(CYiDate::LeapMonthOf(2025), 6);
    EXPECT_EQ(CYiDate::LeapMonthOf(2033), 11);
    EXPECT_EQ(CYiDate::LeapMonthOf(2099), 2);
    EXPECT_EQ(CYiDate::LeapMonthOf(-848), 12);
    int years = 0;
    for (int y = CYiDate::kFirstYear; y <= CYiDate::kLastYear; ++y) years += CYiDate::LeapMonthOf(y) != 0;
    EXPECT_EQ(years, 1084);
    for (int y = -228; y <= -104; ++y) {
        const int leap = CYiDate::LeapMonthOf(y);
        EXPECT_TRUE(leap == 0 || leap == 9) << y;
    }
    EXPECT_EQ(CYiDate::LeapMonthOf(-850), 0);
    EXPECT_EQ(CYiDate::LeapMonthOf(2101), 0);
}

TEST(LeapMonthTable, AgreesWithTheTablesOf1900To2050) {
    for (int y = CYiDate::kTableFirstYear; y <= CYiDate::kTableLastYear; ++y) {
        int leap = 0;
        for (int m = 1; m <= 12; ++m) {
            LunarDate l{static_cast<std::int16_t>(y), static_cast<std::int16_t>(m), 1, 0, 0, true};
            SolarDate s;
            std::string message;
            if (CYiDate::LunarToSolar(l, true, s, message)) leap = m;
        }
        EXPECT_EQ(CYiDate::LeapMonthOf(y), leap) << y;
    }
}

TEST(EraOffsets, FollowTheYearStartsOfTheirEras) {
    const struct {
        int year, offset;
    } cases[] = {{-849, 4}, {-722, 4}, {-721, 3}, {-256, 3}, {-255, 1}, {-254, 0}, {8, 0},   {9, 1},
                 {23, 1},   {24, 0},   {237, 0},  {238, 1},  {240, 1},  {241, 0},  {2100, 0}};
    for (auto c : cases) EXPECT_EQ(CYiDate::EraOffset(c.year), c.offset) << c.year;
}

struct Conversion {
    SolarDate solar;
    LunarDate lunar;
};

TEST(ComputedYears, ConvertKnownDatesBothWays) {
    const Conversion cases[] = {
        // Before the new year of 1850: still the lunar year 1849.
        {date(1850, 1, 20), {1849, 12, 8, 0, 0, false}},
        {date(1890, 1, 1), {1889, 12, 11, 0, 0, false}},
        {date(1899, 12, 31), {1899, 11, 29, 0, 0, false}},
        {date(2060, 7, 1), {2060, 6, 4, 0, 0, false}},
        // Far past: Zhou numbering opens the year with the solstice month,
        // named after the solar year it mostly covers.
        {date(-849, 1, 21), {-849, 2, 1, 0, 0, false}},
        // The calendar in use: the 后九月 began on 27 October.
        {date(-104, 11, 1), {-104, 9, 6, 0, 0, true}},
    };
    for (const Conversion& c : cases) {
        LunarDate l;
        const bool leap = CYiDate::SolarToLunar(c.solar, l);
        EXPECT_EQ(l, c.lunar) << c.solar.year << "-" << c.solar.month << "-" << c.solar.day;
        EXPECT_EQ(leap, c.lunar.leap);
        SolarDate back;
        std::string message;
        ASSERT_TRUE(CYiDate::LunarToSolar(c.lunar, c.lunar.leap, back, message)) << message;
        EXPECT_EQ(back, c.solar);
    }
}

TEST(ComputedYears, RefuseDatesThatDoNotExist) {
    std::string message;
    SolarDate out;
    // 1899 has no leap month.
    EXPECT_FALSE(CYiDate::SearchLunarToSolar(1899, 5, 1, true, out, message));
    EXPECT_EQ(message, "此年没有闰月");
    // 1898 has a leap third month, not a leap fifth.
    EXPECT_FALSE(CYiDate::SearchLunarToSolar(1898, 5, 1, true, out, message));
    EXPECT_EQ(message, "不存在这个日期");
    EXPECT_FALSE(CYiDate::SearchLunarToSolar(1800, 1, 31, false, out, message));
    EXPECT_EQ(message, "不存在这个日期");
    EXPECT_FALSE(CYiDate::SearchLunarToSolar(1800, 13, 1, false, out, message));
    EXPECT_EQ(message, "不存在这个日期");
}

TEST(ComputedYears, FindALeapTwelfthMonthThatBeginsInTheNextSolarYear) {
    // The leap twelfth month of 1574 begins on 1575-01-12 (Julian).
    SolarDate out;
    std::string message;
    ASSERT_TRUE(CYiDate::SearchLunarToSolar(1574, 12, 1, true, out, message)) << message;
    EXPECT_EQ(out, date(1575, 1, 12));
    LunarDate l;
    EXPECT_TRUE(CYiDate::SolarToLunar(out, l));
    EXPECT_EQ(l.year, 1574);
}

TEST(ComputedTerms, AreFoundByIndexOnTheirRealDates) {
    // In the far past the Julian calendar runs ahead of the seasons: some
    // months hold a neighbour's term, or three terms. SolarTerm reports the
    // index of the term it found, on the term's real date; FindSolarTerm
    // always finds the term asked for.
    auto dayOf = [](const SolarDate& d) { return CYiDate::DayNumber(d.year, d.month, d.day); };
    int neighbours = 0;
    for (int y : {-849, -500, -100, 500, 1200, 1899, 2080}) {
        for (int k = 1; k <= 12; ++k) {
            for (int which = 1; which <= 2; ++which) {
                const int n = which == 1 ? 2 * k - 1 : 2 * k;
                const double t = CYiDate::ApparentTermDayOfYear(y, n);
                SolarDate found;
                CYiDate::FindSolarTerm(y, k, which, found);
                EXPECT_EQ(dayOf(found), CYiDate::DayNumber(y, 1, 0) + static_cast<int>(std::floor(t)))
                    << y << " " << k << " " << which;
                EXPECT_EQ(found.hour * 60 + found.minute,
                          static_cast<int>(std::floor((t - std::floor(t)) * 1440)));

                SolarDate inMonth;
                const int index = CYiDate::SolarTerm(y, k, which, inMonth);
                if (index != k) ++neighbours;
                // the date is that of a term with the index returned
                bool matches = false;
                for (int candidate : {2 * index - 1, 2 * index, index == 12 ? 0 : -1}) {
                    if (candidate < 0) continue;
                    const double u = CYiDate::ApparentTermDayOfYear(y, candidate);
                    matches |=
                        dayOf(inMonth) == CYiDate::DayNumber(y, 1, 0) + static_cast<int>(std::floor(u));
                }
                EXPECT_TRUE(matches) << y << " " << k << " " << which;
            }
        }
    }
    EXPECT_GT(neighbours, 0);
}

TEST(ComputedTerms, WinterSolsticeOfTheYearBeforeIsNeverChosenForJanuary) {
    for (int y : {-849, -300, 1000, 1899, 2100}) {
        SolarDate t;
        const int index = CYiDate::ComputeSolarTerm(y, 1, 1, t);
        EXPECT_TRUE(index == 1 || index == 2) << y;
        EXPECT_GE(t.day, 1);
    }
}

// ---------------------------------------------------- the reference calendar

struct RefMonth {
    int start, year, month;
    bool leap;
};

std::vector<RefMonth> readReference(int& end) {
    std::ifstream in(std::string(VARROW_REFERENCE_DIR) + "/chinese-calendar-104bce-2200.tsv");
    std::vector<RefMonth> months;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("year", 0) == 0) continue;
        std::istringstream row(line);
        int f[16];
        for (int& v : f) row >> v;
        if (f[0] > CYiDate::kLastYear + 1) break;
        const int base = CYiDate::DayNumber(f[0], 1, 0);
        for (int i = 1; i <= 12; ++i) months.push_back({base + f[i], f[0], i, false});
        if (f[14] != 0) months.push_back({base + f[13], f[0], f[14], true});
        end = base + f[1] + f[15];
    }
    std::sort(months.begin(), months.end(),
              [](const RefMonth& a, const RefMonth& b) { return a.start < b.start; });
    return months;
}

TEST(ReferenceCalendar, IsTheCalendarInUseOnEveryDayFromTheFirstTableYear) {
    int end = 0;
    const std::vector<RefMonth> months = readReference(end);
    VARROW_NEED_REFERENCE(!months.empty(), VARROW_REFERENCE_DIR);
    std::size_t k = 0;
    int days = 0, differ = 0;
    for (SolarDate d = date(-104, 1, 1); d.year <= CYiDate::kLastYear; CYiDate::NextDay(d)) {
        const int dn = CYiDate::DayNumber(d.year, d.month, d.day);
        while (k + 1 < months.size() && months[k + 1].start <= dn) ++k;
        ASSERT_LE(months[k].start, dn);
        LunarDate l;
        const bool leap = CYiDate::SolarToLunar(d, l);
        ++days;
        if (l.year != months[k].year || l.month != months[k].month || leap != months[k].leap ||
            l.day != dn - months[k].start + 1) {
            if (++differ <= 5)
                ADD_FAILURE() << d.year << "-" << d.month << "-" << d.day << ": " << l.year << "/" << l.month
                              << (leap ? " leap" : "") << "/" << l.day << ", the calendar in use "
                              << months[k].year << "/" << months[k].month << "/" << dn - months[k].start + 1;
        }
    }
    EXPECT_EQ(differ, 0) << "of " << days << " days";
}

} // namespace
} // namespace varrow
