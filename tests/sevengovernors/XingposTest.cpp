// Planetary positions and the chart geometry of the Seven Governors chart:
// the day number, the telling values of 2000-01-01 12:00 Beijing time, the
// Moon against Meeus's worked example, the mansions, signs and angles.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "calendar/Yidate.h"
#include "sevengovernors/Xingpos.h"

namespace varrow {
namespace {

using namespace xming;

TEST(DayNumber, IsJulianDayLess1721088_5OnEveryDay1900To2200) {
    SolarDate d{1900, 1, 1, 0, 0};
    for (int i = 0; d.year <= 2200; ++i) {
        for (int hour : {0, 13}) {
            d.hour = std::int16_t(hour);
            d.minute = std::int16_t(hour == 13 ? 45 : 0);
            ASSERT_NEAR(CXingPos::DayNumber(d.year, d.month, d.day, d.hour, d.minute),
                        CYiDate::ToJulianDay(d) - 1721088.5, 1e-7)
                << d.year << "-" << d.month << "-" << d.day;
        }
        d.hour = d.minute = 0;
        CYiDate::NextDay(d);
    }
    EXPECT_EQ(CXingPos::DayNumber(1900, 1, 1, 0, 0), 693932);
    EXPECT_EQ(CXingPos::DayNumber(2000, 1, 1, 12, 0), 730456.5);
}

TEST(Moment, BeijingTimeIsEightHoursAheadOfUniversalTime) {
    EXPECT_NEAR(CXingPos(2000, 1, 1, 20, 0).N(), 730456.5, 1e-9);
}

// 2000-01-01 12:00 Beijing time: day count 36525 of the remainders.
TEST(Remainders, TellingValuesOf2000) {
    CXingPos p(2000, 1, 1, 12, 0);
    auto zy = p.ZiqiYuebei();
    EXPECT_NEAR(zy[0], 188.71, 0.005); // 紫气
    EXPECT_NEAR(zy[1], 262.64, 0.005); // 月孛
    auto south = p.Nodes(0);           // 罗南计北: 罗喉 opposite the node
    EXPECT_NEAR(south[1], 124.92, 0.005);
    EXPECT_NEAR(south[0], 304.92, 0.005);
    auto north = p.Nodes(1);
    EXPECT_NEAR(north[0], 124.92, 0.005);
    EXPECT_NEAR(north[1], 304.92, 0.005);
}

TEST(Sun, TellingValueOf2000) {
    CXingPos p(2000, 1, 1, 12, 0);
    double sun = p.SunLongitude().longitude;
    EXPECT_NEAR(sun, 280.042, 0.001);
    EXPECT_EQ(signBranch(sun), 2); // 丑
    MansionPlace m = mansionOf(sun, mansionOrigin(2000));
    EXPECT_EQ(kMansionNames[m.index], "箕");
    EXPECT_EQ(m.degree, 8);
    EXPECT_NEAR(p.SunDistance(), 0.9833, 0.0002);
}

// Meeus, Astronomical Algorithms, example 47.a: 1992 April 12, 0h TD
// (JDE 2448724.5): Σl = -1127527, Σb = -3229126 (1e-6 degree) give
// λ = 133.162655 and β = -3.229126 before nutation. The same instant in
// Beijing time is 08:00; TD and UT differ by a minute, which the tolerance holds.
TEST(Moon, MeeusExample47a) {
    EclipticPoint moon = CXingPos(1992, 4, 12, 8, 0).MoonPosition();
    EXPECT_NEAR(moon.longitude, 133.162655, 0.0005);
    EXPECT_NEAR(moon.latitude, -3.229126, 0.0002);
}

TEST(Moon, LongitudeStaysInRangeBefore2000) {
    for (int year = 1900; year < 2000; year += 7) {
        double lon = CXingPos(year, 3, 5, 6, 0).MoonPosition().longitude;
        EXPECT_GE(lon, 0);
        EXPECT_LT(lon, 360);
    }
}

TEST(Planets, UnknownKindGivesZero) {
    CXingPos p(2000, 1, 1, 12, 0);
    for (int kind : {-1, 8, 99}) {
        EclipticPoint e = p.PlanetPosition(kind);
        EXPECT_EQ(e.longitude, 0);
        EXPECT_EQ(e.latitude, 0);
    }
}

TEST(Mansions, WidthsSumTo360) {
    EXPECT_NEAR(std::accumulate(kMansionWidths.begin(), kMansionWidths.end(), 0.0), 360.0, 1e-9);
}

TEST(Mansions, BoundaryBelongsToTheMansionStartingThere) {
    double origin = mansionOrigin(2000);
    double start = origin;
    for (int i = 0; i < 28; ++i) {
        MansionPlace on = mansionOf(start + 1e-9, origin);
        EXPECT_EQ(on.index, i);
        EXPECT_EQ(on.degree, 0);
        MansionPlace before = mansionOf(start - 1e-6, origin);
        EXPECT_EQ(before.index, (i + 27) % 28);
        start += kMansionWidths[i];
    }
    EXPECT_EQ(mansionOf(origin, origin).index, 0);
}

TEST(Mansions, OriginMovesWithThePrecession) {
    EXPECT_DOUBLE_EQ(mansionOrigin(1900), 189.37);
    EXPECT_NEAR(mansionOrigin(2000), 189.37 + 100 * 50.27 / 3600, 1e-12);
}

TEST(Signs, BranchesOfLongitudes) {
    struct Case {
        double lon;
        int branch;
    } cases[] = {{0, 11},   {29.999, 11}, {30, 10}, {359.9, 0}, {330, 0},
                 {-0.5, 0}, {360, 11},    {90, 8},  {280, 2}};
    for (const Case& c : cases) EXPECT_EQ(signBranch(c.lon), c.branch) << c.lon;
}

TEST(Geometry, LongitudeThatRoundsTo360IsZero) {
    EXPECT_EQ(norm360(360.0), 0.0);
    EXPECT_EQ(norm360(-1e-18), 0.0);
    EXPECT_NEAR(norm360(-30), 330, 1e-12);
}

TEST(Geometry, RightAscensionOfTheCardinalPoints) {
    EXPECT_NEAR(toRightAscension(0, 0), 0, 1e-9);
    EXPECT_NEAR(toRightAscension(90, 0), 90, 1e-9);
    EXPECT_NEAR(toRightAscension(180, 0), 180, 1e-9);
    EXPECT_NEAR(toRightAscension(270, 0), 270, 1e-9);
    EXPECT_EQ(signBranch(toRightAscension(90, 0)), 8); // 未
    // 45° of longitude lies at less than 45° of right ascension.
    EXPECT_NEAR(toRightAscension(45, 0), 42.536, 0.001);
}

// At 12:00 true solar time the Sun culminates: the midheaven is the Sun.
TEST(Angles, MidheavenIsTheSunAtTrueNoon) {
    for (double sun : {0.0, 15.5, 89.9, 90.0, 135.0, 200.0, 270.0, 280.042, 359.5})
        EXPECT_NEAR(midheaven(meridianRA(sun, 12, 0)), sun, 1e-9) << sun;
}

TEST(Angles, AscendantLiesAQuadrantAheadOfTheMidheavenAtTheEquinoxes) {
    // Aries on the meridian at the equator: Cancer rises.
    EXPECT_NEAR(ascendant(0, 0), 90, 1e-9);
    EXPECT_NEAR(ascendant(180, 0), 270, 1e-9);
    // At 30° north the ascendant of RA 0 lies on the horizon, east of the meridian.
    double asc = ascendant(0, 30);
    double ra = toRightAscension(asc, 0);
    double dec = std::asin(std::sin(asc * M_PI / 180) * std::sin(kObliquityRad)) * 180 / M_PI;
    double hourAngle = 0 - ra; // meridian RA minus the point's RA
    double alt =
        std::asin(std::sin(30 * M_PI / 180) * std::sin(dec * M_PI / 180) +
                  std::cos(30 * M_PI / 180) * std::cos(dec * M_PI / 180) * std::cos(hourAngle * M_PI / 180));
    EXPECT_NEAR(alt, 0, 1e-9);
    EXPECT_GT(asc, 90);
    EXPECT_LT(asc, 180);
}

} // namespace
} // namespace varrow
