// Prints the UTC+8 Julian Day of every term of the years asked for, as the
// calendar computes them outside its tables:  dump FROM TO
// year <TAB> term number 1..24 <TAB> Julian Day
#include <cstdio>
#include <cstdlib>

#include "calendar/Yidate.h"

int main(int argc, char** argv) {
    using varrow::CYiDate;
    if (argc != 3) return 2;
    for (int y = std::atoi(argv[1]); y <= std::atoi(argv[2]); ++y) {
        const varrow::SolarDate jan1{static_cast<std::int16_t>(y), 1, 1, 0, 0};
        const double jan1JD = CYiDate::ToJulianDay(jan1);
        for (int n = 1; n <= 24; ++n)
            std::printf("%d\t%d\t%.6f\n", y, n, jan1JD + CYiDate::ApparentTermDayOfYear(y, n) - 1);
    }
}
