// The computed model of a Four Pillars chart as json, values as the report
// prints them and years in historical form.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "fourpillars/BaziChart.h"

namespace varrow::bazi {

// The model appended to out as compact JSON text: the one source of the
// model, written straight for a batch of many charts.
void writeBaziJson(const bazi::BaziChart& chart, std::string& out);
// The same model as a json value, parsed from that text.
nlohmann::ordered_json baziJson(const bazi::BaziChart& chart);

} // namespace varrow::bazi
