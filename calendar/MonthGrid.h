// The perpetual calendar's month: the grid of days with their lunar dates
// and terms, the pillars of a chosen moment, and the picture's geometry.
// Qt-free, so the window, the CLI and the tests share one model.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/Yidate.h"

namespace varrow::wnl {

// The years of the calendar tables.
inline constexpr int kFirstYear = CYiDate::kTableFirstYear;
inline constexpr int kLastYear = CYiDate::kTableLastYear;

// The picture: 7 x 7 cells of 64 x 47 pixels, row 0 the weekday header.
inline constexpr int kPictureWidth = 450;
inline constexpr int kPictureHeight = 330;
inline constexpr int kCellWidth = kPictureWidth / 7;
inline constexpr int kCellHeight = kPictureHeight / 7;

struct Term {
    std::string_view name;
    SolarDate moment; // UTC+8
    std::string memo; // "立春4日20时40分"
};

struct Day {
    int day = 1;
    int weekday = 0; // 0 Sunday .. 6 Saturday
    int column = 0;  // Monday 0 .. Sunday 6
    int row = 1;     // 1 .. 6
    LunarDate lunar;
    std::string lunarText;     // "正月初一", "闰十一月初一"
    std::string_view termName; // empty unless a term falls on the day
    std::string upperText;     // "5", or "4 立春" on a term day
};

struct Month {
    int year = 2000, month = 1;
    int firstColumn = 0;
    Term first, second;
    std::vector<Day> days;
};

// A year typed into the year edit: a whole number within the table years,
// else nothing (text that is not a number counts as out of range).
std::optional<int> readYear(std::string_view text);

// The month of a table year (1900 .. 2050).
Month buildMonth(int year, int month);

// The lunar date as a cell shows it: "正月初一", "闰十一月初一".
std::string lunarText(const LunarDate& d);

// The pillars of a chosen moment: year and month by the solar terms (byTerms)
// or by the lunar calendar, the day moved on at 23:00, the hour from that day.
FourPillars pillars(const SolarDate& moment, bool byTerms);
// memgz: four lines "庚辰年\n戊寅月\n...时".
std::string pillarMemo(const FourPillars& p);
// labxiao: "龙年".
std::string zodiacText(const FourPillars& p);

// The day under a click on the picture, or nothing: the header row, a point
// beyond the seventh column or the last row, and empty cells give nothing.
std::optional<int> dayAt(const Month& m, int x, int y);
// Top-left corner of the cell of a day, in picture pixels.
struct Cell {
    int x = 0, y = 0;
};
Cell cellOf(const Month& m, int day);

// One month back or on, day 1; nothing at the ends of the table years.
struct YearMonth {
    int year = 2000, month = 1;
    friend bool operator==(const YearMonth&, const YearMonth&) = default;
};
std::optional<YearMonth> previousMonth(YearMonth ym);
std::optional<YearMonth> nextMonth(YearMonth ym);

} // namespace varrow::wnl
