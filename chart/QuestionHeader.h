// The header lines that the question charts (Liu Yao, Qi Men, Jin Kou Jue,
// Da Liu Ren) share. Each engine strings the pieces together in its own
// order and with its own words (起卦 or 起课); the pieces are UTF-8.
#pragma once

#include <string>

#include "calendar/GanZhi.h"
#include "calendar/Yidate.h"
#include "chart/ChartRequest.h"

namespace varrow {

inline constexpr const char* kBrandName = "Varrow";

// "★排盘:Varrow周易软件。\r\n": the program by its name, with no web address
// (we have none to give).
std::string brandLine();

// An angle as "%d度%d分": the sign, then degrees and minutes of the absolute
// value (minutes rounded, a half down, 60 carried into a degree):
// -117.8 -> "-117度48分", 25.999 -> "26度0分".
std::string degreesText(double value);

// What follows "预测地:": with true solar time the place and its coordinates
// ("杭州,经度:120度10分,纬度:30度15分。\n"), else the place alone ("未知。\n").
std::string placeText(const ChartRequest& request);

// "%d年%d月%d日%d时%d分(真太阳时)。\n" or "(北京时间)", the year historical.
// The caller puts its own lead ("起卦公历：", "公历：", "起课公历：") in front.
std::string solarMomentText(const SolarDate& solar, bool trueSolar);

// "己卯年 十一月 廿五日 子时。": the year pillar, the lunar month and day, the
// hour branch. No lead and no line end.
std::string lunarMomentText(GanZhi yearPillar, const LunarDate& lunar, bool leap, int hourBranch);

// "戌、亥": the two void branches of a pillar's decade, joined by sep.
std::string voidText(GanZhi pillar, const char* sep = "、");

} // namespace varrow
