#include "jinkoujue/JkjEngine.h"

#include "chart/DateText.h"

namespace varrow {
namespace {

using json = nlohmann::ordered_json;

std::string branchName(int b) { return std::string(names::branches[floorMod(b, 12)]); }

} // namespace

json jkjJson(const CJinKouJuemp& engine) {
    const jkj::Lesson& l = engine.Lesson();
    const ChartMoment& m = engine.Moment();
    const FourPillars& p = l.pillars;
    json j;
    j["solar"] = formatDateTime(m.solar);
    j["clock"] = formatDateTime(m.clock);
    j["lunar"] = {
        {"year", m.lunar.year}, {"month", m.lunar.month}, {"leap", m.isLeapMonth}, {"day", m.lunar.day}};
    j["pillars"] = {p.year.name(), p.month.name(), p.day.name(), p.hour.name()};
    const auto v = voidBranches(p.day);
    j["void"] = {branchName(v[0]), branchName(v[1])};
    j["monthGeneral"] = branchName(l.monthGeneral);
    j["diFen"] = branchName(l.diFen);
    j["renYuan"] = std::string(names::stems[l.renYuan]);
    j["guiShen"] = {{"pillar", l.guiShen.name()}, {"name", std::string(jkj::kGenerals[l.guiGeneral])}};
    j["jiangShen"] = {{"pillar", l.jiangShen.name()},
                      {"name", std::string(jkj::kMonthGeneralNames[l.jiangShen.branch()])}};
    j["difenPillar"] = l.diFenPillar.name();
    j["noble"] = {{"day", l.dayNoble}, {"branch", branchName(l.noble)}};
    j["used"] = std::string(jkj::kPositionLabels[l.used]);
    j["ruling"] = std::string(names::elements[l.ruling]);
    json elements = json::array(), polarity = json::array(), strengths = json::array(), stars = json::array();
    for (int k = 0; k < 4; ++k) {
        elements.push_back(std::string(names::elements[l.element(k)]));
        polarity.push_back(l.yang(k) ? "+" : "-");
        strengths.push_back(std::string(l.strength(k)));
        json names = json::array();
        for (std::string_view s : jkj::starsOf(l, k)) names.push_back(std::string(s));
        stars.push_back(names);
    }
    j["elements"] = elements;
    j["polarity"] = polarity;
    j["strengths"] = strengths;
    j["stars"] = stars;
    return j;
}

JkjEngine::JkjEngine(const EngineSetup& setup) : engine_(*setup.report) {
    engine_.SetProgramDir(setup.programDir);
}

std::unique_ptr<ChartEngine> makeEngineJkj(const EngineSetup& setup) {
    return std::make_unique<JkjEngine>(setup);
}

} // namespace varrow
