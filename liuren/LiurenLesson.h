// The Da Liu Ren lesson as pure functions: the heaven plate, the twelve
// generals, the four lessons and the three transmissions of one day and one
// plate shift. Branches use the shared numbering (亥 0, 子 1 .. 戌 11), stems
// 癸 0, 甲 1 .. 壬 9, elements 水 0 .. 金 4.
#pragma once

#include <array>
#include <string_view>

#include "calendar/GanZhi.h"

namespace varrow::liuren {

// How the first transmission was found, as books name the lesson's method.
enum class Method { Zeike, Biyong, Shehai, Yaoke, Maoxing, Biezhe, Bazhuan, Fuyin, Fanyin };
std::string_view methodName(Method m); // 贼克, 比用, 涉害, 遥克, 昴星, 别责, 八专, 伏吟, 返吟

// One character each, as the plate prints them: 贵 蛇 雀 合 勾 龙 空 虎 常 玄 阴 后.
inline constexpr std::array<std::string_view, 12> kGeneralShort = {"贵", "蛇", "雀", "合", "勾", "龙",
                                                                   "空", "虎", "常", "玄", "阴", "后"};
inline constexpr std::array<std::string_view, 12> kGeneralName = {
    "贵人", "螣蛇", "朱雀", "六合", "勾陈", "青龙", "天空", "白虎", "太常", "玄武", "太阴", "天后"};
// Relative of a transmission to the day stem: same, output, wealth, officer, resource.
inline constexpr std::array<std::string_view, 5> kRelatives = {"比", "子", "财", "官", "父"};

int branchElement(int branch);
int stemElement(int stem);
// The lodging branch (寄宫) of a stem.
int lodging(int stem);
// The noble branch of a day stem by day or by night; gui157 moves 甲 to 未 / 丑.
int nobleBranch(int stem, bool day, bool gui157);
// Whether the noble of nobleMode (0 by the hour, 1 day, 2 night) is the day noble.
bool dayNobleFor(int nobleMode, int zhanShi);

// How the first transmission's choice treats the cases where the plain
// procedure goes astray. Every switch on is the chart's behaviour; the tests
// turn them off to show what each one changes.
struct Rules {
    // A lesson that repeats another's upper with the same kind of 克 counts
    // once when looking for a single 克 (and a single 遥克).
    bool distinctLessons = true;
    // When no candidate shares the day's parity, all candidates go on to the
    // 涉害 step instead of an empty group.
    bool allWhenNoneMatch = true;
    // With two or more 下贼上 the 上克下 lessons are no candidates (重审
    // before 元首), and with two or more 神克日 the 日克神 uppers are none.
    bool thievesFirst = true;
};

struct Lesson {
    int upper = 0;
    int lower = 0; // lesson 1: the day stem; the others: a branch
    int general = 0;
};

struct Transmission {
    int branch = 0;
    int stem = -1; // -1 when void
    int general = 0;
    int relative = 0;
    bool isVoid = false;
};

struct LessonChart {
    GanZhi day;
    int shift = 0;                 // heaven above earth i is (i + shift) mod 12
    std::array<int, 12> heaven{};  // by earth branch
    std::array<int, 12> general{}; // general standing at each earth branch
    bool dayNoble = true;
    int noble = 0;                   // the noble's heaven branch
    std::array<Lesson, 4> lessons{}; // lesson 1 first
    std::array<Transmission, 3> transmissions{};
    Method method = Method::Zeike;
};

// The whole lesson of day `day` on a plate shifted by `shift`, the generals
// by the noble choice (nobleMode 0 decides by zhanShi).
LessonChart layLesson(GanZhi day, int shift, int zhanShi, int nobleMode, bool gui157,
                      const Rules& rules = {});

} // namespace varrow::liuren
