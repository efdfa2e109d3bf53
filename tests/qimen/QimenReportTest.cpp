// The Qi Men report: the worked chart line by line, the box grid, the
// colouring, the settings' method and closing text, and the failures.
#include <gtest/gtest.h>

#include "tests/support/ProgramDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "chart/ChartKinds.h"
#include "qimen/QimenEngine.h"
#include "qimen/Qimenmp.h"
#include "text/Gbk.h"
#include "text/RichText.h"

namespace varrow {
namespace {

// A program directory of its own, with the settings a test writes.
struct ProgramDir : test::ProgramDir {
    // Each test gets a fresh directory of its own, so the settings one test writes never reach
    // another.
    ProgramDir() : test::ProgramDir("qimen") {}
};
using test::readFile;

// The worked chart: 张三 asks about 问事业 at 2024-01-01 12:00, a 甲子 day
// three days after 冬至, so 阳遁一局 at the 庚午 hour.
ChartRequest worked() {
    ChartRequest r;
    r.setName("张三");
    r.setQuestion("问事业");
    r.year = 2024, r.month = 1, r.day = 1, r.hour = 12, r.minute = 0;
    return r;
}

// doc is declared before engine because engine is built with a reference to doc. Members are
// constructed in declaration order.
struct Run {
    RichText doc;
    CQiMenmp engine{doc};
    bool ok = false;
};

// A forced value of 0 lets the settings pick the bureau. Any other value forces that bureau with
// the given dun. The Run stays on the heap, so the engine's reference to doc keeps pointing at the
// same object.
std::unique_ptr<Run> chart(const ProgramDir& home, const ChartRequest& r, int forced = 0, bool yang = true) {
    auto run = std::make_unique<Run>();
    run->engine.SetProgramDir(home.path());
    run->ok = forced ? run->engine.MakeChartWithBureau(r, yang, forced) : run->engine.MakeChart(r);
    return run;
}

// The text is split on '\n'. A final line with no newline is kept, and a trailing newline adds no
// empty line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = text.find('\n', i);
        if (j == std::string::npos) j = text.size();
        out.push_back(text.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

TEST(QimenReport, WorkedChartMatchesTheGoldenText) {
    ProgramDir home;
    auto run = chart(home, worked());
    ASSERT_TRUE(run->ok) << run->engine.ErrorText();
    const std::string golden = readFile(std::string(VARROW_TEST_DATA) + "/qimen/worked-example.txt");
    EXPECT_EQ(run->doc.text(), golden);
    // The report keeps the lines' own ends; the surface folds "\r\n".
    EXPECT_NE(run->engine.Report().find("│\r\n├"), std::string::npos);
}

TEST(QimenReport, GridLinesAreThirtyEightBytesWide) {
    ProgramDir home;
    for (int forced : {1, 5, 9})
        for (bool yang : {true, false}) {
            auto run = chart(home, worked(), forced, yang);
            ASSERT_TRUE(run->ok);
            int gridLines = 0;
            for (const std::string& l : lines(run->doc.text())) {
                if (l.rfind("│", 0) != 0 && l.rfind("┌", 0) != 0 && l.rfind("├", 0) != 0 &&
                    l.rfind("└", 0) != 0)
                    continue;
                ++gridLines;
                // Each box-drawing character takes two bytes in GBK, so every grid row of any
                // bureau must come to 38 bytes. Each chart has 16 such rows.
                EXPECT_EQ(Gbk::fromUtf8(l).size(), 38u) << l;
            }
            EXPECT_EQ(gridLines, 16);
        }
}

TEST(QimenReport, ColoursTheDunLineTheDutyLineAndTheDutiesInTheGrid) {
    ProgramDir home;
    auto run = chart(home, worked());
    const RichText& d = run->doc;
    const std::string text = d.text();
    auto at = [&](const std::string& piece, int from = 0) { return d.FindText(piece, from, d.size()); };
    auto colourOf = [&](int p) { return d.styleAt(p).colour; };
    const int dun = at("※阳遁一局,旬首:甲子(戊)。");
    const int duty = at("★直符:天蓬落3宫,直使:休门落7宫。");
    ASSERT_GT(dun, 0);
    ASSERT_GT(duty, dun);
    // Positions are character offsets from FindText. The dun line keeps the colour 0xFF0000 up to
    // its last character before the break.
    for (int p = dun; p < duty - 1; ++p) EXPECT_EQ(colourOf(p), 0xFF0000) << p;
    EXPECT_EQ(colourOf(duty - 1), 0); // the line break
    const int grid = at("┌");
    // The duty line keeps colour 255 up to the character before the grid's first corner.
    for (int p = duty; p < grid - 1; ++p) EXPECT_EQ(colourOf(p), 255) << p;
    // In the grid: the 直符 deity (震) and the duty door (兑) only.
    std::vector<int> red;
    for (int p = grid; p < d.size(); ++p)
        if (colourOf(p) == 255) red.push_back(p);
    const int zhiFu = at("直符", grid);
    const int door = at("休门", grid);
    // Only the two characters of 直符 and the two of 休门 carry colour 255 inside the grid, four
    // positions in all.
    EXPECT_EQ(red, (std::vector<int>{zhiFu, zhiFu + 1, door, door + 1}));
    EXPECT_EQ(d.selectionStart(), 0);
    EXPECT_EQ(d.selectionLength(), 0);
    // The brand line's ★ stays black.
    EXPECT_EQ(colourOf(0), 0);
}

TEST(QimenReport, NothingIsWrittenWithoutWriteReport) {
    ProgramDir home;
    ChartRequest r = worked();
    // With writeReport off, the chart is still computed (the duty door is in 7), but the surface
    // stays empty.
    r.writeReport = false;
    auto run = chart(home, r);
    ASSERT_TRUE(run->ok);
    EXPECT_EQ(run->doc.size(), 0);
    EXPECT_EQ(run->engine.Chart().plates.dutyDoorPalace, 7);
}

// The method line names the settings' method, also for a forced bureau.
TEST(QimenReport, MethodLineFollowsTheSettings) {
    ProgramDir home;
    // A forced yin 3 under empty settings names split-and-patch. After qiju=1 is written, the same
    // forced chart names over-and-connect, and an unforced chart takes that method.
    auto split = chart(home, worked(), 3, false);
    EXPECT_NE(split->doc.text().find("排盘方式：拆补无闰法。"), std::string::npos);
    EXPECT_NE(split->doc.text().find("※阴遁三局"), std::string::npos);
    home.write("dat/set.ini", "[qimen]\nqiju=1\n");
    auto table = chart(home, worked(), 3, false);
    EXPECT_NE(table->doc.text().find("排盘方式：超接置闰法。"), std::string::npos);
    auto automatic = chart(home, worked());
    ASSERT_TRUE(automatic->ok);
    EXPECT_EQ(automatic->engine.Chart().method, qimen::Method::OverConnect);
    EXPECT_FALSE(automatic->engine.Chart().forced);
}

// The table counts calendar days: at 23:30 the day pillar is already the
// next day's, the table's period is still today's.
TEST(QimenReport, TableLookupIgnoresTheLateHourShift) {
    ProgramDir home;
    home.write("dat/set.ini", "[qimen]\nqiju=1\n");
    // 1900-01-05 is the last day of the first period (阳4); 01-06 opens 阳2.
    ChartRequest r = worked();
    // 23:30 falls in the late hour, which the day pillar counts as the next day.
    r.year = 1900, r.month = 1, r.day = 5, r.hour = 23, r.minute = 30;
    auto late = chart(home, r);
    ASSERT_TRUE(late->ok) << late->engine.ErrorText();
    EXPECT_EQ(late->engine.Chart().plates.bureau, 4);
    // The day pillar is already 1900-01-06's, but the bureau is still 4. The table period is taken
    // from the calendar date.
    EXPECT_EQ(late->engine.Chart().pillars.day, CYiDate::DayPillar(SolarDate{1900, 1, 6, 12, 0}));
    r.day = 6, r.hour = 0;
    EXPECT_EQ(chart(home, r)->engine.Chart().plates.bureau, 2);
}

TEST(QimenReport, ClosingTextIsAppendedWhenAsked) {
    ProgramDir home;
    // The closing file alone is not enough. Only once endinfo=1 is set does the text end with the
    // grid's last corner followed by the closing words, with its "\r\n" folded to "\n".
    home.write("dat/EndInfo.txt", "仅供参考\r\n");
    EXPECT_EQ(chart(home, worked())->doc.text().find("仅供参考"), std::string::npos);
    home.write("dat/set.ini", "[global]\nendinfo=1\n");
    const std::string text = chart(home, worked())->doc.text();
    EXPECT_EQ(text.substr(text.size() - std::string("┘\n仅供参考\n").size()), "┘\n仅供参考\n");
}

TEST(QimenReport, TrueSolarTimeHeader) {
    ProgramDir home;
    ChartRequest r = worked();
    r.useTrueSolarTime = true;
    r.setPlace("杭州");
    // 120.1667 degrees prints as 120度10分 and 30.25 degrees as 30度15分.
    r.longitude = 120.1667f, r.latitude = 30.25f;
    const std::string text = chart(home, r)->doc.text();
    EXPECT_NE(text.find("预测地:杭州,经度:120度10分,纬度:30度15分。\n"), std::string::npos);
    EXPECT_NE(text.find("(真太阳时)。\n"), std::string::npos);
}

// Each failing case must leave the error text set, the surface unchanged and the last good chart
// (day 甲子) in place.
TEST(QimenReport, FailuresKeepTheLastChartAndTheSurface) {
    ProgramDir home;
    auto run = chart(home, worked());
    const std::string before = run->doc.text();
    struct Case {
        int forced;
        bool table;
        void (*edit)(ChartRequest&);
        const char* error;
    } cases[] = {
        {10, false, nullptr, "手工定局只能是阴遁或阳遁的一局到九局。"},
        {-1, false, nullptr, "手工定局只能是阴遁或阳遁的一局到九局。"},
        {0, true, [](ChartRequest& r) { r.year = 1899; }, "超接置闰起局只能用于1900-2050年。"},
        {0, true, [](ChartRequest& r) { r.year = 2051; }, "超接置闰起局只能用于1900-2050年。"},
        {0, false, [](ChartRequest& r) { r.month = 2, r.day = 30; }, "不存在这个日期"},
        {0, false, [](ChartRequest& r) { r.isLunar = true, r.isLeapMonth = true, r.month = 4; },
         "此年没有闰4月,请重新确定月份！"},
    };
    for (const Case& c : cases) {
        // The settings are rewritten for every case; an empty file means split-and-patch.
        home.write("dat/set.ini", c.table ? "[qimen]\nqiju=1\n" : "");
        ChartRequest r = worked();
        if (c.edit) c.edit(r);
        const bool ok =
            c.forced ? run->engine.MakeChartWithBureau(r, true, c.forced) : run->engine.MakeChart(r);
        EXPECT_FALSE(ok);
        EXPECT_EQ(run->engine.ErrorText(), c.error);
        EXPECT_EQ(run->doc.text(), before);
        EXPECT_EQ(run->engine.Chart().pillars.day.name(), "甲子");
    }
    // Split-and-patch works outside the table's years.
    home.write("dat/set.ini", "");
    ChartRequest old = worked();
    old.year = 1850;
    // 1850 falls outside the table's years but still charts under split-and-patch.
    EXPECT_TRUE(run->engine.MakeChart(old)) << run->engine.ErrorText();
}

// The registry's engine reads the list row of a forced bureau from the request.
TEST(QimenReport, EngineTakesTheListRow) {
    ProgramDir home;
    RichText doc;
    EngineSetup setup;
    setup.report = &doc;
    setup.programDir = home.path();
    auto engine = makeEngine(ChartKind::Qimen, setup);
    struct Case {
        int row;
        bool ok;
        const char* dun;
        int bureau;
    } cases[] = {{0, true, "阳遁", 1},  {1, true, "阴遁", 1}, {9, true, "阴遁", 9}, {11, true, "阳遁", 1},
                 {19, true, "阳遁", 9}, {10, false, "", 0},   {20, false, "", 0},   {-3, false, "", 0}};
    for (const Case& c : cases) {
        ChartRequest r = worked();
        r.qimenBureau = std::int16_t(c.row);
        ASSERT_EQ(engine->Chart(r), c.ok) << c.row;
        if (!c.ok) continue;
        auto j = engine->Model();
        EXPECT_EQ(j["dun"], c.dun) << c.row;
        EXPECT_EQ(j["bureau"], c.bureau) << c.row;
        EXPECT_EQ(j["forced"], c.row != 0);
    }
}

} // namespace
} // namespace varrow
