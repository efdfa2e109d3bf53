// The Liu Yao chart as data: the palaces of the main, mutual and changed
// hexagrams, the branches of the lines (najia), the six relatives, the six
// beasts, the hidden spirits and the void branches, and the analysis of one
// line. Pure functions of the two codes and the four pillars.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/GanZhi.h"
#include "hexagram/Hexagram.h"

namespace varrow::liuyao {

// Tables, indexed as the calendar indexes: branch 0 亥 .. 11 戌, element 0 水 .. 4 金.
inline constexpr std::array<int, 8> palaceElement = {4, 4, 2, 1, 1, 0, 3, 3}; // 乾 金 .. 坤 土
inline constexpr std::array<int, 8> najiaFirst = {1, 6, 4, 1, 2, 3, 5, 8};    // 乾 子, 兑 巳 ...
inline constexpr std::array<int, 8> najiaStep = {1, -1, -1, 1, -1, 1, 1, -1}; // ascending or not
inline constexpr std::array<int, 12> branchElementCode = {0, 1, 6, 3, 2, 7, 4, 5, 6, 9, 8, 7};
constexpr int branchElement(int b) { return branchElementCode[std::size_t(floorMod(b, 12))] / 2; }

inline constexpr std::array<std::string_view, 5> relativeNames = {"兄弟", "子孙", "妻财", "官鬼", "父母"};
inline constexpr std::array<std::string_view, 6> beastNames = {"玄武", "青龙", "朱雀",
                                                               "勾陈", "螣蛇", "白虎"};
// Strength in the month by (line element - month element) mod 5.
inline constexpr std::array<std::string_view, 5> strengthByDifference = {"旺", "相", "死", "囚", "休"};
inline constexpr std::array<std::string_view, 12> stageNames = {"长生", "沐浴", "冠带", "临官", "帝旺", "衰",
                                                                "病",   "死",   "墓",   "绝",   "胎",   "养"};
inline constexpr std::array<int, 5> growthBranch = {9, 0, 3, 9, 6}; // 长生: 水 申, 木 亥, 火 寅, 土 申, 金 巳

constexpr int clashOf(int b) { return floorMod(b + 6, 12); }
constexpr int harmonyOf(int b) { return floorMod(3 - b, 12); } // 六合
constexpr int harmOf(int b) { return floorMod(9 - b, 12); } // 六害: 子未 丑午 寅巳 卯辰 申亥 酉戌

// The relative of a branch under a palace element.
constexpr int relativeOf(int branch, int palaceElem) {
    return floorMod(branchElement(branch) - palaceElem, 5);
}

struct HexagramRecord {
    HexagramCode code;
    int palace = 0;   // trigram index
    int position = 1; // 1..8
    int shi = 5;      // line index 0 初爻 .. 5 上爻
    int ying = 2;
    int upper = 0, lower = 0;
    int element = 4; // of the palace
    std::string_view name() const { return hexagram::names[std::size_t(8 * palace + position - 1)]; }
};
HexagramRecord makeRecord(const HexagramCode& code);

// Branches of the six lines, 初爻 first: each trigram by its own first branch
// and direction, the upper trigram going on as in its pure hexagram.
std::array<int, 6> najia(const HexagramCode& code);

struct HiddenSpirit {
    int line = 0; // 0 初爻 .. 5 上爻
    int branch = 0;
    int relative = 0;
};

struct LineRow {
    int branch = 0, changedBranch = 0;
    int relative = 0, changedRelative = 0; // both by the main palace
    int beast = 0;
    std::optional<HiddenSpirit> hidden;
};

struct LiuyaoChart {
    FourPillars pillars;
    HexagramRecord main, mutual, changed;
    std::array<LineRow, 6> lines; // 初爻 first
    int hiddenCount = 0;
    std::array<int, 2> voids = {11, 0};
};

// Checks the pair: six characters '1'..'4' each, and the changed code the
// change of the main one. Empty when fine, else the message.
std::string checkCodes(std::string_view main, std::string_view changed);

LiuyaoChart computeChart(const HexagramCode& main, const HexagramCode& changed, const FourPillars& pillars);

// The analysis of line 1 (初爻) .. 6 (上爻) against the month and the day.
std::string lineAnalysis(const LiuyaoChart& chart, int line);

} // namespace varrow::liuyao
