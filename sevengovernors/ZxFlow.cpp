/*
 * Validates a later moment, shifts it to Beijing time and takes the flowing and birth years by 立春
 * to get a nominal age. limitSpan then finds that age's limit step and degree span. The bodies and
 * symbolic stars are computed for the moment with the natal place and settings.
 */
#include "sevengovernors/ZxFlow.h"

#include <cmath>

#include "sevengovernors/ZxTables.h"

namespace varrow::xming {

int limitYears(int step, int firstLimitAge) { return step == 0 ? firstLimitAge - 1 : kLimitYears[step]; }

// t is the first age of step i. Within the step each year takes 30 / years degrees, counted down
// from S + 30. Example: A = 5, L = 0, age 3: step 0 lasts 4 years, spent 2, from 345, to 337.5.
bool limitSpan(int age, int A, int L, LimitSpan& span) {
    int t = 1;
    for (int i = 0; i < 10; ++i) {
        int years = limitYears(i, A);
        // With A = 1, step 0 has no years, so this test fails and the division by years is never
        // reached.
        if (age - t < years) {
            span.step = i;
            span.spent = age - t;
            span.years = years;
            double S = 330 - 30 * floorMod(i + L, 12);
            span.from = norm360(S + (years - span.spent) * 30.0 / years);
            span.to = norm360(span.from - 30.0 / years);
            return true;
        }
        t += years;
    }
    return false;
}

bool computeFlowingChart(const XmingChart& natal, const SolarDate& moment, int zoneIndex, FlowingChart& f,
                         std::string& error) {
    f = FlowingChart{};
    // The calendar and the planetary series are kept for these years only.
    if (moment.year < 1900 || moment.year > 2100) return error = "时间越界，年份在1900-2100之间", false;
    if (!CYiDate::IsValidSolar(moment)) return error = "不存在这个日期。", false;
    f.moment = moment;
    f.zoneIndex = zoneIndex;
    f.beijing = addHours(moment, 8 - zoneHours(zoneIndex));
    if (CYiDate::ToJulianDay(f.beijing) < CYiDate::ToJulianDay(natal.beijing))
        return error = "流年时间应大于出生时间。", false;

    // Both years turn at 立春, so a birth in January before 立春 counts
    // from the previous year.
    f.year = yearByLichun(f.beijing);
    f.yearPillar = GanZhi(floorMod(f.year - 1863, 60));
    f.birthYear = yearByLichun(natal.beijing);
    f.age = f.year - f.birthYear + 1;
    if (f.age < 1) return error = "流年时间应大于出生时间。", false;
    // The ten steps end at age A + 73, so this rejects exactly the ages limitSpan cannot place.
    if (f.age - natal.firstLimitAge >= 74) return error = "只排十步运,岁数越界。", false;
    limitSpan(f.age, natal.firstLimitAge, natal.lifeBranch, f.span);

    SolarDate trueSolar = f.beijing;
    CYiDate::ToTrueSolarTime(static_cast<float>(natal.longitude), trueSolar);
    StarPositions s = computeStarPositions(f.beijing, trueSolar, natal.latitude, natal.settings.luoji);
    for (int i = 0; i < kBodyCount; ++i)
        f.bodies[i] = placeOf(s.ecliptic[i].longitude, s.ecliptic[i].latitude, s.mansionOrigin,
                              natal.settings.equatorial());
    f.stars = symbolicStars(f.yearPillar, natal.nayin);
    return true;
}

} // namespace varrow::xming
