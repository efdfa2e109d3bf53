// The six castings with their checks and messages.
#include <gtest/gtest.h>

#include <map>

#include "hexagram/Casting.h"

namespace varrow {
namespace {

using namespace hexagram;
using Status = CastOutcome::Status;

void expectCast(const CastOutcome& o, const char* main, const char* changed, const char* method) {
    ASSERT_EQ(o.status, Status::Done) << o.check.message;
    ASSERT_TRUE(o.result);
    EXPECT_EQ(o.result->main.text(), main);
    EXPECT_EQ(o.result->changed.text(), changed);
    EXPECT_EQ(o.result->method, method);
}

void expectRefused(const CastOutcome& o, Status status, const std::string& message,
                   const std::string& title) {
    EXPECT_EQ(o.status, status);
    EXPECT_FALSE(o.result);
    EXPECT_FALSE(o.check.ok);
    EXPECT_EQ(o.check.message, message);
    EXPECT_EQ(o.check.title, title);
}

TEST(Coins, ThrowsFillTheGroupsFromTheBottomLine) {
    // Coins in throw order: three faces, then three backs, then one back each time.
    std::vector<int> coins = {0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0};
    std::size_t next = 0;
    CoinSource source = [&] { return coins[next++]; };
    CoinCasting c;
    EXPECT_EQ(c.throwCaption(), "第1次摇");
    EXPECT_EQ(c.throwCoins(source), 0);
    EXPECT_EQ(c.item(5), 3); // 初爻: 三个面
    EXPECT_EQ(c.throwCoins(source), 3);
    EXPECT_EQ(c.item(4), 2); // 二爻: 三个背
    EXPECT_EQ(c.throwCaption(), "第3次摇");
    for (int i = 0; i < 4; ++i) c.throwCoins(source);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(c.throwCaption(), "布卦");
    EXPECT_EQ(c.throwCoins(source), 0); // nothing after the sixth
    CastResult r = c.result();
    // 上爻 and 五爻 one back, 四爻 two, 三爻 one, 二爻 old yang, 初爻 old yin.
    EXPECT_EQ(r.main.text(), "112134");
    EXPECT_EQ(r.changed.text(), "112121");
    EXPECT_EQ(r.method, "铜钱摇卦");
    // 重来 keeps the groups; a hand correction wins.
    c.restart();
    EXPECT_EQ(c.throwCaption(), "第1次摇");
    c.setItem(0, 2);
    EXPECT_EQ(c.result().main.text(), "312134");
}

TEST(Coins, ThreeFacesAreOldYinAndThreeBacksOldYang) {
    EXPECT_EQ(throwLine(0), '4');
    EXPECT_EQ(throwLine(3), '3');
    EXPECT_EQ(throwLine(1), '1');
    EXPECT_EQ(throwLine(2), '2');
}

TEST(Trigrams, ChosenTrigramsWithCheckedMovingLines) {
    CastResult r = castByTrigrams(2, 0, {true, false, false, false, false, true});
    EXPECT_EQ(r.main.text(), "321113");
    EXPECT_EQ(r.changed.text(), "221112");
    EXPECT_EQ(r.method, "其它方式");
    EXPECT_EQ(castByTrigrams(7, 7, {}).main.text(), "222222");
}

TEST(NumberCasting, WorkedCasesAndRefusals) {
    expectCast(castByNumber("12"), "111411", "111111", "数字起卦");
    // 1 over 2+3 = 5 (巽); the total 6 moves 上爻; the odd digit goes below.
    expectCast(castByNumber("123"), "311112", "211112", "数字起卦");
    // Sums of 8 and 0 are 坤; the total 8 moves 二爻.
    expectCast(castByNumber("80"), "222242", "222212", "数字起卦");
    expectCast(castByNumber("12345678901234567890"), "312112", "212112", "数字起卦");
    expectRefused(castByNumber("7"), Status::AskAgain, "数字个数为 2至 20个！", "个数不对");
    expectRefused(castByNumber(std::string(25, '3')), Status::AskAgain, "数字个数为 2至 20个！", "个数不对");
    expectRefused(castByNumber("12a4"), Status::AskAgain, "应该输入数字！", "数字");
    expectRefused(castByNumber("１２"), Status::AskAgain, "应该输入数字！", "数字");
    CastOutcome empty = castByNumber("");
    EXPECT_EQ(empty.status, Status::Stop);
    EXPECT_TRUE(empty.check.ok); // no box: the prompt was left empty
}

TEST(HanziCasting, StrokeSumsAndRefusals) {
    const std::map<std::string, int> table = {{"一", 1}, {"二", 2}, {"三", 3}, {"龍", 16}};
    StrokeLookup strokes = [&](std::string_view c) {
        auto it = table.find(std::string(c));
        return it == table.end() ? 0 : it->second;
    };
    // 一 above, 二三 below: the odd character goes to the lower trigram.
    expectCast(castByHanzi("一二三", strokes), "311112", "211112", "汉字起卦");
    expectCast(castByHanzi("一二", strokes), "111411", "111111", "汉字起卦");
    expectRefused(castByHanzi("一a", strokes), Status::AskAgain, "必须输入汉字", "错误");
    expectRefused(castByHanzi("一", strokes), Status::AskAgain, "汉字个数为2-10个", "错误");
    expectRefused(castByHanzi("一二三一二三一二三一二", strokes), Status::AskAgain, "汉字个数为2-10个",
                  "错误");
    expectRefused(castByHanzi("一四", strokes), Status::Stop, "找不到“四”这个汉字的笔划数", "找不到");
    EXPECT_EQ(castByHanzi("", strokes).status, Status::Stop);
}

TEST(TimeCasting, ElevenAtNightUsesTheNextLunarDayAndTheRatHour) {
    CastMoment m;
    CheckResult check;
    ASSERT_TRUE(readCastMoment({2000, 1, 1, 23, 30, false, false}, m, check)) << check.message;
    EXPECT_EQ(m.y60, 16);      // 己卯: before 立春
    EXPECT_EQ(m.month, 11);    // 子 month: before 小寒
    EXPECT_EQ(m.lunarDay, 26); // 2 January is 十一月廿六
    EXPECT_EQ(m.hour, 1);
    EXPECT_EQ(m.date, (SolarDate{2000, 1, 1, 23, 30}));
    // 卯 4 + 11 + 26 = 41 (乾); + 子 1 = 42 (兑), 42 moves 上爻.
    expectCast(castByTime(m, ExtraKind::None, "", {}), "311211", "211211", "时间起卦");
    // An extra number or character adds to the lower trigram and the line.
    expectCast(castByTime(m, ExtraKind::Number, "1", {}), "111123", "111122", "时间起卦");
    expectCast(castByTime(m, ExtraKind::Hanzi, "爻", [](std::string_view) { return 4; }), "113212", "112212",
               "时间起卦");
}

TEST(TimeCasting, RefusedExtrasKeepTheDialogOpen) {
    CastMoment m;
    CheckResult check;
    ASSERT_TRUE(readCastMoment({2000, 6, 1, 10, 0, false, false}, m, check));
    for (const char* bad : {"0", "-3", "abc", ""})
        EXPECT_EQ(castByTime(m, ExtraKind::Number, bad, {}).check.message, "请输入1至999之间的数") << bad;
    expectRefused(castByTime(m, ExtraKind::Hanzi, "爻爻", {}), Status::AskAgain, "请输入一个汉字。",
                  "时间起卦法");
    expectRefused(castByTime(m, ExtraKind::Hanzi, "ab", {}), Status::AskAgain, "请输入一个汉字。", "无效");
    expectRefused(castByTime(m, ExtraKind::Hanzi, "爻", [](std::string_view) { return 0; }), Status::AskAgain,
                  "找不到“爻”这个汉字的笔划", "找不到");
}

TEST(TimeCasting, MomentChecks) {
    struct Case {
        CastDateInput in;
        const char* message;
    } cases[] = {
        {{1899, 6, 1, 0, 0, false, false}, "起卦年份在 1900-2100之间,请重新输入！"},
        {{2101, 6, 1, 0, 0, false, false}, "起卦年份在 1900-2100之间,请重新输入！"},
        {{2001, 2, 29, 0, 0, false, false}, "不存在这个日期"},
        {{2100, 12, 31, 23, 0, false, false}, "时间越界，年份在1900-2100之间"},
    };
    for (const Case& c : cases) {
        CastMoment m;
        CheckResult check;
        EXPECT_FALSE(readCastMoment(c.in, m, check)) << c.message;
        EXPECT_EQ(check.message, c.message);
    }
    // A lunar date goes through the calendar, leap months included.
    CastMoment m;
    CheckResult check;
    EXPECT_FALSE(readCastMoment({2001, 3, 1, 0, 0, true, true}, m, check));
    EXPECT_FALSE(check.message.empty());
    ASSERT_TRUE(readCastMoment({2001, 4, 1, 0, 0, true, true}, m, check)) << check.message;
    EXPECT_EQ(m.date, (SolarDate{2001, 5, 23, 0, 0}));
    EXPECT_EQ(m.lunarDay, 1);
}

TEST(LifetimeCasting, BeforeSpringBeginsTheYearBeforeCounts) {
    CastMoment before, after;
    CheckResult check;
    ASSERT_TRUE(readCastMoment({2000, 2, 1, 12, 0, false, false}, before, check));
    ASSERT_TRUE(readCastMoment({2000, 2, 10, 12, 0, false, false}, after, check));
    EXPECT_EQ(before.y60, 16);   // 己卯
    EXPECT_EQ(after.y60, 17);    // 庚辰
    EXPECT_EQ(before.month, 12); // 丑 month
    EXPECT_EQ(before.lunarDay, 26);
    EXPECT_EQ(before.hour, 7);
    // By the stem 己 = 6: 6 + 12 + 26 = 44 (震), + 午 7 = 51 (离), 51 moves 三爻.
    CastResult r = castLifetime(before, false);
    EXPECT_EQ(r.main.text(), "221321");
    EXPECT_EQ(r.changed.text(), "221221");
    EXPECT_EQ(r.method, "终身卦");
    EXPECT_EQ(nameOf(r.main), "雷火丰");
    // By the branch 卯 = 4: 42 (兑) over 49 (乾), 49 moves 初爻.
    EXPECT_EQ(castLifetime(before, true).main.text(), "211113");
}

} // namespace
} // namespace varrow
