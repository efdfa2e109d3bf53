// varrow-cli chart liuren: the json model, the special starts, the formats,
// batches and the messages for bad options.
#include <gtest/gtest.h>

#include "tests/support/CliRun.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace {

using Output = varrow::test::CliOutput;

// Runs the command line tool with its program directory pointed nowhere, so
// the settings are the defaults.
Output cli(const std::string& arguments, const std::string& input = "") {
    // Each test's options are appended after this fixed prefix, and the optional second argument
    // is handed to runCli as the tool's input.
    return varrow::test::runCli("chart liuren --home /nonexistent " + arguments, input);
}

using nlohmann::json;

// The worked example at 2000-01-01 00:00 must give the same model through the tool's options and
// printer as LiurenJson.ModelOfTheWorkedExample expects straight from the engine.
TEST(LiurenCli, JsonCarriesTheLesson) {
    Output o = cli("--date 2000-01-01 --time 00:00 --format json");
    ASSERT_EQ(o.status, 0) << o.text;
    // If the output is not valid JSON, parse throws, and gtest reports that as a failure of this
    // test.
    auto j = json::parse(o.text);
    EXPECT_EQ(j["pillars"], json({"己卯", "丙子", "戊午", "壬子"}));
    EXPECT_EQ(j["void"], json({"子", "丑"}));
    EXPECT_EQ(j["monthGeneral"], "丑");
    EXPECT_EQ(j["zhanShi"], "子");
    EXPECT_EQ(j["nianMing"], "戊午");
    EXPECT_EQ(j["xingNian"], "丁亥");
    EXPECT_EQ(j["method"], "别责");
    // Four lessons, three transmissions and twelve plate positions are the sizes every lesson has
    // in the lesson tests.
    EXPECT_EQ(j["lessons"].size(), 4u);
    EXPECT_EQ(j["lessons"][0], json::parse(R"({"upper":"午","lower":"戊","general":"螣蛇"})"));
    EXPECT_EQ(j["transmissions"].size(), 3u);
    EXPECT_EQ(j["transmissions"][0]["branch"], "寅");
    EXPECT_EQ(j["transmissions"][1]["stem"], "戊");
    EXPECT_EQ(j["plate"].size(), 12u);
    EXPECT_EQ(j["plate"][0], json::parse(R"({"earth":"子","heaven":"丑","general":"天空"})"));
}

TEST(LiurenCli, SpecialStartsNobleAndHourOptions) {
    // By day and hour: 甲子 day, 亥将子时 gives 子亥戌 with 亥 and 戌 void.
    Output one = cli("--date 2024-05-01 --time 10:00 --start 1 --startArgs 甲子,子,亥 --format json");
    ASSERT_EQ(one.status, 0) << one.text;
    auto j = json::parse(one.text);
    EXPECT_EQ(j["start"], 1);
    EXPECT_EQ(j["zhanRi"], "甲子");
    EXPECT_EQ(j["transmissions"][0]["branch"], "子");
    EXPECT_EQ(j["transmissions"][1]["void"], true);
    EXPECT_EQ(j["transmissions"][2]["branch"], "戌");

    // By the stem's upper spirit: 寅 over 甲 is 伏吟, whatever the general.
    Output two = cli("--zhanShi 午时 --start 2 --startArgs 甲子,寅,亥 --format json");
    ASSERT_EQ(two.status, 0) << two.text;
    auto k = json::parse(two.text);
    EXPECT_EQ(k["method"], "伏吟");
    EXPECT_EQ(k["zhanShi"], "午");
    EXPECT_EQ(k["noble"]["day"], true);

    // --zhanShi also takes the branch index, and 6 is 午. --nobleMode 2 forces the night noble even
    // at a day hour, as dayNobleFor(2, 午) does.
    Output night = cli("--date 2000-01-01 --time 12:00 --nobleMode 2 --zhanShi 6 --format json");
    auto n = json::parse(night.text);
    EXPECT_EQ(n["zhanShi"], "午");
    EXPECT_EQ(n["noble"]["day"], false);
}

