// The computed Purple Star chart as json and as plain text, names as the
// chart prints them, the twelve palaces from 子, years in historical form.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "purplestar/Zidoump.h"

namespace varrow::ziwei {

// The model appended to out as compact JSON text, the one source of the
// model; ziweiJson parses it.
void writeZiweiJson(const CZiDoump& chart, std::string& out);
nlohmann::ordered_json ziweiJson(const CZiDoump& chart);
std::string ziweiText(const CZiDoump& chart);
// The flowing year of a nominal age over the chart.
nlohmann::ordered_json flowJson(const CZiDoump& chart, int age);

// The ages 1..120 whose small limit falls on a branch.
std::vector<int> smallLimitAges(const CZiDoump& chart, int branch);

} // namespace varrow::ziwei
