/*
 * Adapts the Qi Men engine to the chart-engine interface and writes its chart as JSON. Chart
 * either lets the engine find the bureau or forces one taken from a list row. Model parses the
 * text that WriteModel writes, so the two outputs match. The JSON covers the moment, pillars, void
 * branches, method and bureau, the duty star and door, then the nine palaces in index order.
 */
#include "qimen/QimenEngine.h"

#include "chart/DateText.h"
#include "chart/ModelText.h"
#include "text/JsonWriter.h"

namespace varrow {

// setup.report is dereferenced here, so it must not be null. The program directory is set before
// any chart is made.
QimenEngine::QimenEngine(const EngineSetup& setup) : engine_(*setup.report) {
    engine_.SetProgramDir(setup.programDir);
}

bool QimenEngine::Chart(const ChartRequest& request) {
    const int i = request.qimenBureau;
    if (i == 0) return engine_.MakeChart(request);
    // The list's rows: 1..9 阴遁一局..九局, 11..19 阳遁一局..九局; anything
    // else is refused by MakeChartWithBureau.
    const bool yang = i > 10;
    // Row 13 gives yang bureau 3, and row 4 gives yin bureau 4.
    return engine_.MakeChartWithBureau(request, yang, yang ? i - 10 : (i == 10 ? 0 : i));
}

nlohmann::ordered_json QimenEngine::Model() const { return qimen::qimenJson(engine_.Chart()); }

void QimenEngine::WriteModel(std::string& out) const { qimen::writeQimenJson(engine_.Chart(), out); }

namespace qimen {
namespace {

void writeStems(JsonWriter& w, int v, bool withCentre, int centreStem) {
    w.beginArray();
    // A stem is written only when the plate value holds it (index >= 0), so the array holds zero
    // to three entries.
    if (int a = plate::firstStem(v); a >= 0) w.value(names::stems[a]);
    if (int b = plate::secondStem(v); b >= 0) w.value(names::stems[b]);
    if (withCentre && centreStem >= 0) w.value(names::stems[centreStem]);
    w.endArray();
}

void writeStar(JsonWriter& w, int v) { w.value("天", kStars[plate::star(v)]); }

} // namespace

void writeQimenJson(const QiMenChart& c, std::string& out) {
    const FourPillars& p = c.pillars;
    const Plates& pl = c.plates;
    JsonWriter w(out);
    w.beginObject();
    w.member("solar", formatDateTime(c.moment.solar));
    w.member("clock", formatDateTime(c.moment.clock));
    writePillars(w.key("pillars"), p);
    const auto v = voidBranches(p.day);
    w.key("void").beginArray().value(names::branches[v[0]]).value(names::branches[v[1]]).endArray();
    w.member("method", methodName(c.method));
    w.member("forced", c.forced);
    // term and yuan are written as null when the chart holds -1. For term that means any chart not
    // made by split-and-patch; for yuan, a forced bureau.
    w.key("term");
    if (c.term >= 0)
        w.value(termPeriodName(c.term));
    else
        w.null();
    w.member("dun", pl.yang ? "阳遁" : "阴遁");
    w.member("bureau", pl.bureau);
    w.key("yuan");
    if (c.yuan >= 0)
        w.value(yuanName(c.yuan));
    else
        w.null();
    // The decade head's name and its hiding stem are joined into one string.
    w.member("decadeHead", pl.decadeHead.name() + std::string(names::stems[pl.hidingStem]));
    w.key("zhiFu").beginObject();
    w.key("star").value("天", kStars[pl.dutyStar]);
    w.member("palace", pl.dutyStarPalace);
    w.endObject();
    w.key("zhiShi").beginObject();
    w.key("door").value(kDoors[pl.dutyDoor], "门");
    w.member("palace", pl.dutyDoorPalace);
    w.endObject();
    w.key("palaces").beginArray();
    for (int g = 0; g < 9; ++g) {
        const QiMenPalace& q = pl.palaces[g];
        // The centre palace gets an empty deity and an empty door instead of omitted members, so
        // every palace object has the same members.
        const bool centre = g == kCentre;
        w.beginObject();
        w.member("palace", kPalaceNames[g]);
        w.member("luoshu", kLuoshu[g]);
        w.member("deity", centre ? std::string_view() : deityName(pl.yang, q.deity));
        writeStar(w.key("star"), q.heaven);
        writeStems(w.key("heavenStems"), q.heaven, false, -1);
        w.key("door");
        if (centre)
            w.value("");
        else
            w.value(kDoors[q.door], "门");
        writeStar(w.key("earthStar"), q.earth);
        // The centre's stem lodges in 坤 but belongs to the centre's earth.
        writeStems(w.key("earthStems"), q.earth, centre, pl.centreStem);
        w.endObject();
    }
    w.endArray();
    w.endObject();
}

nlohmann::ordered_json qimenJson(const QiMenChart& c) {
    std::string text;
    writeQimenJson(c, text);
    return nlohmann::ordered_json::parse(text);
}

} // namespace qimen

std::unique_ptr<ChartEngine> makeEngineQimen(const EngineSetup& setup) {
    return std::make_unique<QimenEngine>(setup);
}

} // namespace varrow
