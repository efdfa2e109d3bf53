/*
 * Puts CLiuYaomp behind the ChartEngine interface and turns its chart into JSON. writeLiuyaoJson
 * streams the request, the moment, the pillars and voids, the three hexagram records, six line
 * rows from 初爻 and six lineAnalysis hints through one JsonWriter. liuyaoJson parses that same text
 * into an ordered_json, so both outputs hold the same members in the same order. The engine's
 * Model and WriteModel just forward to these.
 */
#include "hexagram/LiuyaoEngine.h"

#include "chart/DateText.h"
#include "chart/ModelText.h"
#include "text/JsonWriter.h"

namespace varrow {
namespace {

using namespace liuyao;

std::string_view branchName(int b) { return names::branches[std::size_t(floorMod(b, 12))]; }
std::string_view elementName(int e) { return names::elements[std::size_t(floorMod(e, 5))]; }

void writeRecord(JsonWriter& w, const HexagramRecord& r) {
    w.beginObject();
    w.member("name", r.name());
    w.member("code", r.code.text());
    w.member("palace", hexagram::trigramNames[std::size_t(r.palace)]);
    w.member("position", r.position);
    // The zero-based index 5, the 上爻, is written as 6.
    w.member("shi", r.shi + 1);
    w.member("ying", r.ying + 1);
    w.member("element", names::elements[std::size_t(r.element)]);
    w.endObject();
}

} // namespace

// setup.report is dereferenced, so it must be set. The program directory is passed on before any
// chart is made, because MakeChart reads the chart settings from it.
LiuyaoEngine::LiuyaoEngine(const EngineSetup& setup) : engine_(*setup.report) {
    engine_.SetProgramDir(setup.programDir);
}

void writeLiuyaoJson(const CLiuYaomp& e, std::string& out) {
    JsonWriter w(out);
    w.beginObject();
    // Without a chart, the output is just an empty object, {}.
    if (!e.hasChart()) {
        w.endObject();
        return;
    }
    const LiuyaoChart& c = e.Chart();
    const ChartRequest& r = e.Request();
    const ChartMoment& m = e.Moment();
    w.member("castMethod", r.castMethodText());
    w.member("question", r.questionText());
    w.member("solar", formatDateTime(m.solar));
    beginLunarObject(w.key("lunar"), m.lunar, m.isLeapMonth);
    // This closes the object that beginLunarObject left open.
    w.endObject();
    writePillars(w.key("pillars"), c.pillars);
    w.key("void").beginArray().value(branchName(c.voids[0])).value(branchName(c.voids[1])).endArray();
    writeRecord(w.key("main"), c.main);
    writeRecord(w.key("mutual"), c.mutual);
    writeRecord(w.key("changed"), c.changed);
    w.key("lines").beginArray();
    for (int l = 1; l <= 6; ++l) {
        const LineRow& row = c.lines[std::size_t(l - 1)];
        w.beginObject();
        w.member("line", l);
        // Moving marks come from the main code only.
        w.member("moving", c.main.code.moving(l));
        w.member("branch", branchName(row.branch));
        w.member("element", elementName(branchElement(row.branch)));
        w.member("relative", relativeNames[std::size_t(row.relative)]);
        w.member("beast", beastNames[std::size_t(row.beast)]);
        w.member("changedBranch", branchName(row.changedBranch));
        w.member("changedRelative", relativeNames[std::size_t(row.changedRelative)]);
        // The "hidden" key is written for every line, holding either an object or JSON null, so
        // all line objects have the same keys.
        w.key("hidden");
        if (row.hidden) {
            w.beginObject();
            w.member("relative", relativeNames[std::size_t(row.hidden->relative)]);
            w.member("branch", branchName(row.hidden->branch));
            w.member("element", elementName(branchElement(row.hidden->branch)));
            w.endObject();
        } else {
            w.null();
        }
        w.endObject();
    }
    w.endArray();
    w.key("hints").beginArray();
    for (int l = 1; l <= 6; ++l) w.value(lineAnalysis(c, l));
    w.endArray();
    w.endObject();
}

nlohmann::ordered_json liuyaoJson(const CLiuYaomp& e) {
    std::string text;
    writeLiuyaoJson(e, text);
    return nlohmann::ordered_json::parse(text);
}

nlohmann::ordered_json LiuyaoEngine::Model() const { return liuyaoJson(engine_); }

void LiuyaoEngine::WriteModel(std::string& out) const { writeLiuyaoJson(engine_, out); }

// Each call makes a new, separate engine with its own chart and report state.
std::unique_ptr<ChartEngine> makeEngineLiuyao(const EngineSetup& setup) {
    return std::make_unique<LiuyaoEngine>(setup);
}

} // namespace varrow
