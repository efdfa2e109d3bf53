// varrow-cli chart liuyao: the json model, the golden report, the formats,
// refused codes and batches.
#include <gtest/gtest.h>

#include "tests/support/CliRun.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

using Output = varrow::test::CliOutput;

// The tool with its program directory pointed nowhere: default settings.
Output cli(const std::string& arguments, const std::string& input = "") {
    // Pointing --home at a folder that does not exist makes every run use default settings, so no
    // saved settings can change the output; the caller's arguments follow it.
    return varrow::test::runCli("chart liuyao --home /nonexistent " + arguments, input);
}

TEST(LiuyaoCli, JsonCarriesTheChart) {
    Output o = cli("--date 2000-01-01 --time 00:00 --primaryLines 111111 --format json");
    ASSERT_EQ(o.status, 0) << o.text;
    json j = json::parse(o.text);
    EXPECT_EQ(j["pillars"], json({"己卯", "丙子", "戊午", "壬子"}));
    EXPECT_EQ(j["void"], json({"子", "丑"}));
    EXPECT_EQ(j["main"], json::parse(R"({"name":"乾为天","code":"111111","palace":"乾","position":1,"shi":6,)"
                                     R"("ying":3,"element":"金"})"));
    EXPECT_EQ(j["mutual"]["name"], "乾为天");
    EXPECT_EQ(j["changed"]["name"], "乾为天");
    // The lines array holds one entry per line, bottom first: index 0 is the entry whose "line"
    // field is 1.
    ASSERT_EQ(j["lines"].size(), 6u);
    EXPECT_EQ(j["lines"][0],
              json::parse(R"({"line":1,"moving":false,"branch":"子","element":"水","relative":"子孙",)"
                          R"("beast":"勾陈","changedBranch":"子","changedRelative":"子孙","hidden":null})"));
    EXPECT_EQ(j["lines"][5]["beast"], "朱雀");
    EXPECT_EQ(j["hints"][0], "1爻子水旺于月令,胎于日辰,化比和,逢空亡,子午1爻与日辰相冲。");
    EXPECT_EQ(j["castMethod"], "其它方式");
}

// Without --changedLines the tool derives the changed hexagram from the primary code itself; the
// final 3 of 111113 makes lines[0] the moving line, and that line's changed branch and relative
// come from the derived hexagram.
TEST(LiuyaoCli, ChangedCodeFollowsTheMainOneWhenLeftOut) {
    Output o =
        cli("--date 2000-01-01 --time 00:00 --primaryLines 111113 --castMethod 数字起卦 --format json");
    ASSERT_EQ(o.status, 0) << o.text;
    json j = json::parse(o.text);
    EXPECT_EQ(j["changed"]["name"], "天风姤");
    EXPECT_EQ(j["lines"][0]["moving"], true);
    EXPECT_EQ(j["lines"][0]["changedBranch"], "丑");
    EXPECT_EQ(j["lines"][0]["changedRelative"], "父母");
    EXPECT_EQ(j["castMethod"], "数字起卦");
    Output gou = cli("--date 2000-01-01 --primaryLines 111112 --format json");
    EXPECT_EQ(json::parse(gou.text)["lines"][1]["hidden"],
              json::parse(R"({"relative":"妻财","branch":"寅","element":"木"})"));
}

TEST(LiuyaoCli, GoldenReportAndStyledFormats) {
    const std::string args =
        "--name 张三 --place 杭州 --lon 120:10 --lat 30:15 --true-solar --question 问出行 "
        "--castMethod 铜钱摇卦 --date 2024-03-15 --time 09:40 --primaryLines 122314";
    // The text report must equal the golden file byte for byte; reading the file in binary keeps
    // its line endings as they are.
    Output text = cli(args);
    ASSERT_EQ(text.status, 0) << text.text;
    std::ifstream golden(std::string(VARROW_TEST_DATA) + "/liuyao/worked-example.txt", std::ios::binary);
    std::string want((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.text, want);

    // The styled formats are checked only by fragments: an HTML span's colour together with its
    // text, and an RTF header that rfind at position 0 requires to open the output.
    Output html = cli(args + " --format html");
    EXPECT_NE(html.text.find("color:#0000ff\">干支：  甲辰年  丁卯月  戊寅日  丁巳时<"), std::string::npos);
    EXPECT_NE(html.text.find("color:#ff0000\">主变卦    山风蛊(巽宫-归魂)  之  山泽损(艮宫)  [空亡:申、酉]<"),
              std::string::npos);
    Output rtf = cli(args + " --format rtf");
    EXPECT_EQ(rtf.text.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u);
    EXPECT_NE(rtf.text.find("\\red0\\green0\\blue255;"), std::string::npos);
}

TEST(LiuyaoCli, BadCodesAreRefusedWithAMessage) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--primaryLines 1111111", "主卦卦码应为六位，每位为1至4"},
        {"--primaryLines 11115", "主卦卦码应为六位，每位为1至4"},
        {"--primaryLines 111a11", "主卦卦码应为六位，每位为1至4"},
        {"--primaryLines 111113 --changedLines 111111", "不是主卦111113的变卦"},
        {"--changedLines 222122", "不是主卦222131的变卦"},
        {"--primaryLines 111111 --changedLines 11111", "变卦卦码应为六位，每位为1至4"},
    };
    // Each refused code must end the run with status 1 and put the expected message somewhere in
    // the combined output.
    for (const Case& c : cases) {
        Output o = cli(c.args);
        EXPECT_EQ(o.status, 1) << c.args;
        EXPECT_NE(o.text.find(c.message), std::string::npos) << c.args << ": " << o.text;
    }
}

// In --jsonl mode each input line is one request and each answer one output line; the bad second
// request yields a row carrying its line number and an error, yet the batch still exits 0, and a
// request asking for text format gets its report in "output".
TEST(LiuyaoCli, JsonlAnswersEachLine) {
    Output o = cli("--jsonl", R"({"date":"2000-01-01","time":"00:00","primaryLines":"111111"}\n)"
                              R"({"primaryLines":"999999"}\n{"date":"2000-01-01","primaryLines":"121222",)"
                              R"("format":"text"}\n)");
    ASSERT_EQ(o.status, 0) << o.text;
    std::vector<json> rows;
    // Rows are cut at each newline, so every answer, the last one included, is expected to end
    // with '\n'.
    for (std::size_t i = 0; i < o.text.size();) {
        std::size_t j = o.text.find('\n', i);
        rows.push_back(json::parse(o.text.substr(i, j - i)));
        i = j + 1;
    }
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["main"]["name"], "乾为天");
    EXPECT_EQ(rows[1]["line"], 2);
    EXPECT_NE(rows[1]["error"].get<std::string>().find("主卦卦码"), std::string::npos);
    EXPECT_NE(rows[2]["output"].get<std::string>().find("火地晋(乾宫-游魂)"), std::string::npos);
}

} // namespace
