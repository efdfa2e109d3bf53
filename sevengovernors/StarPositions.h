// Everything of one moment that the planets command and the chart share:
// the fourteen bodies, the meridian and the two angles, each with its sign
// branch and mansion.
#pragma once

#include <array>

#include "calendar/Yidate.h"
#include "sevengovernors/Xingpos.h"

namespace varrow::xming {

struct PointPlace {
    double longitude = 0; // ecliptic, or right ascension in the equatorial style
    double latitude = 0;
    int sign = 0; // branch, 亥 = 0 .. 戌 = 11
    MansionPlace mansion;
};

struct StarPositions {
    std::array<EclipticPoint, kBodyCount> ecliptic; // of date, slot order 日 月 水 ... 冥
    std::array<double, kBodyCount> rightAscension{};
    double meridianRA = 0;
    double ascendant = 0, midheaven = 0; // ecliptic longitudes
    double mansionOrigin = 0;            // ecliptic longitude of the start of 轸
};

// beijing: the clock moment in UTC+8; trueSolar: the same moment in true
// solar time at the place (it gives the Sun's hour angle and the mansion
// year); latitude in degrees north.
StarPositions computeStarPositions(const SolarDate& beijing, const SolarDate& trueSolar, double latitude,
                                   int luoji);

// Sign and mansion of a point; with equatorial set the point (and the
// mansion origin) are first turned into right ascension.
PointPlace placeOf(double longitude, double latitude, double origin, bool equatorial);

} // namespace varrow::xming
