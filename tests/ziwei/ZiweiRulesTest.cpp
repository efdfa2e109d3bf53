// The Purple Star placement rules: a worked chart read against the rules,
// the school options, the leap-month and 23:xx moments, and the model kept
// whole after a failed chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "calendar/GanZhi.h"
#include "purplestar/Zidoump.h"
#include "settings/Settings.h"

namespace varrow {
namespace {

using namespace ziwei;

// A program directory whose dat/set.ini holds the given ziwei keys.
class ZiweiRules : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::temp_directory_path() /
                ("varrow-ziwei-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(home_ / "dat");
        engine_.SetProgramDir(home_.string());
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    void settings(std::initializer_list<std::pair<const char*, int>> keys) {
        IniFile set(chartSettingsPath(home_));
        for (const auto& [key, value] : keys) set.writeInteger("ziwei", key, value);
        ASSERT_TRUE(set.save());
    }

    static ChartRequest solar(int y, int m, int d, int hour, int minute, bool male) {
        ChartRequest r;
        r.year = std::int16_t(y), r.month = std::int16_t(m), r.day = std::int16_t(d);
        r.hour = std::int16_t(hour), r.minute = std::int16_t(minute);
        r.isMale = male;
        return r;
    }
    static ChartRequest lunar(int y, int m, int d, bool leap, int hour = 12) {
        ChartRequest r = solar(y, m, d, hour, 0, true);
        r.isLunar = true;
        r.isLeapMonth = leap;
        return r;
    }

    // The branch of a star in the last chart, -1 when absent.
    int where(StarId id) const {
        for (int b = 0; b < 12; ++b) {
            const auto& s = engine_.Palaces()[engine_.SlotOf(b)].stars;
            if (std::find(s.begin(), s.end(), id) != s.end()) return b;
        }
        return -1;
    }
    std::string branchOf(StarId id) const { return std::string(names::branches[where(id)]); }
    const Txginfo& palaceAt(int branch) const { return engine_.Palaces()[engine_.SlotOf(branch)]; }

    std::filesystem::path home_;
    CZiDoump engine_;
};

constexpr int kZi = 1, kChou = 2, kYin = 3, kChen = 5, kSi = 6, kWu = 7, kShen = 9, kYou = 10, kXu = 11,
              kHai = 0;

TEST_F(ZiweiRules, WorkedChartFemale2000) {
    ASSERT_TRUE(engine_.DrawNatalChart(solar(2000, 8, 16, 4, 0, false))) << engine_.ErrorText();
    const ChartMoment& m = engine_.Moment();
    EXPECT_EQ(GanZhi(engine_.YearGz()).name(), "庚辰");
    EXPECT_EQ(m.lunar.month, 7);
    EXPECT_EQ(m.lunar.day, 17);
    EXPECT_FALSE(m.isLeapMonth);
    EXPECT_EQ(GanZhi(engine_.HourGz()).branchName(), "寅");
    EXPECT_EQ(GanZhi(engine_.MonthGz()).name(), "甲申"); // month 7 of a 庚 year
    EXPECT_EQ(GanZhi(engine_.LifeGz()).name(), "壬午");
    EXPECT_EQ(engine_.BodyBranch(), kXu);
    EXPECT_EQ(engine_.Bureau(), 3);
    EXPECT_EQ(kBureauNames[engine_.BureauIndex()], "木三局");
    EXPECT_EQ(kStarNames[engine_.LifeRuler()], "破军");
    EXPECT_EQ(kStarNames[engine_.BodyRuler()], "文昌");
    EXPECT_EQ(engine_.DouJunBranch(), kShen); // 子 as month 1, back to month 7, forward to 寅
    EXPECT_EQ(where(star::ZiWei), kWu);
    EXPECT_EQ(where(star::TianFu), kXu);
    EXPECT_EQ(where(star::LuCun), kShen);
    EXPECT_EQ(where(star::QingYang), kYou);
    EXPECT_EQ(where(star::TuoLuo), 8);
    // 庚 year, female: the limits run backward from the life palace.
    EXPECT_EQ(palaceAt(kWu).startAge, 3);
    EXPECT_EQ(kPalaceNames[engine_.SlotOf(kSi)], "兄弟");
    EXPECT_EQ(palaceAt(kSi).startAge, 13);
    EXPECT_EQ(palaceAt(8).startAge, 113);                // 父母, the last limit
    EXPECT_EQ(GanZhi(palaceAt(kYin).gz).name(), "戊寅"); // 乙庚之岁戊为头
    EXPECT_EQ(GanZhi(palaceAt(kZi).gz).name(), "戊子");
    EXPECT_EQ(GanZhi(palaceAt(kHai).gz).name(), "丁亥");
    // tg7 = 0: 庚 gives 太阳禄 武曲权 天同科 太阴忌.
    auto hua = engine_.FourTransformations(engine_.YearGz() % 10);
    EXPECT_EQ(hua, (std::array<StarId, 4>{star::TaiYang, star::WuQu, star::TianTong, star::TaiYin}));
    // Brightness: 紫微 庙 in 午, 天同 陷 in 丑, 禄存 has none in 戌.
    EXPECT_EQ(CZiDoump::Brightness(star::ZiWei, kWu), 1);
    EXPECT_EQ(CZiDoump::Brightness(star::TianTong, 2), 5);
    EXPECT_EQ(CZiDoump::Brightness(star::LuCun, kXu), 0);
    EXPECT_EQ(CZiDoump::Brightness(star::TianShang, kXu), 0);
    // 木三局 starts 长生 in 亥; a yang year female counts backward.
    EXPECT_EQ(engine_.LifeStageName(kHai), "长生");
    EXPECT_EQ(engine_.LifeStageName(kXu), "沐浴");
    // 博士 at 禄存, backward; 将星 of 申子辰 in 子; 岁建 in the year branch.
    EXPECT_EQ(engine_.BoshiName(kShen, engine_.YearGz()), "博士");
    EXPECT_EQ(engine_.BoshiName(8, engine_.YearGz()), "力士");
    EXPECT_EQ(engine_.JiangqianName(kZi, engine_.YearGz()), "将星");
    EXPECT_EQ(engine_.SuiqianName(kChen, engine_.YearGz()), "岁建");
    // Small limit of a 辰 year starts in 戌; a female counts backward.
    EXPECT_EQ(engine_.SmallLimitBranch(1), kXu);
    EXPECT_EQ(engine_.SmallLimitBranch(2), kYou);
    EXPECT_EQ(engine_.SmallLimitBranch(13), kXu);
}

TEST_F(ZiweiRules, GengStemTransformationsFollowTheSetting) {
    struct Case {
        int tg7;
        StarId ke, ji;
    };
    for (Case c : {Case{0, star::TianTong, star::TaiYin}, Case{1, star::TaiYin, star::TianTong},
                   Case{2, star::TianFu, star::TianTong}}) {
        settings({{"tg7", c.tg7}});
        ASSERT_TRUE(engine_.DrawNatalChart(solar(2000, 8, 16, 4, 0, false)));
        auto hua = engine_.FourTransformations(7);
        EXPECT_EQ(hua[2], c.ke) << "tg7=" << c.tg7;
        EXPECT_EQ(hua[3], c.ji) << "tg7=" << c.tg7;
    }
    settings({{"tg5", 1}, {"tg9", 1}});
    ASSERT_TRUE(engine_.DrawNatalChart(solar(2000, 8, 16, 4, 0, false)));
    EXPECT_EQ(engine_.FourTransformations(5)[2], star::TaiYang);
    EXPECT_EQ(engine_.FourTransformations(9)[2], star::TianFu);
    settings({{"tg5", 0}, {"tg9", 0}});
    ASSERT_TRUE(engine_.DrawNatalChart(solar(2000, 8, 16, 4, 0, false)));
    EXPECT_EQ(engine_.FourTransformations(5)[2], star::YouBi);
    EXPECT_EQ(engine_.FourTransformations(9)[2], star::ZuoFu);
}

// A value outside a key's choices reads as choice 0: 天马 is still placed
// (by the month), and a leap month still counts as the next month.
TEST_F(ZiweiRules, SettingsOutsideTheirChoicesReadAsDefault) {
    settings({{"tg5", 7}, {"tg7", 3}, {"tg9", -1}, {"tm", 2}, {"run", 5}});
    ASSERT_TRUE(engine_.DrawNatalChart(lunar(2020, 4, 20, true)));
    EXPECT_EQ(engine_.Settings(), ZiweiSettings{});
    EXPECT_EQ(engine_.ChartMonth(), 5);
    EXPECT_EQ(where(star::TianMa), kShen); // by the month: 5 mod 4 = 1 → 申
}

TEST_F(ZiweiRules, TianMaByMonthOrByYear) {
    // 2000-08-16: chart month 7 (7 mod 4 = 3 → 寅), year 辰 (申子辰 → 寅).
    // 2001-03-10: 辛巳 year, month 2 (2 mod 4 = 2 → 巳), year 巳 (巳酉丑 → 亥).
    settings({{"tm", 0}});
    ASSERT_TRUE(engine_.DrawNatalChart(solar(2001, 3, 10, 12, 0, true)));
    EXPECT_EQ(engine_.ChartMonth(), 2);
    EXPECT_EQ(where(star::TianMa), kSi);
    settings({{"tm", 1}});
    ASSERT_TRUE(engine_.DrawNatalChart(solar(2001, 3, 10, 12, 0, true)));
    EXPECT_EQ(where(star::TianMa), kHai);
}

// 2020 has a leap fourth month.
TEST_F(ZiweiRules, LeapMonthRule) {
    ASSERT_EQ(CYiDate::LeapMonthOf(2020), 4);
    struct Case {
        int run, day, month;
    };
    for (Case c :
         {Case{0, 15, 5}, Case{0, 16, 5}, Case{1, 15, 4}, Case{1, 16, 4}, Case{2, 15, 4}, Case{2, 16, 5}}) {
        settings({{"run", c.run}});
        ASSERT_TRUE(engine_.DrawNatalChart(lunar(2020, 4, c.day, true))) << engine_.ErrorText();
        EXPECT_TRUE(engine_.Moment().isLeapMonth);
        EXPECT_EQ(engine_.ChartMonth(), c.month) << "run=" << c.run << " day " << c.day;
    }
    // A non-leap month is never moved.
    settings({{"run", 0}});
    ASSERT_TRUE(engine_.DrawNatalChart(lunar(2020, 4, 20, false)));
    EXPECT_EQ(engine_.ChartMonth(), 4);
}

TEST_F(ZiweiRules, LeapTwelfthMonthWrapsToTheFirst) {
    int year = 0;
    for (int y = 2100; y > -849 && !year; --y)
        if (CYiDate::LeapMonthOf(y) == 12) year = y;
    ASSERT_NE(year, 0) << "no leap twelfth month in the calendar's span";
    settings({{"run", 0}});
    ASSERT_TRUE(engine_.DrawNatalChart(lunar(year, 12, 5, true))) << engine_.ErrorText();
    EXPECT_EQ(engine_.ChartMonth(), 1);
    EXPECT_EQ(GanZhi(engine_.MonthGz()).branchName(), "寅");
    EXPECT_EQ(where(star::ZuoFu), kChen);
}

TEST_F(ZiweiRules, BirthAt2330BelongsToTheNextDaysZiHour) {
    ASSERT_TRUE(engine_.DrawNatalChart(solar(2000, 1, 1, 23, 30, true)));
    GanZhi nextDay = CYiDate::DayPillar(SolarDate{2000, 1, 2, 12, 0});
    EXPECT_EQ(engine_.DayGz(), nextDay.value());
    EXPECT_EQ(GanZhi(engine_.HourGz()).branchName(), "子");
    // 2000-01-02 is a 己未 day, whose 子 hour is 甲子 (the 戊午 day before has 壬子).
    EXPECT_EQ(GanZhi(engine_.DayGz()).name(), "己未");
    EXPECT_EQ(GanZhi(engine_.HourGz()).name(), "甲子");
    EXPECT_EQ(engine_.Moment().lunar.day, 26); // 1999 十一月廿六, not 廿五
    // The clock time itself is not moved.
    EXPECT_EQ(engine_.Moment().solar, (SolarDate{2000, 1, 1, 23, 30}));
}

// 紫微 from the lunar day and the bureau, where the count runs back past 寅
// (day 1 of 火六局: p = -4) or lands exactly (day 30 of 水二局: p = 15).
TEST_F(ZiweiRules, ZiweiAtTheEndsOfTheMonth) {
    struct Case {
        int day, bureau, branch;
    };
    for (Case c : {Case{1, 6, kYou}, Case{30, 2, kChen}, Case{1, 2, kChou}, Case{27, 3, kXu}}) {
        bool found = false;
        for (int month = 1; month <= 12 && !found; ++month)
            for (int hour = 0; hour < 24 && !found; hour += 2) {
                if (!engine_.DrawNatalChart(lunar(2001, month, c.day, false, hour))) continue;
                if (engine_.Bureau() != c.bureau) continue;
                found = true;
                EXPECT_EQ(where(star::ZiWei), c.branch) << "day " << c.day << " bureau " << c.bureau;
                EXPECT_EQ(where(star::TianFu), floorMod(6 - c.branch, 12));
            }
        EXPECT_TRUE(found) << "no chart with day " << c.day << " and bureau " << c.bureau;
    }
}

TEST_F(ZiweiRules, DaHaoOfAHaiYearStaysInHai) {
    ASSERT_TRUE(engine_.DrawNatalChart(solar(2007, 6, 1, 12, 0, true)));
    ASSERT_EQ(GanZhi(engine_.YearGz()).name(), "丁亥");
    EXPECT_EQ(where(star::DaHao), kHai);
    ASSERT_TRUE(engine_.DrawNatalChart(solar(2000, 6, 1, 12, 0, true)));
    EXPECT_EQ(where(star::DaHao), kHai); // 辰 year: 亥 as well
    ASSERT_TRUE(engine_.DrawNatalChart(solar(1996, 6, 1, 12, 0, true)));
    EXPECT_EQ(where(star::DaHao), 8); // 子 year: 未
}

// Over many births: every star once, each palace in star-id order, the
// limits from the bureau in steps of ten in the direction of sex and year.
TEST_F(ZiweiRules, EveryChartHoldsAllStarsAndWholeLimits) {
    int crowded = 0;
    for (int i = 0; i < 1500; ++i) {
        ChartRequest r =
            solar(1901 + (i * 7) % 199, 1 + i % 12, 1 + (i * 5) % 28, (i * 3) % 24, 0, i % 3 == 0);
        ASSERT_TRUE(engine_.DrawNatalChart(r)) << engine_.ErrorText();
        std::vector<int> seen(kStarCount + 1, 0);
        for (const Txginfo& p : engine_.Palaces()) {
            EXPECT_TRUE(std::is_sorted(p.stars.begin(), p.stars.end()));
            for (StarId id : p.stars) ++seen[id];
            if (p.stars.size() > 10) ++crowded;
        }
        for (int id = 1; id <= kStarCount; ++id) ASSERT_EQ(seen[id], 1) << kStarNames[id];

        const int B = engine_.Bureau();
        ASSERT_GE(B, 2);
        ASSERT_LE(B, 6);
        EXPECT_EQ(engine_.Palaces()[0].startAge, B);
        const bool forward = r.isMale == (engine_.YearGz() % 2 == 1);
        const int life = engine_.LifeBranch();
        for (int step = 1; step < 12; ++step) {
            int b = floorMod(forward ? life + step : life - step, 12);
            EXPECT_EQ(palaceAt(b).startAge, B + 10 * step);
        }
    }
    EXPECT_GT(crowded, 0) << "no palace with more than ten stars in the sweep";
}

TEST_F(ZiweiRules, FailedChartKeepsThePreviousChart) {
    EXPECT_EQ(engine_.Mode(), 0);
    EXPECT_FALSE(engine_.HasChart());
    ASSERT_TRUE(engine_.DrawNatalChart(solar(2000, 8, 16, 4, 0, false)));
    const auto palaces = engine_.Palaces();
    const int life = engine_.LifeGz();
    struct Case {
        ChartRequest request;
        const char* message;
    };
    ChartRequest badLeap = lunar(2000, 4, 1, true);
    ChartRequest badYear = solar(2101, 1, 1, 0, 0, true);
    for (const Case& c :
         {Case{solar(2001, 2, 29, 0, 0, true), "不存在这个日期"},
          Case{badLeap, "此年没有闰4月,请重新确定月份！"}, Case{badYear, "年份必须在-850到2100年之间"}}) {
        EXPECT_FALSE(engine_.DrawNatalChart(c.request));
        EXPECT_EQ(engine_.ErrorText().rfind(c.message, 0), 0u) << engine_.ErrorText();
        EXPECT_EQ(engine_.LifeGz(), life);
        EXPECT_EQ(engine_.Request().month, 8);
        EXPECT_EQ(engine_.Moment().lunar.day, 17);
        EXPECT_EQ(engine_.Mode(), 1);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(engine_.Palaces()[i].stars, palaces[i].stars);
    }
    // 2100-12-31 23:30 would need the lunar date of 2101.
    EXPECT_FALSE(engine_.DrawNatalChart(solar(2100, 12, 31, 23, 30, true)));
    EXPECT_EQ(engine_.ErrorText(), "公、农历正常转换年份在-850到2100之间");
    EXPECT_EQ(engine_.LifeGz(), life);
}

} // namespace
} // namespace varrow
