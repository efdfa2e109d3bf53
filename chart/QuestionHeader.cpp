/*
 * Builds the text lines of a report header: the brand line, the place with optional coordinates,
 * the solar and lunar moments, and the void branches of a pillar.
 */
#include "chart/QuestionHeader.h"

#include <cmath>
#include <cstdio>

#include "calendar/HistoricalYear.h"
#include "chart/DateText.h"

namespace varrow {

std::string brandLine() { return std::string("★排盘:") + kBrandName + "周易软件。\r\n"; }

// The degree part is the floor of the absolute value, and the text reads 度 and 分. For example,
// 117.8 gives 117度48分, and -0.004 gives 0度0分 with no sign.
std::string degreesText(double value) {
    double a = std::fabs(value);
    int degrees = int(std::floor(a));
    // Round to the nearest minute with a half going down.
    int minutes = int(std::ceil((a - degrees) * 60.0 - 0.5));
    if (minutes >= 60) {
        ++degrees;
        minutes -= 60;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%d度%d分", value < 0 && (degrees || minutes) ? "-" : "", degrees,
                  minutes);
    return buf;
}

std::string placeText(const ChartRequest& request) {
    // Coordinates appear only when true solar time is used; otherwise the line holds just the
    // place text.
    if (!request.useTrueSolarTime) return request.placeText() + "。\n";
    return request.placeText() + ",经度:" + degreesText(request.longitude) +
           ",纬度:" + degreesText(request.latitude) + "。\n";
}

std::string solarMomentText(const SolarDate& s, bool trueSolar) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d年%d月%d日%d时%d分", toHistoricalYear(s.year), s.month, s.day, s.hour,
                  s.minute);
    // The label depends on trueSolar alone; every other moment is labelled 北京时间.
    return std::string(buf) + (trueSolar ? "(真太阳时)。\n" : "(北京时间)。\n");
}

std::string lunarMomentText(GanZhi yearPillar, const LunarDate& lunar, bool leap, int hourBranch) {
    return yearPillar.name() + "年" + lunarDateText(lunar, leap) + " " +
           std::string(names::branches[floorMod(hourBranch, 12)]) + "时。";
}

// The two branches from voidBranches are joined with sep, which the caller chooses.
std::string voidText(GanZhi pillar, const char* sep) {
    auto v = voidBranches(pillar);
    return std::string(names::branches[v[0]]) + sep + std::string(names::branches[v[1]]);
}

} // namespace varrow
