// The computed Seven Governors chart: moments, pillars, the fourteen bodies
// with their signs and mansions, the angles, the life palace and its limits,
// dignities and the symbolic stars. A pure function of the request and the
// four settings; the engine draws it and the json model prints it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/GanZhi.h"
#include "calendar/Yidate.h"
#include "chart/ChartRequest.h"
#include "sevengovernors/StarPositions.h"

namespace varrow::xming {

// The `xming` section of dat/set.ini.
struct XmingSettings {
    int guidao = 0;         // 0 黄道制, 1 赤道制 (right ascension)
    int bkcolor = 16777215; // background of the wheel
    int luoji = 0;          // 0 罗南计北, 1 罗北计南
    int mGong = 0;          // life palace: 0 by the ascendant, 1 by the hour branch
    bool equatorial() const { return guidao == 1; }
};

XmingSettings readXmingSettings(const std::string& programDir);

struct SymbolicStar {
    std::string_view name;
    int branch = 0;
};

struct TextStar {
    std::string_view name;
    std::string_view value; // a short body name or an element
};

struct XmingChart {
    // Moments: Beijing clock (UTC+8), true solar time at the place, lunar date.
    SolarDate beijing, trueSolar;
    LunarDate lunar;
    bool leapMonth = false;
    int zone = 8; // signed hours east of Greenwich
    double longitude = 120, latitude = 30;
    bool male = true;

    FourPillars pillars;
    XmingSettings settings;

    std::array<PointPlace, kBodyCount> bodies; // in the frame of the chart style
    double mansionOrigin = 0;                  // start of 轸, same frame
    PointPlace ascendant, midheaven;
    int lifeBranch = 0;
    PointPlace lifeDegree; // LifeDegree: the life sign's start plus the Sun's degree in its sign
    PointPlace bodyPalace; // the Moon's point
    int firstLimitAge = 11;
    std::array<int, 12> palaceBranch{}; // palace q (命 财 兄 ...) at branch L - q
    std::array<int, 12> palaceStartAge{};
    int nayin = 0;                         // 0 土, 1 金, 2 水, 3 木, 4 火
    std::array<std::string, 11> dignities; // bodies 0..10
    std::string favour;                    // "恩:金 用:火 仇:土 难:木"
    std::vector<SymbolicStar> stars;       // outer ring, in drawing order
    std::vector<TextStar> textStars;       // header

    std::string_view palaceName(int q) const;
};

// The input panel's zone index as signed hours: 0..12 east, 13..23 west 1..11.
int zoneHours(int index);
SolarDate addHours(const SolarDate& d, int hours);
// The year a Beijing moment belongs to when years turn at 立春.
int yearByLichun(const SolarDate& beijing);
// The symbolic stars of the outer ring for a year pillar and a nayin element, in drawing order.
std::vector<SymbolicStar> symbolicStars(GanZhi year, int nayin);

// Index of the nayin element of a sexagenary number (0 土, 1 金, 2 水, 3 木, 4 火).
int nayinElement(int n);
// First-limit age of the whole degree t (0..29) of the life degree in its sign: 11..20.
int firstLimitAge(int t);
// Hour pillar from the true-solar hour and the day pillar (odd hours round up to the next even one).
GanZhi hourPillar(int hour, GanZhi day);
// "垣殿庙旺喜乐" marks of body 0..10 in its sign and mansion.
std::string dignityMarks(int body, int sign, int mansion);
// 恩 用 仇 难 from the mansion lord of the life degree.
std::string favourText(int lifeMansionLord);
// Life palace branch by the hour: ((4 - hour branch) mod 12 + Sun's sign) mod 12.
int lifeBranchByHour(int hourBranch, int sunSign);

// The steps of a chart. The moments from the request (zone, lunar input,
// true solar time, lunar date), or false with the message.
bool prepareMoment(const ChartRequest& request, XmingChart& chart, std::string& error);
// Year by 立春, month by the first terms (Beijing time); day and hour by true solar time.
void computePillars(XmingChart& chart);
// Bodies, angles, palaces, limits, nayin, dignities and stars, with chart.settings.
void computePlaces(XmingChart& chart);

// The whole chart, or false with the message.
bool computeXmingChart(const ChartRequest& request, const XmingSettings& settings, XmingChart& chart,
                       std::string& error);

} // namespace varrow::xming
