// The plates of a rotating-plate Qi Men chart: the earth plate laid out by
// the bureau, then the deities, the heaven plate (stars with their stems)
// and the doors turned round the eight outer palaces by the hour.
#pragma once

#include <array>
#include <string_view>

#include "calendar/GanZhi.h"

namespace varrow::qimen {

// The nine palaces by grid index, row by row with south at the top:
//   0 巽4  1 离9  2 坤2
//   3 震3  4 中5  5 兑7
//   6 艮8  7 坎1  8 乾6
inline constexpr int kCentre = 4;
inline constexpr int kKun = 2;
inline constexpr std::array<std::string_view, 9> kPalaceNames = {"巽", "离", "坤", "震", "中",
                                                                 "兑", "艮", "坎", "乾"};
inline constexpr std::array<int, 9> kLuoshu = {4, 9, 2, 3, 5, 7, 8, 1, 6};
// Grid index of Luoshu number 1..9 (slot 0 unused).
inline constexpr std::array<int, 10> kGridOfLuoshu = {-1, 7, 2, 3, 0, 4, 8, 5, 6, 1};
// Home star and home door of each grid index; the centre has no door.
inline constexpr std::array<std::string_view, 9> kStars = {"辅", "英", "芮", "冲", "禽",
                                                           "柱", "任", "蓬", "心"};
inline constexpr std::array<std::string_view, 9> kDoors = {"杜", "景", "死", "伤", "",
                                                           "惊", "生", "休", "开"};
// The eight outer palaces clockwise from 巽; 坎 sits at ring position 5.
inline constexpr std::array<int, 8> kRing = {0, 1, 2, 5, 8, 7, 6, 3};
inline constexpr int kKanRing = 5;

// The deities at the start, by grid index, read from the yang or yin string.
std::string_view deityName(bool yang, int index);

// A plate value: bits 0-3 the star (grid index of its home), bits 4-7 the
// first stem, bits 8-11 the second; a stem field holds stem index + 1
// (1 癸, 2 甲 ... 10 壬), 0 for none.
namespace plate {
constexpr int star(int v) { return v & 15; }
constexpr int firstStem(int v) { return ((v >> 4) & 15) - 1; } // stem index, -1 none
constexpr int secondStem(int v) { return ((v >> 8) & 15) - 1; }
constexpr bool holds(int v, int stem) { return firstStem(v) == stem || secondStem(v) == stem; }
} // namespace plate

struct QiMenPalace {
    int deity = 0; // index into the deity string
    int heaven = 0;
    int door = 0; // grid index of the door's home
    int earth = 0;
};

struct Plates {
    bool yang = true;
    int bureau = 1;
    std::array<QiMenPalace, 9> palaces{};
    GanZhi decadeHead;      // 甲子, 甲戌 ...
    int hidingStem = 5;     // the stem the decade head hides under (戊 .. 癸)
    int dutyStar = 7;       // grid index of the duty star's home (4 for 禽)
    int dutyDoor = 7;       // grid index of the duty door's home
    int dutyStarPalace = 1; // Luoshu number the duty star falls in, as printed
    int dutyDoorPalace = 1; // Luoshu number the duty door falls in, as printed
    int centreStem = -1;    // the centre's earth stem, lodged in 坤
};

// Moves the value at ring position r to ring position r + n of the eight
// outer palaces; the centre never moves.
template <class Field> void Rotate(std::array<QiMenPalace, 9>& palaces, Field field, int n) {
    std::array<int, 8> old{};
    for (int r = 0; r < 8; ++r) old[r] = palaces[kRing[r]].*field;
    for (int r = 0; r < 8; ++r) palaces[kRing[(r + n) % 8]].*field = old[r];
}

// The whole layout for a dun, a bureau 1..9 and the hour pillar.
Plates LayOut(bool yang, int bureau, GanZhi hour);

} // namespace varrow::qimen
