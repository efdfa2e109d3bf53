// The perpetual calendar's month model: the grid, the cell texts, the
// pillars of a chosen moment, clicks and the ends of the table years.
#include <gtest/gtest.h>

#include "calendar/MonthGrid.h"

using namespace varrow;

namespace {
// Builds a SolarDate from plain ints, narrowing each part to int16_t; hour and minute default to
// midnight.
SolarDate date(int y, int m, int d, int h = 0, int mi = 0) {
    return SolarDate{std::int16_t(y), std::int16_t(m), std::int16_t(d), std::int16_t(h), std::int16_t(mi)};
}

// Steps back one minute. Inside an hour it lowers the minute; at minute 0 it lowers the hour and
// sets minute 59. At 00:00 it goes through the Julian day number of that midnight minus one, so
// month and year changes come from CYiDate; for example, 2000-03-01 00:00 becomes 2000-02-29
// 23:59.
SolarDate minuteBefore(SolarDate d) {
    // The comma expression changes the copy and then returns it.
    if (d.minute > 0) return --d.minute, d;
    if (d.hour > 0) return --d.hour, d.minute = 59, d;
    SolarDate prev =
        CYiDate::FromJulianDay(CYiDate::ToJulianDay(SolarDate{d.year, d.month, d.day, 0, 0}) - 1);
    prev.hour = 23;
    prev.minute = 59;
    return prev;
}
} // namespace

// February 2000 has 29 days because 2000 is a leap year.
TEST(MonthGrid, February2000) {
    wnl::Month m = wnl::buildMonth(2000, 2);
    ASSERT_EQ(m.days.size(), 29u);
    EXPECT_EQ(m.firstColumn, 1); // the 1st is a Tuesday
    EXPECT_EQ(m.days[0].weekday, 2);
    // The month's two terms are given as memos, each with its day and time.
    EXPECT_EQ(m.first.memo, "立春4日20时40分");
    EXPECT_EQ(m.second.memo, "雨水19日16时33分");
    for (const wnl::Day& d : m.days) {
        SCOPED_TRACE(d.day);
        // Only a day that carries a term gets a term name, and its upper text adds that name after
        // the day number. Every other day shows only its number.
        if (d.day == 4) {
            EXPECT_EQ(d.termName, "立春");
            EXPECT_EQ(d.upperText, "4 立春");
        } else if (d.day == 19) {
            EXPECT_EQ(d.upperText, "19 雨水");
        } else {
            EXPECT_TRUE(d.termName.empty());
            EXPECT_EQ(d.upperText, std::to_string(d.day));
        }
    }
    // days is zero-based, so index 4 is February 5, the lunar new year. Index 3 is the 29th of the
    // twelfth month, so that lunar month had 29 days.
    EXPECT_EQ(m.days[4].lunarText, "正月初一");
    EXPECT_EQ(m.days[3].lunarText, "十二月廿九");
    // The 29th: Tuesday of the fifth week.
    EXPECT_EQ(m.days[28].column, 1);
    EXPECT_EQ(m.days[28].row, 5);
}

// The cases cover each form of the lunar text: 初 for days 1 to 10, 十 for 11 to 19, 二十, 廿 for 21 to
// 29, 三十, a leap month with 闰, and a lunar month that changes inside a solar month (March 5 to
// March 6).
TEST(MonthGrid, LunarTextsOfTheCells) {
    struct Case {
        int y, m, d;
        const char* text;
    } cases[] = {
        {2000, 2, 5, "正月初一"},  {2033, 12, 22, "闰十一月初一"}, {2000, 2, 14, "正月初十"},
        {2000, 2, 15, "正月十一"}, {2000, 2, 24, "正月二十"},      {2000, 2, 25, "正月廿一"},
        {2000, 3, 5, "正月三十"},  {2000, 3, 6, "二月初一"},
    };
    for (const Case& c : cases) {
        wnl::Month m = wnl::buildMonth(c.y, c.m);
        // The day number is one-based, so the cell index is d - 1.
        EXPECT_EQ(m.days[std::size_t(c.d - 1)].lunarText, c.text) << c.y << "-" << c.m << "-" << c.d;
    }
}

