#include "hexagram/LiuyaoEngine.h"

#include "calendar/HistoricalYear.h"
#include "chart/DateText.h"

namespace varrow {
namespace {

using json = nlohmann::ordered_json;
using namespace liuyao;

std::string branchName(int b) { return std::string(names::branches[std::size_t(floorMod(b, 12))]); }
std::string elementName(int e) { return std::string(names::elements[std::size_t(floorMod(e, 5))]); }

json recordJson(const HexagramRecord& r) {
    return json{{"name", r.name()},
                {"code", r.code.text()},
                {"palace", hexagram::trigramNames[std::size_t(r.palace)]},
                {"position", r.position},
                {"shi", r.shi + 1},
                {"ying", r.ying + 1},
                {"element", names::elements[std::size_t(r.element)]}};
}

} // namespace

LiuyaoEngine::LiuyaoEngine(const EngineSetup& setup) : engine_(*setup.report) {
    engine_.SetProgramDir(setup.programDir);
}

json liuyaoJson(const CLiuYaomp& e) {
    if (!e.hasChart()) return json::object();
    const LiuyaoChart& c = e.Chart();
    const ChartRequest& r = e.Request();
    const ChartMoment& m = e.Moment();
    json j;
    j["castMethod"] = r.castMethodText();
    j["question"] = r.questionText();
    j["solar"] = formatDateTime(m.solar);
    j["lunar"] = json{{"year", toHistoricalYear(m.lunar.year)},
                      {"month", m.lunar.month},
                      {"leap", m.isLeapMonth},
                      {"day", m.lunar.day}};
    j["pillars"] = {c.pillars.year.name(), c.pillars.month.name(), c.pillars.day.name(),
                    c.pillars.hour.name()};
    j["void"] = {branchName(c.voids[0]), branchName(c.voids[1])};
    j["main"] = recordJson(c.main);
    j["mutual"] = recordJson(c.mutual);
    j["changed"] = recordJson(c.changed);
    json lines = json::array(), hints = json::array();
    for (int l = 1; l <= 6; ++l) {
        const LineRow& row = c.lines[std::size_t(l - 1)];
        json hidden = nullptr;
        if (row.hidden)
            hidden = json{{"relative", relativeNames[std::size_t(row.hidden->relative)]},
                          {"branch", branchName(row.hidden->branch)},
                          {"element", elementName(branchElement(row.hidden->branch))}};
        lines.push_back(json{{"line", l},
                             {"moving", c.main.code.moving(l)},
                             {"branch", branchName(row.branch)},
                             {"element", elementName(branchElement(row.branch))},
                             {"relative", relativeNames[std::size_t(row.relative)]},
                             {"beast", beastNames[std::size_t(row.beast)]},
                             {"changedBranch", branchName(row.changedBranch)},
                             {"changedRelative", relativeNames[std::size_t(row.changedRelative)]},
                             {"hidden", hidden}});
        hints.push_back(lineAnalysis(c, l));
    }
    j["lines"] = lines;
    j["hints"] = hints;
    return j;
}

json LiuyaoEngine::Model() const { return liuyaoJson(engine_); }

std::unique_ptr<ChartEngine> makeEngineLiuyao(const EngineSetup& setup) {
    return std::make_unique<LiuyaoEngine>(setup);
}

} // namespace varrow
