// The I Ching texts: every numbered text in place with its markers and
// commentary prefixes, known lines verbatim, and the split of a text whose
// marker is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "hexagram/Hexagram.h"
#include "hexagram/IChing.h"
#include "resources/Resources.h"

namespace varrow {
namespace {

// The hexagram's own name as the commentaries use it: 乾 of 乾为天, 姤 of 天风姤, 大有 of 火天大有.
std::string shortName(int k) {
    const std::string_view n = hexagram::names[std::size_t(k)];
    return std::string(k % 8 == 0 ? n.substr(0, 3) : n.substr(6));
}

std::size_t count(std::string_view s, char c) { return std::size_t(std::count(s.begin(), s.end(), c)); }

// Only the two markers may be ASCII letters; anything else is a typing slip in the data.
bool onlyMarkers(std::string_view s) {
    return std::none_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z' && c != 't' && c != 'x') ||
               (c >= '0' && c <= '9');
    });
}

TEST(IChingText, EveryHexagramHasItsJudgmentAndSixLinesWithMarkersAndPrefixes) {
    for (int k = 0; k < 64; ++k) {
        SCOPED_TRACE(std::string(hexagram::names[std::size_t(k)]));
        const std::string_view raw = Resources::string(100 + 7 * k);
        EXPECT_EQ(count(raw, 't'), 1u);
        EXPECT_EQ(count(raw, 'x'), 1u);
        EXPECT_LT(raw.find('t'), raw.find('x'));
        EXPECT_TRUE(onlyMarkers(raw));
        const iching::Judgment j = iching::judgment(k);
        EXPECT_FALSE(j.judgment.empty());
        EXPECT_TRUE(j.tuan.starts_with("彖曰：")) << j.tuan;
        EXPECT_TRUE(j.xiang.starts_with("象曰：")) << j.xiang;
        // The image names its hexagram in every case but 天行健; this also
        // catches a judgment filed under another hexagram's number.
        if (k != 0) {
            EXPECT_NE(j.xiang.find(shortName(k)), std::string::npos) << j.xiang;
        }
        for (int l = 1; l <= 6; ++l) {
            const std::string_view rawLine = Resources::string(100 + 7 * k + l);
            EXPECT_EQ(count(rawLine, 'x'), 1u) << l;
            EXPECT_EQ(count(rawLine, 't'), 0u) << l;
            EXPECT_TRUE(onlyMarkers(rawLine)) << l;
            const iching::LineText line = iching::line(k, l);
            EXPECT_FALSE(line.text.empty()) << l;
            EXPECT_TRUE(line.xiang.starts_with("象曰：")) << l << line.xiang;
        }
    }
}

TEST(IChingText, PlainReadingsExistForEveryHexagramAndNoneIsRepeated) {
    std::set<std::string> seen;
    for (int k = 0; k < 64; ++k) {
        for (const std::string& s : {iching::plainClassic(k), iching::plainTuan(k), iching::plainXiang(k)}) {
            EXPECT_GT(s.size(), 30u) << hexagram::names[std::size_t(k)];
            EXPECT_TRUE(seen.insert(s).second) << s;
        }
        // Each reading of the classic is about its own hexagram.
        EXPECT_NE(iching::plainClassic(k).find(shortName(k)), std::string::npos)
            << hexagram::names[std::size_t(k)];
    }
}

TEST(IChingText, QianEndsWithYongJiuAndKunWithYongLiu) {
    const iching::LineText jiu = iching::extraLine(0);
    EXPECT_EQ(jiu.text, "用九：见群龙无首，吉。");
    EXPECT_EQ(jiu.xiang, "象曰：用九，天德不可为首也。");
    const iching::LineText liu = iching::extraLine(7);
    EXPECT_EQ(liu.text, "用六：利永贞。");
    EXPECT_EQ(liu.xiang, "象曰：用六永贞，以大终也。");
    for (int palace = 1; palace < 7; ++palace) EXPECT_TRUE(iching::extraLine(palace).text.empty());
}

TEST(IChingText, KnownLinesReadAsTheReceivedText) {
    auto slot = [](std::string_view name) {
        const auto code = hexagram::codeOfName(name);
        return code ? hexagram::findPalace(*code).slot() : -1;
    };
    const iching::Judgment qian = iching::judgment(slot("乾为天"));
    EXPECT_EQ(qian.judgment, "元，亨，利，贞。");
    EXPECT_EQ(qian.xiang, "象曰：天行健，君子以自强不息。");
    EXPECT_EQ(iching::line(slot("乾为天"), 1).text, "潜龙勿用。");
    EXPECT_EQ(iching::line(slot("乾为天"), 6).xiang, "象曰：亢龙有悔，盈不可久也。");
    EXPECT_EQ(iching::judgment(slot("坤为地")).xiang, "象曰：地势坤，君子以厚德载物。");
    EXPECT_EQ(iching::line(slot("坤为地"), 1).text, "履霜，坚冰至。");
    EXPECT_EQ(iching::judgment(slot("地天泰")).judgment, "小往大来，吉亨。");
    EXPECT_EQ(iching::judgment(slot("天地否")).judgment, "否之匪人，不利君子贞，大往小来。");
    EXPECT_EQ(iching::line(slot("风泽中孚"), 2).text, "鸣鹤在阴，其子和之。我有好爵，吾与尔靡之。");
    EXPECT_EQ(iching::line(slot("泽火革"), 5).text, "大人虎变，未占有孚。");
    EXPECT_EQ(iching::line(slot("火水未济"), 6).xiang, "象曰：饮酒濡首，亦不知节也。");
    EXPECT_EQ(iching::judgment(slot("水火既济")).judgment, "亨小，利贞。初吉终乱。");
    EXPECT_EQ(iching::judgment(slot("艮为山")).judgment, "艮其背，不获其身；行其庭，不见其人，无咎。");
}

TEST(IChingText, AMissingMarkerLeavesItsPartEmpty) {
    struct Case {
        const char* raw;
        const char* judgment;
        const char* tuan;
        const char* xiang;
    } cases[] = {
        {"甲t乙x丙", "甲", "乙", "丙"},
        {"甲x丙", "甲", "", "丙"}, // no 彖
        {"甲t乙", "甲", "乙", ""}, // no 象
        {"甲", "甲", "", ""},
        {"", "", "", ""},
        {"甲x丙t丁", "甲", "", "丙t丁"}, // a "t" after the "x" is text of the 象
    };
    for (const Case& c : cases) {
        const iching::Judgment j = iching::splitJudgment(c.raw);
        EXPECT_EQ(j.judgment, c.judgment) << c.raw;
        EXPECT_EQ(j.tuan, c.tuan) << c.raw;
        EXPECT_EQ(j.xiang, c.xiang) << c.raw;
    }
    EXPECT_EQ(iching::splitLine("甲").text, "甲");
    EXPECT_EQ(iching::splitLine("甲").xiang, "");
    EXPECT_EQ(iching::splitLine("甲x乙").xiang, "乙");
}

} // namespace
} // namespace varrow
