// varrow-cli planets and varrow-cli chart xming: the printed positions, the
// json model, batches and bad input.
#include <gtest/gtest.h>

#include "tests/support/CliRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using Output = varrow::test::CliOutput;

// Charts get a program directory that points nowhere, so the settings are
// the defaults; planets reads no settings.
Output cli(const std::string& arguments, const std::string& input = "") {
    // Arguments starting with planets, or already naming --home, pass through unchanged. Anything
    // else gets " --home /nonexistent" appended, so "chart xming --date …" runs with default
    // settings.
    const bool ownHome = arguments.rfind("planets", 0) == 0 || arguments.find("--home") != std::string::npos;
    const std::string home = ownHome ? "" : " --home /nonexistent";
    return varrow::test::runCli(arguments + home, input);
}

TEST(PlanetsCli, TsvRowsOfEveryBodyAndBothAngles) {
    Output o = cli("planets --date 2000-01-01 --time 12:00");
    ASSERT_EQ(o.status, 0) << o.text;
    std::istringstream in(o.text);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "name\tlongitude\tlatitude\tra\tsign\tmansion\tdegree");
    std::getline(in, line);
    // The Sun's right ascension, 280.9243, differs from its ecliptic longitude, 280.0419, because
    // it is measured along the equator.
    EXPECT_EQ(line, "太阳\t280.0419\t0.0000\t280.9243\t丑\t箕\t8");
    // rows starts at 1 for the Sun row already read. The expected 16 rows are fourteen bodies plus
    // the ascendant and the midheaven, and the midheaven comes last.
    int rows = 1;
    std::string last;
    while (std::getline(in, line)) ++rows, last = line;
    EXPECT_EQ(rows, 16);
    EXPECT_EQ(last.substr(0, last.find('\t')), "中天");
}

TEST(PlanetsCli, JsonAtAPlace) {
    Output o = cli("planets --date 2000-01-01 --time 12:00 --lon 116:28 --lat 39:54 --format json");
    ASSERT_EQ(o.status, 0) << o.text;
    auto j = nlohmann::json::parse(o.text);
    // 116°28' lies about 3.5° west of 120°, which is roughly 14 minutes earlier, and the equation
    // of time near New Year takes 12:00 the rest of the way down to 11:43.
    EXPECT_EQ(j["trueSolar"], "2000-01-01 11:43");
    // Indexes 9 and 7 carry 紫气 and 罗喉 with the same longitudes that the remainder tests give for
    // this moment.
    ASSERT_EQ(j["bodies"].size(), 14u);
    EXPECT_EQ(j["bodies"][9]["name"], "紫气");
    EXPECT_DOUBLE_EQ(j["bodies"][9]["longitude"].get<double>(), 188.7143);
    EXPECT_EQ(j["bodies"][7]["name"], "罗喉");
    EXPECT_DOUBLE_EQ(j["bodies"][7]["longitude"].get<double>(), 304.9179);
    EXPECT_TRUE(j["ascendant"].contains("mansion"));
    EXPECT_TRUE(j["midheaven"].contains("sign"));
}

TEST(PlanetsCli, BadInputGetsAMessage) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"planets --date 1899-12-31 --time 12:00", "时间越界，年份在1900-2100之间"},
        {"planets --date 2001-02-29 --time 12:00", "不存在这个日期"},
        {"planets --date 2001-02-28 --time 25:00", "时间 25:00 超出范围"},
        {"planets --date 2001-02-28 --time 12:00 --lon 200", "经度应在 -180 到 180 度之间"},
        {"planets --date 2001-02-28 --time 12:00 --lat x", "纬度应在 -90 到 90 度之间"},
        {"planets --date 2001-02-28 --time 12:00 --format xml", "--format 应为 tsv|json"},
        {"planets --time 12:00", "planets 需要 --date 和 --time"},
    };
    // Every bad input must exit with status 1, and its message may appear anywhere in the combined
    // output.
    for (const Case& c : cases) {
        Output o = cli(c.args);
        EXPECT_EQ(o.status, 1) << c.args;
        EXPECT_NE(o.text.find(c.message), std::string::npos) << c.args << ": " << o.text;
    }
}

