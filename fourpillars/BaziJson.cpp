/*
 * Writes a computed Four Pillars chart as one JSON object, in a fixed member order: the four
 * pillar columns with their hidden stems, ten gods, stages and nayin, then the void branches, the
 * luck cycles, the derived pillars and stars, and the lunar date. Every ten god and growth stage
 * is taken against the day stem. baziJson parses the same text, so both forms of the model agree.
 */
#include "fourpillars/BaziJson.h"

#include "chart/DateText.h"
#include "chart/ModelText.h"
#include "fourpillars/BaziNames.h"
#include "fourpillars/BaziReport.h"
#include "text/JsonWriter.h"

namespace varrow::bazi {
namespace {

// "桃花 灾煞 " -> ["桃花","灾煞"].
void words(JsonWriter& w, std::string_view blankSeparated) {
    // Splits on single blanks and skips empty pieces, so a trailing blank or two blanks in a row
    // add no empty word, and an empty text gives [].
    w.beginArray();
    std::size_t i = 0;
    while (i < blankSeparated.size()) {
        std::size_t j = blankSeparated.find(' ', i);
        if (j == std::string_view::npos) j = blankSeparated.size();
        if (j > i) w.value(blankSeparated.substr(i, j - i));
        i = j + 1;
    }
    w.endArray();
}

void hiddenOf(JsonWriter& w, GanZhi g, bool tenGods, int dayStem) {
    w.beginArray();
    // Each character of the branch's entry is one stem index written as a digit.
    for (char digit : bazi::kHiddenStems[g.branch()]) {
        int s = digit - '0';
        w.value(tenGods ? bazi::kTenGods[bazi::TenGod(dayStem, s)] : names::stems[s]);
    }
    w.endArray();
}

void pillar(JsonWriter& w, GanZhi g) { w.value(names::stems[g.stem()], names::branches[g.branch()]); }

// One array of the four pillars, each column given by f(column index).
template <typename F> void columns(JsonWriter& w, std::string_view key, F f) {
    w.key(key).beginArray();
    for (int k = 0; k < 4; ++k) f(k);
    w.endArray();
}

} // namespace

void writeBaziJson(const bazi::BaziChart& c, std::string& out) {
    const std::array<GanZhi, 4> cols = {c.pillars.year, c.pillars.month, c.pillars.day, c.pillars.hour};
    const int d = c.pillars.day.stem();
    JsonWriter w(out);
    w.beginObject();
    w.member("sex", c.male ? "male" : "female");
    w.member("solar", formatDateTime(c.solar));
    w.member("clock", formatDateTime(c.clock));
    columns(w, "pillars", [&](int k) { pillar(w, cols[k]); });
    columns(w, "hiddenStems", [&](int k) { hiddenOf(w, cols[k], false, d); });
    columns(w, "tenGods", [&](int k) {
        // The day column holds the day master itself, so it is marked 日元 instead of a ten god of
        // itself.
        w.value(k == 2 ? std::string_view("日元") : bazi::kTenGods[bazi::TenGod(d, cols[k].stem())]);
    });
    columns(w, "hiddenTenGods", [&](int k) { hiddenOf(w, cols[k], true, d); });
    columns(w, "stages", [&](int k) { w.value(bazi::kStages[bazi::GrowthStage(d, cols[k].branch())]); });
    columns(w, "nayin", [&](int k) { w.value(bazi::nayin(cols[k])); });
    const auto v = voidBranches(c.pillars.day);
    w.key("void").beginArray().value(names::branches[v[0]]).value(names::branches[v[1]]).endArray();

    const LuckCycles& luck = c.luck;
    w.key("luck").beginObject();
    w.member("forward", luck.forward);
    w.member("minutes", luck.minutes);
    w.member("years", luck.years);
    w.member("months", luck.months);
    w.member("days", luck.days);
    w.member("startDate", formatDate(luck.startDate));
    w.member("startAge", luck.startAge);
    // There are eight luck pillars, so each of these arrays has eight entries, indexed like
    // luck.pillars.
    auto cycles = [&](std::string_view key, auto f) {
        w.key(key).beginArray();
        for (int k = 0; k < 8; ++k) f(k);
        w.endArray();
    };
    cycles("pillars", [&](int k) { pillar(w, luck.pillars[k]); });
    cycles("tenGods", [&](int k) { w.value(bazi::kTenGods[bazi::TenGod(d, luck.pillars[k].stem())]); });
    cycles("stages", [&](int k) { w.value(bazi::kStages[bazi::GrowthStage(d, luck.pillars[k].branch())]); });
    cycles("ages", [&](int k) { w.value(c.cycleAge(k)); });
    // cycleYear is astronomical: born 1990 with startAge 5, cycle 1 starts in 1990 + 5 - 1 + 10 =
    // 2004, which historicalYear then turns into the printed year.
    cycles("startYears", [&](int k) { w.value(bazi::historicalYear(c.cycleYear(k))); });
    w.endObject();

    pillar(w.key("fetalOrigin"), c.fetalOrigin);
    pillar(w.key("lifePalace"), c.lifePalace);
    w.key("stars").beginArray();
    words(w, c.stars[0]);
    words(w, c.stars[1]);
    // The day-only stars join the day pillar's list, and each name ends with a blank, so plain
    // concatenation keeps them apart.
    words(w, c.stars[2] + c.dayOnlyStars);
    words(w, c.stars[3]);
    w.endArray();
    w.member("wonders", bazi::kWonderNames[c.wonders]);
    w.member("sign", bazi::kSigns[c.sign]);
    w.member("animal", names::animals[c.pillars.year.branch()]);
    w.member("mansion", bazi::kMansions[c.mansion]);
    beginLunarObject(w.key("lunar"), c.lunar, c.leapMonth);
    // This closes the lunar object that beginLunarObject opened, and the next call closes the
    // whole chart.
    w.endObject();
    w.endObject();
}

nlohmann::ordered_json baziJson(const bazi::BaziChart& chart) {
    // The model is written as text and then parsed back, so Model's ordered_json has the same
    // members in the same order as writeBaziJson.
    std::string text;
    writeBaziJson(chart, text);
    return nlohmann::ordered_json::parse(text);
}

} // namespace varrow::bazi
