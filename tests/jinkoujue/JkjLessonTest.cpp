// The Jin Kou Jue lesson: the five-rat rule, the nobles, the four positions,
// the ruling element, the used position and the stars, checked against the
// rules as the books give them and over every combination.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "jinkoujue/JkjLesson.h"

namespace varrow::jkj {
namespace {

// Pillars with the given day and hour (the hour's stem follows the day) in a
// 子 month of a 卯 year.
FourPillars pillarsOf(GanZhi day, int hourBranch, GanZhi month = GanZhi(13), GanZhi year = GanZhi(16)) {
    return {year, month, day, pairOf(hourBranch, day.stem())};
}

int branchIndex(std::string_view name) {
    for (int b = 0; b < 12; ++b)
        if (names::branches[b] == name) return b;
    return -1;
}
int stemIndex(std::string_view name) {
    for (int s = 0; s < 10; ++s)
        if (names::stems[s] == name) return s;
    return -1;
}

TEST(JkjLesson, FiveRatRuleGivesTheZiHourOfEachDayStem) {
    // 甲己 甲子, 乙庚 丙子, 丙辛 戊子, 丁壬 庚子, 戊癸 壬子.
    const char* want[10] = {"壬子", "甲子", "丙子", "戊子", "庚子", "壬子", "甲子", "丙子", "戊子", "庚子"};
    for (int s = 0; s < 10; ++s) EXPECT_EQ(ziHourPillar(s).name(), want[s]) << names::stems[s];
    // 亥 closes the day's cycle: a 戊 or 癸 day ends on 癸亥.
    EXPECT_EQ(pairOf(0, stemIndex("癸")).name(), "癸亥");
    EXPECT_EQ(pairOf(branchIndex("午"), stemIndex("甲")).name(), "庚午");
}

TEST(JkjLesson, JiaZiDayZiHourAndZiDivisionGiveRenYuanJia) {
    Lesson l = computeLesson(pillarsOf(GanZhi(1), 1), 2, 1, 0);
    EXPECT_EQ(l.diFenPillar.name(), "甲子");
    EXPECT_EQ(names::stems[l.renYuan], "甲");
    // 丑 laid on the 子 hour stands at 子 on 丑 itself.
    EXPECT_EQ(l.jiangShen.name(), "乙丑");
}

TEST(JkjLesson, NobleModeZeroFollowsTheHour) {
    for (int b = 0; b < 12; ++b) {
        EXPECT_EQ(isDayNoble(0, b), b >= branchIndex("卯") && b <= branchIndex("申")) << names::branches[b];
        EXPECT_TRUE(isDayNoble(1, b));
        EXPECT_FALSE(isDayNoble(2, b));
    }
    // Through a whole lesson: a 甲 day's noble is 丑 at 卯 and 未 at 酉.
    EXPECT_EQ(computeLesson(pillarsOf(GanZhi(1), branchIndex("卯")), 2, 1, 0).noble, branchIndex("丑"));
    EXPECT_EQ(computeLesson(pillarsOf(GanZhi(1), branchIndex("酉")), 2, 1, 0).noble, branchIndex("未"));
    EXPECT_EQ(computeLesson(pillarsOf(GanZhi(1), branchIndex("酉")), 2, 1, 1).noble, branchIndex("丑"));
}

TEST(JkjLesson, NoblesAndTheirDirections) {
    struct Case {
        const char *stem, *day, *night;
        int dayDirection, nightDirection;
    } cases[] = {
        {"甲", "丑", "未", 1, -1}, {"戊", "丑", "未", 1, -1}, {"庚", "丑", "未", 1, -1},
        {"乙", "子", "申", 1, -1}, {"己", "子", "申", 1, -1}, {"丙", "亥", "酉", 1, -1},
        {"丁", "亥", "酉", 1, -1}, {"辛", "午", "寅", -1, 1}, {"壬", "巳", "卯", -1, 1},
        {"癸", "巳", "卯", -1, 1},
    };
    for (const Case& c : cases) {
        const int s = stemIndex(c.stem);
        EXPECT_EQ(names::branches[nobleBranch(s, true)], c.day) << c.stem;
        EXPECT_EQ(names::branches[nobleBranch(s, false)], c.night) << c.stem;
        EXPECT_EQ(nobleDirection(s, true), c.dayDirection) << c.stem;
        EXPECT_EQ(nobleDirection(s, false), c.nightDirection) << c.stem;
    }
    // 贵人 on the division itself, then the generals one step each way.
    EXPECT_EQ(generalOnDiFen(2, 2, 1), 0);
    EXPECT_EQ(generalOnDiFen(3, 2, 1), 1);
    EXPECT_EQ(generalOnDiFen(1, 2, -1), 1);
    EXPECT_EQ(generalOnDiFen(1, 2, 1), 11);
}

TEST(JkjLesson, GuiShenIsTheGeneralOnTheDivisionAtItsHome) {
    // 甲 day, 巳 hour (day noble 丑, forwards): 午 holds 青龙, whose home is 寅.
    Lesson l = computeLesson(pillarsOf(GanZhi(1), branchIndex("巳")), 11, branchIndex("午"), 0);
    EXPECT_EQ(kGenerals[l.guiGeneral], "青龙");
    EXPECT_EQ(l.guiShen.name(), "丙寅");
    EXPECT_EQ(l.jiangShen.name(), "乙亥");
    // 戊 day, 子 hour (night noble 未, backwards): 子 holds 白虎 (申).
    Lesson n = computeLesson(pillarsOf(GanZhi(55), branchIndex("子")), 2, branchIndex("子"), 0);
    EXPECT_EQ(kGenerals[n.guiGeneral], "白虎");
    EXPECT_EQ(n.guiShen.name(), "庚申");
}

TEST(JkjLesson, MonthGeneral) {
    EXPECT_EQ(monthGeneralOfBranch(branchIndex("寅")), branchIndex("亥"));
    EXPECT_EQ(monthGeneralOfBranch(branchIndex("卯")), branchIndex("戌"));
    EXPECT_EQ(monthGeneralOfBranch(branchIndex("子")), branchIndex("丑"));
    EXPECT_EQ(monthGeneralOfBranch(branchIndex("丑")), branchIndex("子"));
    // By the 中气: after 雨水 亥, before it 子; after 冬至 丑, before it 寅.
    EXPECT_EQ(monthGeneralByMidTerm(2, true), branchIndex("亥"));
    EXPECT_EQ(monthGeneralByMidTerm(2, false), branchIndex("子"));
    EXPECT_EQ(monthGeneralByMidTerm(12, true), branchIndex("丑"));
    EXPECT_EQ(monthGeneralByMidTerm(12, false), branchIndex("寅"));
    EXPECT_EQ(monthGeneralByMidTerm(1, true), branchIndex("子"));
}

TEST(JkjLesson, RulingElement) {
    // 0 水 1 木 2 火 3 土 4 金.
    struct Case {
        std::array<int, 4> elements;
        int ruling;
    } cases[] = {
        {{0, 0, 0, 0}, 0}, // one element
        {{4, 1, 0, 2}, 0}, // 水 alone is overcome by nothing present
        {{0, 4, 3, 0}, 3}, // 金 and 土 free, one each: 土 generates 金
        {{1, 1, 2, 2}, 1}, // 木 and 火 free, two each: 木 generates 火
        {{4, 4, 0, 1}, 4}, // 金 overcomes 木; 金 and 水 free, 金 more often
        {{4, 0, 0, 1}, 0}, // the same with 水 more often
    };
    for (const Case& c : cases)
        EXPECT_EQ(RulingElement(c.elements), c.ruling)
            << c.elements[0] << c.elements[1] << c.elements[2] << c.elements[3];
}

TEST(JkjLesson, UsedPosition) {
    struct Case {
        std::array<bool, 4> yang;
        int used;
    } cases[] = {
        {{true, true, true, true}, kGuiShen},      {{false, false, false, false}, kJiangShen},
        {{true, true, false, false}, kJiangShen},  {{false, true, false, true}, kJiangShen},
        {{false, false, true, false}, kJiangShen}, {{false, false, false, true}, kDiFen},
        {{true, false, false, false}, kRenYuan},   {{true, false, true, true}, kGuiShen},
        {{false, true, true, true}, kRenYuan},     {{true, true, true, false}, kDiFen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(usedPosition(c.yang), c.used) << c.yang[0] << c.yang[1] << c.yang[2] << c.yang[3];
}

TEST(JkjLesson, StarLineEndsWithTwoBlanksOrWithABlankForTheLastComma) {
    // 甲子 day, 巳 hour, 卯 month of a 辰 year, 地分 午: the worked example.
    const FourPillars p = pillarsOf(GanZhi(1), branchIndex("巳"), GanZhi(16), GanZhi(17));
    Lesson l = computeLesson(p, branchIndex("戌"), branchIndex("午"), 0);
    EXPECT_EQ(StarLine(l, kRenYuan), "金 + 休  \n");
    EXPECT_EQ(StarLine(l, kGuiShen), "木 + 相  天医,驿马,吊客 \n");
    EXPECT_EQ(StarLine(l, kJiangShen), "水 - 旺  天喜 \n");
    EXPECT_EQ(StarLine(l, kDiFen), "火 + 死  丧门 \n");
}

TEST(JkjLesson, StarsByMonthStemAndBranch) {
    // A 寅 month (M = 0) of a 子 year on a 甲子 day.
    const GanZhi yinMonth = GanZhi::of(stemIndex("丙"), branchIndex("寅"));
    const FourPillars p = {GanZhi::of(stemIndex("甲"), branchIndex("子")), yinMonth, GanZhi(1),
                           pairOf(1, stemIndex("甲"))};
    Lesson l = computeLesson(p, branchIndex("亥"), 1, 0);
    auto has = [](const std::vector<std::string_view>& stars, std::string_view s) {
        return std::find(stars.begin(), stars.end(), s) != stars.end();
    };
    // Stem stars of 人元 follow its stem alone.
    for (int s = 0; s < 10; ++s) {
        l.renYuan = s;
        auto stars = starsOf(l, kRenYuan);
        EXPECT_EQ(has(stars, "天德"), names::stems[s] == "丁");
        EXPECT_EQ(has(stars, "月德"), names::stems[s] == "丙");
        EXPECT_EQ(has(stars, "天德合"), names::stems[s] == "壬");
        EXPECT_EQ(has(stars, "月德合"), names::stems[s] == "辛");
        EXPECT_EQ(has(stars, "六丁"), names::stems[s] == "丁");
        EXPECT_EQ(has(stars, "六甲"), names::stems[s] == "甲");
    }
    // Branch stars of 地分 in a 寅 month, 子 year, 子 day.
    for (int b = 0; b < 12; ++b) {
        l.diFen = b;
        auto stars = starsOf(l, kDiFen);
        const std::string_view n = names::branches[b];
        EXPECT_EQ(has(stars, "天喜"), n == "戌") << n;
        EXPECT_EQ(has(stars, "天医"), n == "丑") << n;
        EXPECT_EQ(has(stars, "天马"), n == "午") << n;
        EXPECT_EQ(has(stars, "驿马"), n == "寅") << n;
        EXPECT_EQ(has(stars, "丧门"), n == "寅") << n;
        EXPECT_EQ(has(stars, "吊客"), n == "戌") << n;
        EXPECT_EQ(has(stars, "病符"), n == "亥") << n;
        EXPECT_EQ(has(stars, "丧车"), n == "酉") << n;
        EXPECT_EQ(has(stars, "截路"), n == "申") << n;
        EXPECT_EQ(has(stars, "飞廉"), n == "戌") << n;
        EXPECT_EQ(has(stars, "劫煞"), n == "巳") << n;
        EXPECT_FALSE(has(stars, "天德") || has(stars, "天德合")) << n; // stem marks in a 寅 month
    }
    // 天赦 on 将神 only when it is 戊寅 in spring.
    l.jiangShen = GanZhi::of(stemIndex("戊"), branchIndex("寅"));
    EXPECT_TRUE(has(starsOf(l, kJiangShen), "天赦"));
    l.pillars.month = GanZhi::of(stemIndex("庚"), branchIndex("午"));
    EXPECT_FALSE(has(starsOf(l, kJiangShen), "天赦"));
}

// Every day pillar, hour, earth division, noble mode and month: the ruling
// element is present and overcome by none present, each star line ends as it
// should, and no position takes a star of a kind it does not have.
TEST(JkjLesson, EveryCombinationGivesAWholeLesson) {
    const std::set<std::string_view> stemStars = {"月德", "月德合", "六丁", "六甲"};
    const std::set<std::string_view> branchStars = {"天喜", "天医", "天马", "驿马", "丧门", "吊客",
                                                    "病符", "丧车", "截路", "飞廉", "劫煞", "天赦"};
    long lessons = 0;
    for (int day = 0; day < 60; ++day)
        for (int hour = 0; hour < 12; ++hour)
            for (int monthBranch = 0; monthBranch < 12; ++monthBranch) {
                const GanZhi month = GanZhi::of(floorMod(monthBranch, 10), monthBranch);
                const FourPillars p = pillarsOf(GanZhi(day), hour, month, GanZhi(day * 7 + 1));
                for (int diFen = 0; diFen < 12; ++diFen)
                    for (int mode = 0; mode < 3; ++mode) {
                        Lesson l = computeLesson(p, monthGeneralOfBranch(monthBranch), diFen, mode);
                        ++lessons;
                        ASSERT_GE(l.ruling, 0);
                        ASSERT_LT(l.ruling, 5);
                        // The ruler is present and overcome by no present element.
                        bool present = false, overcome = false;
                        for (int k = 0; k < 4; ++k) {
                            present |= l.element(k) == l.ruling;
                            overcome |= floorMod(l.element(k) + 2, 5) == l.ruling;
                        }
                        ASSERT_TRUE(present && !overcome) << day << " " << hour << " " << diFen;
                        ASSERT_EQ(l.renYuan, l.diFenPillar.stem());
                        ASSERT_EQ(l.guiShen.branch(), kGeneralHome[l.guiGeneral]);
                        for (int k = 0; k < 4; ++k) {
                            const std::string line = StarLine(l, k);
                            const std::string end = starsOf(l, k).empty()
                                                        ? std::string(l.strength(k)) + "  \n"
                                                        : std::string(starsOf(l, k).back()) + " \n";
                            ASSERT_EQ(line.substr(line.size() - end.size()), end);
                            for (std::string_view s : starsOf(l, k)) {
                                if (k == kRenYuan) {
                                    ASSERT_FALSE(branchStars.count(s)) << s;
                                }
                                if (k == kDiFen) {
                                    ASSERT_FALSE(stemStars.count(s)) << s;
                                }
                            }
                        }
                    }
            }
    EXPECT_EQ(lessons, 60L * 12 * 12 * 12 * 3);
}

} // namespace
} // namespace varrow::jkj
