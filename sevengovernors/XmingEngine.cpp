#include "sevengovernors/XmingEngine.h"

#include <cmath>

#include "chart/DateText.h"
#include "chart/InputRules.h"
#include "sevengovernors/ZxTables.h"

namespace varrow {

XmingEngine::XmingEngine(const EngineSetup& setup) : engine_(setup.canvas) {
    engine_.SetProgramDir(setup.programDir);
}

bool XmingEngine::Chart(const ChartRequest& request) {
    engine_.SetRequest(request);
    return engine_.DrawNatalChart(request.placeText());
}

bool XmingEngine::ChartFlowing(const SolarDate& moment, int zoneIndex, std::string& error) {
    bool ok = engine_.DrawFlowingChart(engine_.Place(), zoneIndex, moment);
    if (!ok) error = engine_.ErrorText();
    return ok;
}

nlohmann::ordered_json XmingEngine::Model() const {
    if (engine_.Mode() == 255) return nlohmann::ordered_json::object();
    nlohmann::ordered_json j = xming::xmingJson(engine_.Chart(), engine_.Request(), engine_.Place());
    if (engine_.Mode() == 1) j["flowing"] = xming::flowingJson(engine_.Flowing(), engine_.Chart());
    return j;
}

std::unique_ptr<ChartEngine> makeEngineXming(const EngineSetup& setup) {
    return std::make_unique<XmingEngine>(setup);
}

namespace xming {
namespace {

using json = nlohmann::ordered_json;

// Four decimals, as the planets command prints them; 360 reads 0.
double round4(double x) {
    double r = std::round(x * 1e4) / 1e4;
    return r >= 360.0 ? 0.0 : r + 0.0;
}

json pointJson(const PointPlace& p) {
    return json{{"longitude", round4(p.longitude)},
                {"sign", names::branches[p.sign]},
                {"signDegree", static_cast<int>(std::floor(std::fmod(p.longitude, 30.0)))},
                {"mansion", kMansionNames[p.mansion.index]},
                {"mansionDegree", p.mansion.degree}};
}

// A palace point with the lords of its mansion and sign.
json palacePointJson(const PointPlace& p) {
    json j = pointJson(p);
    j["mansionLord"] = kShort[mansionLord(p.mansion.index)];
    j["signLord"] = kShort[kSignLord[p.sign]];
    return j;
}

} // namespace

json xmingJson(const XmingChart& c, const ChartRequest& request, const std::string& place) {
    json bodies = json::array();
    for (int i = 0; i < kBodyCount; ++i) {
        const PointPlace& b = c.bodies[i];
        bodies.push_back(json{{"name", kBodyNames[i]},
                              {"short", kBodyShort[i]},
                              {"longitude", round4(b.longitude)},
                              {"latitude", std::round(b.latitude * 1e4) / 1e4 + 0.0},
                              {"sign", names::branches[b.sign]},
                              {"mansion", kMansionNames[b.mansion.index]},
                              {"mansionDegree", b.mansion.degree}});
    }
    json houses = json::array();
    for (int q = 0; q < 12; ++q)
        houses.push_back(json{{"name", c.palaceName(q)},
                              {"branch", names::branches[c.palaceBranch[q]]},
                              {"startAge", c.palaceStartAge[q]},
                              {"lord", kShort[kSignLord[c.palaceBranch[q]]]}});
    json dignities = json::object();
    for (int b = 0; b < 11; ++b) dignities[std::string(kBodyNames[b])] = c.dignities[b];
    json stars = json::array();
    for (const SymbolicStar& s : c.stars)
        stars.push_back(json{{"name", s.name}, {"branch", names::branches[s.branch]}});
    json textStars = json::object();
    for (const TextStar& t : c.textStars) textStars[std::string(t.name)] = t.value;

    return json{{"kind", "xming"},
                {"name", request.nameText()},
                {"sex", c.male ? "男" : "女"},
                {"place", place},
                {"longitude", std::round(c.longitude * 1e4) / 1e4},
                {"latitude", std::round(c.latitude * 1e4) / 1e4},
                {"beijing", formatDateTime(c.beijing)},
                {"trueSolar", formatDateTime(c.trueSolar)},
                {"lunar", json{{"year", toHistoricalYear(c.lunar.year)},
                               {"month", c.lunar.month},
                               {"leap", c.leapMonth},
                               {"day", c.lunar.day},
                               {"text", lunarDateText(c.lunar, c.leapMonth)}}},
                {"pillars", json::array({c.pillars.year.name(), c.pillars.month.name(), c.pillars.day.name(),
                                         c.pillars.hour.name()})},
                {"settings", json{{"guidao", c.settings.guidao},
                                  {"luoji", c.settings.luoji},
                                  {"mGong", c.settings.mGong},
                                  {"bkcolor", c.settings.bkcolor}}},
                {"bodies", bodies},
                {"mansionOrigin", round4(c.mansionOrigin)},
                {"ascendant", pointJson(c.ascendant)},
                {"midheaven", pointJson(c.midheaven)},
                {"lifePalace", names::branches[c.lifeBranch]},
                {"lifeDegree", palacePointJson(c.lifeDegree)},
                {"bodyPalace", palacePointJson(c.bodyPalace)},
                {"firstLimitAge", c.firstLimitAge},
                {"houses", houses},
                {"nayin", kNayinElements[c.nayin]},
                {"dignities", dignities},
                {"favour", c.favour},
                {"stars", stars},
                {"textStars", textStars}};
}

json flowingJson(const FlowingChart& f, const XmingChart& natal) {
    json bodies = json::array();
    for (int i = 0; i < kBodyCount; ++i) {
        const PointPlace& b = f.bodies[i];
        bodies.push_back(json{
            {"short", kBodyShort[i]}, {"longitude", round4(b.longitude)}, {"sign", names::branches[b.sign]}});
    }
    json stars = json::array();
    for (const SymbolicStar& s : f.stars)
        stars.push_back(json{{"name", s.name}, {"branch", names::branches[s.branch]}});
    const int branch = floorMod(natal.lifeBranch + f.span.step, 12);
    return json{{"moment", formatDateTime(f.moment)},
                {"zone", f.zoneIndex},
                {"beijing", formatDateTime(f.beijing)},
                {"year", f.yearPillar.name()},
                {"age", f.age},
                {"limit", json{{"step", f.span.step},
                               {"palace", natal.palaceName(floorMod(natal.lifeBranch - branch, 12))},
                               {"branch", names::branches[branch]},
                               {"yearsSpent", f.span.spent},
                               {"years", f.span.years},
                               {"from", round4(f.span.from)},
                               {"to", round4(f.span.to)}}},
                {"bodies", bodies},
                {"stars", stars}};
}

} // namespace xming
} // namespace varrow