TEST(XmingCli, JsonCarriesTheChartModel) {
    Output o = cli("chart xming --date 2000-01-01 --time 12:00 --lon 120:00 --lat 30:00 --format json");
    ASSERT_EQ(o.status, 0) << o.text;
    auto j = nlohmann::json::parse(o.text);
    // On 2000-01-01 the year pillar is still 己卯 and the month pillar 丙子, since 立春 and 小寒 fall
    // later in that month and year.
    EXPECT_EQ(j["pillars"], nlohmann::json({"己卯", "丙子", "戊午", "戊午"}));
    ASSERT_EQ(j["bodies"].size(), 14u);
    const auto& sun = j["bodies"][0];
    EXPECT_EQ(sun["name"], "太阳");
    EXPECT_NEAR(sun["longitude"].get<double>(), 280.042, 0.0005);
    EXPECT_EQ(sun["latitude"], 0.0);
    EXPECT_EQ(sun["sign"], "丑");
    EXPECT_EQ(sun["mansion"], "箕");
    EXPECT_EQ(sun["mansionDegree"], 8);
    std::string shorts;
    for (const auto& b : j["bodies"]) shorts += b["short"].get<std::string>();
    // Concatenating the short names pins the order of all fourteen bodies in one comparison.
    EXPECT_EQ(shorts, "日月水金火木土罗计气孛天海冥");
    ASSERT_EQ(j["houses"].size(), 12u);
    EXPECT_EQ(j["houses"][0]["name"], "命");
    // Under default settings the first house, 命, sits on the life palace, and the life palace is
    // the ascendant's sign; the twelfth house starts at the age of the first limit.
    EXPECT_EQ(j["houses"][0]["branch"], j["lifePalace"]);
    EXPECT_EQ(j["houses"][11]["startAge"], j["firstLimitAge"]);
    EXPECT_EQ(j["lifePalace"], j["ascendant"]["sign"]);
    EXPECT_EQ(j["nayin"], "土");
    EXPECT_EQ(j["dignities"].size(), 11u);
    EXPECT_EQ(j["stars"].size(), 49u);
    EXPECT_EQ(j["textStars"]["寿元"], "土");
    EXPECT_EQ(j["favour"].get<std::string>().substr(0, 4), "恩:");
}

TEST(XmingCli, BatchOfRequests) {
    Output o =
        cli("chart xming --jsonl",
            "{\"date\":\"1984-06-01\",\"time\":\"12:00\"}\\n{\"date\":\"2200-01-01\",\"time\":\"12:00\"}\\n");
    ASSERT_EQ(o.status, 0) << o.text;
    std::istringstream in(o.text);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(nlohmann::json::parse(first)["pillars"][0], "甲子");
    auto err = nlohmann::json::parse(second);
    EXPECT_EQ(err["line"], 2);
    EXPECT_FALSE(err["error"].get<std::string>().empty());
}

} // namespace

