#include "sevengovernors/Xingpos.h"

#include <cmath>
#include <numbers>

#include "sevengovernors/MoonTerms.h"

namespace varrow {
namespace {

constexpr double kRad = std::numbers::pi / 180; // degrees to radians, exact
constexpr double kDeg = 180 / std::numbers::pi;

// Day numbers of the series' epochs.
constexpr double kN1900 = 693931.5;     // 1900 January 0.5 (JD 2415020.0)
constexpr double kN1975 = 721324;       // 1975 January 0.0 (JD 2442412.5)
constexpr double kNJ2000 = 730456.5;    // J2000.0 (JD 2451545.0)
constexpr double kNRemainders = 693932; // 1900-01-01 00:00 UT, 08:00 Beijing

// Trigonometry of arguments in degrees. The arguments are used unreduced:
// double sin/cos reduce them exactly, so hundreds of thousands of degrees
// lose nothing (a float degree factor would cost a tenth of a degree there).
double sind(double x) { return std::sin(x * kRad); }
double cosd(double x) { return std::cos(x * kRad); }
double asind(double x) { return std::asin(x) * kDeg; }

// A rotation by an angle: its cosine and sine, composed by multiplication.
struct Rotation {
    double c = 1, s = 0;
    Rotation operator*(const Rotation& o) const { return {c * o.c - s * o.s, s * o.c + c * o.s}; }
};

// Rotations by k·x for k = -n..n (n at most 4), x in degrees.
class MultipleAngles {
public:
    MultipleAngles(double x, int n) {
        Rotation one{cosd(x), sind(x)};
        pos_[0] = {1, 0};
        for (int k = 1; k <= n; ++k) pos_[k] = pos_[k - 1] * one;
    }
    Rotation at(int k) const {
        const Rotation& r = pos_[k < 0 ? -k : k];
        return k < 0 ? Rotation{r.c, -r.s} : r;
    }

private:
    std::array<Rotation, 5> pos_{};
};

// --- JPL approximate Keplerian elements (E. M. Standish, "Keplerian Elements
// for Approximate Positions of the Major Planets", tables 2a and 2b, valid
// 3000 BC - AD 3000; mean ecliptic and equinox of J2000, public domain). ---
struct KeplerElements {
    double a, aDot;       // semi-major axis, AU and AU per century
    double e, eDot;       // eccentricity
    double i, iDot;       // inclination, degrees
    double L, LDot;       // mean longitude, degrees
    double peri, periDot; // longitude of perihelion, degrees
    double node, nodeDot; // longitude of the ascending node, degrees
    double b, c, s, f;    // mean-anomaly terms b·T² + c·cos fT + s·sin fT (degrees)
};
constexpr KeplerElements kUranusJpl = {
    19.18797948,  -0.00020455, 0.04685740,  -0.00001550, 0.77298127, -0.00180155, 314.20276625, 428.49512595,
    172.43404441, 0.09266985,  73.96250215, 0.05739699,  0.00058331, -0.97731848, 0.17689245,   7.67025000};
constexpr KeplerElements kPlutoJpl = {39.48686035,
                                      0.00449751,
                                      0.24885238,
                                      0.00006016,
                                      17.14104260,
                                      0.00000501,
                                      238.96535011,
                                      145.18042903,
                                      224.09702598,
                                      -0.00968827,
                                      110.30167986,
                                      -0.00809981,
                                      -0.01262724,
                                      0,
                                      0,
                                      0};

// General precession in longitude from J2000 to the date, degrees (IAU 1976,
// Meeus 21.2 reduced to the ecliptic longitude: 5029.0966"/century).
double precessionFromJ2000(double T) { return (5029.0966 * T + 1.11113 * T * T) / 3600; }

// Heliocentric longitude, latitude (degrees, ecliptic of date) and radius
// (AU) from the JPL elements at T Julian centuries from J2000.
void keplerPosition(const KeplerElements& k, double T, double& lon, double& lat, double& r) {
    double a = k.a + k.aDot * T, e = k.e + k.eDot * T, inc = k.i + k.iDot * T;
    double L = k.L + k.LDot * T, peri = k.peri + k.periDot * T, node = k.node + k.nodeDot * T;
    double M = std::remainder(L - peri + k.b * T * T + k.c * cosd(k.f * T) + k.s * sind(k.f * T), 360.0);
    double E = M + e * kDeg * std::sin(M * kRad); // Kepler's equation by Newton's method, degrees
    for (int it = 0; it < 8; ++it) {
        double dE = (M - (E - e * kDeg * sind(E))) / (1 - e * cosd(E));
        E += dE;
        if (std::fabs(dE) < 1e-9) break;
    }
    double xp = a * (cosd(E) - e), yp = a * std::sqrt(1 - e * e) * sind(E); // in the orbital plane
    double w = peri - node;                                                 // argument of perihelion
    double cw = cosd(w), sw = sind(w), cn = cosd(node), sn = sind(node), ci = cosd(inc), si = sind(inc);
    double x = (cw * cn - sw * sn * ci) * xp + (-sw * cn - cw * sn * ci) * yp;
    double y = (cw * sn + sw * cn * ci) * xp + (-sw * sn + cw * cn * ci) * yp;
    double z = sw * si * xp + cw * si * yp;
    r = std::sqrt(x * x + y * y + z * z);
    lon = std::atan2(y, x) * kDeg + precessionFromJ2000(T);
    lat = asind(z / r);
}

} // namespace

namespace xming {

double norm360(double x) {
    double v = x - 360.0 * std::floor(x / 360.0);
    return v >= 360.0 ? 0.0 : v;
}

} // namespace xming

using xming::norm360;

CXingPos::CXingPos(int year, int month, int day, int hour, int minute) {
    n_ = DayNumber(year, month, day, hour, minute) - 8.0 / 24; // Beijing time to universal time
    // Sun: Newcomb's elements, rounded, referred to 1900 January 0.5 (as in Meeus,
    // Astronomical Formulae for Calculators; T Julian centuries, degrees): λ = L0 + C.
    double T = (n_ - kN1900) / 36525;
    double M = 358.476 + 35999.05 * T;
    sunLon_ = norm360(279.697 + 36000.769 * T + (1.919 - 0.005 * T) * sind(M) + 0.02 * sind(2 * M));
    // Sun's distance in AU from its common logarithm, t years from 1975 January 0.0 (arguments degrees).
    double t = (n_ - kN1975) / 365.25;
    double logR = 0.00003 + (-0.007261 + 0.0000002 * t) * cosd(356.53 + 359.991 * t) -
                  0.000091 * cosd(353.1 + 719.98 * t) + 0.000013 * cosd(205.8 + 4452.67 * t) +
                  0.000007 * cosd(62 + 450.4 * t) + 0.000007 * cosd(105.6 + 329.6 * t);
    sunR_ = std::pow(10.0, logR);
}

double CXingPos::DayNumber(int year, int month, int day, int hour, int minute) {
    int a = month < 3 ? year - 1 : year;
    int m = month < 3 ? month + 12 : month;
    // Whole days: trunc(365.25a) + trunc(30.59(m - 2)) + a/400 - a/100 + day (Gregorian).
    long days = static_cast<long>(365.25 * a) + static_cast<long>(30.59 * (m - 2)) + a / 400 - a / 100 + day;
    return static_cast<double>(days) + hour / 24.0 + minute / 1440.0;
}

// Moon: the abridged ELP-2000/82 theory of Meeus, Astronomical Algorithms,
// ch. 47 (T Julian centuries from J2000; mean elements in degrees, eq. 47.1-47.6).
EclipticPoint CXingPos::MoonPosition() const {
    double T = (n_ - kNJ2000) / 36525, T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    double Lp =
        218.3164477 + 481267.88123421 * T - 0.0015786 * T2 + T3 / 538841 - T4 / 65194000; // mean longitude
    double D = 297.8501921 + 445267.1114034 * T - 0.0018819 * T2 + T3 / 545868 - T4 / 113065000; // elongation
    double M = 357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000; // Sun's anomaly
    double Mp =
        134.9633964 + 477198.8675055 * T + 0.0087414 * T2 + T3 / 69699 - T4 / 14712000; // Moon's anomaly
    double F = 93.2720950 + 483202.0175233 * T - 0.0036539 * T2 - T3 / 3526000 +
               T4 / 863310000;                    // argument of latitude
    double E = 1 - 0.002516 * T - 0.0000074 * T2; // decrease of the Earth's eccentricity
    double E2 = E * E;
    auto eFactor = [&](int m) { return m == 0 ? 1.0 : (m == 1 || m == -1) ? E : E2; };

    // Each term's sine from the powers of e^{iD}, e^{iM}, e^{iM'}, e^{iF}: four
    // sincos calls instead of one sine per term.
    MultipleAngles d(D, 4), m(M, 2), mp(Mp, 4), f(F, 3);
    auto sine = [&](int kd, int km, int kmp, int kf) {
        Rotation r = d.at(kd) * m.at(km) * mp.at(kmp) * f.at(kf);
        return r.s;
    };
    double sl = 0, sb = 0; // in 1e-6 degree
    for (const auto& r : xming::kMoonLonTerms) sl += r.sl * eFactor(r.m) * sine(r.d, r.m, r.mp, r.f);
    for (const auto& r : xming::kMoonLatTerms) sb += r.sb * eFactor(r.m) * sine(r.d, r.m, r.mp, r.f);
    double A1 = 119.75 + 131.849 * T;    // action of Venus
    double A2 = 53.09 + 479264.29 * T;   // action of Jupiter
    double A3 = 313.45 + 481266.484 * T; // flattening of the Earth
    sl += 3958 * sind(A1) + 1962 * sind(Lp - F) + 318 * sind(A2);
    sb += -2235 * sind(Lp) + 382 * sind(A3) + 175 * sind(A1 - F) + 175 * sind(A1 + F) + 127 * sind(Lp - Mp) -
          115 * sind(Lp + Mp);
    return {norm360(Lp + sl * 1e-6), sb * 1e-6}; // mean equinox of date, no nutation
}

EclipticPoint CXingPos::ToGeocentric(double x, double y, double z) const {
    // The Earth sits opposite the Sun: add the Sun's geocentric vector.
    double X = x + sunR_ * cosd(sunLon_), Y = y + sunR_ * sind(sunLon_), Z = z;
    return {norm360(std::atan2(Y, X) * kDeg), asind(Z / std::sqrt(X * X + Y * Y + Z * Z))};
}

EclipticPoint CXingPos::FromHeliocentric(double L, double B, double R) const {
    return ToGeocentric(R * cosd(B) * cosd(L), R * cosd(B) * sind(L), R * sind(B));
}

// Heliocentric L, B (degrees) and R (AU) by planet; Mercury, Uranus,
// Neptune, Pluto in T Julian centuries from J2000, the others in t years
// from 1975 January 0.0.
EclipticPoint CXingPos::PlanetPosition(int kind) const {
    const double T = (n_ - kNJ2000) / 36525;
    const double t = (n_ - kN1975) / 365.25;
    double L = 0, B = 0, R = 0;
    switch (kind) {
    case Mercury: {
        // Low-precision periodic series of date (degrees, AU).
        L = 252.2502 + 149474.0714 * T + (23.4405 + 0.0023 * T) * cosd(84.7947 + 149472.5153 * T) +
            (2.9818 + 0.0006 * T) * cosd(259.589 + 298945.031 * T) + 0.5258 * cosd(74.38 + 448417.55 * T) +
            0.1796 * cosd(137.84 + 298945.77 * T) + 0.1061 * cosd(249.2 + 597890.1 * T) +
            0.085 * cosd(143 + 149473.3 * T) + 0.076 * cosd(312.6 + 448418.3 * T);
        B = (6.7057 + 0.0017 * T) * cosd(113.919 + 149472.886 * T) +
            (1.4396 + 0.0005 * T) * cosd(119.12 + 0.37 * T) +
            (1.3643 + 0.0005 * T) * cosd(288.71 + 298945.4 * T) + 0.3123 * cosd(103.51 + 448417.82 * T) +
            0.0753 * cosd(278.3 + 597890.4 * T) + 0.0367 * cosd(55.7 + 149472.1 * T) +
            0.0187 * cosd(93.4 + 747362.9 * T);
        R = 0.395283 + 0.000002 * T + (0.078341 + 0.000008 * T) * cosd(354.795 + 149472.515 * T) +
            (0.007955 + 0.000002 * T) * cosd(169.59 + 298945.03 * T) +
            0.001214 * cosd(344.38 + 448417.55 * T) + 0.000218 * cosd(159.2 + 597890.1 * T) +
            0.000042 * cosd(334 + 747363 * T);
        break;
    }
    case Venus: {
        // Mean anomaly M, equation of the centre C, degrees.
        double M = 178.954 + 585.178 * t;
        double C = (0.7775 - 0.00005 * t) * sind(M) + 0.0033 * sind(357.9 + 1170.35 * t) +
                   0.0031 * sind(242.3 + 450.37 * t) + 0.002 * sind(273.5 + 675.55 * t) +
                   0.0014 * sind(31.1 + 225.18 * t) + 0.001 * sind(233.1 + 90.38 * t);
        L = 310.1735 + 585.19212 * t + C - 0.0503 * sind(107.44 + 1170.37 * t + C) -
            0.0048 * sind(248.6 - 19.34 * t) - 0.0004 * sind(198 + 720 * t);
        // The argument of latitude runs with the longitude, 585.183°/year.
        B = asind(0.05922 * sind(233.72 + 585.183 * t + C));
        R = std::pow(10.0, -0.140658 - 0.002931 * cosd(M) - 0.000015 * cosd(357.9 + 1170.35 * t) +
                               0.00001 * cosd(62.3 + 450.32 * t));
        break;
    }
    case Mars: {
        double C = (10.6886 + 0.0001 * t) * sind(273.768 + 191.399 * t) +
                   0.6225 * sind(187.54 + 382.797 * t) + 0.0503 * sind(101.31 + 574.196 * t) +
                   0.0146 * sind(62.31 + 0.198 * t) + 0.0071 * sind(71.8 + 161.05 * t) +
                   0.0061 * sind(230.2 + 130.71 * t) + 0.0046 * sind(15.1 + 765.59 * t) +
                   0.0045 * sind(147.5 + 322.11 * t);
        L = 249.3542 + 191.41696 * t + C - 0.0149 * sind(40.01 + 382.819 * t + C) -
            0.0048 * sind(248.6 - 19.34 * t) - 0.0004 * sind(19.8 + 720 * t);
        B = asind(0.03227 * sind(200 + 191.409 * t + C));
        R = std::pow(10.0, 0.183844 - 0.040421 * cosd(273.678 + 191.399 * t) -
                               0.002825 * cosd(187.54 + 382.797 * t) - 0.000249 * cosd(101.31 + 574.196 * t) -
                               0.000024 * cosd(15.1 + 765.59 * t));
        break;
    }
    case Jupiter: {
        // Perturbed mean anomaly, true anomaly ν (degrees).
        double M = 341.5208 + 30.34907 * t + 0.0004 + (0.035 + 0.00028 * t) * sind(245.94 - 30.349 * t) -
                   (0.0019 + 0.00002 * t) * sind(162.78 + 0.38 * t) + 0.3323 * sind(162.78 + 0.385 * t) -
                   0.0541 * sind(38.46 - 36.256 * t) + 0.0447 * sind(293.42 - 29.941 * t) +
                   0.0342 * sind(44.5 - 5.907 * t) + 0.023 * sind(201.25 - 24.035 * t) +
                   0.0222 * sind(109.99 - 18.128 * t);
        double v = M + 5.528 * sind(M) + 0.1666 * sind(2 * M) + 0.0079 * sind(3 * M) + 0.0003 * sind(4 * M);
        L = v + 0.0075 * sind(2 * v + 5.94) + 13.6526 + 0.01396 * t;
        B = asind(0.022889 * sind(v + 272.975)) + (0.0128 + 0.0001 * t) * sind(v + 35.52) +
            0.001 * sind(291.9 - 29.94 * t) + 0.0003 * sind(196 - 24 * t);
        double g = (0.000132 + 0.0000011 * t) * cosd(245.93 - 30.349 * t) +
                   0.00023 * cosd(38.47 - 36.256 * t) + 0.000168 * cosd(293.36 - 29.941 * t) +
                   0.000074 * cosd(200.5 - 24.03 * t);
        R = 5.190688 / (1 + 0.048254 * cosd(v)) * std::pow(10.0, g);
        break;
    }
    case Saturn: {
        double M = 12.3042 + 12.22117 * t + 0.0008 + (0.0934 + 0.00075 * t) * sind(250.29 + 12.221 * t) +
                   (0.0057 + 0.00005 * t) * sind(265.8 - 11.81 * t) +
                   (0.0049 + 0.00004 * t) * sind(162.7 + 0.38 * t) +
                   (0.0019 + 0.00002 * t) * sind(262 + 24.44 * t) + 0.8081 * sind(342.74 + 0.385 * t) +
                   0.19 * sind(3.57 - 11.813 * t) + 0.1173 * sind(224.52 - 5.907 * t) +
                   0.0093 * sind(176.6 + 6.31 * t) + 0.0089 * sind(218.5 - 36.26 * t);
        double v = M + 6.4215 * sind(M) + 0.2248 * sind(2 * M) + 0.0109 * sind(3 * M) + 0.0006 * sind(4 * M);
        L = v + 0.0272 * sind(2 * v + 135.53) + 91.856 + 0.01396 * t;
        // The secular growth of the second latitude term is 0.00023°/year.
        B = asind(0.043519 * sind(v + 337.763)) + (0.0286 + 0.00023 * t) * sind(v + 77.06) +
            0.0024 * sind(3.9 - 11.81 * t) + 0.0008 * sind(269 - 5.9 * t) + 0.0005 * sind(135 - 30.3 * t);
        double g = 0.000183 + (0.000354 + 0.0000028 * t) * cosd(70.28 + 12.22 * t) +
                   (0.000021 + 0.0000002 * t) * cosd(265.8 - 11.81 * t) + 0.000701 * cosd(3.43 - 11.813 * t) +
                   0.000378 * cosd(110.54 - 18.128 * t) + 0.000244 * cosd(219.13 - 5.907 * t) +
                   0.000114 * cosd(158.22 + 0.383 * t) + 0.000064 * cosd(218.1 - 36.26 * t);
        R = 9.508863 / (1 + 0.056061 * cosd(v)) * std::pow(10.0, g);
        break;
    }
    case Uranus:
        keplerPosition(kUranusJpl, T, L, B, R);
        break;
    case Neptune: {
        // Periodic series in radians.
        double Lr = -0.9617786101 + 3.8394207266 * T + 0.0169201005 * std::cos(3.71450412 * T + 2.898677) +
                    0.0001647014 * std::cos(49.152148 * T + 0.001757) +
                    0.00202417 * std::cos(12.444498 * T - 2.476);
        double Br = 0.0005382596 + 0.0304471788 * std::cos(3.85274298 * T + 1.47447035) +
                    0.0001389335 * std::cos(8.03905856 * T - 0.29345127);
        R = 30.0383506847 + 0.2769320978 * std::cos(3.66480572 * T + 1.34743868) +
            0.0224760007 * std::cos(9.14846184 * T - 2.356963) +
            0.033798188 * std::cos(8.98181478 * T - 3.05410451) +
            0.004949443 * std::cos(49.14821925 * T + 1.57123361);
        L = Lr * kDeg;
        B = Br * kDeg;
        break;
    }
    case Pluto:
        keplerPosition(kPlutoJpl, T, L, B, R);
        break;
    default:
        return {0, 0};
    }
    return FromHeliocentric(L, B, R);
}

// The remainders count whole days d from 1900-01-01 (day 1 from 08:00 Beijing time).
std::array<double, 2> CXingPos::Nodes(int luoji) const {
    double d = std::floor(n_ - kNRemainders + 1);
    // Mean ascending node of the Moon: 259.06° at the epoch, back 0.052953924°/day.
    double nu = 259.06 - norm360(0.052953924 * d);
    if (nu < 0) nu += 360;
    double opposite = norm360(nu + 180);
    return luoji == 0 ? std::array<double, 2>{opposite, nu} : std::array<double, 2>{nu, opposite};
}

std::array<double, 2> CXingPos::ZiqiYuebei() const {
    double d = std::floor(n_ - kNRemainders + 1);
    // 紫气: 343° at the epoch, a 28-year circuit; 月孛: the mean apogee, 155° + 0.111365843°/day.
    return {norm360(343 + 0.035200938 * d), norm360(155 + 0.111365843 * d)};
}

std::array<EclipticPoint, 14> CXingPos::Bodies(int luoji) const {
    std::array<EclipticPoint, 14> b;
    b[0] = SunLongitude();
    b[1] = MoonPosition();
    for (int k = Mercury; k <= Saturn; ++k) b[2 + k] = PlanetPosition(k);
    auto nodes = Nodes(luoji);
    auto zy = ZiqiYuebei();
    b[7] = {nodes[0], 0};
    b[8] = {nodes[1], 0};
    b[9] = {zy[0], 0};
    b[10] = {zy[1], 0};
    for (int k = Uranus; k <= Pluto; ++k) b[6 + k] = PlanetPosition(k);
    return b;
}

namespace xming {

double mansionOrigin(int year) { return (year - 1900) * 50.27 / 3600 + 189.37; }

MansionPlace mansionOf(double x, double origin) {
    double a = origin;
    for (int i = 0; i < 28; ++i) {
        double b = x - a;
        b -= 360.0 * std::floor(b / 360.0);
        if (b < kMansionWidths[i]) return {i, static_cast<int>(std::floor(b))};
        a += kMansionWidths[i];
    }
    return {0, 0}; // only rounding at the end of the circle lands here: the start of 轸
}

int signBranch(double longitude) {
    int sign = static_cast<int>(std::floor(norm360(longitude) / 30));
    return ((11 - sign) % 12 + 12) % 12;
}

// tan α = (sin λ cos ε - tan β sin ε) / cos λ, in the quadrant of the point.
double toRightAscension(double longitude, double latitude) {
    double ce = std::cos(kObliquityRad), se = std::sin(kObliquityRad);
    double y = sind(longitude) * cosd(latitude) * ce - sind(latitude) * se;
    return norm360(std::atan2(y, cosd(latitude) * cosd(longitude)) * kDeg);
}

// Meridian RA = α☉ + H☉, the Sun's hour angle H☉ = 15°·(apparent time - 12 h).
double meridianRA(double sunLongitude, int hour, int minute) {
    double s = 15.0 * hour + 0.25 * minute;
    return norm360(toRightAscension(sunLongitude, 0) + 180 + s);
}

double meridianRAMeanTime(double sunLongitude, double longitudeEast, int hour, int minute) {
    double s = 15.0 * hour + 0.25 * minute - (120 - longitudeEast); // local mean time, degrees
    return norm360(toRightAscension(sunLongitude, 0) + 180 + s);
}

// tan M = tan RA / cos ε, in the quadrant of RA.
double midheaven(double ra) {
    return norm360(std::atan2(sind(ra), cosd(ra) * std::cos(kObliquityRad)) * kDeg);
}

// The rising point: tan Asc = -cos RA / (sin ε tan φ + cos ε sin RA), taken in the eastern half.
double ascendant(double ra, double latitude) {
    double ce = std::cos(kObliquityRad), se = std::sin(kObliquityRad);
    double y = cosd(ra);
    double x = -(se * std::tan(latitude * kRad) + ce * sind(ra));
    return norm360(std::atan2(y, x) * kDeg);
}

} // namespace xming
} // namespace varrow
