// varrow-cli cast, and chart liuyao --method: each way of casting from the
// command line, with the castings' own messages.
#include <gtest/gtest.h>

#include "tests/support/CliRun.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

using Output = varrow::test::CliOutput;

Output run(const std::string& arguments) {
    // Every command runs with the source tree as its home directory.
    return varrow::test::runCli(arguments + " --home " + VARROW_SOURCE_DIR);
}

TEST(CastCli, EachMethodPrintsItsPair) {
    struct Case {
        const char* args;
        const char* json;
    } cases[] = {
        {"--method number --digits 12",
         R"({"method":"数字起卦","main":"111411","changed":"111111","mainName":"天泽履","changedName":"乾为天"})"},
        {"--method coins --lines 111143",
         R"({"method":"铜钱摇卦","main":"111143","changed":"111112","mainName":"天火同人","changedName":"天风姤"})"},
        // 一 1 above, 二 2 + 三 3 below.
        {"--method hanzi --chars 一二三",
         R"({"method":"汉字起卦","main":"311112","changed":"211112","mainName":"天风姤","changedName":"泽风大过"})"},
        {"--method time --date 2000-01-01 --time 23:30",
         R"({"method":"时间起卦","main":"311211","changed":"211211","mainName":"天泽履","changedName":"兑为泽"})"},
        {"--method lifetime --date 2000-02-01 --time 12:00",
         R"({"method":"终身卦","main":"221321","changed":"221221","mainName":"雷火丰","changedName":"震为雷"})"},
        {"--method manual --upper 离 --lower 天 --moving 1,6",
         R"({"method":"其它方式","main":"321113","changed":"221112","mainName":"火天大有","changedName":"雷风恒"})"},
    };
    // The whole JSON is compared, so a missing or extra key fails as well as a wrong value.
    for (const Case& c : cases) {
        Output o = run(std::string("cast ") + c.args);
        ASSERT_EQ(o.status, 0) << c.args << ": " << o.text;
        EXPECT_EQ(json::parse(o.text), json::parse(c.json)) << c.args;
    }
    // Random coins: a seed repeats its throws.
    Output a = run("cast --method coins --seed 7"), b = run("cast --method coins --seed 7");
    // The same seed must give byte-identical output across two separate runs.
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(json::parse(a.text)["method"], "铜钱摇卦");
}

TEST(CastCli, RefusalsCarryTheCastingsMessages) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--method number --digits 1", "数字个数为 2至 20个！"},
        {"--method number --digits 12x", "应该输入数字！"},
        {"--method hanzi --chars 一a", "必须输入汉字"},
        {"--method hanzi --chars 一", "汉字个数为2-10个"},
        {"--method time --date 1899-06-01", "起卦年份在 1900-2100之间,请重新输入！"},
        {"--method time --date 2000-06-01 --extra 0", "请输入1至999之间的数"},
        {"--method coins --lines 11111", "--lines"},
        {"--method manual --upper 9 --lower 1", "--upper"},
        {"--method dice", "--method"},
    };
    // For refusals about arguments, the message only has to name the offending option, such as
    // --lines or --method.
    for (const Case& c : cases) {
        Output o = run(std::string("cast ") + c.args);
        EXPECT_EQ(o.status, 1) << c.args;
        EXPECT_NE(o.text.find(c.message), std::string::npos) << c.args << ": " << o.text;
    }
}

TEST(CastCli, ChartLiuyaoCastsFirst) {
    // chart liuyao first casts with the given method, then reports the cast pair in its own JSON.
    Output o = run("chart liuyao --date 2000-01-01 --method number --digits 12 --format json");
    ASSERT_EQ(o.status, 0) << o.text;
    json j = json::parse(o.text);
    EXPECT_EQ(j["castMethod"], "数字起卦");
    EXPECT_EQ(j["main"]["name"], "天泽履");
    EXPECT_EQ(j["changed"]["name"], "乾为天");
    // Only this one line's moving flag is checked; the other lines' flags are not.
    EXPECT_EQ(j["lines"][2]["moving"], true);
}

} // namespace
