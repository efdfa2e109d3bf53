#include "calendar/ApparentSun.h"

#include <cmath>
#include <mutex>

#include <libnova/nutation.h>
#include <libnova/solar.h>

namespace varrow::sky {
namespace {

constexpr double kJ2000 = 2451545.0;      // JD of 2000-01-01 12:00 TT
constexpr double kDaysPerYear = 365.25;   // Julian year, days
constexpr double kClockOffset = 8.0 / 24; // UTC+8, days
constexpr double kSecondsPerDay = 86400.0;
constexpr double kAberration = 20.4898 / 3600;    // annual aberration at 1 au, degrees (Meeus 25.10)
constexpr double kMeanSolarRate = 360 / 365.2422; // degrees per day

// libnova keeps the last result of some series in static variables.
std::mutex novaLock;

double poly(double x, std::initializer_list<double> c) {
    double r = 0;
    for (auto it = std::rbegin(c); it != std::rend(c); ++it) r = r * x + *it;
    return r;
}

double wrap180(double a) { return a - 360 * std::floor((a + 180) / 360); }

constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr double kArcsec = kDegree / 3600;

// Ecliptic longitude (latitude beta) of the J2000 ecliptic and equinox
// carried to the ecliptic and equinox of date, degrees: the rigorous
// rotation of Meeus 21.7 with the precession angles of Capitaine et al.
// 2003 (IERS Conventions 2010, eq. 5.40), good over millennia.
double precessFromJ2000(double lambda, double beta, double jdTT) {
    const double t = (jdTT - kJ2000) / 36525; // Julian centuries from J2000
    const double pi = poly(t, {0, 46.998973, -0.0334926, -0.00012559, 0.000000113, -0.0000000022}) * kArcsec;
    const double bigPi =
        poly(t, {629546.7936, -867.95758, 0.157992, -0.0005371, -0.00004797, 0.000000072}) * kArcsec;
    const double p =
        poly(t, {0, 5028.796195, 1.1054348, 0.00007964, -0.000023857, -0.0000000383}) * kArcsec;
    const double l0 = lambda * kDegree, b0 = beta * kDegree;
    const double a = std::cos(pi) * std::cos(b0) * std::sin(bigPi - l0) - std::sin(pi) * std::sin(b0);
    const double b = std::cos(b0) * std::cos(bigPi - l0);
    return (p + bigPi - std::atan2(a, b)) / kDegree;
}

} // namespace

double deltaT(double jd) {
    const double y = 2000 + (jd - kJ2000) / kDaysPerYear; // decimal year
    if (y < -500) return poly((y - 1820) / 100, {-20, 0, 32});
    if (y < 500)
        return poly(y / 100, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521});
    if (y < 1600)
        return poly((y - 1000) / 100,
                    {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073});
    if (y < 1700) return poly(y - 1600, {120, -0.9808, -0.01532, 1.0 / 7129});
    if (y < 1800) return poly(y - 1700, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000});
    if (y < 1860)
        return poly(y - 1800, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272,
                               -0.0000001699, 0.000000000875});
    if (y < 1900) return poly(y - 1860, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174});
    if (y < 1920) return poly(y - 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    if (y < 1941) return poly(y - 1920, {21.20, 0.84493, -0.076100, 0.0020936});
    if (y < 1961) return poly(y - 1950, {29.07, 0.407, -1.0 / 233, 1.0 / 2547});
    if (y < 1986) return poly(y - 1975, {45.45, 1.067, -1.0 / 260, -1.0 / 718});
    if (y < 2005) return poly(y - 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
    if (y < 2050) return poly(y - 2000, {62.92, 0.32217, 0.005589});
    if (y < 2150) return poly((y - 1820) / 100, {-20, 0, 32}) - 0.5628 * (2150 - y);
    return poly((y - 1820) / 100, {-20, 0, 32});
}

double apparentSolarLongitude(double jdTT) {
    ln_helio_posn sun{};
    ln_nutation nutation{};
    {
        std::lock_guard<std::mutex> lock(novaLock);
        ln_get_solar_geom_coords(jdTT, &sun); // VSOP87, FK5, geometric, J2000 equinox
        ln_get_nutation(jdTT, &nutation);
    }
    const double lambda = precessFromJ2000(sun.L, sun.B, jdTT) + nutation.longitude - kAberration / sun.R;
    return lambda - 360 * std::floor(lambda / 360);
}

double longitudeMoment(double degrees, double guessClockJD) {
    double tt = guessClockJD - kClockOffset + deltaT(guessClockJD) / kSecondsPerDay;
    // The first step takes the Sun's mean rate, within 3.5% of its true one;
    // later steps take the rate between the last two evaluations (secant),
    // which converges far faster: each evaluation costs the whole series.
    double lastTT = 0, lastOff = 0;
    for (int i = 0; i < 12; ++i) {
        const double off = wrap180(degrees - apparentSolarLongitude(tt));
        double rate = kMeanSolarRate;
        if (i > 0 && tt != lastTT) {
            const double secant = (lastOff - off) / (tt - lastTT);
            if (secant > 0.9 * kMeanSolarRate && secant < 1.1 * kMeanSolarRate) rate = secant;
        }
        const double step = off / rate;
        lastTT = tt, lastOff = off;
        tt += step;
        if (std::fabs(step) < 1e-8) break;
    }
    // ΔT at the moment itself, taken twice so that UT and TT agree.
    double ut = tt - deltaT(tt) / kSecondsPerDay;
    ut = tt - deltaT(ut) / kSecondsPerDay;
    return ut + kClockOffset;
}

} // namespace varrow::sky
