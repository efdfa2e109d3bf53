// GBK conversion and byte arithmetic.
#include <gtest/gtest.h>

#include "text/Gbk.h"

using namespace varrow;

TEST(Gbk, RoundTripAndByteLengths) {
    const std::string texts[] = {"", "abc", "子平八字", "某人-A1", "福建省-厦门市", "癸亥 甲子\r\n"};
    for (const auto& t : texts) {
        std::string g = Gbk::fromUtf8(t);
        EXPECT_EQ(g.size(), Gbk::byteLength(t)) << t;
        EXPECT_EQ(Gbk::toUtf8(g), t);
    }
    EXPECT_EQ(Gbk::fromUtf8("子"), "\xD7\xD3");
    EXPECT_EQ(Gbk::byteLength("黑龙江省-齐齐哈尔市"), 19u);
}

TEST(Gbk, RepeatedTextsConvertAsTheFirstTime) {
    // More texts than the converter keeps, in changing order, both ways.
    struct Pair {
        const char* utf8;
        const char* gbk;
    } pairs[] = {{"甲", "\xBC\xD7"}, {"乙", "\xD2\xD2"}, {"丙", "\xB1\xFB"},          {"丁", "\xB6\xA1"},
                 {"戊", "\xCE\xEC"}, {"己", "\xBC\xBA"}, {"某人", "\xC4\xB3\xC8\xCB"}};
    const int n = sizeof pairs / sizeof pairs[0];
    for (int round = 0; round < 4; ++round)
        for (int i = 0; i < n; ++i) {
            const Pair& p = pairs[(i * (round + 1)) % n];
            EXPECT_EQ(Gbk::fromUtf8(p.utf8), p.gbk) << p.utf8;
            EXPECT_EQ(Gbk::toUtf8(p.gbk), p.utf8) << p.utf8;
        }
}

TEST(Gbk, UnrepresentableAndDamagedInputIsReplacedNotLost) {
    // An emoji has no GBK form: it becomes the two-byte full-width question mark.
    std::string g = Gbk::fromUtf8("a\xF0\x9F\x98\x80"
                                  "b");
    EXPECT_EQ(g, "a\xA3\xBF"
                 "b");
    EXPECT_EQ(Gbk::byteLength("a\xF0\x9F\x98\x80"
                              "b"),
              g.size());
    // Malformed UTF-8 and GBK: replaced, the rest kept.
    EXPECT_EQ(Gbk::fromUtf8("x\xC3"), "x\xA3\xBF");
    EXPECT_EQ(Gbk::toUtf8("\xD7\xD3\xFF"
                          "z"),
              "子\xEF\xBF\xBDz");
    EXPECT_EQ(Gbk::toUtf8("z\xD7"), "z\xEF\xBF\xBD"); // half a character at the end
}

TEST(Gbk, TruncateAndPadAtCharacterBoundaries) {
    struct Case {
        const char* text;
        std::size_t bytes;
        const char* truncated;
    } cases[] = {
        {"子平八字", 5, "子平"}, {"子平八字", 4, "子平"}, {"ab子", 3, "ab"}, {"ab子", 4, "ab子"}, {"", 3, ""},
        {"子", 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Gbk::truncate(c.text, c.bytes), c.truncated) << c.text << c.bytes;
    EXPECT_EQ(Gbk::padRight("子平", 6), "子平  ");
    EXPECT_EQ(Gbk::padLeft("子", 3), " 子");
    EXPECT_EQ(Gbk::padRight("子平八", 5), "子平 ");
}

TEST(Gbk, FixedFieldLengthStopsAtZeroAndNeverSplitsACharacter) {
    const char full[4] = {'\xD7', '\xD3', '\xC6', '\xBD'}; // 子平, no terminating zero
    EXPECT_EQ(Gbk::fieldLength(full, 4), 4u);
    EXPECT_EQ(Gbk::fieldLength(full, 3), 2u);
    const char zero[4] = {'a', '\0', 'b', 'c'};
    EXPECT_EQ(Gbk::fieldLength(zero, 4), 1u);
}

// Each maximal invalid subsequence is one replacement character, and the
// bytes after it are decoded afresh (so a bad lead byte never eats "ab").
TEST(Gbk, InvalidUtf8LosesNoValidCharacter) {
    struct Case {
        const char* utf8;
        const char* gbkAsUtf8; // what comes back from GBK
    } cases[] = {
        {"\xE4"
         "abcd",
         "？abcd"},
        {"\xE4\xB8"
         "ab",
         "？ab"}, // a cut three-byte sequence is one character
        {"\xF0\x9F\x98"
         "子",
         "？子"}, // a cut four-byte sequence
        {"\xC0\xAF"
         "x",
         "？？x"}, // overlong lead: each byte alone
        {"\xED\xA0\x80"
         "y",
         "？？？y"}, // a surrogate is three subparts
        {"\xF4\x90\x80\x80"
         "z",
         "？？？？z"}, // beyond U+10FFFF
        {"a\x80\xBF"
         "b",
         "a？？b"},
        {"\xFF", "？"},
    };
    for (const Case& c : cases) {
        std::string g = Gbk::fromUtf8(c.utf8);
        EXPECT_EQ(Gbk::toUtf8(g), c.gbkAsUtf8) << c.utf8;
        EXPECT_EQ(Gbk::byteLength(c.utf8), g.size()) << c.utf8;
    }
    EXPECT_EQ(Gbk::truncate("\xE4"
                            "abcd",
                            4),
              "\xE4"
              "ab");
}
