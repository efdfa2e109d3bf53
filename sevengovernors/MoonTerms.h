// The periodic terms of the Moon's longitude, distance and latitude
// (Meeus, Astronomical Algorithms, 2nd ed., tables 47.A and 47.B), generated
// into MoonTerms.gen.cpp by tools/moon-terms.
#pragma once

#include <array>
#include <cstdint>

namespace varrow::xming {

// Argument D·d + M·m + M'·mp + F·f; sl in 1e-6 degree, sr in 1e-3 km.
struct MoonLonTerm {
    std::int8_t d, m, mp, f;
    std::int32_t sl, sr;
};

// Argument D·d + M·m + M'·mp + F·f; sb in 1e-6 degree.
struct MoonLatTerm {
    std::int8_t d, m, mp, f;
    std::int32_t sb;
};

extern const std::array<MoonLonTerm, 60> kMoonLonTerms;
extern const std::array<MoonLatTerm, 60> kMoonLatTerms;

} // namespace varrow::xming
