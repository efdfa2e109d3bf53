#include "qimen/QimenEngine.h"

#include "chart/DateText.h"

namespace varrow {

QimenEngine::QimenEngine(const EngineSetup& setup) : engine_(*setup.report) {
    engine_.SetProgramDir(setup.programDir);
}

bool QimenEngine::Chart(const ChartRequest& request) {
    const int i = request.qimenBureau;
    if (i == 0) return engine_.MakeChart(request);
    // The list's rows: 1..9 阴遁一局..九局, 11..19 阳遁一局..九局; anything
    // else is refused by MakeChartWithBureau.
    const bool yang = i > 10;
    return engine_.MakeChartWithBureau(request, yang, yang ? i - 10 : (i == 10 ? 0 : i));
}

nlohmann::ordered_json QimenEngine::Model() const { return qimen::qimenJson(engine_.Chart()); }

namespace qimen {

using json = nlohmann::ordered_json;

namespace {

json stems(int v, bool withCentre, int centreStem) {
    json out = json::array();
    if (int a = plate::firstStem(v); a >= 0) out.push_back(std::string(names::stems[a]));
    if (int b = plate::secondStem(v); b >= 0) out.push_back(std::string(names::stems[b]));
    if (withCentre && centreStem >= 0) out.push_back(std::string(names::stems[centreStem]));
    return out;
}

std::string starName(int v) { return "天" + std::string(kStars[plate::star(v)]); }

} // namespace

json qimenJson(const QiMenChart& c) {
    const FourPillars& p = c.pillars;
    const Plates& pl = c.plates;
    json j;
    j["solar"] = formatDateTime(c.moment.solar);
    j["clock"] = formatDateTime(c.moment.clock);
    j["pillars"] = {p.year.name(), p.month.name(), p.day.name(), p.hour.name()};
    auto v = voidBranches(p.day);
    j["void"] = {std::string(names::branches[v[0]]), std::string(names::branches[v[1]])};
    j["method"] = std::string(methodName(c.method));
    j["forced"] = c.forced;
    j["term"] = c.term >= 0 ? json(std::string(termPeriodName(c.term))) : json(nullptr);
    j["dun"] = pl.yang ? "阳遁" : "阴遁";
    j["bureau"] = pl.bureau;
    j["yuan"] = c.yuan >= 0 ? json(std::string(yuanName(c.yuan))) : json(nullptr);
    j["decadeHead"] = pl.decadeHead.name() + std::string(names::stems[pl.hidingStem]);
    j["zhiFu"] = {{"star", "天" + std::string(kStars[pl.dutyStar])}, {"palace", pl.dutyStarPalace}};
    j["zhiShi"] = {{"door", std::string(kDoors[pl.dutyDoor]) + "门"}, {"palace", pl.dutyDoorPalace}};
    json palaces = json::array();
    for (int g = 0; g < 9; ++g) {
        const QiMenPalace& q = pl.palaces[g];
        const bool centre = g == kCentre;
        json x;
        x["palace"] = std::string(kPalaceNames[g]);
        x["luoshu"] = kLuoshu[g];
        x["deity"] = centre ? "" : std::string(deityName(pl.yang, q.deity));
        x["star"] = starName(q.heaven);
        x["heavenStems"] = stems(q.heaven, false, -1);
        x["door"] = centre ? "" : std::string(kDoors[q.door]) + "门";
        x["earthStar"] = starName(q.earth);
        // The centre's stem lodges in 坤 but belongs to the centre's earth.
        x["earthStems"] = stems(q.earth, centre, pl.centreStem);
        palaces.push_back(x);
    }
    j["palaces"] = palaces;
    return j;
}

} // namespace qimen

std::unique_ptr<ChartEngine> makeEngineQimen(const EngineSetup& setup) {
    return std::make_unique<QimenEngine>(setup);
}

} // namespace varrow