namespace {

// Whole chart models against saved ones (made by the same commands; a
// change here must be a deliberate one): the default settings, and the
// equatorial style with 罗北计南 and the life palace by the hour.
TEST(XmingCli, GoldenModels) {
    // This program directory gets a set.ini whose three [xming] keys select the second case's
    // style described above; the first case keeps the defaults through /nonexistent.
    std::string home = "/tmp/varrow-xming-golden";
    std::system(("mkdir -p " + home +
                 "/dat && printf '[xming]\\r\\nguidao=1\\r\\nluoji=1\\r\\nmGong=1\\r\\n' > " + home +
                 "/dat/set.ini")
                    .c_str());
    struct Case {
        const char* file;
        std::string home;
    } cases[] = {{"chart-1984-ecliptic.json", "/nonexistent"}, {"chart-1984-equatorial.json", home}};
    for (const Case& c : cases) {
        Output o = cli(
            "chart xming --name 张三 --sex female --date 1984-06-01 --time 09:25 --lon 116:28 --lat 39:54 "
            "--format json --home " +
            c.home);
        ASSERT_EQ(o.status, 0) << o.text;
        std::ifstream in(std::string(VARROW_TEST_DATA) + "/xming/" + c.file);
        ASSERT_TRUE(in) << c.file;
        // Both sides are compared as parsed json, so spacing and key order in the saved file do
        // not matter, only values.
        EXPECT_EQ(nlohmann::json::parse(o.text), nlohmann::json::parse(in)) << c.file;
    }
}

} // namespace

namespace {

// Width and height from a PNG's header, or {0, 0}.
std::pair<int, int> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A PNG starts with a signature whose bytes 1 to 3 are "PNG", and its IHDR chunk holds the
    // width at offset 16 and the height at offset 20.
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // Builds a big-endian 32-bit value from four header bytes: 0x00 0x00 0x02 0x41 gives 577.
    auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    return {be(16), be(20)};
}

// Pictures need the Qt canvas; a core-only build says so and the test skips.
TEST(XmingCli, PicturesByExtension) {
    // The flowing chart also comes as the json model's "flowing".
    Output text = cli("chart xming --date 1984-06-01 --flow 2004-05-01 --format json");
    ASSERT_EQ(text.status, 0) << text.text;
    // The expected age, 21, equals 2004 − 1984 + 1.
    EXPECT_EQ(nlohmann::json::parse(text.text)["flowing"]["age"], 21);
    Output probe = cli("chart xming --date 1984-06-01 --time 09:25 --out /tmp/varrow-xming-probe.png");
    // The json check above runs before this probe, so it still counts in a build without Qt; only
    // the picture checks are skipped.
    if (probe.text.find("没有 Qt") != std::string::npos) GTEST_SKIP() << probe.text;
    ASSERT_EQ(probe.status, 0) << probe.text;
    // The flowing chart is drawn on the same 577 by 509 canvas as the plain one.
    EXPECT_EQ(pngSize("/tmp/varrow-xming-probe.png"), (std::pair<int, int>{577, 509}));

    Output flow = cli("chart xming --date 1984-06-01 --time 09:25 --flow '2004-05-01 10:30' --out "
                      "/tmp/varrow-xming-flow.png");
    ASSERT_EQ(flow.status, 0) << flow.text;
    EXPECT_EQ(pngSize("/tmp/varrow-xming-flow.png"), (std::pair<int, int>{577, 509}));
    // An upper-case .BMP extension must still be recognised; only the exit status is checked for
    // this format.
    Output bmp = cli("chart xming --date 1984-06-01 --time 09:25 --out /tmp/varrow-xming.BMP");
    EXPECT_EQ(bmp.status, 0) << bmp.text;

    struct Case {
        std::string args, message;
    } cases[] = {
        {"chart xming --date 1984-06-01 --flow 1980-01-01 --out /tmp/x.png", "流年时间应大于出生时间。"},
        {"chart xming --date 1984-06-01 --flow 2004-13-01 --out /tmp/x.png", "--flow 应为"},
        {"chart bazi --date 1984-06-01 --out /tmp/x.png", "bazi 请用 --format"},
        {"chart xming --date 1984-06-01 --out /nonexistent/dir/x.png", "无法写入图片文件"},
    };
    // Each picture request that cannot be met must exit with status 1 and say why.
    for (const Case& c : cases) {
        Output o = cli(c.args);
        EXPECT_EQ(o.status, 1) << c.args;
        EXPECT_NE(o.text.find(c.message), std::string::npos) << c.args << ": " << o.text;
    }
}

} // namespace
