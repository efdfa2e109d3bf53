/*
 * Wraps CZxChina behind the ChartEngine interface and turns its last computed chart into a JSON
 * model. Chart and ChartFlowing forward to the engine's drawing calls, which compute and store the
 * chart. WriteModel then reads back the engine's chart, request, place and mode and passes them to
 * writeXmingJson. writeXmingJson appends one object through JsonWriter and adds the flowing
 * section only when the engine is in mode 1. Model parses that same text, so the two outputs
 * always carry the same content.
 */
#include "sevengovernors/XmingEngine.h"

#include <cmath>

#include "chart/DateText.h"
#include "chart/InputRules.h"
#include "chart/ModelText.h"
#include "sevengovernors/ZxTables.h"
#include "text/JsonWriter.h"

namespace varrow {

// The canvas goes to the engine at construction, and the program directory is set right after,
// before any chart is requested.
XmingEngine::XmingEngine(const EngineSetup& setup) : engine_(setup.canvas) {
    engine_.SetProgramDir(setup.programDir);
}

// The request is stored first, so the drawing call and the later model read the same request; the
// result is whatever DrawNatalChart returns.
bool XmingEngine::Chart(const ChartRequest& request) {
    engine_.SetRequest(request);
    return engine_.DrawNatalChart(request.placeText());
}

// The flowing chart reuses the place the engine already holds. error is written only when drawing
// fails and is left untouched on success.
bool XmingEngine::ChartFlowing(const SolarDate& moment, int zoneIndex, std::string& error) {
    bool ok = engine_.DrawFlowingChart(engine_.Place(), zoneIndex, moment);
    if (!ok) error = engine_.ErrorText();
    return ok;
}

// Round-trips through the text writer, so Model and WriteModel cannot drift apart.
nlohmann::ordered_json XmingEngine::Model() const {
    std::string text;
    WriteModel(text);
    return nlohmann::ordered_json::parse(text);
}

void XmingEngine::WriteModel(std::string& out) const {
    // Mode 255 yields the empty object {}, with no chart fields at all.
    if (engine_.Mode() == 255) {
        out += "{}";
        return;
    }
    // Only mode 1 passes the flowing chart; any other mode writes the natal model alone.
    xming::writeXmingJson(engine_.Chart(), engine_.Request(), engine_.Place(),
                          engine_.Mode() == 1 ? &engine_.Flowing() : nullptr, out);
}

std::unique_ptr<ChartEngine> makeEngineXming(const EngineSetup& setup) {
    return std::make_unique<XmingEngine>(setup);
}

namespace xming {
namespace {

// Four decimals, as the planets command prints them; 360 reads 0.
double round4(double x) {
    // Rounds to four decimals and folds a value that rounds up to 360 onto 0, e.g. 359.99996 →
    // 360.0 → 0. Adding 0.0 turns -0.0 into 0.0.
    double r = std::round(x * 1e4) / 1e4;
    return r >= 360.0 ? 0.0 : r + 0.0;
}

void writePoint(JsonWriter& w, const PointPlace& p) {
    w.member("longitude", round4(p.longitude));
    w.member("sign", names::branches[p.sign]);
    // The whole degree inside the sign, e.g. 47.3° gives 17.
    w.member("signDegree", static_cast<int>(std::floor(std::fmod(p.longitude, 30.0))));
    w.member("mansion", kMansionNames[p.mansion.index]);
    w.member("mansionDegree", p.mansion.degree);
}

// A palace point with the lords of its mansion and sign.
void writePalacePoint(JsonWriter& w, const PointPlace& p) {
    w.beginObject();
    writePoint(w, p);
    // Both lords are looked up from the point's own mansion index and sign branch.
    w.member("mansionLord", kShort[mansionLord(p.mansion.index)]);
    w.member("signLord", kShort[kSignLord[p.sign]]);
    w.endObject();
}

void writeStars(JsonWriter& w, const std::vector<SymbolicStar>& stars) {
    w.key("stars").beginArray();
    for (const SymbolicStar& s : stars)
        w.beginObject().member("name", s.name).member("branch", names::branches[s.branch]).endObject();
    w.endArray();
}

void writeFlowing(JsonWriter& w, const FlowingChart& f, const XmingChart& natal) {
    w.beginObject();
    w.member("moment", formatDateTime(f.moment));
    w.member("zone", f.zoneIndex);
    w.member("beijing", formatDateTime(f.beijing));
    writePillar(w.key("year"), f.yearPillar);
    w.member("age", f.age);
    // The limit branch lies step branches on from the natal life branch. The palace index then
    // comes back as (lifeBranch - branch) mod 12, which is -step mod 12. Example: life branch 3
    // and step 2 give branch 5 and palace 10.
    const int branch = floorMod(natal.lifeBranch + f.span.step, 12);
    w.key("limit").beginObject();
    w.member("step", f.span.step);
    w.member("palace", natal.palaceName(floorMod(natal.lifeBranch - branch, 12)));
    w.member("branch", names::branches[branch]);
    w.member("yearsSpent", f.span.spent);
    w.member("years", f.span.years);
    w.member("from", round4(f.span.from));
    w.member("to", round4(f.span.to));
    w.endObject();
    w.key("bodies").beginArray();
    // Flowing bodies carry only short name, longitude and sign, with no mansion or latitude.
    for (int i = 0; i < kBodyCount; ++i) {
        const PointPlace& b = f.bodies[i];
        w.beginObject();
        w.member("short", kBodyShort[i]);
        w.member("longitude", round4(b.longitude));
        w.member("sign", names::branches[b.sign]);
        w.endObject();
    }
    w.endArray();
    writeStars(w, f.stars);
    w.endObject();
}

} // namespace

// Key order follows the calls below: identity and place, moments, lunar date, pillars, settings,
// the fourteen bodies, angles, palaces, nayin, dignities, stars, and flowing last when given.
void writeXmingJson(const XmingChart& c, const ChartRequest& request, const std::string& place,
                    const FlowingChart* flowing, std::string& out) {
    JsonWriter w(out);
    w.beginObject();
    w.member("kind", "xming");
    w.member("name", request.nameText());
    w.member("sex", c.male ? "男" : "女");
    w.member("place", place);
    // + 0.0: the Greenwich meridian and the equator read 0.0, not -0.0.
    w.member("longitude", std::round(c.longitude * 1e4) / 1e4 + 0.0);
    w.member("latitude", std::round(c.latitude * 1e4) / 1e4 + 0.0);
    w.member("beijing", formatDateTime(c.beijing));
    w.member("trueSolar", formatDateTime(c.trueSolar));
    // beginLunarObject opens the lunar object, and it is closed here after the text member is
    // added.
    beginLunarObject(w.key("lunar"), c.lunar, c.leapMonth);
    w.member("text", lunarDateText(c.lunar, c.leapMonth));
    w.endObject();
    writePillars(w.key("pillars"), c.pillars);
    w.key("settings").beginObject();
    w.member("guidao", c.settings.guidao);
    w.member("luoji", c.settings.luoji);
    w.member("mGong", c.settings.mGong);
    w.member("bkcolor", c.settings.bkcolor);
    w.endObject();
    w.key("bodies").beginArray();
    for (int i = 0; i < kBodyCount; ++i) {
        const PointPlace& b = c.bodies[i];
        w.beginObject();
        w.member("name", kBodyNames[i]);
        w.member("short", kBodyShort[i]);
        w.member("longitude", round4(b.longitude));
        w.member("latitude", std::round(b.latitude * 1e4) / 1e4 + 0.0);
        w.member("sign", names::branches[b.sign]);
        w.member("mansion", kMansionNames[b.mansion.index]);
        w.member("mansionDegree", b.mansion.degree);
        w.endObject();
    }
    w.endArray();
    w.member("mansionOrigin", round4(c.mansionOrigin));
    w.key("ascendant").beginObject();
    writePoint(w, c.ascendant);
    w.endObject();
    w.key("midheaven").beginObject();
    writePoint(w, c.midheaven);
    w.endObject();
    w.member("lifePalace", names::branches[c.lifeBranch]);
    // lifeDegree and bodyPalace also carry mansion and sign lords; ascendant and midheaven carry
    // only the plain point.
    writePalacePoint(w.key("lifeDegree"), c.lifeDegree);
    writePalacePoint(w.key("bodyPalace"), c.bodyPalace);
    w.member("firstLimitAge", c.firstLimitAge);
    w.key("houses").beginArray();
    // Palace q sits at palaceBranch[q], and its lord is the lord of that sign.
    for (int q = 0; q < 12; ++q) {
        w.beginObject();
        w.member("name", c.palaceName(q));
        w.member("branch", names::branches[c.palaceBranch[q]]);
        w.member("startAge", c.palaceStartAge[q]);
        w.member("lord", kShort[kSignLord[c.palaceBranch[q]]]);
        w.endObject();
    }
    w.endArray();
    w.member("nayin", kNayinElements[c.nayin]);
    // Body and star names are distinct, so each is one key.
    w.key("dignities").beginObject();
    // Only bodies 0..10 have dignity marks, so the three outer planets are left out.
    for (int b = 0; b < 11; ++b) w.member(kBodyNames[b], c.dignities[b]);
    w.endObject();
    w.member("favour", c.favour);
    writeStars(w, c.stars);
    w.key("textStars").beginObject();
    for (const TextStar& t : c.textStars) w.member(t.name, t.value);
    w.endObject();
    // The flowing section is nested under "flowing" and reads the natal life branch for its limit
    // palace.
    if (flowing) writeFlowing(w.key("flowing"), *flowing, c);
    w.endObject();
}

} // namespace xming
} // namespace varrow
