// planets: the fourteen bodies of the Seven Governors chart for one moment
// in Beijing time, with the right ascension, sign branch and mansion of each,
// and the ascendant and midheaven at a place, as TSV or JSON.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calendar/GanZhi.h"
#include "chart/DateText.h"
#include "cli/CliUtil.h"
#include "cli/Commands.h"
#include "sevengovernors/StarPositions.h"

namespace varrow::cli {
namespace {

using json = nlohmann::ordered_json;
using namespace xming;

// Computes Seven Governors positions for a moment given in Beijing time. It parses the date, time,
// place and the 罗计 school, converts the clock time to true solar time at the longitude, and calls
// computeStarPositions with both times. Each of the kBodyCount bodies, followed by the ascendant
// and midheaven, becomes a Row with ecliptic longitude, latitude, right ascension, and its sign
// branch and mansion from placeOf. TSV prints all rows under one header. JSON puts the bodies in
// an array, gives the two angles as separate objects, and adds both times, a day number and the
// meridian right ascension.
constexpr OptionSpec kPlanetsOptions[] = {
    {"--date", "Y-MM-DD", "The day, Beijing time, 1900..2100. Required"},
    {"--time", "HH:MM", "The clock time, Beijing time (UTC+8). Required"},
    {"--lon", "DEG[:MIN]", "Longitude of the place, east positive (117.8, 117:48, -25:42). Default: 120"},
    {"--lat", "DEG[:MIN]", "Latitude of the place, north positive. Default: 30"},
    {"--luoji", "0|1", "罗计 school: 0 罗 at the ascending node, 1 罗 at the descending node. Default: 0"},
    {"--format", "tsv|json", "Output format. Default: tsv"},
};

// "117.8", "117:48" or "-25:42": degrees, east and north positive.
std::optional<double> parseDegrees(const std::string& s) {
    // Without a colon, the whole string must parse as a finite decimal. With one, degrees and
    // minutes are integers, with minutes from 0 to 59.
    auto colon = s.find(':');
    char* end = nullptr;
    if (colon == std::string::npos) {
        double v = std::strtod(s.c_str(), &end);
        if (s.empty() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
        return v;
    }
    auto d = parseInt(s.substr(0, colon));
    auto m = parseInt(s.substr(colon + 1));
    if (!d || !m || *m < 0 || *m > 59) return std::nullopt;
    // The sign comes from the leading character, so "-0:30" gives -0.5 even though the integer
    // part reads as 0. Likewise "-25:42" gives 25 + 42/60 = 25.7, negated to -25.7.
    double v = std::abs(*d) + *m / 60.0;
    return s.front() == '-' ? -v : v;
}

// Four decimals; a value that rounds to 360 prints as 0.
double round4(double x, bool circle) {
    // For example, 359.99996 rounds to 360.0, which in circle mode becomes 0.
    double r = std::round(x * 1e4) / 1e4;
    return circle && r >= 360.0 ? 0.0 : r;
}

std::string fixed4(double x, bool circle) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", round4(x, circle) + 0.0); // + 0.0: no "-0.0000"
    return buf;
}

// One output line: the name, ecliptic longitude and latitude, right ascension, and its sign and
// mansion place.
struct Row {
    std::string name;
    double lon, lat, ra;
    PointPlace place;
};

} // namespace

OptionList planetsOptions() { return kPlanetsOptions; }

int cmdPlanets(const Options& o) {
    setGbkOutput(o.flag("--gbk"));
    auto dateText = o.value("--date");
    auto timeText = o.value("--time");
    if (!dateText || !timeText) return fail("planets 需要 --date 和 --time");
    SolarDate beijing;
    std::string error;
    // parseDate fills the date part and parseTime the clock part of the same SolarDate; the first
    // failure's message is returned.
    if (!parseDate(*dateText, beijing, error) || !parseTime(*timeText, beijing, error)) return fail(error);
    if (beijing.year < 1900 || beijing.year > 2100) return fail("时间越界，年份在1900-2100之间");
    // After the year range check, this rejects days that do not exist in that month.
    if (!CYiDate::IsValidSolar(beijing)) return fail("不存在这个日期");

    auto lon = parseDegrees(o.value("--lon").value_or("120"));
    auto lat = parseDegrees(o.value("--lat").value_or("30"));
    if (!lon || *lon < -180 || *lon > 180) return fail("经度应在 -180 到 180 度之间");
    if (!lat || *lat < -90 || *lat > 90) return fail("纬度应在 -90 到 90 度之间");
    auto luoji = parseInt(o.value("--luoji").value_or("0"));
    if (!luoji) return fail("--luoji 应为 0 或 1");
    std::string format = o.value("--format").value_or("tsv");
    if (format != "tsv" && format != "json") return fail("--format 应为 tsv|json");

    // trueSolar starts as a copy and is shifted in place by the longitude. The Beijing moment is
    // kept unchanged for the output and is also passed to the computation.
    SolarDate trueSolar = beijing;
    CYiDate::ToTrueSolarTime(static_cast<float>(*lon), trueSolar);
    StarPositions s = computeStarPositions(beijing, trueSolar, *lat, *luoji);

    std::vector<Row> rows;
    // The first kBodyCount rows follow kBodyNames order. The ascendant and midheaven are appended
    // at kBodyCount and kBodyCount + 1, positions the JSON output reads by index.
    for (int i = 0; i < kBodyCount; ++i) {
        const EclipticPoint& e = s.ecliptic[i];
        rows.push_back({std::string(kBodyNames[i]), e.longitude, e.latitude, s.rightAscension[i],
                        placeOf(e.longitude, e.latitude, s.mansionOrigin, false)});
    }
    // The angles have latitude 0. The ascendant's right ascension is computed from its longitude,
    // while the midheaven uses meridianRA directly.
    rows.push_back({"上升点", s.ascendant, 0, toRightAscension(s.ascendant, 0),
                    placeOf(s.ascendant, 0, s.mansionOrigin, false)});
    rows.push_back({"中天", s.midheaven, 0, s.meridianRA, placeOf(s.midheaven, 0, s.mansionOrigin, false)});

    if (format == "tsv") {
        std::string text = "name\tlongitude\tlatitude\tra\tsign\tmansion\tdegree\n";
        // Longitude and right ascension are printed as circle values, so a value that rounds up to
        // 360 shows as 0; latitude is not.
        for (const Row& r : rows)
            text += r.name + "\t" + fixed4(r.lon, true) + "\t" + fixed4(r.lat, false) + "\t" +
                    fixed4(r.ra, true) + "\t" + std::string(names::branches[r.place.sign]) + "\t" +
                    std::string(kMansionNames[r.place.mansion.index]) + "\t" +
                    std::to_string(r.place.mansion.degree) + "\n";
        out(text);
        return 0;
    }
    auto point = [](const Row& r) {
        return json{{"name", r.name},
                    {"longitude", round4(r.lon, true)},
                    {"latitude", round4(r.lat, false) + 0.0},
                    {"ra", round4(r.ra, true)},
                    {"sign", names::branches[r.place.sign]},
                    {"mansion", kMansionNames[r.place.mansion.index]},
                    {"mansionDegree", r.place.mansion.degree}};
    };
    json bodies = json::array();
    for (int i = 0; i < kBodyCount; ++i) bodies.push_back(point(rows[i]));
    json j{
        {"beijing", formatDateTime(beijing)},
        {"trueSolar", formatDateTime(trueSolar)},
        {"dayNumber", CXingPos(beijing.year, beijing.month, beijing.day, beijing.hour, beijing.minute).N()},
        {"longitude", *lon},
        {"latitude", *lat},
        {"bodies", bodies},
        {"ascendant", point(rows[kBodyCount])},
        {"midheaven", point(rows[kBodyCount + 1])},
        {"meridianRA", round4(s.meridianRA, true)}};
    // Unlike the other outputs, this JSON is dumped without indentation, on a single line.
    out(j.dump() + "\n");
    return 0;
}

} // namespace varrow::cli
