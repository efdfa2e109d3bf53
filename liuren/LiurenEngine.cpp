#include "liuren/LiurenEngine.h"

#include "calendar/HistoricalYear.h"
#include "chart/DateText.h"

namespace varrow {
namespace {

using json = nlohmann::ordered_json;
using namespace liuren;

std::string branch(int b) { return std::string(names::branches[floorMod(b, 12)]); }

} // namespace

LiurenEngine::LiurenEngine(const EngineSetup& setup) : engine_(*setup.report) {
    engine_.SetProgramDir(setup.programDir);
}

nlohmann::ordered_json LiurenEngine::Model() const { return liurenJson(engine_.Chart()); }

json liurenJson(const LiurenChart& c) {
    const LessonChart& l = c.lesson;
    const ChartMoment& m = c.moment;
    json j;
    j["solar"] = formatDateTime(m.solar);
    j["lunar"] = {{"year", toHistoricalYear(m.lunar.year)},
                  {"month", m.lunar.month},
                  {"leap", m.isLeapMonth},
                  {"day", m.lunar.day}};
    j["pillars"] = {c.pillars.year.name(), c.pillars.month.name(), c.pillars.day.name(),
                    c.pillars.hour.name()};
    auto v = voidBranches(c.zhanRi);
    j["void"] = {branch(v[0]), branch(v[1])};
    j["start"] = c.start;
    j["monthGeneral"] = branch(c.monthGeneral);
    j["zhanRi"] = c.zhanRi.name();
    j["zhanShi"] = branch(c.zhanShi);
    j["nianMing"] = c.nianMing.name();
    j["age"] = c.age;
    j["xingNian"] = c.xingNian >= 0 ? json(GanZhi(c.xingNian).name()) : json(nullptr);
    j["noble"] = {{"day", l.dayNoble}, {"branch", branch(l.noble)}};
    j["method"] = std::string(methodName(l.method));
    json lessons = json::array();
    for (int i = 0; i < 4; ++i) {
        const Lesson& k = l.lessons[i];
        std::string lower = i == 0 ? std::string(names::stems[k.lower]) : branch(k.lower);
        lessons.push_back(
            {{"upper", branch(k.upper)}, {"lower", lower}, {"general", kGeneralName[k.general]}});
    }
    j["lessons"] = lessons;
    json trans = json::array();
    for (const Transmission& t : l.transmissions)
        trans.push_back({{"branch", branch(t.branch)},
                         {"stem", t.isVoid ? std::string() : std::string(names::stems[t.stem])},
                         {"void", t.isVoid},
                         {"general", kGeneralName[t.general]},
                         {"relative", kRelatives[t.relative]}});
    j["transmissions"] = trans;
    json plate = json::array();
    for (int i = 1; i <= 12; ++i) {
        int earth = i % 12;
        plate.push_back({{"earth", branch(earth)},
                         {"heaven", branch(l.heaven[earth])},
                         {"general", kGeneralName[l.general[earth]]}});
    }
    j["plate"] = plate;
    return j;
}

std::unique_ptr<ChartEngine> makeEngineLiuren(const EngineSetup& setup) {
    return std::make_unique<LiurenEngine>(setup);
}

} // namespace varrow
