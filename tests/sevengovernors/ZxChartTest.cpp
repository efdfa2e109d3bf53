// The Seven Governors chart computation: moments and pillars, the life
// palace and its limits, nayin, dignities, the favour elements, the symbolic
// stars, the settings, and the engine's failures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "calendar/Yidate.h"
#include "chart/ChartRequest.h"
#include "sevengovernors/XmingEngine.h"
#include "sevengovernors/ZxChart.h"
#include "sevengovernors/ZxTables.h"

namespace varrow {
namespace {

using namespace xming;

// Builds a request from a Gregorian date and clock time, placed at 120° east, 30° north unless
// given. Every other field keeps whatever a default-constructed ChartRequest holds.
ChartRequest requestAt(int year, int month, int day, int hour, int minute, float lon = 120.0f,
                       float lat = 30.0f) {
    ChartRequest r;
    r.year = std::int16_t(year), r.month = std::int16_t(month), r.day = std::int16_t(day);
    r.hour = std::int16_t(hour), r.minute = std::int16_t(minute);
    r.longitude = lon, r.latitude = lat;
    return r;
}

// A failed computation is recorded as a non-fatal failure showing the engine's error text. The
// chart is still returned, so the calling test carries on with whatever the computation left in
// it.
XmingChart chartOf(const ChartRequest& r, XmingSettings s = {}) {
    XmingChart c;
    std::string error;
    EXPECT_TRUE(computeXmingChart(r, s, c, error)) << error;
    return c;
}

// Turns a branch index into its name, so star places can be compared as text.
std::string branch(int b) { return std::string(names::branches[b]); }

TEST(XmingPillars, TheYearTurnsAtTheMomentOfLichun) {
    for (int year : {1950, 2000, 2024, 2077}) {
        SolarDate lichun;
        CYiDate::SolarTerm(year, 2, 1, lichun);
        // One minute before the solar term, since 1/1440 of a day is one minute on the Julian-day
        // scale.
        SolarDate before = CYiDate::FromJulianDay(CYiDate::ToJulianDay(lichun) - 1.0 / 1440);
        XmingChart a = chartOf(requestAt(before.year, before.month, before.day, before.hour, before.minute));
        XmingChart b = chartOf(requestAt(lichun.year, lichun.month, lichun.day, lichun.hour, lichun.minute));
        // The minute before 立春 still counts as the previous year, and the 立春 minute itself as the
        // new year.
        EXPECT_EQ(a.pillars.year, CYiDate::YearPillar(year - 1)) << year;
        EXPECT_EQ(b.pillars.year, CYiDate::YearPillar(year)) << year;
        EXPECT_EQ(a.pillars.month.branch(), 2) << year; // 丑 month before 立春
        EXPECT_EQ(b.pillars.month.branch(), 3) << year; // 寅 month from 立春
    }
}

TEST(XmingPillars, FourPillarsOf2000NewYearsNoon) {
    XmingChart c = chartOf(requestAt(2000, 1, 1, 12, 0));
    EXPECT_EQ(c.pillars.year.name(), "己卯");
    EXPECT_EQ(c.pillars.month.name(), "丙子");
    EXPECT_EQ(c.pillars.day.name(), "戊午");
    EXPECT_EQ(c.pillars.hour.name(), "戊午");
}

// At 23:xx true solar time the day and hour pillars belong to the next day.
TEST(XmingPillars, HourTwentyThreeBeginsTheNextDay) {
    XmingChart late = chartOf(requestAt(2000, 1, 1, 23, 40));
    XmingChart next = chartOf(requestAt(2000, 1, 2, 0, 30));
    // This guards the premise. At 120° east the clock time is shifted only by the equation of
    // time, and the comparison tests the rollover only while 23:40 stays in the 23 hour.
    ASSERT_EQ(late.trueSolar.hour, 23);
    EXPECT_EQ(late.pillars.day, next.pillars.day);
    EXPECT_EQ(late.pillars.hour, next.pillars.hour);
    EXPECT_EQ(late.pillars.hour.branch(), 1); // 子
    // The lunar day moves to the next day together with the pillars.
    EXPECT_EQ(late.lunar.day, next.lunar.day);
}

TEST(XmingPillars, DayPillarAgreesWithTheCalendar) {
    for (int month = 1; month <= 12; ++month) {
        XmingChart c = chartOf(requestAt(1987, month, 15, 10, 0));
        // The day pillar must come from the true solar moment, not from the clock input.
        EXPECT_EQ(c.pillars.day, CYiDate::DayPillar(c.trueSolar)) << month;
    }
}

TEST(XmingMoment, ZoneMovesTheInputToBeijingTime) {
    ChartRequest r = requestAt(2000, 1, 1, 4, 0);
    r.timeZone = 0; // UTC
    // Zone code 0 is UTC, so 04:00 UTC plus eight hours gives 12:00 Beijing time.
    EXPECT_EQ(chartOf(r).beijing, (SolarDate{2000, 1, 1, 12, 0}));
    r.timeZone = 17; // five hours west
    // Zone code 17 is UTC−5. So 04:00 local is 09:00 UTC, which is 17:00 Beijing time.
    EXPECT_EQ(chartOf(r).beijing, (SolarDate{2000, 1, 1, 17, 0}));
}

TEST(XmingMoment, NoPlaceIsChartedAt120East30North) {
    // A longitude and latitude of -1000 mean no place was given.
    XmingChart none = chartOf(requestAt(1990, 6, 1, 8, 0, -1000.0f, -1000.0f));
    XmingChart given = chartOf(requestAt(1990, 6, 1, 8, 0, 120.0f, 30.0f));
    EXPECT_EQ(none.longitude, 120.0);
    EXPECT_EQ(none.latitude, 30.0);
    EXPECT_EQ(none.trueSolar, given.trueSolar);
    EXPECT_EQ(none.ascendant.longitude, given.ascendant.longitude);
}

TEST(XmingMoment, Failures) {
    struct Case {
        ChartRequest request;
        const char* message;
    };
    ChartRequest lunarNoLeap = requestAt(2000, 4, 1, 8, 0);
    // Marks the input as a lunar date in a leap fourth month, which the expected message says 2000
    // does not have.
    lunarNoLeap.isLunar = lunarNoLeap.isLeapMonth = true;
    Case cases[] = {
        {requestAt(1899, 12, 31, 8, 0), "时间越界，年份在1900-2100之间"},
        {requestAt(2101, 1, 1, 8, 0), "时间越界，年份在1900-2100之间"},
        {requestAt(2001, 2, 29, 8, 0), "不存在这个日期"},
        {requestAt(2100, 12, 31, 23, 50, 135.0f),
         "时间越界，年份在1900-2100之间"}, // true solar time enters 2101
        {lunarNoLeap, "此年没有闰4月,请重新确定月份！"},
    };
    for (const Case& c : cases) {
        XmingChart chart;
        std::string error;
        // Each case must fail and give its exact error text.
        EXPECT_FALSE(computeXmingChart(c.request, {}, chart, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(XmingLifePalace, ByTheHourBranchFromTheSunsSign) {
    EXPECT_EQ(lifeBranchByHour(4, 11), 11); // Sun in 戌, 卯 hour: 戌
    // The whole chart: the Sun in 戌 (0°-30°) early in April, born at 06:00 (卯).
    XmingSettings s;
    // With mGong set to 1, the life branch is expected to equal what lifeBranchByHour gives for
    // these inputs. Under the default settings, the next test expects the ascendant's sign
    // instead.
    s.mGong = 1;
    XmingChart c = chartOf(requestAt(2000, 4, 5, 6, 0), s);
    // These asserts pin the Sun's sign and the hour branch, so the expected branch follows from
    // lifeBranchByHour(4, 11).
    ASSERT_EQ(c.bodies[Sun].sign, 11);
    ASSERT_EQ(c.pillars.hour.branch(), 4);
    EXPECT_EQ(c.lifeBranch, 11);
}

TEST(XmingLifePalace, ByTheAscendantAndTheLifeDegree) {
    XmingChart c = chartOf(requestAt(2000, 1, 1, 12, 0));
    EXPECT_EQ(c.lifeBranch, c.ascendant.sign);
    // The life sign's start plus the Sun's degree within its own sign.
    double expected = 330 - 30 * c.lifeBranch + std::fmod(c.bodies[Sun].longitude, 30.0);
    EXPECT_NEAR(c.lifeDegree.longitude, expected >= 360 ? expected - 360 : expected, 1e-9);
    EXPECT_EQ(c.lifeDegree.sign, c.lifeBranch);
    // The body palace is placed on the Moon's longitude.
    EXPECT_EQ(c.bodyPalace.longitude, c.bodies[Moon].longitude);
}

// When the true solar time at the place reads 12:00 the Sun is on the meridian.
TEST(XmingLifePalace, MidheavenIsTheSunAtTrueNoon) {
    for (int month : {1, 4, 7, 11}) {
        int noons = 0;
        for (int minute = 0; minute < 60; ++minute) {
            // 100° east: true solar time runs 80 minutes behind Beijing time, give or take the equation of
            // time.
            XmingChart c = chartOf(requestAt(2010, month, 10, 13, minute, 100.0f, 35.0f));
            // Only the one minute that reads exactly 12:00 true solar time is checked.
            if (c.trueSolar.hour != 12 || c.trueSolar.minute != 0) continue;
            ++noons;
            EXPECT_NEAR(c.midheaven.longitude, c.bodies[Sun].longitude, 1e-9) << month;
        }
        // Exactly one such minute must occur in each month, so the check is never skipped.
        EXPECT_EQ(noons, 1) << month;
    }
}

TEST(XmingLifePalace, FirstLimitAges) {
    struct Case {
        int degree, age;
    } cases[] = {{0, 20}, {1, 11}, {2, 11}, {3, 11}, {4, 12}, {28, 20}, {29, 20}};
    for (const Case& c : cases) EXPECT_EQ(firstLimitAge(c.degree), c.age) << c.degree;
}

TEST(XmingLifePalace, PalacesFollowTheSignsAndTheLimitsTheirOffsets) {
    XmingChart c = chartOf(requestAt(2000, 1, 1, 12, 0));
    const int A = c.firstLimitAge;
    // Palace q sits q branches back from the life branch, and floorMod keeps the result in 0..11.
    // For example, with L = 3 and q = 5 it gives 10.
    for (int q = 0; q < 12; ++q) EXPECT_EQ(c.palaceBranch[q], floorMod(c.lifeBranch - q, 12));
    EXPECT_EQ(c.palaceStartAge[0], 1);
    EXPECT_EQ(c.palaceStartAge[11], A);      // 相
    EXPECT_EQ(c.palaceStartAge[10], A + 10); // 福
    // 财 starts 79 years after 相, at A + 79.
    EXPECT_EQ(c.palaceStartAge[1], A + 79);  // 财
    EXPECT_EQ(c.palaceName(6), "妻");
    ChartRequest female = requestAt(2000, 1, 1, 12, 0);
    female.isMale = false;
    XmingChart f = chartOf(female);
    EXPECT_EQ(f.palaceName(2), "姐");
    // The female chart renames palace 2 to 姐 and palace 6 to 夫. The default request gives 妻 for
    // palace 6.
    EXPECT_EQ(f.palaceName(6), "夫");
}

// The nayin of all sixty pairs, as the classical table gives them.
TEST(XmingNayin, AllSixtyPairs) {
    // Each table entry covers two consecutive cycle numbers, found with (n − 1)/2. For example, n
    // = 59 and n = 60 both map to entry 29.
    const char* table[30] = {"金", "火", "木", "土", "金", "火", "水", "土", "金", "木",
                             "水", "土", "火", "木", "水", "金", "火", "木", "土", "金",
                             "火", "水", "土", "金", "木", "水", "土", "火", "木", "水"};
    for (int n = 1; n <= 60; ++n)
        EXPECT_EQ(kNayinElements[nayinElement(n % 60)], table[(n - 1) / 2]) << GanZhi(n).name();
    EXPECT_EQ(kNayinElements[nayinElement(1)], "金"); // 甲子
    EXPECT_EQ(kNayinElements[nayinElement(3)], "火"); // 丙寅
}

TEST(XmingDignities, MarksOfSignAndMansion) {
    EXPECT_EQ(mansionLord(0), Mercury); // 轸
    EXPECT_EQ(mansionLord(1), Jupiter); // 角
    EXPECT_EQ(mansionLord(4), Sun);     // 房
    EXPECT_EQ(mansionLord(27), Mars);   // 翼
    EXPECT_EQ(dignityMarks(Sun, Wu, 4), "垣殿庙乐");
    EXPECT_EQ(dignityMarks(Saturn, Zi, 3), "垣殿庙乐");
    EXPECT_EQ(dignityMarks(Ketu, Mao, 0), "旺乐");
    // An empty string means no marks at all.
    EXPECT_EQ(dignityMarks(Rahu, Chen, 0), ""); // 罗 has no 乐, and the remainders no 垣 or 殿
    EXPECT_EQ(dignityMarks(Ziqi, Shen, 2), "庙");
}

TEST(XmingFavour, FromTheLifeDegreesMansionLord) {
    EXPECT_EQ(favourText(Sun), "恩:金 用:火 仇:土 难:木");
    EXPECT_EQ(favourText(Moon), "恩:金 用:木 仇:火 难:土");
    EXPECT_EQ(favourText(Mercury), "恩:金 用:木 仇:火 难:土");
    EXPECT_EQ(favourText(Saturn), "恩:火 用:金 仇:水 难:木");
    EXPECT_EQ(favourText(Jupiter), "恩:水 用:火 仇:土 难:金");
}

TEST(XmingStars, SymbolicStarsOfAJiaziYear) {
    // 1984-06-01 is in the 甲子 year (nayin 金: 长生 in 巳).
    XmingChart c = chartOf(requestAt(1984, 6, 1, 12, 0));
    ASSERT_EQ(c.pillars.year.name(), "甲子");
    std::map<std::string, std::string> at;
    // emplace never overwrites an existing key, so if a name repeats, the first star with that
    // name is kept. Later, looking up a missing name with at[] yields an empty string, and the
    // comparison fails instead of crashing.
    for (const SymbolicStar& s : c.stars) at.emplace(std::string(s.name), branch(s.branch));
    // Forty-nine stars in total, in groups of 12, 12, 5, 8 and 12.
    EXPECT_EQ(c.stars.size(), 12u + 12u + 5u + 8u + 12u);
    EXPECT_EQ(c.stars.front().name, "长生");
    EXPECT_EQ(at["长生"], "巳");
    EXPECT_EQ(at["养"], "辰");
    EXPECT_EQ(at["太岁"], "子");
    EXPECT_EQ(at["岁破"], "午");
    EXPECT_EQ(at["的杀"], "巳");
    EXPECT_EQ(at["咸池"], "酉");
    EXPECT_EQ(at["飞廉"], "申");
    EXPECT_EQ(at["孤辰"], "寅");
    EXPECT_EQ(at["寡宿"], "戌");
    EXPECT_EQ(at["禄勋"], "寅");
    EXPECT_EQ(at["天乙"], "未");
    EXPECT_EQ(at["三刑"], "卯");
    EXPECT_EQ(at["六害"], "未");
    EXPECT_EQ(at["劫杀"], "巳");
    EXPECT_EQ(at["亡神"], "亥");
    EXPECT_EQ(at["红鸾"], "卯");
    EXPECT_EQ(at["天喜"], "酉");
    EXPECT_EQ(at["血刃"], "戌");
    EXPECT_EQ(at["地解"], "未");
    EXPECT_EQ(at["天哭"], "午");
    EXPECT_EQ(at["披头"], "辰");
    EXPECT_EQ(at["黄幡"], "辰");
    EXPECT_EQ(at["豹尾"], "戌");
}

TEST(XmingStars, HeaderStarsOfAJiaziYear) {
    XmingChart c = chartOf(requestAt(1984, 6, 1, 12, 0));
    std::map<std::string, std::string> v;
    for (const TextStar& t : c.textStars) v.emplace(std::string(t.name), std::string(t.value));
    EXPECT_EQ(v["寿元"], "金");
    EXPECT_EQ(v["天禄"], "火"); // R[甲]
    EXPECT_EQ(v["天贵"], "月"); // R[己]
    EXPECT_EQ(v["天权"], "罗"); // R[癸]
    EXPECT_EQ(v["天暗"], "孛");
    EXPECT_EQ(v["伤官"], "金");
    EXPECT_EQ(v["喜神"], "罗");
    EXPECT_EQ(v["马元"], "木"); // 子 year: count 0
    EXPECT_EQ(v["爵星"], "土");
    EXPECT_EQ(v["产星"], "金");
    // 科甲 is checked through kKeJia indexed by the life branch, so the expected value follows the
    // chart's life branch.
    EXPECT_EQ(v["科甲"], std::string(kShort[kKeJia[c.lifeBranch]]));
}

TEST(XmingSettingsFile, KeysChangeTheChart) {
    auto home = std::filesystem::temp_directory_path() / "varrow-xming-settings";
    std::filesystem::create_directories(home / "dat");
    // The file goes to dat/set.ini under the given home directory, with CRLF line ends and an
    // [xming] section.
    std::ofstream(home / "dat" / "set.ini") << "[xming]\r\nguidao=1\r\nbkcolor=255\r\nluoji=1\r\nmGong=1\r\n";
    XmingSettings s = readXmingSettings(home.string());
    EXPECT_EQ(s.guidao, 1);
    EXPECT_EQ(s.bkcolor, 255);
    EXPECT_EQ(s.luoji, 1);
    EXPECT_EQ(s.mGong, 1);
    // A missing file yields the defaults.
    XmingSettings none = readXmingSettings((home / "missing").string());
    EXPECT_EQ(none.guidao, 0);
    EXPECT_EQ(none.bkcolor, 16777215);

    // 罗北计南 puts 罗喉 on the node; the equatorial style turns longitudes into right ascension.
    ChartRequest r = requestAt(2000, 1, 1, 12, 0);
    XmingChart ecl = chartOf(r);
    XmingChart eq = chartOf(r, s);
    // With luoji set, 罗 takes the node 计 held in the default chart. With guidao set, every
    // longitude is turned into right ascension.
    EXPECT_NEAR(eq.bodies[Rahu].longitude, toRightAscension(ecl.bodies[Ketu].longitude, 0), 1e-9);
    EXPECT_NEAR(eq.bodies[Sun].longitude, toRightAscension(ecl.bodies[Sun].longitude, 0), 1e-9);
    EXPECT_NEAR(eq.mansionOrigin, toRightAscension(ecl.mansionOrigin, 0), 1e-9);
    // The only checks before this point are EXPECTs, so the cleanup runs even after a failed
    // check.
    std::filesystem::remove_all(home);
}

TEST(XmingEquatorial, AQuarterOfLongitudeIsAQuarterOfRightAscension) {
    // On the equatorial path at zero latitude, 90° of longitude maps to 90° of right ascension.
    PointPlace p = placeOf(90, 0, mansionOrigin(2000), true);
    EXPECT_NEAR(p.longitude, 90, 1e-9);
    EXPECT_EQ(branch(p.sign), "未");
}

TEST(XmingEngineState, AFailureKeepsTheLastChart) {
    EngineSetup setup;
    // A program directory that does not exist means no settings file is read.
    setup.programDir = "/nonexistent";
    XmingEngine engine(setup);
    // Mode reads 255 before any chart is drawn and 0 after a natal chart.
    EXPECT_EQ(engine.impl().Mode(), 255);
    EXPECT_TRUE(engine.Model().empty());
    ASSERT_TRUE(engine.Chart(requestAt(2000, 1, 1, 12, 0)));
    EXPECT_EQ(engine.impl().Mode(), 0);
    auto before = engine.Model();
    // Year 2200 is refused. The error text is set, but the mode and the model stay those of the
    // last chart.
    EXPECT_FALSE(engine.Chart(requestAt(2200, 1, 1, 12, 0)));
    EXPECT_EQ(engine.ErrorText(), "时间越界，年份在1900-2100之间");
    EXPECT_EQ(engine.impl().Mode(), 0);
    EXPECT_EQ(engine.Model(), before);
}

TEST(XmingEngineState, ModelTextWithAndWithoutTheFlowingChart) {
    EngineSetup setup;
    setup.programDir = "/nonexistent";
    XmingEngine engine(setup);
    auto text = [&] {
        std::string t;
        engine.WriteModel(t);
        return t;
    };
    // WriteModel writes "{}" until a chart exists, and afterwards the dump of Model().
    EXPECT_EQ(text(), "{}");
    // West of Greenwich by less than a degree of minutes: -0:00 is 0.
    ASSERT_TRUE(engine.Chart(requestAt(1990, 5, 17, 8, 30, -0.0f, -0.0f)));
    nlohmann::ordered_json natal = engine.Model();
    EXPECT_EQ(text(), natal.dump());
    // The model's dump must not contain -0.0 for the negative-zero place.
    EXPECT_EQ(natal.dump().find("-0.0"), std::string::npos);
    EXPECT_FALSE(natal.contains("flowing"));

    std::string error;
    ASSERT_TRUE(engine.ChartFlowing(SolarDate{2020, 3, 1, 12, 0}, 8, error)) << error;
    const nlohmann::ordered_json flowing = engine.Model();
    EXPECT_EQ(text(), flowing.dump());
    ASSERT_TRUE(flowing.contains("flowing"));
    // Born in 1990 and flowing in 2020 gives 2020 − 1990 + 1 = 31.
    EXPECT_EQ(flowing["flowing"]["age"], 31);
    EXPECT_EQ(flowing["flowing"]["bodies"].size(), 14u);
    natal["flowing"] = flowing["flowing"];
    // Copying the flowing part into the natal model must make the two equal. This shows
    // ChartFlowing changes only the "flowing" key.
    EXPECT_EQ(flowing, natal) << "the natal part stays as it was";
}

} // namespace
} // namespace varrow
