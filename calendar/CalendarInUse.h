// The Chinese calendar as it was in use, from the lunar year -104 to 2100
// outside the table years: read from the month table, not computed.
#pragma once

#include <string>

#include "calendar/Yidate.h"

namespace varrow::in_use {

// First and last solar year whose dates the month table converts.
constexpr int kFirstYear = -104;
constexpr int kLastYear = 2100;

// True when the day's lunar date is read from the month table: outside the
// table years, from the first year on (and from the start of a month of the
// year before where the computed calendar hands over without a cut).
bool covers(const SolarDate& d);

// Lunar date of a civil day (hour and minute left as they are); returns its
// leap flag.
bool solarToLunar(const SolarDate& d, LunarDate& out);

// The civil day of a lunar date of a year the table covers. Returns false
// when the table does not hold that year (the caller computes it), and sets
// `found` false with the message when no such date exists.
bool lunarToSolar(const LunarDate& in, bool leap, SolarDate& out, bool& found, std::string& message);

} // namespace varrow::in_use
