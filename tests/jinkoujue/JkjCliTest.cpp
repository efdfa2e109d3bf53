// varrow-cli chart jkj: the json model, the text report, the kind's options
// and batches.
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
    // "chart jkj" goes before the caller's arguments, so each test passes only the kind's own
    // options.
    return varrow::test::runCli("chart jkj --home /nonexistent " + arguments, input);
}

TEST(JkjCli, JsonCarriesTheLesson) {
    // 戊午 day, 子 hour, 子 month, 地分 子: night noble 未 walking backwards.
    Output o = cli("--date 2000-01-01 --time 00:00 --diFen 子,鼠,正北 --format json");
    ASSERT_EQ(o.status, 0) << o.text;
    auto j = nlohmann::json::parse(o.text);
    // The order is year, month, day, hour, so 戊午 is the day pillar the noble is taken from.
    EXPECT_EQ(j["pillars"], nlohmann::json({"己卯", "丙子", "戊午", "壬子"}));
    EXPECT_EQ(j["void"], nlohmann::json({"子", "丑"}));
    EXPECT_EQ(j["monthGeneral"], "丑");
    EXPECT_EQ(j["diFen"], "子");
    EXPECT_EQ(j["renYuan"], "壬");
    EXPECT_EQ(j["guiShen"], nlohmann::json::parse(R"({"pillar":"庚申","name":"白虎"})"));
    EXPECT_EQ(j["jiangShen"], nlohmann::json::parse(R"({"pillar":"癸丑","name":"大吉"})"));
    EXPECT_EQ(j["difenPillar"], "壬子");
    EXPECT_EQ(j["noble"], nlohmann::json::parse(R"({"day":false,"branch":"未"})"));
    EXPECT_EQ(j["used"], "将神");
    EXPECT_EQ(j["ruling"], "土");
    // The per-position arrays run 人元, 贵神, 将神, 地分: 壬 is 水, 庚申 is 金, 癸丑 is 土 and 子 is 水.
    EXPECT_EQ(j["elements"], nlohmann::json({"水", "金", "土", "水"}));
    EXPECT_EQ(j["polarity"], nlohmann::json({"+", "+", "-", "+"}));
    EXPECT_EQ(j["strengths"], nlohmann::json({"死", "相", "旺", "死"}));
    EXPECT_EQ(j["stars"], nlohmann::json::parse(R"([["月德"],["天德合","天喜","驿马"],["吊客"],["截路"]])"));
    // 2000-01-01 still falls in lunar year 1999, on the 25th day of the eleventh month.
    EXPECT_EQ(j["lunar"], nlohmann::json::parse(R"({"year":1999,"month":11,"leap":false,"day":25})"));
}

TEST(JkjCli, KindOptions) {
    // On failure the lambda returns a null json, so the comparisons that follow fail rather than
    // parse throwing on an error text.
    auto field = [](const std::string& args, const char* key) {
        Output o = cli("--date 2000-01-01 --time 06:00 --format json " + args);
        EXPECT_EQ(o.status, 0) << args << ": " << o.text;
        return o.status == 0 ? nlohmann::json::parse(o.text)[key] : nlohmann::json();
    };
    // A typed number n picks item (n - 1) mod 12; an item text picks itself.
    EXPECT_EQ(field("--diFen 13", "diFen"), "子");
    // 13 gives (13 - 1) mod 12 = 0, which is 子. 12 gives 11, which is 亥.
    EXPECT_EQ(field("--diFen 12", "diFen"), "亥");
    EXPECT_EQ(field("--diFen 午,马,正南", "diFen"), "午");
    EXPECT_EQ(field("--diFen 午", "diFen"), "午");
    EXPECT_EQ(field("--diFen 亥", "diFen"), "亥");
    // Zero, a negative number, a word, and two characters with no commas all fail with status 1
    // and the same message.
    for (const char* bad : {"0", "-3", "abc", "午马"}) {
        Output o = cli(std::string("--diFen ") + bad);
        EXPECT_EQ(o.status, 1) << bad;
        EXPECT_NE(o.text.find("--diFen 应为正整数"), std::string::npos) << bad << ": " << o.text;
    }
    // 卯 hour: mode 0 takes the day noble of 戊 (丑), mode 2 the night one (未).
    EXPECT_EQ(field("--nobleMode 0", "noble")["branch"], "丑");
    EXPECT_EQ(field("--nobleMode 2", "noble")["branch"], "未");
    Output bad = cli("--nobleMode 3");
    // Only a nonzero status is checked for an out-of-range mode, not the message.
    EXPECT_NE(bad.status, 0);
}

// This is the worked example of the report test run through the command line. The golden file is
// read in binary so its line endings reach the comparison unchanged.
TEST(JkjCli, TextIsTheGoldenReport) {
    Output o = cli("--name 张三 --date 2000-03-07 --time 09:30 --diFen 7 --question 求财可得否 --place 北京 "
                   "--lon 116:28 --lat 39:54 --true-solar");
    ASSERT_EQ(o.status, 0) << o.text;
    std::ifstream golden(std::string(VARROW_TEST_DATA) + "/jkj/worked-example.txt", std::ios::binary);
    std::string want((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    EXPECT_EQ(o.text, want);
    Output html = cli("--date 2000-03-07 --time 09:30 --format html");
    // The escaped quote shows that the colour ends the style attribute just before the title text.
    EXPECT_NE(html.text.find("color:#0000ff\">金口诀课式:"), std::string::npos) << html.text;
    EXPECT_NE(html.text.find("color:#ff0000\">人元："), std::string::npos);
}

// Each input line gets one output line. A bad line becomes an object carrying its 1-based line
// number and the error, and the batch still exits 0.
TEST(JkjCli, JsonlAnswersEachLine) {
    Output o = cli("--jsonl", R"({"date":"2000-01-07","time":"00:30","diFen":"1"}\n{"date":"2001-02-29"}\n)"
                              R"({"date":"2000-01-07","question":""}\n)");
    ASSERT_EQ(o.status, 0) << o.text;
    std::vector<nlohmann::json> rows;
    std::size_t i = 0;
    // Every output row ends in '\n', and the loop cuts the text at each one.
    while (i < o.text.size()) {
        std::size_t j = o.text.find('\n', i);
        rows.push_back(nlohmann::json::parse(o.text.substr(i, j - i)));
        i = j + 1;
    }
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["renYuan"], "甲");
    // 2001 is not a leap year, so the second line's date does not exist.
    EXPECT_EQ(rows[1], nlohmann::json::parse(R"({"line":2,"error":"不存在这个日期"})"));
    // The third line has a valid date but is rejected for its empty question.
    EXPECT_EQ(rows[2]["error"], "占问事宜不能为空");
}

} // namespace
