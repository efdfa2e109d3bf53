// varrow-cli iching and the browser text it shares with the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "hexagram/IChing.h"

namespace {

using nlohmann::json;

struct Output {
    std::string text;
    int status = 0;
};

Output iching(const std::string& arguments) {
    // Redirecting stderr with 2>&1 puts refusal messages into the captured text as well.
    const std::string cmd = std::string(VARROW_CLI) + " iching " + arguments + " 2>&1";
    Output out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.text.append(buf, n);
    // pclose returns a wait status, and WEXITSTATUS extracts the program's exit code from it.
    out.status = WEXITSTATUS(pclose(p));
    return out;
}

TEST(IChingCli, FullNameOwnNameAndCodeNameTheSameHexagram) {
    const Output full = iching("火天大有");
    ASSERT_EQ(full.status, 0) << full.text;
    // The full name, the short name and the line code must all produce identical output.
    EXPECT_EQ(iching("大有").text, full.text);
    EXPECT_EQ(iching("121111").text, full.text);
    EXPECT_EQ(iching("343111").text, full.text); // moving marks are read as still lines
    EXPECT_TRUE(full.text.starts_with("火天大有\n━━━\n━　━\n━━━\n━━━\n━━━\n━━━\n")) << full.text;
    EXPECT_NE(full.text.find("★上九:自天祐之，吉无不利。"), std::string::npos);
    EXPECT_NE(full.text.find("【象传】火在天上"), std::string::npos);
}

TEST(IChingCli, JsonCarriesEveryPart) {
    const Output o = iching("坤 --json");
    ASSERT_EQ(o.status, 0) << o.text;
    // json::parse throws if the output is not valid JSON, which fails the test.
    const json j = json::parse(o.text);
    EXPECT_EQ(j["name"], "坤为地");
    EXPECT_EQ(j["code"], "222222");
    EXPECT_EQ(j["lines"].size(), 6u);
    EXPECT_EQ(j["lines"][0]["title"], "初六");
    EXPECT_EQ(j["lines"][5]["title"], "上六");
    EXPECT_EQ(j["extra"]["text"], "用六：利永贞。");
    // Only the pure 乾 and 坤 carry an extra line, so 姤 must omit the key entirely.
    EXPECT_FALSE(json::parse(iching("姤 --json").text).contains("extra"));
}

TEST(IChingCli, UnknownHexagramIsRefused) {
    // An unknown character, too many digits, too few digits, and a pair that names no hexagram.
    for (const char* word : {"龙", "1111111", "11115", "天天"}) {
        const Output o = iching(word);
        EXPECT_EQ(o.status, 1) << word;
        EXPECT_NE(o.text.find("没有这个卦"), std::string::npos) << o.text;
    }
}

TEST(IChingBrowserText, PureHeavenAndEarthEndWithTheirExtraLine) {
    using namespace varrow::iching;
    // Index 0 is 乾, 56 is 坤 and 1 is 姤.
    const std::string qian = browserText(0);
    EXPECT_TRUE(qian.starts_with("\n※乾为天:元，亨，利，贞。\n  彖曰：")) << qian;
    EXPECT_NE(qian.find("★初九:潜龙勿用。\n  象曰：潜龙勿用，阳在下也。\n\n"), std::string::npos);
    EXPECT_TRUE(qian.ends_with("★用九：见群龙无首，吉。\n  象曰：用九，天德不可为首也。")) << qian;
    EXPECT_TRUE(browserText(56).ends_with("★用六：利永贞。\n  象曰：用六永贞，以大终也。"));
    // Lines take 九 or 六 from the code: 天风姤 has a yin 初爻 under five yang lines.
    const std::string gou = browserText(1);
    EXPECT_NE(gou.find("★初六:系于金柅"), std::string::npos);
    EXPECT_NE(gou.find("★上九:姤其角"), std::string::npos);
    EXPECT_EQ(gou.find("用九"), std::string::npos);
}

} // namespace
