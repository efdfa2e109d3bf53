// The plates: the earth plate of each bureau, the decade head and its duty
// star and door, the three rotations, and the worked hours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "qimen/QimenPlates.h"

namespace varrow::qimen {
namespace {

GanZhi named(const std::string& name) {
    for (int n = 0; n < 60; ++n)
        if (GanZhi(n).name() == name) return GanZhi(n);
    ADD_FAILURE() << name;
    return GanZhi(1);
}

std::string stemsOf(int v) {
    std::string s;
    if (int a = plate::firstStem(v); a >= 0) s += names::stems[a];
    if (int b = plate::secondStem(v); b >= 0) s += "-" + std::string(names::stems[b]);
    return s;
}

std::string earthPlate(const Plates& p) {
    std::string s;
    for (int g : {7, 2, 3, 0, 8, 5, 6, 1})
        s += std::string(kPalaceNames[g]) + stemsOf(p.palaces[g].earth) + " ";
    return s;
}

// The stem the walk lays at Luoshu number l (the centre's is lodged in 坤).
int stemAt(bool yang, int b, int l) {
    static constexpr int kOrder[9] = {5, 6, 7, 8, 9, 0, 4, 3, 2};
    return kOrder[floorMod(yang ? l - b : b - l, 9)];
}

TEST(QimenPlates, YangOneEarthPlate) {
    EXPECT_EQ(earthPlate(LayOut(true, 1, named("甲子"))), "坎戊 坤己-壬 震庚 巽辛 乾癸 兑丁 艮丙 离乙 ");
}

// 坤 lists its own stem first and the centre's second, also where the walk
// reaches the centre first (yang 3, 4, 5 and yin 1, 5 .. 9); every bureau
// holds the nine stems once each.
TEST(QimenPlates, EveryEarthPlateHoldsTheNineStemsWithKunFirst) {
    for (bool yang : {true, false})
        for (int b = 1; b <= 9; ++b) {
            const Plates p = LayOut(yang, b, named("甲子"));
            const int kun = p.palaces[kKun].earth;
            EXPECT_EQ(plate::firstStem(kun), stemAt(yang, b, 2)) << yang << b;
            EXPECT_EQ(plate::secondStem(kun), stemAt(yang, b, 5)) << yang << b;
            EXPECT_EQ(p.centreStem, stemAt(yang, b, 5));
            std::vector<int> stems;
            for (int g = 0; g < 9; ++g) {
                if (g == kCentre) {
                    EXPECT_EQ(plate::firstStem(p.palaces[g].earth), -1);
                    continue;
                }
                EXPECT_EQ(plate::firstStem(p.palaces[g].earth), stemAt(yang, b, kLuoshu[g]));
                stems.push_back(plate::firstStem(p.palaces[g].earth));
            }
            stems.push_back(plate::secondStem(kun));
            std::sort(stems.begin(), stems.end());
            EXPECT_EQ(stems, (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9}));
        }
}

// A 甲 hour: nothing turns but the deities, and both duties stand in the
// decade head's palace.
TEST(QimenPlates, JiaHourLeavesHeavenAndDoorsAtHome) {
    for (bool yang : {true, false})
        for (int b = 1; b <= 9; ++b)
            for (int h = 1; h < 60; h += 10) {
                const Plates p = LayOut(yang, b, GanZhi(h));
                for (int g = 0; g < 9; ++g) {
                    EXPECT_EQ(p.palaces[g].heaven, p.palaces[g].earth);
                    EXPECT_EQ(p.palaces[g].door, g);
                }
                EXPECT_EQ(p.dutyStarPalace, p.dutyDoorPalace);
                const int headGrid = kGridOfLuoshu[p.dutyStarPalace];
                EXPECT_TRUE(plate::holds(p.palaces[headGrid].earth, p.hidingStem));
                EXPECT_EQ(deityName(yang, p.palaces[headGrid].deity), "直符");
            }
}

TEST(QimenPlates, DecadeHeadInTheCentreGivesQinAndSi) {
    // Yang 1, 甲辰 hour: 甲辰 hides under 壬, laid at Luoshu 5.
    const Plates p = LayOut(true, 1, named("甲辰"));
    EXPECT_EQ(p.decadeHead.name(), "甲辰");
    EXPECT_EQ(names::stems[p.hidingStem], "壬");
    EXPECT_EQ(kStars[p.dutyStar], "禽");
    EXPECT_EQ(kDoors[p.dutyDoor], "死");
    EXPECT_EQ(p.dutyStarPalace, 2);
    EXPECT_EQ(p.dutyDoorPalace, 2);
    // Yin 6, 甲戌 hour: 甲戌 hides under 己, laid at 6 - 1 = 5.
    const Plates q = LayOut(false, 6, named("甲戌"));
    EXPECT_EQ(kStars[q.dutyStar], "禽");
    EXPECT_EQ(q.dutyStarPalace, 2);
}

struct Worked {
    bool yang;
    int bureau;
    const char* hour;
    const char* star;
    int starPalace;
    const char* door;
    int doorPalace;
};

TEST(QimenPlates, WorkedHours) {
    const Worked cases[] = {
        {true, 1, "庚午", "蓬", 3, "休", 7},  // 甲子 head in 坎; 庚 in 震
        {true, 1, "乙巳", "禽", 9, "死", 6},  // head hidden in the centre; 乙 in 离
        {true, 7, "戊午", "冲", 7, "伤", 7},  // 甲寅 head (癸) in 震; 戊 in 兑
        {false, 5, "戊午", "英", 2, "景", 2}, // yin: 癸 in 离, 戊 lodged in 坤, door counted back to 5 = 2
        {false, 9, "丁卯", "英", 3, "景", 6}, // 甲子 head: 戊 in 离; 丁 in 震; 9 - 3 = 6
    };
    for (const Worked& w : cases) {
        const Plates p = LayOut(w.yang, w.bureau, named(w.hour));
        EXPECT_EQ(kStars[p.dutyStar], w.star) << w.hour;
        EXPECT_EQ(p.dutyStarPalace, w.starPalace) << w.hour;
        EXPECT_EQ(kDoors[p.dutyDoor], w.door) << w.hour;
        EXPECT_EQ(p.dutyDoorPalace, w.doorPalace) << w.hour;
    }
}

// Yang 1 at 庚午, palace by palace: the heaven plate and the deities turned
// two steps clockwise (坎 to 震), the doors six (坎 to 兑).
TEST(QimenPlates, YangOneGengWuPalaces) {
    const Plates p = LayOut(true, 1, named("庚午"));
    std::string heaven, doors, deities;
    for (int g = 0; g < 9; ++g) {
        if (g == kCentre) continue;
        heaven += std::string(kStars[plate::star(p.palaces[g].heaven)]) + stemsOf(p.palaces[g].heaven) + " ";
        doors += std::string(kDoors[p.palaces[g].door]);
        deities += std::string(deityName(true, p.palaces[g].deity)) + " ";
    }
    EXPECT_EQ(heaven, "任丙 冲庚 辅辛 蓬戊 英乙 心癸 柱丁 芮己-壬 ");
    EXPECT_EQ(doors, "死惊开景休杜伤生");
    EXPECT_EQ(deities, "螣蛇 太阴 六合 直符 白虎 九天 九地 玄武 ");
}

// For every dun, bureau and hour: each plate is a turn of the home ring, the
// duty star's heaven lands on the hour stem's earth palace with 直符 on it,
// and the duty door stands in its printed palace.
TEST(QimenPlates, RotationsAgreeForEveryBureauAndHour) {
    for (bool yang : {true, false})
        for (int b = 1; b <= 9; ++b)
            for (int h = 0; h < 60; ++h) {
                const GanZhi hour(h);
                const Plates p = LayOut(yang, b, hour);
                const std::string at = std::string(yang ? "yang" : "yin") + std::to_string(b) + hour.name();
                std::vector<int> stars, doors, deities;
                for (int g = 0; g < 9; ++g) {
                    stars.push_back(plate::star(p.palaces[g].heaven));
                    doors.push_back(p.palaces[g].door);
                    deities.push_back(p.palaces[g].deity);
                }
                for (auto* v : {&stars, &doors, &deities}) {
                    std::sort(v->begin(), v->end());
                    ASSERT_EQ(*v, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << at;
                }
                if (hour.stem() == 1) continue;
                const int g = kGridOfLuoshu[p.dutyStarPalace];
                ASSERT_TRUE(plate::holds(p.palaces[g].earth, hour.stem())) << at;
                const int carried = p.dutyStar == kCentre ? kKun : p.dutyStar;
                EXPECT_EQ(plate::star(p.palaces[g].heaven), carried) << at;
                EXPECT_EQ(deityName(yang, p.palaces[g].deity), "直符") << at;
                EXPECT_EQ(p.palaces[kGridOfLuoshu[p.dutyDoorPalace]].door, p.dutyDoor) << at;
            }
}

} // namespace
} // namespace varrow::qimen
