// The sexagenary lookup of Julian dates from 4713 BC to AD 1582.
#include <gtest/gtest.h>

#include "calendar/GanZhiLookup.h"
#include "calendar/HistoricalYear.h"
#include "calendar/Yidate.h"

using namespace varrow;

namespace {
// Tests ganzhi::lookup, which takes a Julian-calendar date with the year as text and a BC flag. It
// returns the sexagenary year, month and day pillars, a weekday and a display text, or a refusal
// with a message and title. Worked dates, a sweep against CYiDate, October 1582, fixed month
// boundaries and refused years and days pin its behaviour. stored() turns a historical year into
// the SolarDate that CYiDate takes, with both time fields zero.
SolarDate stored(int historicalYear, int m, int d) {
    return SolarDate{std::int16_t(toStoredYear(historicalYear)), std::int16_t(m), std::int16_t(d), 0, 0};
}
} // namespace

TEST(GanZhiLookup, WorkedDates) {
    struct Case {
        bool bc;
        const char* year;
        int m, d;
        const char* day;
        int weekday;
    } cases[] = {
        {false, "1", 1, 1, "丁丑", 6},      {true, "4713", 1, 1, "癸丑", 1},
        {false, "1582", 10, 4, "癸酉", 4},  {false, "1582", 10, 15, "甲戌", 5},
        {false, "1500", 6, 15, nullptr, 1},
    };
    for (const Case& c : cases) {
        ganzhi::Lookup r = ganzhi::lookup(c.bc, c.year, c.m, c.d);
        const std::string where = std::string(c.bc ? "BC " : "AD ") + c.year;
        SCOPED_TRACE(where);
        ASSERT_TRUE(r.ok) << r.message;
        // A null day pillar checks only the weekday; the day pillar of 1500-06-15 is used in the
        // text check below instead.
        if (c.day) {
            EXPECT_EQ(r.dayPillar.name(), c.day);
        }
        EXPECT_EQ(r.weekday, c.weekday);
    }
    ganzhi::Lookup r = ganzhi::lookup(false, "1500", 6, 15);
    // The text joins the year, month and day pillars with their suffixes and the weekday, two
    // spaces apart.
    EXPECT_EQ(r.text, "庚申年  壬午月  " + r.dayPillar.name() + "日  星期一");
}

// The lookup's own day count gives the day pillar of the calendar service,
// and its year pillar turns on 6 February; sampled over the whole span.
TEST(GanZhiLookup, AgreesWithTheCalendarService) {
    // Takes every seventh year from 4713 BC to AD 1582 and skips 0, which has no year. A negative
    // y marks BC, and its absolute value is passed as text.
    for (int y = -4713; y <= 1582; y += 7) {
        if (y == 0) continue;
        for (int m = 1; m <= 12; ++m)
            for (int d : {1, 5, 6, 7, 8, 28}) {
                ganzhi::Lookup r = ganzhi::lookup(y < 0, std::to_string(y < 0 ? -y : y), m, d);
                ASSERT_TRUE(r.ok);
                SolarDate s = stored(y, m, d);
                ASSERT_EQ(r.dayPillar, CYiDate::DayPillar(s)) << y << "-" << m << "-" << d;
                ASSERT_EQ(r.weekday, CYiDate::Weekday(s)) << y << "-" << m << "-" << d;
                // The year pillar changes on 6 February: 1500-02-05 takes the pillar of the stored
                // year one less, and 1500-02-06 takes its own.
                int pillarYear = (m == 1 || (m == 2 && d < 6)) ? s.year - 1 : s.year;
                ASSERT_EQ(r.yearPillar, CYiDate::YearPillar(pillarYear)) << y << "-" << m << "-" << d;
            }
    }
}

// Every day of October 1582, the ten Julian days the reform dropped included.
TEST(GanZhiLookup, TheMonthOfTheReform) {
    for (int d = 1; d <= 31; ++d) {
        ganzhi::Lookup r = ganzhi::lookup(false, "1582", 10, d);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.dayPillar, CYiDate::DayPillar(stored(1582, 10, d))) << d;
        EXPECT_EQ(r.weekday, CYiDate::Weekday(stored(1582, 10, d))) << d;
    }
    // Julian 10-04 was a Thursday and Gregorian 10-15 the Friday after it.
    EXPECT_EQ(ganzhi::lookup(false, "1582", 10, 4).weekday, 4);
    EXPECT_EQ(ganzhi::lookup(false, "1582", 10, 15).weekday, 5);
}

// Each pair of cases is the last day of one month pillar and the first day of the next: the 6th in
// January, February and July, and the 8th in August and December.
TEST(GanZhiLookup, MonthPillarTurnsOnFixedDays) {
    struct Case {
        int m, d;
        const char* month;
    } cases[] = {
        // 1500 is a 庚申 year from 6 February: 戊寅 opens it.
        {2, 6, "戊寅"}, {2, 5, "丁丑"}, {1, 6, "丁丑"}, {1, 5, "丙子"},  {7, 5, "壬午"},
        {7, 6, "癸未"}, {8, 7, "癸未"}, {8, 8, "甲申"}, {12, 8, "戊子"}, {12, 7, "丁亥"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ganzhi::lookup(false, "1500", c.m, c.d).monthPillar.name(), c.month) << c.m << "-" << c.d;
}

// Years out of range, year 0 in either era, empty text, letters and a minus sign all get the same
// year error with yearRefused set, whatever the day. The last days of AD 1582 and 4713 BC are
// still accepted.
TEST(GanZhiLookup, RefusedYears) {
    struct Case {
        bool bc;
        const char* year;
    } cases[] = {{false, "1583"}, {true, "4714"}, {false, "0"}, {true, "0"},
                 {false, ""},     {false, "abc"}, {false, "-5"}};
    for (const Case& c : cases) {
        ganzhi::Lookup r = ganzhi::lookup(c.bc, c.year, 6, 15);
        EXPECT_FALSE(r.ok) << c.year;
        EXPECT_TRUE(r.yearRefused);
        EXPECT_EQ(r.message, "计算年份在公元前 4713至 1582年且没有公元0年");
        EXPECT_EQ(r.title, "年份错误");
    }
    EXPECT_TRUE(ganzhi::lookup(false, "1582", 12, 31).ok);
    EXPECT_TRUE(ganzhi::lookup(true, "4713", 12, 31).ok);
}

// Julian leap years hold: 1500 has 29 February though it divides by 100, and so do AD 4, BC 1 and
// BC 5, while BC 2 and AD 1501 do not. A missing day is a day error, not a year refusal.
TEST(GanZhiLookup, JulianLeapYearsAndMissingDays) {
    struct Case {
        bool bc;
        const char* year;
        int m, d;
        bool ok;
    } cases[] = {
        {true, "1", 2, 29, true},     {true, "5", 2, 29, true},      {true, "2", 2, 29, false},
        {false, "1500", 2, 29, true}, {false, "1501", 2, 29, false}, {false, "1582", 4, 31, false},
        {false, "4", 2, 29, true},    {false, "1582", 10, 31, true},
    };
    for (const Case& c : cases) {
        ganzhi::Lookup r = ganzhi::lookup(c.bc, c.year, c.m, c.d);
        EXPECT_EQ(r.ok, c.ok) << (c.bc ? "BC " : "AD ") << c.year << "-" << c.m << "-" << c.d;
        if (!c.ok) {
            EXPECT_EQ(r.message, "不存在这个日期！");
            EXPECT_EQ(r.title, "日子错误");
            EXPECT_FALSE(r.yearRefused);
        }
    }
}
