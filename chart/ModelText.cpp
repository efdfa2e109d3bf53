/*
 * Writes the JSON pieces that chart models share through JsonWriter: pillars as stem-and-branch
 * names, and lunar dates with a historical year.
 */
#include "chart/ModelText.h"

#include "calendar/HistoricalYear.h"

namespace varrow {

void writePillar(JsonWriter& w, GanZhi g) { w.value(names::stems[g.stem()], names::branches[g.branch()]); }

void writePillars(JsonWriter& w, const FourPillars& p) {
    w.beginArray();
    // The array order is fixed as year, month, day, hour.
    for (GanZhi g : {p.year, p.month, p.day, p.hour}) writePillar(w, g);
    w.endArray();
}

void beginLunarObject(JsonWriter& w, const LunarDate& d, bool leap) {
    w.beginObject();
    w.member("year", toHistoricalYear(d.year));
    w.member("month", d.month);
    w.member("leap", leap);
    w.member("day", d.day);
}

} // namespace varrow
