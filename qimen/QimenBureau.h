// The bureau (局) of a Qi Men chart: the split-and-patch method (拆补无闰法)
// from the solar terms and the day pillar, and the over-and-connect method
// with leap terms (超接置闰法) from the carried table.
#pragma once

#include <string>
#include <string_view>

#include "calendar/Yidate.h"

namespace varrow::qimen {

struct Bureau {
    bool yang = true;
    int number = 1; // 1..9
};

// Term periods counted from 冬至: 0 冬至, 1 小寒, 2 大寒, 3 立春 ... 23 大雪.
std::string_view termPeriodName(int q);
// 0 上元, 1 中元, 2 下元 of a day pillar (甲子, 己卯, 甲午, 己酉 open an 上元).
int yuanOf(GanZhi day);
std::string_view yuanName(int yuan);

struct SplitPatch {
    Bureau bureau;
    int term = 0; // term period q, 0 冬至 .. 23 大雪
    int yuan = 0;
};

// 拆补无闰法: the term period from the month pillar and the clock moment,
// the 元 from the day pillar.
SplitPatch splitPatchBureau(double clockJD, int clockYear, const FourPillars& pillars);

// The bureau of term period q in 元 yuan, as the traditional table gives it.
Bureau termBureau(int q, int yuan);

// The over-and-connect table: two digits per five-day period from
// 1900-01-01 ('1' yang / '0' yin, then the bureau).
std::string_view bureauTable();
inline constexpr int kTableFirstYear = 1900;
inline constexpr int kTableLastYear = 2050;
inline constexpr const char* kTableYearsMessage = "超接置闰起局只能用于1900-2050年。";

// 超接置闰法 for the calendar day of `date` (no 23:00 shift); false with the
// message outside the table's years.
bool tableBureau(const SolarDate& date, Bureau& out, std::string& error);

} // namespace varrow::qimen
