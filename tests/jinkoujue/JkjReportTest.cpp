// The Jin Kou Jue engine: the golden report, its colours, the month-general
// setting, the closing text and the failures.
#include <gtest/gtest.h>

#include "tests/support/ProgramDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "chart/ChartKinds.h"
#include "jinkoujue/Jinkoujuemp.h"
#include "text/Gbk.h"
#include "text/RichText.h"

namespace varrow {
namespace {

// A program directory of its own, with the settings a test writes.
struct ProgramDir : test::ProgramDir {
    // Each ProgramDir is a settings directory of its own, so a file one test writes with write()
    // reaches no other test.
    ProgramDir() : test::ProgramDir("jkj") {}
};
using test::readFile;

// doc is declared before engine, so it is built before engine{doc} receives it. chart() hands the
// pair back through unique_ptr, so the pair stays at one address.
struct ChartRun {
    RichText doc;
    CJinKouJuemp engine{doc};
    bool ok = false;
};

ChartRequest requestAt(int year, int month, int day, int hour, int minute = 0) {
    ChartRequest r;
    // The request fields are 16-bit, hence the casts. Fields not set here keep their defaults.
    r.year = std::int16_t(year), r.month = std::int16_t(month), r.day = std::int16_t(day);
    r.hour = std::int16_t(hour), r.minute = std::int16_t(minute);
    return r;
}

std::unique_ptr<ChartRun> chart(const ProgramDir& home, const ChartRequest& r) {
    auto run = std::make_unique<ChartRun>();
    // The program directory is set before MakeChart, so the settings it reads come from the test's
    // own directory. ok keeps MakeChart's result, and the error is read through ErrorText.
    run->engine.SetProgramDir(home.path());
    run->ok = run->engine.MakeChart(r);
    return run;
}

// The worked example: 张三 asks about money in Beijing, 2000-03-07 9:30 with
// true solar time (9:05, 甲子 day, 巳 hour), 地分 午.
ChartRequest workedExample() {
    ChartRequest r = requestAt(2000, 3, 7, 9, 30);
    r.setName("张三");
    r.setPlace("北京");
    r.setQuestion("求财可得否");
    // 116°28' becomes decimal degrees.
    r.longitude = 116.0f + 28.0f / 60.0f;
    r.latitude = 39.9f;
    r.useTrueSolarTime = true;
    r.diFen = 7;
    return r;
}

TEST(JkjReport, WorkedExampleMatchesTheGoldenText) {
    ProgramDir home;
    auto run = chart(home, workedExample());
    ASSERT_TRUE(run->ok) << run->engine.ErrorText();
    const std::string golden = readFile(std::string(VARROW_TEST_DATA) + "/jkj/worked-example.txt");
    ASSERT_FALSE(golden.empty());
    // VARROW_TEST_DATA is a path supplied to the build. The golden text is compared byte for byte
    // with what the document shows.
    EXPECT_EQ(run->doc.text(), golden);
    // The brand line alone ends in "\r\n" in the report as built.
    EXPECT_EQ(run->engine.Report().find('\r'), run->engine.Report().rfind('\r'));
}

TEST(JkjReport, ColoursTheTitleAndTheLabels) {
    ProgramDir home;
    ChartRequest r = workedExample();
    // The question contains the title and label texts, so the checks below also prove that only
    // the marker lines are coloured.
    r.setQuestion("金口诀课式:人元："); // a question naming the markers is left alone
    auto run = chart(home, r);
    ASSERT_TRUE(run->ok);
    const RichText& d = run->doc;
    const int T = d.TextLength();
    // The colour value keeps red in its low byte, so 255 is red and 0xFF0000 is blue. These match
    // #ff0000 and #0000ff in the html output.
    constexpr int red = 255, blue = 0xFF0000;
    // The newlines around the title skip any match inside the question line, and +1 steps past the
    // leading one. Positions count characters, so the title "金口诀课式:" spans 6.
    const int title = d.FindText("\n金口诀课式:\n", 0, T) + 1;
    // Everything before the title is uncoloured, including the question that repeats the same
    // words.
    for (int i = 0; i < title; ++i) ASSERT_EQ(d.styleAt(i).colour, 0) << i;
    for (int i = title; i < title + 6; ++i) EXPECT_EQ(d.styleAt(i).colour, blue) << i;
    EXPECT_EQ(d.styleAt(title + 6).colour, 0);
    for (const char* label : {"人元：", "贵神：", "将神：", "地分："}) {
        const int at = d.FindText(label, title, T - title);
        ASSERT_GT(at, title) << label;
        // Each label is three characters: two Chinese and a full-width colon.
        for (int i = at; i < at + 3; ++i) EXPECT_EQ(d.styleAt(i).colour, red) << label;
        EXPECT_EQ(d.styleAt(at + 3).colour, 0) << label;
    }
    // After a chart the selection sits at the start with nothing selected.
    EXPECT_EQ(d.selectionStart(), 0);
    EXPECT_EQ(d.selectionLength(), 0);
}

TEST(JkjReport, LessonLinesLineUpAndMarkTheUsedPosition) {
    ProgramDir home;
    // 甲子 day at a 子 hour, night noble: the lesson 甲, 壬申, 甲子, 子 is all yang.
    ChartRequest r = requestAt(2000, 1, 7, 0, 30);
    r.nobleMode = 2;
    r.diFen = 1;
    auto run = chart(home, r);
    ASSERT_TRUE(run->ok);
    const std::string& text = run->engine.Report();
    // padRight counts GBK bytes, two for each Chinese character, so "人元：甲" is 8 bytes followed by
    // 12 blanks.
    EXPECT_NE(text.find(Gbk::padRight("人元：甲", 20) + "木 + "), std::string::npos) << text;
    const jkj::Lesson& l = run->engine.Lesson();
    // With all four positions yang, the used position is 贵神, so its line carries " 用 " after the
    // general.
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(l.yang(k)) << k;
    EXPECT_NE(
        text.find("贵神：" + l.guiShen.name() + "(" + std::string(jkj::kGenerals[l.guiGeneral]) + ") 用 "),
        std::string::npos)
        << text;
    // Each lesson line: its head padded to 20 bytes, then the element.
    std::size_t at = text.find("金口诀课式:\n\n") + std::string("金口诀课式:\n\n").size();
    for (int k = 0; k < 4; ++k) {
        std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        // The head is cut at 20 GBK bytes, while head.size() and the 3-byte element name are
        // measured in the report's own bytes.
        const std::string head = Gbk::truncate(line, 20);
        EXPECT_EQ(Gbk::byteLength(head), 20u) << line;
        EXPECT_EQ(head.back(), ' ') << line;
        EXPECT_EQ(line.substr(head.size(), 3), names::elements[l.element(k)]) << line;
        at = end + 1;
    }
}

TEST(JkjReport, UsedHeadsAlwaysLeaveABlankBeforeTheElement) {
    // A month of days at every hour: whatever the position used, the longest
    // head (19 bytes) still leaves a blank at the 20th.
    ProgramDir home;
    // 30 days at 12 even hours, with diFen cycling through day % 12, cover each used position.
    // writeReport is false, so only Report() is built.
    for (int day = 1; day <= 30; ++day)
        for (int hour = 0; hour < 24; hour += 2) {
            ChartRequest r = requestAt(2001, 6, day, hour);
            r.diFen = std::uint8_t(day % 12);
            r.writeReport = false;
            auto run = chart(home, r);
            ASSERT_TRUE(run->ok);
            const std::string& text = run->engine.Report();
            std::size_t at = text.find("金口诀课式:\n\n") + std::string("金口诀课式:\n\n").size();
            for (int k = 0; k < 4; ++k) {
                std::size_t end = text.find('\n', at);
                const std::string head = Gbk::truncate(text.substr(at, end - at), 20);
                // A blank at the 20th byte means no head runs into the element that follows.
                ASSERT_EQ(head.back(), ' ') << text.substr(at, end - at);
                at = end + 1;
            }
        }
}

// yuejiang 0 takes the general from the month branch, so the month starts at its 节. yuejiang 1
// switches the general at the 中气.
TEST(JkjReport, MonthGeneralSetting) {
    struct Case {
        int month, day, yuejiang;
        const char* general;
    } cases[] = {
        {2, 19, 0, "亥"},  // 寅 month by its 节 (立春 on the 4th)
        {2, 19, 1, "子"},  // before 雨水 (19th, 16:33)
        {2, 21, 1, "亥"},  // after it
        {12, 10, 0, "丑"}, // 子 month from 大雪
        {12, 10, 1, "寅"}, // before 冬至 (21st)
        {12, 22, 1, "丑"}, // after it
    };
    for (const Case& c : cases) {
        // A fresh directory for each case keeps one case's set.ini out of the next.
        ProgramDir home;
        home.write("dat/set.ini", "[jkj]\nyuejiang=" + std::to_string(c.yuejiang) + "\n");
        auto run = chart(home, requestAt(2000, c.month, c.day, 10));
        ASSERT_TRUE(run->ok);
        EXPECT_EQ(names::branches[run->engine.Lesson().monthGeneral], c.general)
            << c.month << "-" << c.day << " yuejiang " << c.yuejiang;
        // The general chosen also appears in the report's "月将:" line.
        EXPECT_NE(run->engine.Report().find(std::string("月将:") + c.general), std::string::npos);
    }
}

TEST(JkjReport, HeaderLinesAndVoids) {
    ProgramDir home;
    ChartRequest r = requestAt(2000, 1, 1, 0);
    auto run = chart(home, r);
    ASSERT_TRUE(run->ok);
    const std::string& t = run->engine.Report();
    // With no name, place or question set, the report prints these default texts.
    EXPECT_NE(t.find("求测人：某人   预测地:未知。\n占问事宜：关心的事情。\n"), std::string::npos);
    EXPECT_NE(t.find("起课公历：2000年1月1日0时0分(北京时间)。\n"), std::string::npos);
    EXPECT_NE(t.find("起课农历：己卯年 十一月 廿五日 子时。\n"), std::string::npos);
    EXPECT_NE(t.find("干支:己卯年  丙子月  戊午日  壬子时。\n"), std::string::npos);
    // 2000-01-01 is a 戊午 day in the 甲寅 decade, so its voids are 子 and 丑 and its great void is 金.
    EXPECT_NE(t.find("月将:丑  日空(子、丑)  四大空亡(金)\n\n金口诀课式:\n\n"), std::string::npos);

    // The great voids by decade: 甲子 and 甲午 水, 甲申 and 甲寅 金, else 无.
    struct Case {
        int month, day;
        const char* tail;
    } cases[] = {{1, 7, "日空(戌、亥)  四大空亡(水)"},   // 甲子
                 {1, 17, "日空(申、酉)  四大空亡(无)"},  // 甲戌
                 {1, 27, "日空(午、未)  四大空亡(金)"},  // 甲申
                 {2, 6, "日空(辰、巳)  四大空亡(水)"},   // 甲午
                 {2, 16, "日空(寅、卯)  四大空亡(无)"}}; // 甲辰
    for (const Case& c : cases) {
        auto v = chart(home, requestAt(2000, c.month, c.day, 12));
        ASSERT_TRUE(v->ok);
        EXPECT_NE(v->engine.Report().find(c.tail), std::string::npos) << v->engine.Report();
    }

    // 23:xx belongs to the next day, in the pillars and the lunar date.
    auto late = chart(home, requestAt(2000, 1, 6, 23, 30));
    ASSERT_TRUE(late->ok);
    EXPECT_NE(late->engine.Report().find("起课农历：己卯年 十二月 初一日 子时。"), std::string::npos);
    EXPECT_NE(late->engine.Report().find("甲子日  甲子时"), std::string::npos);
}

TEST(JkjReport, ClosingTextFollowsTheSetting) {
    ProgramDir home;
    // The closing text ends lines in CRLF. It stays out of the report until [global] endinfo=1 is
    // set, and then it ends the report with '\n' endings.
    home.write("dat/EndInfo.txt", "问事诚则灵\r\n第二行\r\n");
    auto off = chart(home, requestAt(2000, 1, 1, 0));
    ASSERT_TRUE(off->ok);
    EXPECT_EQ(off->engine.Report().find("问事诚则灵"), std::string::npos);
    home.write("dat/set.ini", "[global]\nendinfo=1\n");
    auto on = chart(home, requestAt(2000, 1, 1, 0));
    ASSERT_TRUE(on->ok);
    const std::string& t = on->engine.Report();
    EXPECT_EQ(t.substr(t.size() - std::string("问事诚则灵\n第二行\n").size()), "问事诚则灵\n第二行\n");
}

// A good chart is made first. Each bad request must return false, give its message, and leave the
// document and the last lesson as they were.
TEST(JkjReport, FailuresLeaveTheSurfaceAndTheLastChart) {
    ProgramDir home;
    auto run = std::make_unique<ChartRun>();
    run->engine.SetProgramDir(home.path());
    ASSERT_TRUE(run->engine.MakeChart(requestAt(2000, 1, 1, 0)));
    const std::string shown = run->doc.text();
    const std::string pillar = run->engine.Lesson().jiangShen.name();

    struct Case {
        ChartRequest request;
        const char* message;
    };
    std::vector<Case> cases;
    cases.push_back({requestAt(2001, 2, 29, 0), "不存在这个日期"});
    // 2101 is past the range by its own year. The 23:30 request rolls into 2101-01-01 and fails at
    // conversion with a different message.
    cases.push_back({requestAt(2101, 1, 1, 0), "年份必须在-850到2100年之间"});
    ChartRequest leap = requestAt(2000, 1, 1, 0);
    // A lunar request for leap month 1 of 2000, a year with no such month.
    leap.isLunar = leap.isLeapMonth = true;
    cases.push_back({leap, "此年没有闰1月,请重新确定月份！"});
    ChartRequest late = requestAt(2100, 12, 31, 23, 30);
    cases.push_back({late, "公、农历正常转换年份在-850到2100之间"});
    ChartRequest diFen = requestAt(2000, 1, 1, 0);
    diFen.diFen = 12;
    cases.push_back({diFen, "地分无效"});
    ChartRequest noble = requestAt(2000, 1, 1, 0);
    noble.nobleMode = 3;
    cases.push_back({noble, "贵神选择无效"});
    for (const Case& c : cases) {
        EXPECT_FALSE(run->engine.MakeChart(c.request)) << c.message;
        EXPECT_NE(run->engine.ErrorText().find(c.message), std::string::npos) << run->engine.ErrorText();
        EXPECT_EQ(run->doc.text(), shown);
        EXPECT_EQ(run->engine.Lesson().jiangShen.name(), pillar);
    }
}

// With writeReport false the document keeps its earlier text, yet Report() still holds the new
// chart.
TEST(JkjReport, NothingIsWrittenWithoutWriteReport) {
    ProgramDir home;
    auto run = std::make_unique<ChartRun>();
    run->doc.SetText("previous chart");
    run->engine.SetProgramDir(home.path());
    ChartRequest r = workedExample();
    r.writeReport = false;
    ASSERT_TRUE(run->engine.MakeChart(r));
    EXPECT_EQ(run->doc.text(), "previous chart");
    EXPECT_NE(run->engine.Report().find("金口诀课式:"), std::string::npos);
}

// The registry route builds the engine from an EngineSetup. A directory that does not exist leaves
// the default settings, and the report opens with the "★排盘:" line.
TEST(JkjReport, RegistryMakesTheEngine) {
    ASSERT_TRUE(engineAvailable(ChartKind::Jkj));
    RichText doc;
    EngineSetup setup;
    setup.report = &doc;
    setup.programDir = "/nonexistent";
    auto engine = makeEngine(ChartKind::Jkj, setup);
    ASSERT_TRUE(engine->Chart(workedExample()));
    EXPECT_EQ(engine->ReportText().find("★排盘:"), 0u);
    EXPECT_EQ(engine->Model()["used"], "将神");
}

// Requests use astronomical years, so year 0 prints as -1 and -99 as -100. The model's lunar year
// must follow the same numbering as the solar date.
TEST(JkjReport, ModelYearsAreHistorical) {
    // The lunar year once came out astronomical: 0 for 1 BC, one short for
    // every year before it, beside a solar date printed historically.
    RichText doc;
    EngineSetup setup;
    setup.report = &doc;
    setup.programDir = "/nonexistent";
    auto engine = makeEngine(ChartKind::Jkj, setup);
    struct Case {
        int year; // astronomical
        const char* solar;
        int lunarYear;
    } const cases[] = {
        {0, "-1-06-01", -1}, {-99, "-100-06-01", -100}, {1, "1-06-01", 1}, {2000, "2000-06-01", 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solar);
        ChartRequest r = requestAt(c.year, 6, 1, 10);
        r.writeReport = false;
        ASSERT_TRUE(engine->Chart(r)) << engine->ErrorText();
        const nlohmann::ordered_json model = engine->Model();
        // Only the date prefix is compared, since the solar string goes on past it.
        EXPECT_EQ(model["solar"].get<std::string>().substr(0, std::string(c.solar).size()), c.solar);
        EXPECT_EQ(model["lunar"]["year"], c.lunarYear);
        std::string text;
        // WriteModel must write exactly the dump of Model(), so the two outputs cannot drift
        // apart.
        engine->WriteModel(text);
        EXPECT_EQ(text, model.dump());
    }
}

} // namespace
} // namespace varrow