// By terms, the year and month pillars change at the minute of 立春 (20:40), so 20:39 still belongs
// to the old year. By lunar months (byTerms false), 20:40 is still in the twelfth lunar month of
// 1999, and the change waits for 正月初一 at midnight on February 5.
TEST(MonthGrid, PillarsAtTheStartOfSpring) {
    struct Case {
        SolarDate moment;
        bool byTerms;
        const char *year, *month, *animal;
    } cases[] = {
        {date(2000, 2, 4, 20, 39), true, "己卯", "丁丑", "兔年"},
        {date(2000, 2, 4, 20, 40), true, "庚辰", "戊寅", "龙年"},
        {date(2000, 2, 4, 20, 40), false, "己卯", "丁丑", "兔年"}, // lunar 1999, 12th month
        {date(2000, 2, 5, 0, 0), false, "庚辰", "戊寅", "龙年"},   // 正月初一
    };
    for (const Case& c : cases) {
        FourPillars p = wnl::pillars(c.moment, c.byTerms);
        // The trace label packs hour and minute into one number, so 20:39 shows as 2039.
        SCOPED_TRACE(c.moment.hour * 100 + c.moment.minute);
        EXPECT_EQ(p.year.name(), c.year);
        EXPECT_EQ(p.month.name(), c.month);
        EXPECT_EQ(wnl::zodiacText(p), c.animal);
    }
    FourPillars p = wnl::pillars(date(2000, 2, 4, 20, 40), true);
    // The memo joins the year, month, day and hour pillars with newlines, each followed by its
    // unit.
    EXPECT_EQ(wnl::pillarMemo(p), "庚辰年\n戊寅月\n壬辰日\n庚戌时");
}

// By the terms, the window's year and month rules must give the pillars of
// every chart: checked on the minute of each month's first term and the
// minute before, over all the table years.
TEST(MonthGrid, TermPillarsAgreeWithTheChartRules) {
    for (int y = wnl::kFirstYear; y <= wnl::kLastYear; ++y) {
        for (int mo = 1; mo <= 12; ++mo) {
            SolarDate t;
            // Takes the moment of term 1 of month mo, filled into t.
            CYiDate::SolarTerm(y, mo, 1, t);
            // Each month is tested at three moments: the term minute, the minute before it, and
            // noon of the term day.
            for (const SolarDate& d : {t, minuteBefore(t), SolarDate{t.year, t.month, t.day, 12, 0}}) {
                // minuteBefore can fall into a year before the first table year; such moments are
                // skipped.
                if (d.year < wnl::kFirstYear || d.year > wnl::kLastYear) continue;
                // The expected pillars come from CYiDate::Pillars, given the moment, its Julian
                // day and the moment again with false. Only its pillars member is compared.
                FourPillars expected = CYiDate::Pillars(d, CYiDate::ToJulianDay(d), d, false).pillars;
                FourPillars got = wnl::pillars(d, true);
                // ASSERT stops at the first mismatch, so one error does not flood the output
                // across all years.
                ASSERT_EQ(got, expected)
                    << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute;
            }
        }
    }
}

// At 23:00 the day pillar already belongs to the next date and the hour branch is 子. At 22:59 the
// day is still the current date.
TEST(MonthGrid, DayAndHourFollowTheLateHour) {
    FourPillars at2259 = wnl::pillars(date(2000, 2, 4, 22, 59), true);
    FourPillars at2300 = wnl::pillars(date(2000, 2, 4, 23, 0), true);
    EXPECT_EQ(at2259.day, CYiDate::DayPillar(date(2000, 2, 4)));
    EXPECT_EQ(at2300.day, CYiDate::DayPillar(date(2000, 2, 5)));
    EXPECT_EQ(at2300.hour.branchName(), "子");
}

