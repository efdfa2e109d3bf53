/*
 * Serializes the last chart of a CJinKouJuemp as compact JSON and puts that engine behind the
 * ChartEngine interface. writeJkjJson reads the engine's Lesson and Moment and writes members in a
 * fixed order, and jkjJson reparses that text. As a result, both forms carry the same keys in the
 * same order. JkjEngine forwards each call to the wrapped engine, so the model always reflects the
 * chart made last.
 */
#include "jinkoujue/JkjEngine.h"

#include "chart/DateText.h"
#include "chart/ModelText.h"
#include "text/JsonWriter.h"

namespace varrow {
namespace {

// floorMod keeps any int in 0..11 before indexing, so -1 reads index 11 and 12 reads index 0.
std::string_view branchName(int b) { return names::branches[floorMod(b, 12)]; }

} // namespace

void writeJkjJson(const CJinKouJuemp& engine, std::string& out) {
    const jkj::Lesson& l = engine.Lesson();
    const ChartMoment& m = engine.Moment();
    const FourPillars& p = l.pillars;
    JsonWriter w(out);
    w.beginObject();
    w.member("solar", formatDateTime(m.solar));
    w.member("clock", formatDateTime(m.clock));
    // beginLunarObject opens the lunar object and the endObject on the next line closes it, so the
    // two must stay paired.
    beginLunarObject(w.key("lunar"), m.lunar, m.isLeapMonth);
    w.endObject();
    writePillars(w.key("pillars"), p);
    // The void pair is taken from the day pillar of the lesson's pillars.
    const auto v = voidBranches(p.day);
    w.key("void").beginArray().value(branchName(v[0])).value(branchName(v[1])).endArray();
    w.member("monthGeneral", branchName(l.monthGeneral));
    w.member("diFen", branchName(l.diFen));
    w.member("renYuan", names::stems[l.renYuan]);
    w.key("guiShen").beginObject();
    writePillar(w.key("pillar"), l.guiShen);
    w.member("name", jkj::kGenerals[l.guiGeneral]);
    w.endObject();
    w.key("jiangShen").beginObject();
    writePillar(w.key("pillar"), l.jiangShen);
    w.member("name", jkj::kMonthGeneralNames[l.jiangShen.branch()]);
    w.endObject();
    writePillar(w.key("difenPillar"), l.diFenPillar);
    w.key("noble").beginObject().member("day", l.dayNoble).member("branch", branchName(l.noble)).endObject();
    w.member("used", jkj::kPositionLabels[l.used]);
    w.member("ruling", names::elements[l.ruling]);
    // Writes key as an array with one entry per position, indices 0 to 3 in Position order (人元,
    // 贵神, 将神, 地分); f writes the value for each index.
    auto positions = [&](std::string_view key, auto f) {
        w.key(key).beginArray();
        for (int k = 0; k < 4; ++k) f(k);
        w.endArray();
    };
    positions("elements", [&](int k) { w.value(names::elements[l.element(k)]); });
    positions("polarity", [&](int k) { w.value(l.yang(k) ? "+" : "-"); });
    positions("strengths", [&](int k) { w.value(l.strength(k)); });
    positions("stars", [&](int k) {
        w.beginArray();
        for (std::string_view s : jkj::starsOf(l, k)) w.value(s);
        w.endArray();
    });
    w.endObject();
}

// Round-trips through the text writer, so this json matches the WriteModel output key for key.
nlohmann::ordered_json jkjJson(const CJinKouJuemp& engine) {
    std::string text;
    writeJkjJson(engine, text);
    return nlohmann::ordered_json::parse(text);
}

// The wrapped engine holds the sink as a reference, so setup.report must be non-null and outlive
// this object.
JkjEngine::JkjEngine(const EngineSetup& setup) : engine_(*setup.report) {
    engine_.SetProgramDir(setup.programDir);
}

std::unique_ptr<ChartEngine> makeEngineJkj(const EngineSetup& setup) {
    return std::make_unique<JkjEngine>(setup);
}

} // namespace varrow
