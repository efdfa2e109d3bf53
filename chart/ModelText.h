// Pieces every chart model writes alike, so that the kinds agree on them.
#pragma once

#include "calendar/GanZhi.h"
#include "calendar/Yidate.h"
#include "text/JsonWriter.h"

namespace varrow {

// A pillar as its two characters: "甲子".
void writePillar(JsonWriter& w, GanZhi g);

// The year, month, day and hour pillars as an array of four.
void writePillars(JsonWriter& w, const FourPillars& p);

// A lunar date as an object {"year", "month", "leap", "day"}, the year
// historical. Left open for a kind's further members: the caller closes it.
void beginLunarObject(JsonWriter& w, const LunarDate& d, bool leap);

} // namespace varrow
