#include "purplestar/ZiweiModel.h"

#include "calendar/GanZhi.h"
#include "calendar/HistoricalYear.h"
#include "chart/DateText.h"

namespace varrow::ziwei {
namespace {

using json = nlohmann::ordered_json;

std::string str(std::string_view s) { return std::string(s); }
std::string branchName(int b) { return str(names::branches[floorMod(b, 12)]); }

// The natal mark of a star: 1..4 for 禄 权 科 忌, 0 none.
int natalHua(const std::array<StarId, 4>& hua, StarId id) {
    for (int k = 0; k < 4; ++k)
        if (hua[k] == id) return k + 1;
    return 0;
}

} // namespace

std::vector<int> smallLimitAges(const CZiDoump& c, int branch) {
    std::vector<int> ages;
    for (int age = 1; age <= 120; ++age)
        if (c.SmallLimitBranch(age) == branch) ages.push_back(age);
    return ages;
}

json ziweiJson(const CZiDoump& c) {
    const ChartMoment& m = c.Moment();
    const auto hua = c.FourTransformations(c.YearGz() % 10);
    json j;
    j["sex"] = c.IsMale() ? "male" : "female";
    j["solar"] = formatDateTime(m.solar);
    j["lunar"] = {{"year", toHistoricalYear(m.lunar.year)},
                  {"month", m.lunar.month},
                  {"leap", m.isLeapMonth},
                  {"day", m.lunar.day}};
    j["chartMonth"] = c.ChartMonth();
    j["hourBranch"] = branchName(c.HourGz() % 12);
    j["pillars"] = {GanZhi(c.YearGz()).name(), GanZhi(c.MonthGz()).name(), GanZhi(c.DayGz()).name(),
                    GanZhi(c.HourGz()).name()};
    j["bureau"] = str(kBureauNames[c.BureauIndex()]);
    j["lifePalace"] = branchName(c.LifeBranch());
    j["bodyPalace"] = branchName(c.BodyBranch());
    j["lifeRuler"] = str(kStarNames[c.LifeRuler()]);
    j["bodyRuler"] = str(kStarNames[c.BodyRuler()]);
    j["douJun"] = branchName(c.DouJunBranch());
    const ZiweiSettings& s = c.Settings();
    j["settings"] = {{"tg5", s.tg5}, {"tg7", s.tg7}, {"tg9", s.tg9}, {"tm", s.tm}, {"run", s.run}};

    json palaces = json::array();
    for (int k = 0; k < 12; ++k) {
        const int b = (k + 1) % 12; // 子 first
        const Txginfo& p = c.Palaces()[c.SlotOf(b)];
        json stars = json::array();
        for (StarId id : p.stars) {
            stars.push_back({{"name", str(kStarNames[id])},
                             {"brightness", str(kBrightnessNames[CZiDoump::Brightness(id, b)])},
                             {"hua", str(kHuaMarks[natalHua(hua, id)])}});
        }
        json palace;
        palace["branch"] = branchName(b);
        palace["stem"] = str(names::stems[p.gz % 10]);
        palace["name"] = str(kPalaceNames[c.SlotOf(b)]);
        palace["body"] = b == c.BodyBranch();
        palace["stars"] = std::move(stars);
        palace["stage"] = str(c.LifeStageName(b));
        palace["boshi"] = str(c.BoshiName(b, c.YearGz()));
        palace["jiangqian"] = str(c.JiangqianName(b, c.YearGz()));
        palace["suiqian"] = str(c.SuiqianName(b, c.YearGz()));
        palace["limit"] = {p.startAge, p.startAge + 9};
        palace["smallLimitAges"] = smallLimitAges(c, b);
        palaces.push_back(std::move(palace));
    }
    j["palaces"] = std::move(palaces);
    return j;
}

std::string ziweiText(const CZiDoump& c) {
    const ChartMoment& m = c.Moment();
    const ChartRequest& r = c.Request();
    const auto hua = c.FourTransformations(c.YearGz() % 10);
    std::string t = "紫微斗数  " + r.nameText() + (c.IsMale() ? "  乾造\n" : "  坤造\n");
    t += "阳历：" + formatDateTime(m.solar) + (r.useTrueSolarTime ? " (真太阳时)\n" : " (北京时间)\n");
    t += "农历：" + GanZhi(c.YearGz()).name() + "年" + lunarDateText(m.lunar, m.isLeapMonth) + " " +
         branchName(c.HourGz() % 12) + "时\n";
    t += "四柱：" + GanZhi(c.YearGz()).name() + " " + GanZhi(c.MonthGz()).name() + " " +
         GanZhi(c.DayGz()).name() + " " + GanZhi(c.HourGz()).name() + "\n";
    t += str(kBureauNames[c.BureauIndex()]) + "  命宫：" + branchName(c.LifeBranch()) + "  身宫：" +
         branchName(c.BodyBranch()) + "  命主：" + str(kStarNames[c.LifeRuler()]) + "  身主：" +
         str(kStarNames[c.BodyRuler()]) + "  子年斗君：" + branchName(c.DouJunBranch()) + "\n";
    for (int k = 0; k < 12; ++k) {
        const int b = (k + 1) % 12;
        const int slot = c.SlotOf(b);
        const Txginfo& p = c.Palaces()[slot];
        t += "\n" + GanZhi(p.gz).name() + " " + str(kPalaceNames[slot]) +
             (b == c.BodyBranch() ? "(身)" : "") + "  大限 " + std::to_string(p.startAge) + "-" +
             std::to_string(p.startAge + 9) + "  " + str(c.LifeStageName(b)) + " " +
             str(c.BoshiName(b, c.YearGz())) + " " + str(c.JiangqianName(b, c.YearGz())) + " " +
             str(c.SuiqianName(b, c.YearGz())) + "\n  ";
        for (std::size_t i = 0; i < p.stars.size(); ++i) {
            StarId id = p.stars[i];
            t += (i ? " " : "") + str(kStarNames[id]) + str(kBrightnessNames[CZiDoump::Brightness(id, b)]);
            if (int h = natalHua(hua, id)) t += "化" + str(kHuaMarks[h]);
        }
        t += "\n  小限";
        for (int age : smallLimitAges(c, b)) t += " " + std::to_string(age);
        t += "\n";
    }
    return t;
}

} // namespace varrow::ziwei