std::string golden(const char* name) {
    // Reading in binary keeps any "\r\n" in the golden file byte for byte. A missing file yields
    // an empty string, which the caller asserts against.
    std::ifstream f(std::string(VARROW_TEST_DATA) + "/liuren/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(LiurenCli, TextMatchesTheGoldenReportsAndOtherFormats) {
    // The worked example, and a woman's question at 23:30 by true solar time
    // in a leap month, raised by day and hour with void transmissions.
    struct Case {
        const char* args;
        const char* file;
    } cases[] = {
        {"--date 2000-01-01 --time 00:00", "worked-example.txt"},
        {"--name 李四 --sex female --date 2023-03-22 --time 23:30 --true-solar --lon 116:24 --lat 39:54 "
         "--place 北京 --birthYear 1990 --question 失物何在 --nobleMode 1 --start 1 --startArgs 甲子,子,亥",
         "special-start.txt"},
    };
    // Text output must equal the golden report byte for byte, including the brand line's line
    // ending.
    for (const Case& c : cases) {
        Output text = cli(c.args);
        ASSERT_EQ(text.status, 0) << text.text;
        std::string want = golden(c.file);
        ASSERT_FALSE(want.empty()) << c.file;
        EXPECT_EQ(text.text, want) << c.file;
    }
    Output rtf = cli("--date 2000-01-01 --time 00:00 --format rtf");
    // rfind(x, 0) == 0 tests for a prefix. Code page 936 in the RTF header is the Simplified
    // Chinese one.
    EXPECT_EQ(rtf.text.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u);
    Output html = cli("--date 2000-01-01 --time 00:00 --format html");
    // In the HTML the month general line comes out inside a red span, matching the colouring the
    // engine test checks in the rich text.
    EXPECT_NE(html.text.find("color:#ff0000\">月将:丑"), std::string::npos);
}

TEST(LiurenCli, BadOptionsGiveClearMessages) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--birthYear -1000", "求测人生年必须大于公元前1000年,并且没有公元0年"},
        {"--birthYear 0", "求测人生年必须大于公元前1000年,并且没有公元0年"},
        {"--zhanShi 12", "--zhanShi 取值应在 0 到 11 之间"},
        {"--zhanShi 丙", "--zhanShi 取值应在 0 到 11 之间"},
        {"--nobleMode 3", "--nobleMode 取值应在 0 到 2 之间"},
        {"--start 3", "--start 取值应在 0 到 2 之间"},
        {"--start 1", "--start 1 需要 --startArgs"},
        {"--startArgs 甲子,子,亥", "--startArgs 只用于 --start 1 或 2"},
        {"--start 2 --startArgs 甲丑,子,亥", "--startArgs 应为 占日,地支,地支"},
        {"--start 1 --startArgs 甲子,子", "--startArgs 应为 占日,地支,地支"},
        {"--question ''", "占问事宜"},
    };
    // Every refused option must end with status 1. The message only has to appear somewhere in the
    // output, not at its start.
    for (const Case& c : cases) {
        Output o = cli(c.args);
        EXPECT_EQ(o.status, 1) << c.args;
        EXPECT_NE(o.text.find(c.message), std::string::npos) << c.args << ": " << o.text;
    }
}

TEST(LiurenCli, JsonlAnswersEachLine) {
    Output o = cli("--jsonl", R"({"date":"2000-01-01","time":"00:00"}\n{"zhanShi":"亥","start":1}\n)"
                              R"({"date":"-120-06-01","time":"12:00","birthYear":-150,"format":"text"}\n)");
    ASSERT_EQ(o.status, 0) << o.text;
    std::vector<json> rows;
    for (std::size_t i = 0; i < o.text.size();) {
        std::size_t e = o.text.find('\n', i);
        rows.push_back(json::parse(o.text.substr(i, e - i)));
        i = e + 1;
    }
    // Three requests give three answers. In the second one, which has no date, the answer carries
    // its line number, 2.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["method"], "别责");
    EXPECT_EQ(rows[1]["line"], 2);
    // A request with "format":"text" returns the report as a string under "output". Here it is a
    // BC date, with a birth year 30 years earlier.
    EXPECT_NE(rows[2]["output"].get<std::string>().find("起课公历：-120年6月1日12时0分"), std::string::npos);
    EXPECT_NE(rows[2]["output"].get<std::string>().find("(年命:辛卯、行年:丙申)"), std::string::npos);
}

} // namespace
