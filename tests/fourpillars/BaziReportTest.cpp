// The Four Pillars report: the worked example line by line, its
// highlighting, the layouts and the header variants.
#include <gtest/gtest.h>

#include "tests/support/ProgramDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "fourpillars/BaziCommentary.h"
#include "fourpillars/Bazimp.h"
#include "text/Gbk.h"
#include "text/RichText.h"

namespace varrow {
namespace {

// A program directory of its own, with the settings a test writes.
struct ProgramDir : test::ProgramDir {
    ProgramDir() : test::ProgramDir("bazi") {}
};
using test::readFile;

// doc is declared before engine so that engine{doc} receives an already constructed RichText.
// Swapping the two members would hand the engine an object that is not yet built.
struct ChartRun {
    RichText doc;
    CBaZimp engine{doc};
    bool ok = false;
};

// The worked example's request: 某人, male, 2000-01-01 0:00, place 未知.
std::unique_ptr<ChartRun> chart(const ProgramDir& home, void (*edit)(ChartRequest&) = nullptr,
                                bool trueSolar = false) {
    // The run lives on the heap so doc keeps one address for the engine that refers to it when
    // chart() returns.
    auto run = std::make_unique<ChartRun>();
    run->engine.SetProgramDir(home.path());
    run->engine.SetTrueSolarTime(trueSolar);
    ChartRequest r;
    // A default ChartRequest is the worked example, so edit only changes the fields a test cares
    // about.
    if (edit) edit(r);
    run->ok = run->engine.MakeChart(r);
    return run;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    // Using <= makes a trailing '\n' yield a final empty entry, and empty text yields one empty
    // line. For example, "a\n" gives {"a", ""}.
    while (i <= text.size()) {
        std::size_t j = text.find('\n', i);
        if (j == std::string::npos) j = text.size();
        out.push_back(text.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

TEST(BaziReport, WorkedExampleMatchesTheGoldenText) {
    ProgramDir home;
    auto run = chart(home);
    ASSERT_TRUE(run->ok) << run->engine.ErrorText();
    const std::string golden = readFile(std::string(VARROW_TEST_DATA) + "/bazi/worked-example.txt");
    ASSERT_FALSE(golden.empty());
    const std::string text = run->doc.text();
    ASSERT_GE(text.size(), golden.size());
    // Both sides are cut to the golden length and split into lines, so a mismatch reports the line
    // where it occurs.
    std::vector<std::string> want = lines(golden), got = lines(text.substr(0, golden.size()));
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
    // The place line alone ends in "\r\n" in the report as built.
    EXPECT_EQ(run->engine.Report().find("未知。\r\n出生公历："), 31u); // a byte offset
    // find equals rfind only when there is at most one '\r' (both give npos when there is none),
    // so the place line is the only one with a CRLF.
    EXPECT_EQ(run->engine.Report().find('\r'), run->engine.Report().rfind('\r'));

    // The commentaries: 三命通会 lines 336 and 340, 穷通宝鉴 section [51] of qt01.
    std::string tail = "◆" + std::string(bazi::sanmingLine(336)) + "\n◆" +
                       std::string(bazi::sanmingLine(340)) + "\n\n穷通宝鉴-调侯用神参考：\n";
    // Each commentary line of the section is followed by '\n', in the order qiongtongSection
    // yields them.
    for (std::string_view l : bazi::qiongtongSection("qt01", "[51]")) tail += std::string(l) + "\n";
    tail += "\n\n";
    // The tail must equal everything after the golden text exactly, including the two final
    // newlines.
    EXPECT_EQ(text.substr(golden.size()), tail);
}

TEST(BaziReport, HighlightingStylesTheNamedPieces) {
    ProgramDir home;
    auto run = chart(home);
    ASSERT_TRUE(run->ok);
    const RichText& d = run->doc;
    const int T = d.TextLength();
    // Searches the whole document, [0, T), and returns a character position.
    auto at = [&](const char* piece) { return d.FindText(piece, 0, T); };
    // Checks colour, boldness and size at each position in [from, from+length). An ASSERT inside
    // this lambda returns only from the lambda, so the test goes on to the next check.
    auto expectRun = [&](int from, int length, int colour, bool bold, int size) {
        for (int i = from; i < from + length; ++i) {
            ASSERT_EQ(d.styleAt(i).colour, colour) << "position " << i;
            ASSERT_EQ(d.styleAt(i).bold, bold) << "position " << i;
            ASSERT_EQ(d.styleAt(i).size, size) << "position " << i;
        }
    };
    // Colour values hold red in the low byte and blue in the high byte, so 255 is red and 0xFF0000
    // is blue.
    constexpr int red = 255, blue = 0xFF0000;
    const int qian = at("乾造"), hidden = at("藏干");
    // Everything before 乾造 is plain black at size 12, and the red run covers the pillars up to 藏干.
    expectRun(0, qian, 0, false, 12);
    expectRun(qian, hidden - qian, red, false, 12);
    EXPECT_EQ(d.styleAt(hidden).colour, 0);
    expectRun(at("排大运："), 4, blue, true, 12);
    EXPECT_EQ(d.styleAt(at("排大运：") + 4).colour, 0);
    const int row = at("大运 乙亥");
    expectRun(row, 35, red, false, 12); // the row of luck pillars, up to its line break
    EXPECT_EQ(d.styleAt(row + 35).colour, 0);
    expectRun(at("排流年："), 4, blue, true, 12);
    expectRun(at("吉神凶煞："), 5, blue, true, 12);
    expectRun(at("排小运："), 4, blue, true, 12);
    const int commentary = at("三命通会论断：");
    // The commentary heading is bold blue at size 10. The three characters after it are plain but
    // stay at size 10.
    expectRun(commentary, 7, blue, true, 10);
    expectRun(commentary + 7, 3, 0, false, 10);
    expectRun(at("穷通宝鉴-调侯用神参考："), 12, blue, true, 10);
    expectRun(d.size() - 1, 1, 0, false, 10); // everything after them is smaller too
    // After writing, the selection is collapsed at the start of the document.
    EXPECT_EQ(d.selectionStart(), 0);
    EXPECT_EQ(d.selectionLength(), 0);
}

// With writeReport off, the sink keeps its old text while Report() is still built.
TEST(BaziReport, NothingIsWrittenWithoutWriteReport) {
    ProgramDir home;
    auto run = std::make_unique<ChartRun>();
    run->doc.SetText("previous chart");
    run->engine.SetProgramDir(home.path());
    ChartRequest r;
    r.writeReport = false;
    ASSERT_TRUE(run->engine.MakeChart(r));
    EXPECT_EQ(run->doc.text(), "previous chart");
    EXPECT_NE(run->engine.Report().find("乾造"), std::string::npos);
}

TEST(BaziReport, VerticalLayoutPutsBranchesOnTheirOwnLine) {
    ProgramDir home;
    // pai=1 selects the vertical layout, where stems and branches sit on separate lines.
    home.write("dat/set.ini", "[bazi]\npai=1\n");
    auto run = chart(home);
    ASSERT_TRUE(run->ok);
    std::string text = run->doc.text();
    EXPECT_NE(text.find("\n乾造  己          丙          戊          壬 (日空子、丑)\n"
                        "      卯          子          午          子\n藏干  "),
              std::string::npos);
    // Both lines are red up to 藏干.
    int qian = run->doc.FindText("乾造", 0, run->doc.TextLength());
    // Searches at most 200 positions from 乾造. The +6 skips the six leading spaces and lands on 卯.
    int branches = run->doc.FindText("      卯", qian, 200);
    EXPECT_EQ(run->doc.styleAt(branches + 6).colour, 255);
}

TEST(BaziReport, FemaleChartsAreKunZao) {
    ProgramDir home;
    auto run = chart(home, [](ChartRequest& r) { r.isMale = false; });
    ASSERT_TRUE(run->ok);
    std::string text = run->doc.text();
    EXPECT_NE(text.find("\n坤造  己卯"), std::string::npos);
    // The female chart counts forward: 1 year 9 months 15 days after 2000-01-01 is 2001-10-16.
    EXPECT_NE(text.find("起大运周岁：1岁 9个月 15天，每一交大运年 10月 16日起运(公历)。\n"),
              std::string::npos);
    EXPECT_NE(text.find("大运 丁丑  戊寅  "), std::string::npos);
    EXPECT_EQ(run->doc.styleAt(run->doc.FindText("坤造", 0, 1000)).colour, 255);
}

TEST(BaziReport, TrueSolarTimeAddsCoordinatesAndBothTimes) {
    ProgramDir home;
    auto run = chart(
        home,
        [](ChartRequest& r) {
            r.year = 1990, r.hour = 23, r.minute = 30;
            // 116.46667° prints as 116度28分 (0.46667×60 ≈ 28), and 39.9° prints as 39度54分 (0.9×60 =
            // 54).
            r.longitude = 116.46667f, r.latitude = 39.9f;
            r.setPlace("北京-北京");
        },
        true);
    ASSERT_TRUE(run->ok) << run->engine.ErrorText();
    std::string text = run->doc.text();
    // 23:13 true solar time with late-Zi off: the lunar date is that of 1990-01-02, hour 子.
    EXPECT_NE(text.find("出生农历：己巳年 十二月 初六日 子时。\n\n"), std::string::npos);
    // Position 0 means the name and place line, followed by both birth times, opens the report.
    EXPECT_EQ(text.find("命主姓名:某人  出生地:北京-北京,经度:116度28分,纬度:39度54分。\n"
                        "出生公历：1990年1月1日23时30分(北京时间)。\n"
                        "出生公历：1990年1月1日23时13分(真太阳时)，星期一。\n"),
              0u);
}

TEST(BaziReport, ClosingTextIsAppendedWhenAsked) {
    ProgramDir home;
    // The file is written with CRLF line ends, while the expected tail has plain '\n'.
    home.write("dat/EndInfo.txt", "命理仅供参考\r\n第二行\r\n");
    auto without = chart(home);
    // The file alone does not add the closing text; the endinfo setting must also be on.
    EXPECT_EQ(without->doc.text().find("命理仅供参考"), std::string::npos);
    home.write("dat/set.ini", "[global]\nendinfo=1\n");
    auto with = chart(home);
    std::string text = with->doc.text();
    ASSERT_GE(text.size(), 30u);
    EXPECT_EQ(text.substr(text.size() - std::string("\n\n命理仅供参考\n第二行\n").size()),
              "\n\n命理仅供参考\n第二行\n");
    // The closing text takes the smaller size 10.
    EXPECT_EQ(with->doc.styleAt(with->doc.size() - 2).size, 10);
    // With the setting still on but the file gone, the chart still succeeds and the report ends in
    // its usual "\n\n".
    std::filesystem::remove(std::filesystem::path(home.path()) / "dat/EndInfo.txt");
    auto missing = chart(home);
    EXPECT_TRUE(missing->ok);
    EXPECT_EQ(missing->doc.text().substr(missing->doc.text().size() - 2), "\n\n");
}

TEST(BaziReport, LateZiSettingKeepsTheDay) {
    ProgramDir home;
    // 23:30 on the default date, 2000-01-01.
    auto edit = [](ChartRequest& r) { r.hour = 23, r.minute = 30; };
    auto off = chart(home, edit);
    home.write("dat/set.ini", "[bazi]\nzishi=1\n");
    auto on = chart(home, edit);
    ASSERT_TRUE(off->ok && on->ok);
    // 2000-01-01 is 戊午; 23:30 moves to 己未 without the setting.
    EXPECT_EQ(off->engine.Chart().pillars.day.name(), "己未");
    EXPECT_EQ(off->engine.Chart().pillars.hour.name(), "甲子");
    EXPECT_EQ(on->engine.Chart().pillars.day.name(), "戊午");
    EXPECT_EQ(on->engine.Chart().pillars.hour.name(), "甲子");
    // The lunar day follows the day pillar: 廿五 when the day is kept, 廿六 when it moves on.
    EXPECT_NE(on->doc.text().find(" 廿五日 子时。"), std::string::npos);
    EXPECT_NE(off->doc.text().find(" 廿六日 子时。"), std::string::npos);
}

TEST(BaziReport, FailuresLeaveTheSinkAlone) {
    ProgramDir home;
    struct Case {
        void (*edit)(ChartRequest&);
        const char* error;
    } cases[] = {
        {[](ChartRequest& r) { r.year = -850; },
         "年份必须在-850到2100年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-120"},
        {[](ChartRequest& r) { r.year = 2101; },
         "年份必须在-850到2100年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-120"},
        {[](ChartRequest& r) { r.year = 1582, r.month = 10, r.day = 9; },
         "不存在1582-10-5到1582-10-14这10天时间。"},
        {[](ChartRequest& r) { r.year = 2001, r.month = 2, r.day = 29; }, "不存在这个日期"},
        {[](ChartRequest& r) { r.isLunar = true, r.isLeapMonth = true, r.month = 4; },
         "此年没有闰4月,请重新确定月份！"},
        {[](ChartRequest& r) { r.year = 2100, r.month = 12, r.day = 31, r.hour = 23; },
         "公、农历正常转换年份在-850到2100之间"},
    };
    // Each case starts from a sink holding "kept" and checks three things: that MakeChart fails,
    // the exact error text (including its embedded "\r\n"), and the sink left unchanged.
    for (const Case& c : cases) {
        auto run = std::make_unique<ChartRun>();
        run->doc.SetText("kept");
        run->engine.SetProgramDir(home.path());
        ChartRequest r;
        c.edit(r);
        EXPECT_FALSE(run->engine.MakeChart(r));
        EXPECT_EQ(run->engine.ErrorText(), c.error);
        EXPECT_EQ(run->doc.text(), "kept");
    }
}

// Years before the common era print in historical form; each flowing year
// carries the pillar of its astronomical year.
TEST(BaziReport, ChartInTheYearMinus120) {
    // The test is skipped rather than failed when the calendar has no lunar data for that year.
    if (!CYiDate::HasLunarCalendar(-119)) GTEST_SKIP() << "no lunar calendar for 120 BC yet";
    ProgramDir home;
    auto run = chart(home, [](ChartRequest& r) { r.year = -119, r.month = 6, r.day = 1, r.hour = 12; });
    ASSERT_TRUE(run->ok) << run->engine.ErrorText();
    const bazi::BaziChart& c = run->engine.Chart();
    std::string text = run->doc.text();
    EXPECT_NE(text.find("出生公历：-120年6月1日12时0分(北京时间)"), std::string::npos);
    EXPECT_EQ(c.pillars.year.name(), "辛酉"); // (-119 + 897) mod 60 = 58
    // row0 rebuilds the flowing-year row from the pillars of the first eight cycle years.
    int first = c.cycleYear(0);
    std::string row0 = "始于 ";
    for (int k = 0; k < 8; ++k) row0 += bazi::BaziChart::yearPillar(c.cycleYear(k)).name() + "  ";
    EXPECT_NE(text.find("排流年：\n" + row0 + "\n"), std::string::npos);
    // A year below 1 is labelled one lower, because there is no year 0: astronomical -119 prints
    // as -120.
    EXPECT_NE(text.find("年份 " + std::to_string(first < 1 ? first - 1 : first)), std::string::npos);
    if (first < 1) {
        // The astronomical number itself, followed by a space, must never appear as a label.
        EXPECT_EQ(text.find("年份 " + std::to_string(first) + " "), std::string::npos);
    }
}

} // namespace
} // namespace varrow
