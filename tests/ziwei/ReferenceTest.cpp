// Agreement with an independent library (iztro, see tools/ziwei-reference)
// on 1000 random births 1900-2050 and 200 more in leap months, with our
// settings set to the school options of its defaults. Every star must stand
// in the same palace; every difference must be of a known kind, and the
// counts of each kind are printed. Brightness is not compared: the library
// grades in seven steps (庙 旺 得 利 平 不 陷) where our rows grade in five.
// 大耗 and the single 截空 come from the library's 'zhongzhou' algorithm
// (the last two columns).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "calendar/GanZhi.h"
#include "purplestar/Zidoump.h"
#include "settings/Settings.h"

namespace varrow {
namespace {

using namespace ziwei;

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

int branchOf(const std::string& name) {
    for (int b = 0; b < 12; ++b)
        if (names::branches[b] == name) return b;
    return -1;
}

struct Tally {
    std::map<std::string, int> kinds;
    std::vector<std::string> unexplained;
    void add(const std::string& kind) { ++kinds[kind]; }
};

// A program directory whose dat/set.ini holds the library's school options.
std::filesystem::path libraryHome() {
    auto home = std::filesystem::temp_directory_path() / ("varrow-ziwei-ref-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "dat");
    IniFile set(chartSettingsPath(home));
    set.writeInteger("ziwei", "tg5", 0);
    set.writeInteger("ziwei", "tg7", 1);
    set.writeInteger("ziwei", "tg9", 0);
    set.writeInteger("ziwei", "tm", 1);
    set.writeInteger("ziwei", "run", 2);
    set.save();
    return home;
}

TEST(ZiweiReference, AgreesWithIztroOnRandomBirths) {
    std::ifstream in(std::string(VARROW_TEST_DATA) + "/ziwei/iztro.tsv");
    ASSERT_TRUE(in) << "tests/data/ziwei/iztro.tsv";
    const auto home = libraryHome();
    CZiDoump engine;
    engine.SetProgramDir(home.string());
    Tally tally;
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("date\t", 0) == 0) continue;
        auto c = split(line, '\t');
        ASSERT_EQ(c.size(), 23u) << line;
        ++rows;
        const std::string where = c[0] + " " + c[1] + " " + c[2] + ": ";
        auto unexplained = [&](const std::string& what) { tally.unexplained.push_back(where + what); };

        ChartRequest r;
        r.year = std::stoi(c[0].substr(0, 4));
        r.month = std::stoi(c[0].substr(5, 2));
        r.day = std::stoi(c[0].substr(8, 2));
        r.hour = std::stoi(c[1].substr(0, 2));
        r.minute = std::stoi(c[1].substr(3, 2));
        r.isMale = c[2] == "male";
        ASSERT_TRUE(engine.DrawNatalChart(r)) << where << engine.ErrorText();
        ASSERT_EQ(engine.Settings(), (ZiweiSettings{0, 1, 0, 1, 2})) << "the library's options were not read";

        const ChartMoment& m = engine.Moment();
        char lunar[32];
        std::snprintf(lunar, sizeof lunar, "%d-%d-%d-%d", m.lunar.year, m.lunar.month, m.isLeapMonth ? 1 : 0,
                      m.lunar.day);
        if (lunar != c[3]) {
            unexplained(std::string("lunar date ") + lunar + " against " + c[3]);
            continue;
        }
        if (m.isLeapMonth) tally.add("births in a leap month (both count day 16 on as the next month)");
        if (r.hour == 23) tally.add("births at 23:xx (given to the library as the next day's 子 hour)");

        if (c[4] != kStarNames[engine.LifeRuler()]) unexplained("命主");
        if (c[5] != kStarNames[engine.BodyRuler()]) unexplained("身主");
        if (c[6] != kBureauNames[engine.BureauIndex()]) unexplained("bureau");
        if (branchOf(c[7]) != engine.LifeBranch()) unexplained("life palace");
        if (branchOf(c[8]) != engine.BodyBranch()) unexplained("body palace");

        // The library's transformations by star, and its stars' branches.
        std::map<std::string, int> theirBranch;
        std::map<std::string, std::string> theirHua;
        for (int k = 0; k < 12; ++k) {
            const int b = (k + 1) % 12;
            auto f = split(c[9 + k], '|');
            if (f.size() == 9) f.emplace_back(); // a palace without stars
            ASSERT_EQ(f.size(), 10u) << where;
            const int slot = engine.SlotOf(b);
            const Txginfo& p = engine.Palaces()[slot];
            const std::string at = " in " + std::string(names::branches[b]);
            if (f[0] != names::stems[p.gz % 10]) unexplained("palace stem" + at);
            if (f[1] != kPalaceNames[slot]) unexplained("palace name" + at);
            if ((f[2] == "1") != (b == engine.BodyBranch())) unexplained("body mark" + at);
            if (std::stoi(f[3]) != p.startAge) unexplained("ten-year limit" + at);
            if (f[4] != engine.LifeStageName(b)) unexplained("life stage" + at);
            if (f[5] != engine.BoshiName(b, engine.YearGz())) unexplained("博士 series" + at);
            if (f[6] != engine.JiangqianName(b, engine.YearGz())) unexplained("将星 series" + at);
            if (f[7] != engine.SuiqianName(b, engine.YearGz())) unexplained("岁建 series" + at);
            if (engine.SmallLimitBranch(std::stoi(f[8])) != b) unexplained("small limit" + at);
            for (const std::string& s : split(f[9], ',')) {
                auto slash = s.find('/');
                std::string name = s.substr(0, slash);
                theirBranch[name] = b;
                if (slash != std::string::npos) theirHua[name] = s.substr(slash + 1);
            }
        }

        const auto hua = engine.FourTransformations(engine.YearGz() % 10);
        for (int k = 0; k < 12; ++k) {
            const int b = (k + 1) % 12;
            for (StarId id : engine.Palaces()[engine.SlotOf(b)].stars) {
                std::string name(kStarNames[id]);
                if (id == star::JieKong) {
                    // The library's default chart splits 截空 in two, 截路
                    // at the first branch of the stem's pair and 空亡 at the
                    // second; ours is the first for 甲..戊 and the second for
                    // 己..癸. Its single 截空 (in its other algorithm) goes
                    // by the stem's polarity instead, which differs for 乙
                    // 丁 庚 壬.
                    const int stem = engine.YearGz() % 10;
                    name = (stem >= 1 && stem <= 5) ? "截路" : "空亡";
                    if (branchOf(c[22]) != b) {
                        if (stem == 2 || stem == 4 || stem == 7 || stem == 9)
                            tally.add("截空 of a 乙 丁 庚 壬 year: ours by the stem's order, the library's "
                                      "single 截空 by its polarity");
                        else
                            unexplained("截空 against the library's single 截空");
                    }
                }
                if (id == star::DaHao) {
                    // Only the library's other algorithm places 大耗; a 亥
                    // year's stands in 辰 there and in 亥 in our chart.
                    if (branchOf(c[21]) != b) {
                        if (engine.YearGz() % 12 == 0 && c[21] == "辰")
                            tally.add("大耗 of a 亥 year: ours in 亥, the library's in 辰");
                        else
                            unexplained("大耗 in " + std::string(names::branches[b]));
                    }
                    continue;
                }
                auto it = theirBranch.find(name);
                if (it == theirBranch.end()) {
                    unexplained("no " + name + " in the library's chart");
                    continue;
                }
                if (it->second != b) unexplained(name + " in " + std::string(names::branches[b]));
                std::string ours;
                for (int t = 0; t < 4; ++t)
                    if (hua[t] == id) ours = std::string(kHuaMarks[t + 1]);
                auto h = theirHua.find(name);
                if ((h == theirHua.end() ? "" : h->second) != ours) unexplained(name + " 化" + ours);
            }
        }
    }
    std::filesystem::remove_all(home);
    EXPECT_GE(rows, 1200);
    std::printf("  %5d  births compared\n", rows);
    for (const auto& [kind, n] : tally.kinds) std::printf("  %5d  %s\n", n, kind.c_str());
    for (std::size_t i = 0; i < tally.unexplained.size() && i < 30; ++i)
        ADD_FAILURE() << tally.unexplained[i];
    EXPECT_EQ(tally.unexplained.size(), 0u);
}

// The flowing year of 400 random births (tools/ziwei-reference/flow.js):
// age, flowing palace and transformations, the flowing and decade stars, the
// decade palace and the small limit. The library moves 流昌 and 流曲 by its
// own table for 丁 戊 己 癸 stems; those, and the decade of a child-limit
// age, are counted apart.
TEST(ZiweiReference, FlowingYearAgreesWithIztro) {
    std::ifstream in(std::string(VARROW_TEST_DATA) + "/ziwei/iztro-flow.tsv");
    ASSERT_TRUE(in) << "tests/data/ziwei/iztro-flow.tsv";
    const auto home = libraryHome();
    CZiDoump engine;
    engine.SetProgramDir(home.string());
    Tally tally;
    std::string line;
    int rows = 0;
    const std::array<std::string, 9> yearly = {"流魁", "流钺", "流禄", "流羊", "流陀",
                                               "流昌", "流曲", "流鸾", "流喜"};
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("date\t", 0) == 0) continue;
        auto c = split(line, '\t');
        ASSERT_EQ(c.size(), 13u) << line;
        ++rows;
        const std::string where = c[0] + " " + c[1] + " " + c[2] + " " + c[3] + ": ";
        auto unexplained = [&](const std::string& what) { tally.unexplained.push_back(where + what); };
        ChartRequest r;
        r.year = std::stoi(c[0].substr(0, 4));
        r.month = std::stoi(c[0].substr(5, 2));
        r.day = std::stoi(c[0].substr(8, 2));
        r.hour = std::stoi(c[1].substr(0, 2));
        r.minute = std::stoi(c[1].substr(3, 2));
        r.isMale = c[2] == "male";
        ASSERT_TRUE(engine.DrawNatalChart(r)) << where << engine.ErrorText();
        const int age = engine.YearToAge(std::stoi(c[3]));
        if (std::to_string(age) != c[4]) {
            unexplained("age " + std::to_string(age));
            continue;
        }
        const FlowingYear f = engine.Flowing(age);
        if (names::branches[f.branch] != c[5]) unexplained("flowing palace");
        auto huaNames = [](const std::array<StarId, 4>& four) {
            std::string out;
            for (int k = 0; k < 4; ++k) out += (k ? "," : "") + std::string(kStarNames[four[k]]);
            return out;
        };
        if (huaNames(f.hua) != c[6]) unexplained("flowing transformations " + huaNames(f.hua));
        // Codes 1..9 (51..57) against the library's branches in that order.
        auto compareStars = [&](const std::array<std::vector<int>, 12>& lists, int add,
                                const std::string& theirs, int stem, const char* what) {
            const auto their = split(theirs, ',');
            for (std::size_t k = 0; k < their.size(); ++k) {
                std::string ours;
                for (int j = 0; j < 12; ++j)
                    for (int code : lists[j])
                        if (code == int(k) + 1 + add)
                            ours = std::string(names::branches[floorMod(f.branch - j, 12)]);
                if (ours == their[k]) continue;
                const bool changQu = k == 5 || k == 6;
                const bool stemDiffers = stem == 4 || stem == 5 || stem == 6 || stem == 0; // 丁 戊 己 癸
                if (changQu && stemDiffers)
                    tally.add(std::string(what) + yearly[k].substr(3) +
                              " of a 丁戊己癸 stem (the library's own table)");
                else
                    unexplained(std::string(what) + yearly[k].substr(3) + " in " + ours + ", library " +
                                their[k]);
            }
        };
        compareStars(f.stars, 0, c[7], f.gz % 10, "流");
        const int decadeGz = engine.Palaces()[f.decadeSlot].gz;
        if (f.childLimit) {
            tally.add("ages in the child limit (decade not compared)");
        } else {
            if (names::branches[decadeGz % 12] != c[8]) unexplained("decade palace");
            if (names::stems[decadeGz % 10] != c[9]) unexplained("decade stem");
            if (huaNames(f.decadeHua) != c[10]) unexplained("decade transformations");
            compareStars(f.decadeStars, 50, c[11], decadeGz % 10, "运");
        }
        if (names::branches[engine.SmallLimitBranch(age)] != c[12]) unexplained("small limit");
    }
    std::filesystem::remove_all(home);
    EXPECT_GE(rows, 400);
    std::printf("  %5d  flowing years compared\n", rows);
    for (const auto& [kind, n] : tally.kinds) std::printf("  %5d  %s\n", n, kind.c_str());
    for (std::size_t i = 0; i < tally.unexplained.size() && i < 30; ++i)
        ADD_FAILURE() << tally.unexplained[i];
    EXPECT_EQ(tally.unexplained.size(), 0u);
}

} // namespace
} // namespace varrow