TEST(MonthGrid, ClicksOnThePicture) {
    wnl::Month feb = wnl::buildMonth(2000, 2); // day 1 in column 1
    // Cells are 64 by 47 pixels, and the pixel cases below are worked out from these sizes.
    const int w = wnl::kCellWidth, h = wnl::kCellHeight;
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 47);
    struct Case {
        int x, y;
        std::optional<int> day;
    } cases[] = {
        {w + 1, h + 1, 1},
        {0, h + 1, std::nullopt},     // the empty cell before the 1st
        {w + 1, h - 1, std::nullopt}, // header row
        {447, h + 1, 6},
        {448, h + 1, std::nullopt},
        {449, h + 10, std::nullopt}, // right margin
        {w + 1, 5 * h + 1, 29},
        {2 * w + 1, 5 * h + 1, std::nullopt}, // after the last day
        {w + 1, 329, std::nullopt},
        {-1, h + 1, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(wnl::dayAt(feb, c.x, c.y), c.day) << c.x << "," << c.y;
    // cellOf gives the cell's top-left corner; day 1 is in column 1, row 1, so its corner is (w,
    // h).
    EXPECT_EQ(wnl::cellOf(feb, 1).x, w);
    EXPECT_EQ(wnl::cellOf(feb, 1).y, h);
    EXPECT_EQ(wnl::cellOf(feb, 29).y, 5 * h);
}

TEST(MonthGrid, NavigationStopsAtTheEndsOfTheTables) {
    using YM = wnl::YearMonth;
    // The tables cover 1900 to 2050. Stepping past either end gives nullopt, and December/January
    // steps change the year.
    EXPECT_EQ(wnl::previousMonth(YM{1900, 1}), std::nullopt);
    EXPECT_EQ(wnl::nextMonth(YM{2050, 12}), std::nullopt);
    EXPECT_EQ(wnl::previousMonth(YM{2000, 1}), (YM{1999, 12}));
    EXPECT_EQ(wnl::nextMonth(YM{1999, 12}), (YM{2000, 1}));
    EXPECT_EQ(wnl::nextMonth(YM{1900, 1}), (YM{1900, 2}));
    EXPECT_EQ(wnl::previousMonth(YM{2050, 12}), (YM{2050, 11}));
}

TEST(MonthGrid, YearEditText) {
    // Surrounding spaces are trimmed, and only 1900 to 2050 is accepted. Empty text, letters,
    // partial digits, a sign and a number too large for int are all refused.
    EXPECT_EQ(wnl::readYear("2000"), 2000);
    EXPECT_EQ(wnl::readYear(" 1900 "), 1900);
    EXPECT_EQ(wnl::readYear("2050"), 2050);
    for (const char* refused : {"1899", "2051", "", "abc", "20x0", "-2000", "9999999999"})
        EXPECT_EQ(wnl::readYear(refused), std::nullopt) << refused;
}

// Every month of the tables builds, each day in its own cell of rows 1..6.
TEST(MonthGrid, EveryTableMonthFitsTheGrid) {
    for (int y = wnl::kFirstYear; y <= wnl::kLastYear; ++y)
        for (int mo = 1; mo <= 12; ++mo) {
            wnl::Month m = wnl::buildMonth(y, mo);
            ASSERT_EQ(int(m.days.size()), CYiDate::MonthLength(y, mo));
            ASSERT_LE(m.days.back().row, 6) << y << "-" << mo;
            ASSERT_EQ(m.first.moment.month, mo);
            ASSERT_FALSE(m.days[std::size_t(m.first.moment.day - 1)].termName.empty());
            ASSERT_FALSE(m.days[std::size_t(m.second.moment.day - 1)].termName.empty());
        }
}
