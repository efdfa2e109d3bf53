/*
 * Serializes a LiurenChart as compact JSON and puts MLiuRenEx behind the ChartEngine interface.
 * Model and WriteModel both read the engine's current Chart(), and liurenJson reparses the text
 * from writeLiurenJson, so the two agree in keys and order. The writer emits the moment, pillars,
 * void branches, the four lessons, the three transmissions and the twelve-place plate.
 */
#include "liuren/LiurenEngine.h"

#include "chart/DateText.h"
#include "chart/ModelText.h"
#include "text/JsonWriter.h"

namespace varrow {
namespace {

using namespace liuren;

std::string_view branch(int b) { return names::branches[floorMod(b, 12)]; }

} // namespace

// setup.report is dereferenced here, so it must be non-null.
LiurenEngine::LiurenEngine(const EngineSetup& setup) : engine_(*setup.report) {
    engine_.SetProgramDir(setup.programDir);
}

nlohmann::ordered_json LiurenEngine::Model() const { return liurenJson(engine_.Chart()); }

void LiurenEngine::WriteModel(std::string& out) const { writeLiurenJson(engine_.Chart(), out); }

void writeLiurenJson(const LiurenChart& c, std::string& out) {
    const LessonChart& l = c.lesson;
    const ChartMoment& m = c.moment;
    JsonWriter w(out);
    w.beginObject();
    w.member("solar", formatDateTime(m.solar));
    beginLunarObject(w.key("lunar"), m.lunar, m.isLeapMonth);
    w.endObject();
    writePillars(w.key("pillars"), c.pillars);
    // The void pair is taken from zhanRi, not from pillars.day.
    const auto v = voidBranches(c.zhanRi);
    w.key("void").beginArray().value(branch(v[0])).value(branch(v[1])).endArray();
    w.member("start", c.start);
    w.member("monthGeneral", branch(c.monthGeneral));
    writePillar(w.key("zhanRi"), c.zhanRi);
    w.member("zhanShi", branch(c.zhanShi));
    writePillar(w.key("nianMing"), c.nianMing);
    w.member("age", c.age);
    w.key("xingNian");
    // A negative xingNian writes null instead of a pillar.
    if (c.xingNian >= 0)
        writePillar(w, GanZhi(c.xingNian));
    else
        w.null();
    w.key("noble").beginObject().member("day", l.dayNoble).member("branch", branch(l.noble)).endObject();
    w.member("method", methodName(l.method));
    w.key("lessons").beginArray();
    for (int i = 0; i < 4; ++i) {
        const Lesson& k = l.lessons[i];
        w.beginObject();
        w.member("upper", branch(k.upper));
        // The lower of lesson 1 is the day stem, so it is named from the stems table; the other
        // lessons have branches there.
        w.member("lower", i == 0 ? names::stems[k.lower] : branch(k.lower));
        w.member("general", kGeneralName[k.general]);
        w.endObject();
    }
    w.endArray();
    w.key("transmissions").beginArray();
    for (const Transmission& t : l.transmissions) {
        w.beginObject();
        w.member("branch", branch(t.branch));
        // A void transmission carries stem -1, so an empty string is written instead of indexing
        // the stem table.
        w.member("stem", t.isVoid ? std::string_view() : names::stems[t.stem]);
        w.member("void", t.isVoid);
        w.member("general", kGeneralName[t.general]);
        w.member("relative", kRelatives[t.relative]);
        w.endObject();
    }
    w.endArray();
    w.key("plate").beginArray();
    // i runs from 1 to 12 and earth is i % 12, so the plate lists 子 (1) first and 亥 (0) last: i =
    // 12 gives earth 0.
    for (int i = 1; i <= 12; ++i) {
        const int earth = i % 12;
        w.beginObject();
        w.member("earth", branch(earth));
        w.member("heaven", branch(l.heaven[earth]));
        w.member("general", kGeneralName[l.general[earth]]);
        w.endObject();
    }
    w.endArray();
    w.endObject();
}

nlohmann::ordered_json liurenJson(const LiurenChart& c) {
    std::string text;
    writeLiurenJson(c, text);
    return nlohmann::ordered_json::parse(text);
}

std::unique_ptr<ChartEngine> makeEngineLiuren(const EngineSetup& setup) {
    return std::make_unique<LiurenEngine>(setup);
}

} // namespace varrow
