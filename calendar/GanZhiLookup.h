// The sexagenary lookup of any Julian date from 4713 BC to AD 1582: its own
// day count, the year from 6 February and the months from fixed days, as the
// almanacs of the lookup tables count them. Qt-free.
#pragma once

#include <string>
#include <string_view>

#include "calendar/GanZhi.h"

namespace varrow::ganzhi {

struct Lookup {
    bool ok = false;
    // On failure: the box to show (always the error icon); yearRefused says
    // the year edit is emptied and takes the focus.
    std::string message, title;
    bool yearRefused = false;

    int year = 0; // historical, -1 is 1 BC
    GanZhi yearPillar, monthPillar, dayPillar;
    int weekday = 0;  // 0 Sunday
    std::string text; // "庚申年  壬午月  ...日  星期一"
};

// beforeCommonEra: "公元前" chosen; yearText as typed (not a number reads 0);
// month 1..12 and day 1..31 from the lists.
Lookup lookup(bool beforeCommonEra, std::string_view yearText, int month, int day);

// Julian month length of a historical year (1 BC, 5 BC ... are leap years).
int julianMonthLength(int historicalYear, int month);

} // namespace varrow::ganzhi
