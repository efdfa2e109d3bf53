// Dates as the CLI, the JSON models and the reports print them, years in
// historical form.
#pragma once

#include <string>

#include "calendar/Yidate.h"

namespace varrow {

std::string formatDate(const SolarDate& d);     // Y-MM-DD
std::string formatDateTime(const SolarDate& d); // Y-MM-DD HH:MM

// " 十一月 廿五日", " 正月 初十日", " 闰十一月 初一日": the lunar month and day
// as every report writes them (leading blank; a leap month reads 闰 first).
std::string lunarDateText(const LunarDate& lunar, bool leap);

} // namespace varrow
