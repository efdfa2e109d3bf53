// The hexagram model: trigram codes, the number rules, the palace walk and
// the sixty-four names.
#include <gtest/gtest.h>

#include <set>

#include "hexagram/Hexagram.h"

namespace varrow {
namespace {

using namespace hexagram;

TEST(HexagramModel, TrigramCodesFollowTheEarlierHeavenTable) {
    const char* codes[8] = {"111", "211", "121", "221", "112", "212", "122", "222"};
    for (int i = 0; i < 8; ++i) {
        auto c = trigramCode(i);
        EXPECT_EQ(std::string(c.begin(), c.end()), codes[i]) << trigramNames[std::size_t(i)];
        EXPECT_EQ(trigramOf(c[0], c[1], c[2]), i);
    }
    // Moving lines count as their still selves.
    EXPECT_EQ(trigramOf('3', '4', '3'), 2); // 离
}

TEST(HexagramModel, NumbersPickTrigramsAndTotalsPickLines) {
    EXPECT_EQ(trigramOfNumber(1), 0);  // 乾
    EXPECT_EQ(trigramOfNumber(7), 6);  // 艮
    EXPECT_EQ(trigramOfNumber(8), 7);  // 坤
    EXPECT_EQ(trigramOfNumber(16), 7); // every multiple of 8 is 坤
    EXPECT_EQ(trigramOfNumber(0), 7);
    EXPECT_EQ(trigramOfNumber(9), 0);
    EXPECT_EQ(movingLineOfTotal(3), 3);
    EXPECT_EQ(movingLineOfTotal(6), 6); // multiples of 6 move 上爻
    EXPECT_EQ(movingLineOfTotal(12), 6);
    EXPECT_EQ(movingLineOfTotal(7), 1);
}

TEST(HexagramModel, CodesParseChangeAndMove) {
    EXPECT_FALSE(HexagramCode::parse("11111"));
    EXPECT_FALSE(HexagramCode::parse("1111111"));
    EXPECT_FALSE(HexagramCode::parse("111151"));
    EXPECT_FALSE(HexagramCode::parse("11101a"));
    auto h = HexagramCode::parse("341211");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->changed().text(), "211211");
    EXPECT_EQ(h->still().text(), "121211");
    EXPECT_TRUE(h->moving(6));
    EXPECT_TRUE(h->moving(5));
    EXPECT_FALSE(h->moving(1));
    EXPECT_TRUE(h->yang(6));
    EXPECT_FALSE(h->yang(5));
    // Line 3 is character 3 from the top (0-based).
    EXPECT_EQ(HexagramCode::parse("111111")->withMoving(3).text(), "111311");
    EXPECT_EQ(HexagramCode::parse("111111")->withFlipped(3).text(), "111211");
    EXPECT_FALSE(HexagramCode::parse("111111")->hasMoving());
    EXPECT_EQ(HexagramCode::parse("121212")->changed().text(), "121212");
}

// The trigrams a name states: the pure hexagram doubles its last character,
// the others name upper and lower nature first.
std::pair<int, int> trigramsOfName(std::string_view name) {
    auto nature = [](std::string_view ch) {
        for (int i = 0; i < 8; ++i)
            if (trigramNatures[std::size_t(i)] == ch) return i;
        return -1;
    };
    if (name.substr(3, 3) == "为") {
        int t = nature(name.substr(6, 3));
        return {t, t};
    }
    return {nature(name.substr(0, 3)), nature(name.substr(3, 3))};
}

TEST(HexagramModel, EveryNameRoundTripsThroughItsCode) {
    std::set<std::string> codes;
    for (int k = 0; k < 64; ++k) {
        std::string_view name = names[std::size_t(k)];
        auto code = codeOfName(name);
        ASSERT_TRUE(code) << name;
        EXPECT_EQ(nameOf(*code), name);
        // The palace walk agrees with what the name says of its trigrams.
        auto [upper, lower] = trigramsOfName(name);
        EXPECT_EQ(code->upper(), upper) << name;
        EXPECT_EQ(code->lower(), lower) << name;
        PalacePlace p = findPalace(*code);
        EXPECT_EQ(p.slot(), k) << name;
        codes.insert(code->text());
    }
    EXPECT_EQ(codes.size(), 64u);
    auto dayou = codeOfName("火天大有");
    EXPECT_EQ(dayou->upper(), 2); // 离
    EXPECT_EQ(dayou->lower(), 0); // 乾
    EXPECT_FALSE(codeOfName("火天"));
}

TEST(HexagramModel, MethodNamesFitTheirNineByteSlots) {
    EXPECT_EQ(methodName(CastingKind::Coins), "铜钱摇卦");
    EXPECT_EQ(methodName(CastingKind::Lifetime), "终身卦");
    EXPECT_EQ(methodName(CastingKind::Other), "其它方式");
}

} // namespace
} // namespace varrow
