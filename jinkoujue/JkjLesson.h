// The Jin Kou Jue lesson: four positions from the moment's pillars, the month
// general and the earth division (地分), with the ruling element, the used
// position and the symbolic stars of each position. Pure functions.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/GanZhi.h"

namespace varrow::jkj {

// The four positions, top to bottom.
enum Position { kRenYuan = 0, kGuiShen = 1, kJiangShen = 2, kDiFen = 3 };
inline constexpr std::array<std::string_view, 4> kPositionLabels = {"人元", "贵神", "将神", "地分"};

// The twelve heavenly generals, from 贵人, and the home branch of each.
inline constexpr std::array<std::string_view, 12> kGenerals = {
    "贵人", "螣蛇", "朱雀", "六合", "勾陈", "青龙", "天空", "白虎", "太常", "玄武", "太阴", "天后"};
inline constexpr std::array<int, 12> kGeneralHome = {2, 6, 7, 4, 5, 3, 11, 9, 8, 1, 10, 0};

// The month-general names by branch, 亥 (登明) first.
inline constexpr std::array<std::string_view, 12> kMonthGeneralNames = {
    "登明", "神后", "大吉", "功曹", "太冲", "天罡", "太乙", "胜光", "小吉", "传送", "从魁", "河魁"};

// Elements (0 水 1 木 2 火 3 土 4 金) by branch from 亥 and by stem from 癸.
inline constexpr std::array<int, 12> kBranchElement = {0, 0, 3, 1, 1, 3, 2, 2, 3, 4, 4, 3};
inline constexpr std::array<int, 10> kStemElement = {0, 1, 1, 2, 2, 3, 3, 4, 4, 0};

// Strength of an element against the ruling one, by (element - ruling) mod 5.
inline constexpr std::array<std::string_view, 5> kStrengthByDistance = {"旺", "相", "死", "囚", "休"};

// The month general of a month branch: 寅 -> 亥, 卯 -> 戌, 子 -> 丑.
constexpr int monthGeneralOfBranch(int branch) { return floorMod(3 - branch, 12); }

// The month general by the second term (中气) of clock month m: after it the
// general of the next month already rules (after 雨水 亥, after 冬至 丑).
constexpr int monthGeneralByMidTerm(int month, bool pastMidTerm) {
    return floorMod(3 - floorMod(month + (pastMidTerm ? 1 : 0), 12), 12);
}

// The GanZhi of the 子 hour of a day with this stem (five-rat rule):
// 甲/己 甲子, 乙/庚 丙子, 丙/辛 戊子, 丁/壬 庚子, 戊/癸 壬子.
constexpr GanZhi ziHourPillar(int dayStem) {
    const int s = dayStem == 0 ? 10 : dayStem; // 1 甲 .. 10 癸
    return GanZhi(12 * s - 71 + (s < 6 ? 60 : 0));
}

// The pair a branch takes in the day's hour cycle, counted from its 子 hour.
constexpr GanZhi pairOf(int branch, int dayStem) {
    return GanZhi(floorMod(branch - 1, 12) + ziHourPillar(dayStem).value());
}

// Day noble for nobleMode 1, night for 2; mode 0 follows the hour (卯 .. 申 day).
constexpr bool isDayNoble(int nobleMode, int hourBranch) {
    if (nobleMode == 1) return true;
    if (nobleMode == 2) return false;
    return hourBranch >= 4 && hourBranch <= 9;
}

// The branch 贵人 stands on, by day stem and day or night.
int nobleBranch(int dayStem, bool day);
// +1 when the generals follow 贵人 forwards, -1 backwards.
int nobleDirection(int dayStem, bool day);
// Index of the general standing on the earth division.
int generalOnDiFen(int diFen, int nobleBranch, int direction);

// The ruling element of four elements: the free ones (present, overcome by
// none present); of two the more frequent, on a tie the one that generates
// the other.
int RulingElement(const std::array<int, 4>& elements);
// The used position from the four polarities (true = yang).
int usedPosition(const std::array<bool, 4>& yang);

struct Lesson {
    FourPillars pillars;
    int monthGeneral = 0; // branch
    int diFen = 1;        // branch
    int renYuan = 1;      // stem
    GanZhi guiShen;
    int guiGeneral = 0; // index into kGenerals
    GanZhi jiangShen;
    GanZhi diFenPillar; // the earth division's pair, of which 人元 is the stem
    bool dayNoble = true;
    int noble = 0; // the branch 贵人 stands on
    int used = kJiangShen;
    int ruling = 0;

    int element(int position) const;
    bool yang(int position) const;
    // 旺 相 休 囚 死 of the position's element.
    std::string_view strength(int position) const;
    // The position's stem (人元, 贵神, 将神) and branch (贵神, 将神, 地分), -1 for none.
    int stemOf(int position) const;
    int branchOf(int position) const;
};

// The lesson of the moment's pillars. diFen is a branch 0..11 and nobleMode
// 0..2; callers check them.
Lesson computeLesson(const FourPillars& pillars, int monthGeneral, int diFen, int nobleMode);

// The symbolic stars that fall on one position, in the order they are tested.
std::vector<std::string_view> starsOf(const Lesson& lesson, int position);

// "木 + 旺  天德,六甲 \n": element, polarity, strength and stars of a position.
std::string StarLine(const Lesson& lesson, int position);

} // namespace varrow::jkj
