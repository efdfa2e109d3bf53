#include "fourpillars/BaziJson.h"

#include <cstdio>
#include <utility>

#include "chart/DateText.h"
#include "fourpillars/BaziNames.h"
#include "fourpillars/BaziReport.h"

namespace varrow::bazi {
namespace {

using json = nlohmann::ordered_json;

// An empty array with room for n elements.
json arrayOf(std::size_t n) {
    json a = json::array();
    a.get_ref<json::array_t&>().reserve(n);
    return a;
}

// "桃花 灾煞 " -> ["桃花", "灾煞"].
json words(const std::string& blankSeparated) {
    json out = json::array();
    std::size_t i = 0;
    while (i < blankSeparated.size()) {
        std::size_t j = blankSeparated.find(' ', i);
        if (j == std::string::npos) j = blankSeparated.size();
        if (j > i) out.push_back(blankSeparated.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

json hiddenOf(GanZhi g, bool tenGods, int dayStem) {
    json out = arrayOf(3);
    for (char digit : bazi::kHiddenStems[g.branch()]) {
        int s = digit - '0';
        out.push_back(std::string(tenGods ? bazi::kTenGods[bazi::TenGod(dayStem, s)] : names::stems[s]));
    }
    return out;
}

} // namespace

json baziJson(const bazi::BaziChart& c) {
    const std::array<GanZhi, 4> cols = {c.pillars.year, c.pillars.month, c.pillars.day, c.pillars.hour};
    const int d = c.pillars.day.stem();
    // Room for every key first: a growing ordered object copies its members
    // whole, as their keys are const.
    json j = json::object();
    j.get_ref<json::object_t&>().reserve(24);
    j["sex"] = c.male ? "male" : "female";
    j["solar"] = formatDateTime(c.solar);
    j["clock"] = formatDateTime(c.clock);
    json pillars = arrayOf(4), hidden = arrayOf(4), gods = arrayOf(4), hiddenGods = arrayOf(4),
         stages = arrayOf(4), nayin = arrayOf(4);
    for (int k = 0; k < 4; ++k) {
        pillars.push_back(cols[k].name());
        hidden.push_back(hiddenOf(cols[k], false, d));
        gods.push_back(k == 2 ? std::string("日元")
                              : std::string(bazi::kTenGods[bazi::TenGod(d, cols[k].stem())]));
        hiddenGods.push_back(hiddenOf(cols[k], true, d));
        stages.push_back(std::string(bazi::kStages[bazi::GrowthStage(d, cols[k].branch())]));
        nayin.push_back(std::string(bazi::nayin(cols[k])));
    }
    j["pillars"] = std::move(pillars);
    j["hiddenStems"] = std::move(hidden);
    j["tenGods"] = std::move(gods);
    j["hiddenTenGods"] = std::move(hiddenGods);
    j["stages"] = std::move(stages);
    j["nayin"] = std::move(nayin);
    auto v = voidBranches(c.pillars.day);
    j["void"] = {std::string(names::branches[v[0]]), std::string(names::branches[v[1]])};

    json luck = json::object();
    luck.get_ref<json::object_t&>().reserve(16);
    luck["forward"] = c.luck.forward;
    luck["minutes"] = c.luck.minutes;
    luck["years"] = c.luck.years;
    luck["months"] = c.luck.months;
    luck["days"] = c.luck.days;
    luck["startDate"] = formatDate(c.luck.startDate);
    luck["startAge"] = c.luck.startAge;
    json lp = arrayOf(8), ages = arrayOf(8), years = arrayOf(8), lgods = arrayOf(8), lstages = arrayOf(8);
    for (int k = 0; k < 8; ++k) {
        lp.push_back(c.luck.pillars[k].name());
        lgods.push_back(std::string(bazi::kTenGods[bazi::TenGod(d, c.luck.pillars[k].stem())]));
        lstages.push_back(std::string(bazi::kStages[bazi::GrowthStage(d, c.luck.pillars[k].branch())]));
        ages.push_back(c.cycleAge(k));
        years.push_back(bazi::historicalYear(c.cycleYear(k)));
    }
    luck["pillars"] = std::move(lp);
    luck["tenGods"] = std::move(lgods);
    luck["stages"] = std::move(lstages);
    luck["ages"] = std::move(ages);
    luck["startYears"] = std::move(years);
    j["luck"] = std::move(luck);

    j["fetalOrigin"] = c.fetalOrigin.name();
    j["lifePalace"] = c.lifePalace.name();
    j["stars"] = {words(c.stars[0]), words(c.stars[1]), words(c.stars[2] + c.dayOnlyStars),
                  words(c.stars[3])};
    j["wonders"] = std::string(bazi::kWonderNames[c.wonders]);
    j["sign"] = std::string(bazi::kSigns[c.sign]);
    j["animal"] = std::string(names::animals[c.pillars.year.branch()]);
    j["mansion"] = std::string(bazi::kMansions[c.mansion]);
    j["lunar"] = {{"year", bazi::historicalYear(c.lunar.year)},
                  {"month", c.lunar.month},
                  {"leap", c.leapMonth},
                  {"day", c.lunar.day}};
    return j;
}

} // namespace varrow::bazi
