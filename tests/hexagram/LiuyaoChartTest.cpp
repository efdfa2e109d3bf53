// The Liu Yao chart: palaces, najia, relatives, beasts, hidden spirits,
// void, the rows of the report and the line analysis.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "hexagram/Liuyaomp.h"
#include "text/RichText.h"

namespace varrow {
namespace {

using namespace liuyao;

HexagramCode code(const char* text) { return *HexagramCode::parse(text); }

// 2000-01-01 00:00 is 己卯 丙子 戊午 壬子.
const FourPillars kPillars{GanZhi(16), GanZhi(13), GanZhi(55), GanZhi(49)};

std::string branches(const LiuyaoChart& c) {
    std::string s;
    for (const LineRow& r : c.lines) s += names::branches[std::size_t(r.branch)];
    return s;
}
std::string relatives(const LiuyaoChart& c) {
    std::string s;
    for (const LineRow& r : c.lines) s += std::string(relativeNames[std::size_t(r.relative)]) + " ";
    return s;
}

// A chart made through the engine, with the report's lines split out.
struct Charted {
    RichText doc;
    CLiuYaomp engine{doc};
    std::vector<std::string> lines;

    explicit Charted(const char* main, const char* changed = nullptr, const char* date = "2000-01-01",
                     int hour = 0, int minute = 0, const char* question = nullptr) {
        engine.SetProgramDir("/nonexistent");
        ChartRequest r;
        int y, m, d;
        std::sscanf(date, "%d-%d-%d", &y, &m, &d);
        r.year = std::int16_t(y), r.month = std::int16_t(m), r.day = std::int16_t(d);
        r.hour = std::int16_t(hour), r.minute = std::int16_t(minute);
        r.setPrimaryLines(main);
        r.setChangedLines(changed ? changed : code(main).changed().text().c_str());
        if (question) r.setQuestion(question);
        EXPECT_TRUE(engine.MakeChart(r)) << engine.ErrorText();
        std::istringstream in(doc.text());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    const std::string& row(int line) const { return lines[std::size_t(engine.RowParagraph(line))]; }
};

TEST(LiuyaoChart, PureQianHasNoHiddenSpirit) {
    LiuyaoChart c = computeChart(code("111111"), code("111111"), kPillars);
    EXPECT_EQ(c.main.position, 1);
    EXPECT_EQ(c.main.shi, 5);  // 上爻
    EXPECT_EQ(c.main.ying, 2); // 三爻
    EXPECT_EQ(branches(c), "子寅辰午申戌");
    EXPECT_EQ(relatives(c), "子孙 妻财 父母 官鬼 兄弟 父母 ");
    EXPECT_EQ(c.hiddenCount, 0);

    Charted t("111111");
    EXPECT_EQ(t.row(6), "朱雀    ━━━  父母戌土 世   ━━━  父母戌土 世 ");
    EXPECT_EQ(t.row(3), "白虎    ━━━  父母辰土 应   ━━━  父母辰土 应 ");
    EXPECT_EQ(t.row(1), "勾陈    ━━━  子孙子水      ━━━  子孙子水    ");
    EXPECT_EQ(t.lines[7], "主变卦    乾为天(乾宫)  之  乾为天(乾宫)  [空亡:子、丑]");
}

TEST(LiuyaoChart, GouShowsItsMissingWealthUnderTheSecondLine) {
    LiuyaoChart c = computeChart(code("111112"), code("111112"), kPillars);
    EXPECT_EQ(c.main.position, 2);
    EXPECT_EQ(c.main.shi, 0); // 初爻
    ASSERT_EQ(c.hiddenCount, 1);
    ASSERT_TRUE(c.lines[1].hidden);
    EXPECT_EQ(relativeNames[std::size_t(c.lines[1].hidden->relative)], "妻财");
    EXPECT_EQ(c.lines[1].hidden->branch, 3); // 寅

    Charted t("111112");
    EXPECT_EQ(t.row(2), "螣蛇 妻财寅木 ━━━  子孙亥水      ━━━  子孙亥水    ");
    EXPECT_EQ(t.row(1), "勾陈          ━　━  父母丑土 世   ━　━  父母丑土 世 ");
    EXPECT_EQ(t.row(6), "朱雀          ━━━  父母戌土      ━━━  父母戌土    ");
}

TEST(LiuyaoChart, WanderingAndReturningSouls) {
    Charted jin("121222"); // 火地晋, 乾 palace 游魂
    EXPECT_EQ(jin.engine.Chart().main.position, 7);
    EXPECT_EQ(jin.engine.Chart().main.shi, 3);
    EXPECT_NE(jin.lines[7].find("火地晋(乾宫-游魂)"), std::string::npos);
    EXPECT_NE(jin.row(4).find(" 世   "), std::string::npos);
    Charted dayou("121111"); // 火天大有, 乾 palace 归魂
    EXPECT_EQ(dayou.engine.Chart().main.position, 8);
    EXPECT_EQ(dayou.engine.Chart().main.shi, 2);
    EXPECT_NE(dayou.lines[7].find("火天大有(乾宫-归魂)"), std::string::npos);
    EXPECT_NE(dayou.row(3).find(" 世   "), std::string::npos);
}

TEST(LiuyaoChart, VoidBranchesOfTheDayDecade) {
    FourPillars p = kPillars;
    p.day = GanZhi(1); // 甲子
    EXPECT_EQ(computeChart(code("111111"), code("111111"), p).voids, (std::array<int, 2>{11, 0}));
    p.day = GanZhi(0); // 癸亥, in the 甲寅 decade
    EXPECT_EQ(computeChart(code("111111"), code("111111"), p).voids, (std::array<int, 2>{1, 2}));
}

TEST(LiuyaoChart, BeastsStartFromTheDayStem) {
    const char* firstByStem[10] = {"玄武", "青龙", "青龙", "朱雀", "朱雀",
                                   "勾陈", "螣蛇", "白虎", "白虎", "玄武"};
    for (int stem = 0; stem < 10; ++stem) {
        FourPillars p = kPillars;
        p.day = GanZhi::of(stem, stem % 2 ? 1 : 0);
        LiuyaoChart c = computeChart(code("111111"), code("111111"), p);
        EXPECT_EQ(beastNames[std::size_t(c.lines[0].beast)], firstByStem[stem]) << stem;
    }
    // A 戊 day: 勾陈 at 初爻 up to 朱雀 at 上爻.
    LiuyaoChart c = computeChart(code("111111"), code("111111"), kPillars);
    std::string s;
    for (const LineRow& r : c.lines) s += beastNames[std::size_t(r.beast)];
    EXPECT_EQ(s, "勾陈螣蛇白虎玄武青龙朱雀");
}

TEST(LiuyaoChart, MovingLinesTakeTheChangedBranchesAndTheMainPalace) {
    // 乾 with 初爻 moving becomes 天风姤; its 初爻 丑 is read against 乾's 金.
    LiuyaoChart c = computeChart(code("111113"), code("111112"), kPillars);
    EXPECT_EQ(c.changed.position, 2);
    EXPECT_EQ(c.lines[0].changedBranch, 2);
    EXPECT_EQ(relativeNames[std::size_t(c.lines[0].changedRelative)], "父母");
    Charted t("111113");
    EXPECT_EQ(t.row(1), "勾陈    ━━━○子孙子水      ━　━  父母丑土 世 ");
    EXPECT_EQ(t.row(6), "朱雀    ━━━  父母戌土 世   ━━━  父母戌土    ");
}

// Line analysis on a hand-made chart: one line with its branch and change.
std::string analyse(int branch, int changed, int month, int day, int line = 1) {
    LiuyaoChart c = computeChart(code("111111"), code("111111"), kPillars);
    c.lines[std::size_t(line - 1)].branch = branch;
    c.lines[std::size_t(line - 1)].changedBranch = changed;
    c.pillars.month = GanZhi::of(month % 2 ? 1 : 2, month);
    c.pillars.day = GanZhi::of(day % 2 ? 1 : 2, day);
    c.voids = voidBranches(c.pillars.day);
    return lineAnalysis(c, line);
}

TEST(LineAnalysis, TransformationsOfTheLine) {
    struct Case {
        int b, c;
        const char* words;
    } cases[] = {
        {11, 2, ",化进神"},          // 戌 to 丑
        {2, 5, ",化进神"},           // 丑 to 辰
        {0, 1, ",化进神"},           // 亥 to 子
        {1, 0, ",化退神"},           // 子 to 亥
        {5, 11, ",化退神,化六冲，"}, // 辰 to 戌: the same element, read 退神
        {3, 3, ",化比和"},
        {3, 7, ",化泄气"},            // 寅 to 午
        {3, 5, ",化耗气"},            // 寅 to 辰
        {3, 9, ",化回头克,化六冲，"}, // 寅 to 申
        {3, 1, ",化回头生"},          // 寅 to 子
        {3, 0, ",化回头生,化六合"},
    };
    for (const Case& c : cases)
        EXPECT_NE(analyse(c.b, c.c, 8, 8).find(c.words), std::string::npos)
            << c.b << "->" << c.c << ": " << analyse(c.b, c.c, 8, 8);
}

TEST(LineAnalysis, WholeTextsOfWorkedLines) {
    Charted t("111111");
    EXPECT_EQ(t.engine.LineHint(t.engine.RowParagraph(1)),
              "1爻子水旺于月令,胎于日辰,化比和,逢空亡,子午1爻与日辰相冲。");
    EXPECT_EQ(t.engine.LineHint(t.engine.RowParagraph(6)), "6爻戌土囚于月令,胎于日辰,化比和。");
    // Month and day relations, first that applies for each; three branches of a set.
    EXPECT_EQ(analyse(7, 7, 7, 1, 2),
              "2爻午火旺于月令,胎于日辰,化比和,午午2爻与月令自刑,午子2爻与日辰相冲。");
    EXPECT_EQ(analyse(3, 3, 7, 11, 3), "3爻寅木休于月令,养于日辰,化比和,寅午戌3爻与月令与日辰三合火局，");
    EXPECT_EQ(analyse(1, 1, 4, 2, 4),
              "4爻子水休于月令,衰于日辰,化比和,子卯4爻与月令无礼之刑,子丑4爻与日辰六合。");
}

TEST(LineHints, MappedByTheParagraphOfEachRow) {
    Charted t("111111");
    for (int l = 1; l <= 6; ++l) {
        EXPECT_EQ(t.engine.RowParagraph(l), 9 + 2 * (6 - l));
        EXPECT_EQ(t.engine.LineHint(t.engine.RowParagraph(l)).substr(0, 4), std::to_string(l) + "爻");
    }
    EXPECT_EQ(t.engine.LineHint(10), "");
    EXPECT_EQ(t.engine.LineHint(0), "");
    EXPECT_EQ(t.engine.LineHint(-1), "");
    // A line break in a question is a control character the request strips,
    // so it cannot move the rows away from their hints.
    Charted two("111111", nullptr, "2000-01-01", 0, 0, "问\n财运");
    EXPECT_EQ(two.engine.RowParagraph(6), 9);
    EXPECT_EQ(two.row(6).substr(0, 6), "朱雀");
    EXPECT_EQ(two.engine.LineHint(9).substr(0, 4), "6爻");

    RichText doc;
    CLiuYaomp fresh(doc);
    EXPECT_EQ(fresh.LineHint(9), ""); // no chart yet
}

TEST(LiuyaoChart, ElevenAtNightAsksAboutTheNextDay) {
    Charted t("111111", nullptr, "2000-01-01", 23, 30);
    const FourPillars& p = t.engine.Chart().pillars;
    EXPECT_EQ(p.day.name(), "己未");
    EXPECT_EQ(p.hour.name(), "甲子");
    EXPECT_EQ(p.year.name(), "己卯");
    EXPECT_EQ(t.lines[4], "起卦农历：己卯年 十一月 廿六日 子时。");
    EXPECT_EQ(t.lines[3], "起卦公历：2000年1月1日23时30分(北京时间)。");
}

TEST(LiuyaoChart, ReportColours) {
    Charted t("122314", nullptr, "2024-03-15", 9, 40, "干支主变卦]");
    const std::string text = t.doc.text();
    auto at = [&](const char* piece) {
        std::size_t byte = text.find(piece);
        EXPECT_NE(byte, std::string::npos) << piece;
        int pos = 0;
        for (std::size_t i = 0; i < byte; ++i) pos += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        return t.doc.styleAt(pos);
    };
    const int base = t.doc.BaseFontSize();
    // A question holding the marker words stays black: the pieces are found where the report put them.
    EXPECT_EQ(at("干支主变卦]").colour, 0);
    EXPECT_EQ(at("干支：  甲辰年").colour, 0xFF0000);
    EXPECT_EQ(at("丁巳时").colour, 0xFF0000);
    EXPECT_EQ(at("主变卦    山风蛊").colour, 255);
    EXPECT_EQ(at("申、酉]").colour, 255);
    EXPECT_EQ(at("朱雀").colour, 0);
    EXPECT_EQ(at("朱雀").size, base);
    const TextStyle heading = at("易经卦爻辞(原文)：");
    EXPECT_EQ(heading.colour, 0xFF0000);
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.size, base - 2);
    EXPECT_TRUE(at("易经卦爻辞(白话)：").bold);
    EXPECT_FALSE(at("◆山风蛊").bold);
    EXPECT_EQ(at("◆山风蛊").size, base - 2);
    EXPECT_EQ(t.doc.selectionStart(), 0);
    EXPECT_EQ(t.doc.selectionLength(), 0);
}

TEST(LiuyaoChart, ClosingTextFollowsTheSetting) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / "varrow-liuyao-endinfo";
    fs::create_directories(home / "dat");
    std::ofstream(home / "dat" / "EndInfo.txt", std::ios::binary) << "line one\r\nline two\r\n";
    RichText doc;
    CLiuYaomp e(doc);
    e.SetProgramDir(home.string());
    ChartRequest r;
    ASSERT_TRUE(e.MakeChart(r));
    EXPECT_EQ(e.Report().find("line one"), std::string::npos); // off by default
    std::ofstream(home / "dat" / "set.ini", std::ios::binary) << "[global]\r\nendinfo=1\r\n";
    ASSERT_TRUE(e.MakeChart(r));
    // The closing text follows the plain reading of the 象 commentary.
    const std::string tail = "\r\n\r\nline one\nline two\n";
    const std::string& report = e.Report();
    EXPECT_TRUE(report.ends_with(tail));
    const std::size_t xiang = report.rfind("【象传】");
    ASSERT_NE(xiang, std::string::npos);
    EXPECT_EQ(report.find("\r\n", xiang), report.size() - tail.size());
    fs::remove_all(home);
}

TEST(LiuyaoChart, BadCodesAreRefusedAndTheLastChartKept) {
    RichText doc;
    CLiuYaomp e(doc);
    e.SetProgramDir("/nonexistent");
    ChartRequest r;
    r.setPrimaryLines("111113");
    r.setChangedLines("111112");
    ASSERT_TRUE(e.MakeChart(r));
    struct Case {
        const char *main, *changed;
    } cases[] = {
        {"111151", "111111"}, {"11111", "11111"}, {"111113", "111111"}, {"111111", "111112"}, {"", ""}};
    for (const Case& c : cases) {
        ChartRequest bad;
        bad.setPrimaryLines(c.main);
        bad.setChangedLines(c.changed);
        EXPECT_FALSE(e.MakeChart(bad)) << c.main;
        EXPECT_FALSE(e.ErrorText().empty());
        EXPECT_EQ(e.Chart().main.code.text(), "111113");
    }
}

// Every main code: the palace found is the one its name slot names, the
// records agree with the codes, and no chart has more than two hidden spirits.
TEST(LiuyaoChart, EveryMainCodeIsConsistent) {
    int withTwo = 0;
    for (int n = 0; n < 4096; ++n) {
        std::string text;
        for (int i = 0, v = n; i < 6; ++i, v /= 4) text += char('1' + v % 4);
        const HexagramCode main = code(text.c_str()), changed = main.changed();
        const LiuyaoChart c = computeChart(main, changed, kPillars);
        for (const HexagramRecord* r : {&c.main, &c.changed, &c.mutual}) {
            EXPECT_EQ(hexagram::palaceMember(r->palace, r->position), r->code.still()) << text;
            EXPECT_EQ(r->name(), hexagram::nameOf(r->code)) << text;
            EXPECT_EQ(r->upper, r->code.upper());
            EXPECT_EQ(r->lower, r->code.lower());
            EXPECT_EQ(r->ying, (r->shi + 3) % 6);
        }
        EXPECT_EQ(c.main.code, main);
        EXPECT_EQ(c.changed.code, changed);
        const HexagramCode s = main.still();
        EXPECT_EQ(c.mutual.code.text(), std::string({s.at(1), s.at(2), s.at(3), s.at(2), s.at(3), s.at(4)}));
        EXPECT_LE(c.hiddenCount, 2) << text;
        withTwo += c.hiddenCount == 2;
        // Every relative is carried by a line or hidden beneath one.
        EXPECT_EQ(c.lines[0].changedBranch, najia(changed)[0]);
        EXPECT_EQ(c.lines[5].changedBranch, najia(changed)[5]);
        bool seen[5] = {};
        for (const LineRow& r : c.lines) {
            seen[r.relative] = true;
            if (r.hidden) seen[r.hidden->relative] = true;
        }
        for (bool b : seen) EXPECT_TRUE(b) << text;
    }
    EXPECT_GT(withTwo, 0);
}

} // namespace
} // namespace varrow
