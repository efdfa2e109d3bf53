/*
 * Gathers one moment's positions. The bodies come from CXingPos at the Beijing clock moment and
 * are each turned into right ascension. The meridian, the two angles and the mansion origin come
 * from true solar time and latitude. placeOf then gives the sign and mansion of any single point.
 */
#include "sevengovernors/StarPositions.h"

namespace varrow::xming {

StarPositions computeStarPositions(const SolarDate& beijing, const SolarDate& trueSolar, double latitude,
                                   int luoji) {
    StarPositions s;
    CXingPos pos(beijing.year, beijing.month, beijing.day, beijing.hour, beijing.minute);
    s.ecliptic = pos.Bodies(luoji);
    for (int i = 0; i < kBodyCount; ++i)
        s.rightAscension[i] = toRightAscension(s.ecliptic[i].longitude, s.ecliptic[i].latitude);
    // This uses the Sun in slot 0 with the true solar hour and minute. The ascendant and midheaven
    // below read this value, so it must be set first.
    s.meridianRA = meridianRA(s.ecliptic[0].longitude, trueSolar.hour, trueSolar.minute);
    s.ascendant = ascendant(s.meridianRA, latitude);
    s.midheaven = midheaven(s.meridianRA);
    s.mansionOrigin = mansionOrigin(trueSolar.year);
    return s;
}

PointPlace placeOf(double longitude, double latitude, double origin, bool equatorial) {
    PointPlace p;
    p.longitude = equatorial ? toRightAscension(longitude, latitude) : longitude;
    p.latitude = latitude;
    // The origin is converted with latitude 0, so the mansion boundaries are measured in the same
    // coordinate as the point.
    double o = equatorial ? toRightAscension(origin, 0) : origin;
    p.sign = signBranch(p.longitude);
    p.mansion = mansionOf(p.longitude, o);
    return p;
}

} // namespace varrow::xming
