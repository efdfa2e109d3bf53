/*
 * Checks the pieces of a chart's question header. Degrees are shown as degrees and rounded
 * minutes, with the sign in front. The place line gains coordinates only under true solar time.
 * The date, lunar, void and brand lines have fixed wording.
 */
#include <gtest/gtest.h>

#include "chart/QuestionHeader.h"

namespace varrow {
namespace {

TEST(QuestionHeader, DegreesKeepTheSignOutsideAndCarryMinutes) {
    struct Case {
        double value;
        const char* text;
    };
    // Minutes are rounded from the fraction and carry into the degrees. For example, 25.9999 gives
    // 59.994 minutes, which rounds to 60 and becomes 26度0分. -0.5 keeps its minus even though the
    // degree part is zero.
    const Case cases[] = {
        {117.8, "117度48分"},  {-117.8, "-117度48分"}, {25.7, "25度42分"}, {-0.5, "-0度30分"},
        {30.0, "30度0分"},     {25.9999, "26度0分"},   {-25.9999, "-26度0分"},
        {10.125, "10度7分"}, // 7.5 minutes: a half rounds down
        {0.0, "0度0分"},
    };
    for (const Case& c : cases) EXPECT_EQ(degreesText(c.value), c.text) << c.value;
}

TEST(QuestionHeader, PlaceCarriesCoordinatesOnlyWithTrueSolarTime) {
    ChartRequest r;
    r.setPlace("兰州");
    r.longitude = -103.75f;
    r.latitude = 36.05f;
    EXPECT_EQ(placeText(r), "兰州。\n");
    r.useTrueSolarTime = true;
    EXPECT_EQ(placeText(r), "兰州,经度:-103度45分,纬度:36度3分。\n");
}

TEST(QuestionHeader, MomentLines) {
    SolarDate s{0, 3, 5, 9, 7};
    // The year 0 is shown as -1年, so the shown calendar has no year zero.
    EXPECT_EQ(solarMomentText(s, false), "-1年3月5日9时7分(北京时间)。\n");
    EXPECT_EQ(solarMomentText({2024, 12, 1, 23, 59}, true), "2024年12月1日23时59分(真太阳时)。\n");
    LunarDate l;
    l.month = 11;
    l.day = 1;
    EXPECT_EQ(lunarMomentText(GanZhi(10), l, true, 1), "癸酉年 闰十一月 初一日 子时。");
    l.month = 1;
    l.day = 21;
    EXPECT_EQ(lunarMomentText(GanZhi(1), l, false, 0), "甲子年 正月 廿一日 亥时。");
    EXPECT_EQ(voidText(GanZhi(1)), "戌、亥");
    EXPECT_EQ(voidText(GanZhi(0)), "子、丑");
    EXPECT_EQ(brandLine(), "★排盘:Varrow周易软件。\r\n");
}

} // namespace
} // namespace varrow
