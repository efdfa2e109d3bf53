// varrow-cli chart qimen: the json model, the forced bureau, the formats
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
    // Each call names the subcommand and the nowhere home itself, so a test passes only its own
    // options and, for batches, the text given as the second argument.
    return varrow::test::runCli("chart qimen --home /nonexistent " + arguments, input);
}

TEST(QimenCli, JsonCarriesTheComputedModel) {
    // At 2024-01-01 12:00 the day is 甲子 and the hour 庚午. This is the yang 1 上元 of 冬至, so the duty
    // star 天蓬 lands in palace 3 and the duty door 休门 in palace 7.
    Output o = cli("--date 2024-01-01 --time 12:00 --format json");
    ASSERT_EQ(o.status, 0) << o.text;
    auto j = nlohmann::json::parse(o.text);
    EXPECT_EQ(j["pillars"], nlohmann::json({"癸卯", "甲子", "甲子", "庚午"}));
    EXPECT_EQ(j["void"], nlohmann::json({"戌", "亥"}));
    EXPECT_EQ(j["method"], "拆补无闰法");
    EXPECT_EQ(j["term"], "冬至");
    EXPECT_EQ(j["dun"], "阳遁");
    EXPECT_EQ(j["bureau"], 1);
    EXPECT_EQ(j["yuan"], "上元");
    EXPECT_EQ(j["decadeHead"], "甲子戊");
    EXPECT_EQ(j["zhiFu"], nlohmann::json::parse(R"({"star":"天蓬","palace":3})"));
    EXPECT_EQ(j["zhiShi"], nlohmann::json::parse(R"({"door":"休门","palace":7})"));
    ASSERT_EQ(j["palaces"].size(), 9u);
    // The palaces array runs row by row over the grid: 巽 first, 坤 at index 2, 震 at index 3 and the
    // centre at index 4. 坤 lists its own stem 己 and then the centre's 壬 lodged with it. The centre
    // has no deity, door or heaven stem.
    EXPECT_EQ(j["palaces"][0],
              nlohmann::json::parse(R"({"palace":"巽","luoshu":4,"deity":"螣蛇","star":"天任",
        "heavenStems":["丙"],"door":"死门","earthStar":"天辅","earthStems":["辛"]})"));
    EXPECT_EQ(j["palaces"][2]["earthStems"], nlohmann::json({"己", "壬"}));
    EXPECT_EQ(j["palaces"][4], nlohmann::json::parse(R"({"palace":"中","luoshu":5,"deity":"","star":"天禽",
        "heavenStems":[],"door":"","earthStar":"天禽","earthStems":["壬"]})"));
    EXPECT_EQ(j["palaces"][3]["deity"], "直符");
}

TEST(QimenCli, ForcedBureau) {
    // A forced bureau replaces the computed one. No yuan was counted, so yuan is null, but the
    // method line still names the settings' method.
    Output o = cli("--date 2024-01-01 --time 12:00 --format json --bureau yin9");
    ASSERT_EQ(o.status, 0) << o.text;
    auto j = nlohmann::json::parse(o.text);
    EXPECT_EQ(j["dun"], "阴遁");
    EXPECT_EQ(j["bureau"], 9);
    EXPECT_EQ(j["forced"], true);
    EXPECT_EQ(j["yuan"], nullptr);
    EXPECT_EQ(j["method"], "拆补无闰法");
    // A zero, a ten, a misspelt dun, a bare number and a dun without a number each end with status
    // 1 and the usage message.
    for (const char* bad : {"yang0", "yin10", "yan5", "5", "yang"}) {
        Output e = cli(std::string("--bureau ") + bad);
        EXPECT_EQ(e.status, 1) << bad;
        EXPECT_NE(e.text.find("--bureau 应为 yin1..yin9 或 yang1..yang9"), std::string::npos) << bad;
    }
}

TEST(QimenCli, TextRtfAndHtmlFormats) {
    Output text = cli("--date 2024-01-01 --time 12:00 --name 张三 --question 问事业");
    ASSERT_EQ(text.status, 0);
    std::ifstream golden(std::string(VARROW_TEST_DATA) + "/qimen/worked-example.txt", std::ios::binary);
    EXPECT_EQ(text.text,
              std::string((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>()));
    Output rtf = cli("--date 2024-01-01 --time 12:00 --format rtf");
    // rfind at position 0 tests for a prefix, so the RTF must open with its header and code page
    // 936.
    EXPECT_EQ(rtf.text.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u);
    EXPECT_NE(rtf.text.find("\\red0\\green0\\blue255;"), std::string::npos);
    Output html = cli("--date 2024-01-01 --time 12:00 --format html");
    EXPECT_NE(html.text.find("color:#0000ff\">※阳遁一局,旬首:甲子(戊)。"), std::string::npos) << html.text;
}

TEST(QimenCli, ErrorsAndBatches) {
    Output question = cli("--question ''");
    EXPECT_EQ(question.status, 1);
    // Four batch rows: a good one, a bad bureau, a date that does not exist, and a text-format
    // row. The batch as a whole still exits 0. Each failing row reports its 1-based line instead
    // of a chart.
    Output o =
        cli("--jsonl", R"({"date":"2024-01-01","time":"12:00"}\n{"date":"2024-01-01","bureau":"yang10"}\n)"
                       R"({"date":"2001-02-29"}\n{"date":"2024-01-04","time":"10:00","format":"text"}\n)");
    ASSERT_EQ(o.status, 0) << o.text;
    std::vector<nlohmann::json> rows;
    // The output is cut at each newline, so every row must be one JSON object on its own line.
    for (std::size_t i = 0, j; i < o.text.size(); i = j + 1) {
        j = o.text.find('\n', i);
        rows.push_back(nlohmann::json::parse(o.text.substr(i, j - i)));
    }
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["bureau"], 1);
    EXPECT_EQ(rows[1]["line"], 2);
    EXPECT_EQ(rows[2], nlohmann::json::parse(R"({"line":3,"error":"不存在这个日期"})"));
    // 2024-01-04 is a 丁卯 day, so 10:00 is the 乙巳 hour, still in the 上元 of 冬至. That makes it yang 1
    // at 乙巳: 天禽 in 9 and 死门 in 6.
    EXPECT_NE(rows[3]["output"].get<std::string>().find("★直符:天禽落9宫,直使:死门落6宫。"),
              std::string::npos);
}

} // namespace
