// Solar terms as the sky has them: the moments the Sun's apparent ecliptic
// longitude reaches a multiple of 15 degrees, from VSOP87 with nutation and
// aberration, and ΔT from the Espenak-Meeus polynomials.
#pragma once

namespace varrow::sky {

// ΔT = TT - UT in seconds at a Julian Day (Espenak and Meeus, "Five
// Millennium Canon of Solar Eclipses", 2006, section 2.6).
double deltaT(double jd);

// The Sun's apparent geocentric ecliptic longitude in degrees [0, 360) at a
// Julian Day in dynamical time (TT).
double apparentSolarLongitude(double jdTT);

// The UTC+8 clock Julian Day at which the apparent longitude reaches
// `degrees`, searched from a first guess (clock Julian Day) within a few
// days of it.
double longitudeMoment(double degrees, double guessClockJD);

} // namespace varrow::sky
