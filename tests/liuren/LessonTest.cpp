// The Da Liu Ren lesson: each way of finding the transmissions on a lesson
// worked by hand, the cases where the chart parts from the plain procedure,
// the generals, and every day on every plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "liuren/LiurenLesson.h"

namespace varrow::liuren {
namespace {

std::string B(int b) { return std::string(names::branches[floorMod(b, 12)]); }

int branchOf(std::string_view name) {
    for (int i = 0; i < 12; ++i)
        if (names::branches[i] == name) return i;
    return -1;
}

GanZhi dayOf(std::string_view name) {
    for (int n = 0; n < 60; ++n)
        if (GanZhi(n).name() == name) return GanZhi(n);
    ADD_FAILURE() << "no such day " << name;
    return GanZhi(1);
}

std::string transmissionsOf(const LessonChart& c) {
    std::string s;
    for (const Transmission& t : c.transmissions) s += B(t.branch);
    return s;
}

// A lesson asked the usual way: the month general over the hour.
LessonChart lay(std::string_view day, std::string_view general, std::string_view hour,
                const Rules& rules = {}) {
    int h = branchOf(hour);
    return layLesson(dayOf(day), branchOf(general) - h, h, 0, false, rules);
}

struct Case {
    const char* day;
    const char* general;
    const char* hour;
    const char* transmissions;
    Method method;
    const char* why;
};

// Each lesson below was worked through by hand from its four lessons.
const Case kCases[] = {
    {"甲子", "丑", "子", "辰巳午", Method::Zeike, "one 下贼上 (辰/卯) beside two 上克下: 辰"},
    {"甲子", "亥", "子", "子亥戌", Method::Biyong, "下贼上 丑 and 子; 子 alone is yang like the day"},
    {"甲子", "巳", "子", "子巳戌", Method::Biyong, "three 下贼上 未 子 巳; 子 alone is yang"},
    {"丁卯", "丑", "子", "辰巳午", Method::Shehai,
     "下贼上 申 and 辰, both yang on a yin day; 辰 stands on 仲"},
    {"甲戌", "寅", "子", "辰午申", Method::Shehai, "下贼上 辰 and 子, both yang; 辰 stands on 孟"},
    {"庚午", "寅", "子", "申戌子", Method::Shehai, "下贼上 子 on 季 and 申 on 仲: 申"},
    {"戊辰", "卯", "子", "亥寅巳", Method::Yaoke, "no 克; the day stem overcomes 亥 alone"},
    {"丙寅", "酉", "子", "亥申巳", Method::Yaoke, "亥 overcomes the day (twice, one lesson) before 申"},
    {"庚午", "丑", "子", "戌未酉", Method::Maoxing, "yang day: above 酉, above the branch, above the stem"},
    {"辛未", "丑", "子", "申亥申", Method::Maoxing, "yin day: under 酉, above the stem, above the branch"},
    {"戊午", "丑", "子", "寅午午", Method::Biezhe, "yang: 戊 combines with 癸, lodged on 丑, under 寅"},
    {"辛未", "卯", "子", "亥丑丑", Method::Biezhe, "yin: the triad's next of 未 is 亥"},
    {"甲寅", "辰", "子", "申午午", Method::Bazhuan, "yang: three on from the stem's upper 午"},
    {"丁未", "卯", "子", "亥戌戌", Method::Bazhuan, "yin: three back from lesson 4's upper 丑"},
    {"乙丑", "子", "子", "辰丑戌", Method::Fuyin,
     "辰 over 乙 is 下贼上; 辰 punishes itself, then the branch"},
    {"甲子", "子", "子", "寅巳申", Method::Fuyin, "no 克, yang: the stem's lodging, then its punishments"},
    {"丁卯", "子", "子", "卯子卯", Method::Fuyin, "no 克, yin: the day branch"},
    {"壬子", "子", "子", "亥子卯", Method::Fuyin, "亥 punishes itself: the branch 子, then 卯"},
    {"辛酉", "子", "子", "酉戌未", Method::Fuyin, "yin, 酉 punishes itself: the stem's lodging 戌, then 未"},
    {"丁丑", "午", "子", "亥未丑", Method::Fanyin, "no 克: the post-horse of 丑, above 丑, above 未"},
    {"辛未", "午", "子", "巳丑辰", Method::Fanyin, "no 克: the post-horse of 未, above 未, above 戌"},
    {"甲子", "午", "子", "寅申寅", Method::Fanyin, "下贼上 寅 and 午 come before the 上克下: 寅 on 孟"},
};

TEST(LiurenTransmissions, EveryMethodOnALessonWorkedByHand) {
    for (const Case& c : kCases) {
        LessonChart l = lay(c.day, c.general, c.hour);
        EXPECT_EQ(transmissionsOf(l), c.transmissions)
            << c.day << " " << c.general << "将" << c.hour << "时: " << c.why;
        EXPECT_EQ(l.method, c.method) << c.day << " " << c.general << "将" << c.hour << "时";
    }
}

// Where the chart parts from the plain procedure, and why. Each mend is
// turned off alone to show it is the one that makes the difference.
TEST(LiurenTransmissions, MendedCasesAgainstThePlainProcedure) {
    const Rules plain{false, false, false};
    struct Changed {
        const char* day;
        const char* general;
        const char* plain;
        const char* mended;
        Rules without; // the chart's rules with the mend that matters turned off
    } cases[] = {
        // A lesson shown twice made two 克s; there is one (卯 over 辰), so it leads.
        {"戊辰", "亥", "辰卯寅", "卯寅丑", {false, true, true}},
        {"丙辰", "亥", "辰卯寅", "卯寅丑", {false, true, true}},
        // Here sending the lone candidate on to 涉害 (巳 on 孟) would mend it too.
        {"壬申", "酉", "申巳寅", "巳寅亥", {false, false, true}},
        // One upper overcomes the day (亥, in two lessons), so it goes before
        // 日克神; putting 神克日 first mends it as well.
        {"丙寅", "酉", "申巳寅", "亥申巳", {false, true, false}},
        // 返吟 with two 下贼上: they come before the 上克下.
        {"甲子", "午", "申寅申", "寅申寅", {true, true, false}},
        {"甲午", "午", "申寅申", "寅申寅", {true, true, false}},
    };
    for (const Changed& c : cases) {
        EXPECT_EQ(transmissionsOf(lay(c.day, c.general, "子", plain)), c.plain) << c.day << c.general;
        EXPECT_EQ(transmissionsOf(lay(c.day, c.general, "子")), c.mended) << c.day << c.general;
        EXPECT_EQ(transmissionsOf(lay(c.day, c.general, "子", c.without)), c.plain) << c.day << c.general;
    }

    // No other lesson of the 720 changes its transmissions.
    int changed = 0;
    for (int d = 0; d < 60; ++d)
        for (int s = 0; s < 12; ++s)
            changed += transmissionsOf(layLesson(GanZhi(d), s, 1, 0, false, plain)) !=
                       transmissionsOf(layLesson(GanZhi(d), s, 1, 0, false));
    EXPECT_EQ(changed, int(std::size(cases)));
}

TEST(LiurenTransmissions, StemsFollowTheDecadeAndItsVoidStaysBare) {
    // 甲子 day, 亥将子时: 子亥戌 in the 甲子 decade, whose void is 戌 亥.
    LessonChart l = lay("甲子", "亥", "子");
    EXPECT_EQ(l.transmissions[0].stem, 1); // 甲子
    EXPECT_FALSE(l.transmissions[0].isVoid);
    for (int i : {1, 2}) {
        EXPECT_TRUE(l.transmissions[i].isVoid);
        EXPECT_EQ(l.transmissions[i].stem, -1);
    }
    // Relatives to the 甲 stem: 子 water feeds it, 戌 earth is its wealth.
    EXPECT_EQ(kRelatives[l.transmissions[0].relative], "父");
    EXPECT_EQ(kRelatives[l.transmissions[2].relative], "财");
}

TEST(LiurenGenerals, NobleChoiceAndDirection) {
    // 戊午 day, 丑将子时: night noble 未, on earth 午, so the generals run backwards.
    LessonChart l = lay("戊午", "丑", "子");
    EXPECT_FALSE(l.dayNoble);
    EXPECT_EQ(B(l.noble), "未");
    EXPECT_EQ(l.general[branchOf("午")], 0);
    EXPECT_EQ(l.general[branchOf("巳")], 1);
    EXPECT_EQ(l.general[branchOf("未")], 11);
    // By day (卯 .. 申) the noble is 丑, on earth 子: forwards.
    LessonChart d = layLesson(dayOf("戊午"), 1, branchOf("卯"), 0, false);
    EXPECT_TRUE(d.dayNoble);
    EXPECT_EQ(d.general[branchOf("子")], 0);
    EXPECT_EQ(d.general[branchOf("丑")], 1);
    // A chosen noble overrides the hour.
    EXPECT_TRUE(dayNobleFor(1, branchOf("子")));
    EXPECT_FALSE(dayNobleFor(2, branchOf("午")));
    EXPECT_FALSE(dayNobleFor(0, branchOf("酉")));
    EXPECT_TRUE(dayNobleFor(0, branchOf("申")));
}

TEST(LiurenGenerals, Gui157ChangesOnlyJiaDays) {
    for (int d = 0; d < 60; ++d)
        for (int mode : {1, 2}) {
            GanZhi day(d);
            LessonChart a = layLesson(day, 3, 1, mode, false), b = layLesson(day, 3, 1, mode, true);
            if (day.stem() == 1) {
                EXPECT_EQ(B(b.noble), mode == 1 ? "未" : "丑");
                EXPECT_EQ(B(a.noble), mode == 1 ? "丑" : "未");
            } else {
                EXPECT_EQ(a.general, b.general) << day.name();
            }
        }
}

// Every day on every plate under every noble choice: the plate is a
// rotation, the generals a permutation from the noble, the lessons chain and
// three transmissions always exist, each from the rule its method names.
TEST(LiurenLesson, EveryDayEveryPlateEveryHour) {
    for (int d = 0; d < 60; ++d)
        for (int shift = 0; shift < 12; ++shift)
            for (int hour = 0; hour < 12; ++hour) {
                GanZhi day(d);
                LessonChart c = layLesson(day, shift, hour, 0, false);
                SCOPED_TRACE(day.name() + " shift " + std::to_string(shift) + " hour " + B(hour));
                std::array<int, 12> seen{};
                for (int i = 0; i < 12; ++i) {
                    ASSERT_EQ(c.heaven[i], (i + shift) % 12);
                    ++seen[c.general[i]];
                }
                ASSERT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
                ASSERT_EQ(c.general[floorMod(c.noble - shift, 12)], 0);
                ASSERT_EQ(c.lessons[0].lower, day.stem());
                ASSERT_EQ(c.lessons[1].lower, c.lessons[0].upper);
                ASSERT_EQ(c.lessons[2].lower, day.branch());
                ASSERT_EQ(c.lessons[3].lower, c.lessons[2].upper);
                for (const Transmission& t : c.transmissions) {
                    ASSERT_GE(t.branch, 0);
                    ASSERT_LT(t.branch, 12);
                    ASSERT_EQ(t.isVoid, t.stem < 0);
                    if (!t.isVoid) {
                        ASSERT_EQ(t.stem % 2, t.branch % 2);
                    }
                    ASSERT_EQ(t.general, c.general[floorMod(t.branch - shift, 12)]);
                }
                ASSERT_EQ(c.method == Method::Fuyin, shift == 0);
                ASSERT_EQ(c.method == Method::Fanyin, shift == 6);
                const auto& t = c.transmissions;
                switch (c.method) {
                case Method::Zeike:
                case Method::Biyong:
                case Method::Shehai:
                case Method::Yaoke: {
                    bool fromLesson = false;
                    for (const Lesson& l : c.lessons) fromLesson = fromLesson || l.upper == t[0].branch;
                    ASSERT_TRUE(fromLesson);
                    ASSERT_EQ(t[1].branch, c.heaven[t[0].branch]);
                    ASSERT_EQ(t[2].branch, c.heaven[t[1].branch]);
                    break;
                }
                case Method::Bazhuan:
                case Method::Biezhe:
                    ASSERT_EQ(t[1].branch, c.lessons[0].upper);
                    ASSERT_EQ(t[2].branch, c.lessons[0].upper);
                    break;
                default:
                    break;
                }
            }
}

} // namespace
} // namespace varrow::liuren
