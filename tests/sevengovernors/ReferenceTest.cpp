// Positions against an independent ephemeris (astronomy-engine, sampled by
// tools/planets-reference into tests/data/xming): every body within what its
// series can reach over 1900-2100, the meridian within the whole-minute true
// solar time, the node against the mean node.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/Yidate.h"
#include "sevengovernors/StarPositions.h"

namespace varrow {
namespace {

double angle(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

struct Row {
    SolarDate beijing;
    double lon = 0, lat = 0;
    std::vector<double> values; // longitude and latitude of ten bodies, mean node, mean apogee, sidereal time
};

std::vector<Row> readRows() {
    std::ifstream in(std::string(VARROW_TEST_DATA) + "/xming/astronomy-engine.tsv");
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("date", 0) == 0) continue;
        std::istringstream f(line);
        std::string date, time;
        Row r;
        f >> date >> time >> r.lon >> r.lat;
        int y = 0, mo = 0, d = 0, h = 0, mi = 0;
        std::sscanf(date.c_str(), "%d-%d-%d", &y, &mo, &d);
        std::sscanf(time.c_str(), "%d:%d", &h, &mi);
        r.beijing = {std::int16_t(y), std::int16_t(mo), std::int16_t(d), std::int16_t(h), std::int16_t(mi)};
        double v;
        while (f >> v) r.values.push_back(v);
        if (r.values.size() == 23) rows.push_back(r);
    }
    return rows;
}

TEST(Reference, EveryBodyWithinWhatItsSeriesReaches) {
    std::vector<Row> rows = readRows();
    ASSERT_GT(rows.size(), 300u);
    // Chart slots of the reference's ten bodies, and the worst longitude error each may show.
    const int slot[10] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13};
    const double limit[10] = {0.05, 0.05, 0.1, 0.1, 0.1, 0.2, 0.2, 0.3, 0.3, 0.3};
    const double latLimit[10] = {0.01, 0.01, 0.02, 0.02, 0.02, 0.02, 0.02, 0.3, 0.3, 0.3};
    double worst[10] = {}, worstLat[10] = {}, worstMeridian = 0, worstNode = 0;
    for (const Row& r : rows) {
        SolarDate trueSolar = r.beijing;
        CYiDate::ToTrueSolarTime(static_cast<float>(r.lon), trueSolar);
        xming::StarPositions s = xming::computeStarPositions(r.beijing, trueSolar, r.lat, 0);
        for (int k = 0; k < 10; ++k) {
            worst[k] = std::max(worst[k], angle(s.ecliptic[slot[k]].longitude, r.values[2 * k]));
            worstLat[k] =
                std::max(worstLat[k], std::fabs(s.ecliptic[slot[k]].latitude - r.values[2 * k + 1]));
        }
        worstNode = std::max(worstNode, angle(s.ecliptic[8].longitude, r.values[20])); // 计都 is the node
        worstMeridian = std::max(worstMeridian, angle(s.meridianRA, r.values[22]));
    }
    for (int k = 0; k < 10; ++k) {
        EXPECT_LT(worst[k], limit[k]) << "slot " << slot[k];
        EXPECT_LT(worstLat[k], latLimit[k]) << "slot " << slot[k];
    }
    EXPECT_LT(worstNode, 0.2);
    EXPECT_LT(worstMeridian, 0.5);
}

} // namespace
} // namespace varrow
