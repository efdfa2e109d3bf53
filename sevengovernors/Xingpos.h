// The planetary calculator of the Seven Governors chart: geocentric ecliptic
// positions of date of the seven governors, the four remainders and the three
// outer planets from short analytic series, and the chart geometry that works
// on them (lunar mansions, sign branches, meridian, midheaven, ascendant,
// right ascension). Angles are degrees unless a name says otherwise.
#pragma once

#include <array>
#include <string_view>

namespace varrow {

struct EclipticPoint {
    double longitude = 0; // degrees, [0, 360)
    double latitude = 0;  // degrees
};

class CXingPos {
public:
    // Planet kinds of PlanetPosition.
    enum Planet { Mercury = 0, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto };

    // The moment in Beijing time (UTC+8); positions are for it in universal time.
    CXingPos(int year, int month, int day, int hour, int minute);

    // Star day number: JD - 1721088.5 of a Gregorian date and clock time
    // (1900-01-01 00:00 is 693932, J2000.0 730456.5).
    static double DayNumber(int year, int month, int day, int hour, int minute);

    double N() const { return n_; } // the moment's day number in universal time
    EclipticPoint SunLongitude() const { return {sunLon_, 0}; }
    double SunDistance() const { return sunR_; } // astronomical units
    EclipticPoint MoonPosition() const;
    // Kinds 0..7 as Planet; any other kind gives (0, 0).
    EclipticPoint PlanetPosition(int kind) const;
    // {罗喉, 计都}: the mean ascending node ν and its opposite. luoji 0 puts
    // 罗喉 opposite ν ("罗南计北"), any other value at ν ("罗北计南").
    std::array<double, 2> Nodes(int luoji) const;
    // {紫气, 月孛 (the mean lunar apogee)}.
    std::array<double, 2> ZiqiYuebei() const;
    // Heliocentric ecliptic rectangular coordinates (AU) seen from the Earth.
    EclipticPoint ToGeocentric(double x, double y, double z) const;

    // The fourteen chart slots 日 月 水 金 火 木 土 罗 计 气 孛 天 海 冥.
    std::array<EclipticPoint, 14> Bodies(int luoji) const;

private:
    EclipticPoint FromHeliocentric(double lonDeg, double latDeg, double radius) const;

    double n_ = 0;
    double sunLon_ = 0, sunR_ = 1;
};

namespace xming {

inline constexpr int kBodyCount = 14;
inline constexpr std::array<std::string_view, kBodyCount> kBodyNames = {
    "太阳", "月亮", "水星", "金星", "火星",   "木星",   "土星",
    "罗喉", "计都", "紫气", "月孛", "天王星", "海王星", "冥王星"};
inline constexpr std::array<std::string_view, kBodyCount> kBodyShort = {
    "日", "月", "水", "金", "火", "木", "土", "罗", "计", "气", "孛", "天", "海", "冥"};

// The 28 mansions from 轸, with their widths in degrees (they sum to 360).
inline constexpr std::array<std::string_view, 28> kMansionNames = {
    "轸", "角", "亢", "氐", "房", "心", "尾", "箕", "斗", "牛", "女", "虚", "危", "室",
    "壁", "奎", "娄", "胃", "昴", "毕", "觜", "参", "井", "鬼", "柳", "星", "张", "翼"};
inline constexpr std::array<double, 28> kMansionWidths = {
    12.8, 11,    10.59, 17.86, 4.8,  8.3,  15.15, 9,     23.56, 8, 11.67, 10, 20,    16.75,
    12.2, 11.43, 13,    12.52, 9.03, 15.3, 1,     10.52, 30.45, 5, 16,    7,  19.07, 18};

// Mean obliquity used by every equatorial conversion of the chart (23.4393°).
inline constexpr double kObliquityRad = 0.40910518169403076;

// x mod 360 in [0, 360); a value that rounds up to 360 becomes 0.
double norm360(double x);

// Ecliptic longitude of the start of 轸 in an astronomical year: 189.37° at
// 1900 moved by the precession of 50.27" a year.
double mansionOrigin(int year);

struct MansionPlace {
    int index = 0;  // 0 轸 .. 27 翼
    int degree = 0; // whole degrees into the mansion
};
// A point on a boundary belongs to the mansion that starts there.
MansionPlace mansionOf(double longitude, double origin);

// Sign branch of a longitude, 亥 = 0 .. 戌 = 11: 0°-30° 戌, 30°-60° 酉, ... 330°-360° 亥.
int signBranch(double longitude);

// Right ascension of an ecliptic point (the equatorial chart style).
double toRightAscension(double longitude, double latitude);

// Right ascension of the meridian from the Sun's longitude and the local
// apparent (true solar) time: the Sun's hour angle is 15° an hour from
// apparent noon.
double meridianRA(double sunLongitude, int trueSolarHour, int trueSolarMinute);
// The same from local mean time (Beijing clock moved by the longitude, no
// equation of time), kept to measure what the apparent time gains.
double meridianRAMeanTime(double sunLongitude, double longitudeEast, int clockHour, int clockMinute);

// The ecliptic point on the meridian.
double midheaven(double meridianRA);
// The ecliptic point rising in the east at latitude φ (degrees north).
double ascendant(double meridianRA, double latitude);

} // namespace xming
} // namespace varrow
