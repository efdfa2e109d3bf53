// The Da Liu Ren engine: the worked example against its golden report, the
// colouring, the month general by middle terms and by nodes, the asker's
// year pillars, the two special starts and the refusal of bad fields.
#include <gtest/gtest.h>

#include "tests/support/ProgramDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "liuren/LiurenEngine.h"
#include "text/Gbk.h"
#include "text/RichText.h"

namespace varrow {
namespace {

using namespace liuren;

// A program directory of its own, with the settings a test writes.
struct ProgramDir : test::ProgramDir {
    ProgramDir() : test::ProgramDir("liuren") {}
};
using test::readFile;

struct Run {
    RichText doc;
    MLiuRenEx engine{doc};
    bool ok = false;
    const LiurenChart& chart() const { return engine.Chart(); }
};

ChartRequest at(int y, int m, int d, int h, int min = 0) {
    ChartRequest r;
    r.year = std::int16_t(y), r.month = std::int16_t(m), r.day = std::int16_t(d);
    r.hour = std::int16_t(h), r.minute = std::int16_t(min);
    r.zhanShi = std::uint8_t(names::hourBranch(h));
    return r;
}

std::unique_ptr<Run> chart(const ChartRequest& r, const ProgramDir* home = nullptr) {
    auto run = std::make_unique<Run>();
    run->engine.SetProgramDir(home ? home->path() : "/nonexistent");
    run->ok = run->engine.MakeChart(r);
    return run;
}

std::string B(int b) { return std::string(names::branches[floorMod(b, 12)]); }

TEST(LiurenReport, WorkedExampleMatchesTheGoldenText) {
    auto run = chart(at(2000, 1, 1, 0));
    ASSERT_TRUE(run->ok) << run->engine.ErrorText();
    const std::string golden = readFile(std::string(VARROW_TEST_DATA) + "/liuren/worked-example.txt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(run->doc.text(), golden);
    // Only the brand line ends in "\r\n" in the report as built.
    EXPECT_EQ(run->engine.Report().find('\r'), run->engine.Report().rfind('\r'));
}

TEST(LiurenReport, ColoursTheMonthGeneralLineAndTheTitle) {
    auto run = chart(at(2000, 1, 1, 0));
    ASSERT_TRUE(run->ok);
    const RichText& d = run->doc;
    const int red = d.FindText("月将:", 0, d.TextLength());
    const int stop = d.FindText("。", red, d.TextLength());
    const int title = d.FindText("大六壬课盘:", 0, d.TextLength());
    ASSERT_GT(red, 0);
    EXPECT_EQ(d.styleAt(red - 1).colour, 0);
    for (int i = red; i <= stop; ++i) ASSERT_EQ(d.styleAt(i).colour, 255) << i;
    EXPECT_EQ(d.styleAt(stop + 1).colour, 0);
    for (int i = title; i < title + 6; ++i) {
        EXPECT_EQ(d.styleAt(i).colour, 0xFF0000);
        EXPECT_TRUE(d.styleAt(i).bold);
    }
    EXPECT_FALSE(d.styleAt(title + 6).bold);
    EXPECT_EQ(d.selectionStart(), 0);

    // A question that carries the marker text leaves the colouring in place.
    ChartRequest r = at(2000, 1, 1, 0);
    r.setQuestion("月将:何时。");
    auto other = chart(r);
    ASSERT_TRUE(other->ok);
    const RichText& o = other->doc;
    EXPECT_EQ(o.styleAt(o.FindText("月将:", 0, o.TextLength())).colour, 0);
    EXPECT_EQ(o.styleAt(o.FindText("    月将:", 0, o.TextLength()) + 4).colour, 255);
}

TEST(LiurenReport, ClosingTextAndNothingWrittenWithoutWriteReport) {
    ProgramDir home;
    home.write("dat/set.ini", "[global]\nendinfo=1\n");
    home.write("dat/EndInfo.txt", "谨以此盘\r\n仅供参考\r\n");
    auto run = chart(at(2000, 1, 1, 0), &home);
    ASSERT_TRUE(run->ok);
    const std::string text = run->doc.text();
    EXPECT_EQ(text.substr(text.size() - std::string("    勾  龙  空  虎  \n谨以此盘\n仅供参考\n").size()),
              "    勾  龙  空  虎  \n谨以此盘\n仅供参考\n");

    ChartRequest quiet = at(2000, 1, 1, 0);
    quiet.writeReport = false;
    auto silent = chart(quiet);
    ASSERT_TRUE(silent->ok);
    EXPECT_EQ(silent->doc.TextLength(), 0);
    EXPECT_FALSE(silent->engine.Report().empty());
}

TEST(LiurenReport, AskedForAfterAFailureIsTheLastChartsReport) {
    // The report of a chart charted for its model is built when asked for,
    // so a failed chart in between must leave that chart's request alone.
    struct Run run;
    run.engine.SetProgramDir("/nonexistent");
    ChartRequest good = at(2000, 1, 1, 0);
    good.setName("张三");
    good.writeReport = false;
    ASSERT_TRUE(run.engine.MakeChart(good));
    for (auto edit : {+[](ChartRequest& r) { r.nobleMode = 3; }, +[](ChartRequest& r) { r.day = 32; }}) {
        ChartRequest bad = at(2001, 1, 1, 0);
        bad.setName("李四");
        edit(bad);
        ASSERT_FALSE(run.engine.MakeChart(bad));
    }
    const std::string& report = run.engine.Report();
    EXPECT_NE(report.find("求测人：张三"), std::string::npos);
    EXPECT_EQ(report.find("李四"), std::string::npos);
    EXPECT_EQ(report, chart(good)->engine.Report());
}

// 月将 by the middle terms changes at 雨水 (2024-02-19 12:13), 冬至 (2023-12-22
// 11:27) ...; by the nodes it changes with the month pillar at 立春, 大雪.
TEST(LiurenMonthGeneral, ByMiddleTermsAndByNodes) {
    ProgramDir nodes;
    nodes.write("dat/set.ini", "[dlr]\nyuejiang=1\n");
    struct Case {
        ChartRequest r;
        const char* byMiddle;
        const char* byNode;
    } cases[] = {
        {at(2024, 2, 10, 9), "子", "亥"},  // after 立春, before 雨水
        {at(2024, 2, 19, 12), "子", "亥"}, // 12:00, before 雨水 at 12:13
        {at(2024, 2, 19, 13), "亥", "亥"}, // after it
        {at(2023, 12, 10, 9), "寅", "丑"}, // 子 month before 冬至
        {at(2023, 12, 22, 12), "丑", "丑"},
        {at(2024, 1, 2, 9), "丑", "丑"},  // the 子 month reached in January: 冬至 of 2023
        {at(2024, 1, 25, 9), "子", "子"}, // after 大寒
        {at(1800, 7, 1, 9), "未", "未"},  // outside the table years: after 夏至, in the 午 month
    };
    for (const Case& c : cases) {
        auto middle = chart(c.r);
        auto node = chart(c.r, &nodes);
        ASSERT_TRUE(middle->ok && node->ok);
        EXPECT_EQ(B(middle->chart().monthGeneral), c.byMiddle)
            << c.r.year << "-" << c.r.month << "-" << c.r.day;
        EXPECT_EQ(B(node->chart().monthGeneral), c.byNode) << c.r.year << "-" << c.r.month << "-" << c.r.day;
    }
}

TEST(LiurenAsker, BirthYearPillarAndAgePillar) {
    EXPECT_EQ(GanZhi(xingNianOf(1, true)).name(), "丙寅");
    EXPECT_EQ(GanZhi(xingNianOf(2, true)).name(), "丁卯");
    EXPECT_EQ(GanZhi(xingNianOf(1, false)).name(), "壬戌");
    EXPECT_EQ(GanZhi(xingNianOf(2, false)).name(), "辛酉");
    EXPECT_EQ(GanZhi(xingNianOf(119, true)).name(), "甲子");
    EXPECT_EQ(xingNianOf(0, true), -1);
    EXPECT_EQ(xingNianOf(120, false), -1);

    // 2000-01-01 lies in the 己卯 year: born 1999 the asker is 1.
    ChartRequest r = at(2000, 1, 1, 0);
    r.birthYear = 1999;
    auto one = chart(r);
    ASSERT_TRUE(one->ok);
    EXPECT_EQ(one->chart().age, 1);
    EXPECT_NE(one->doc.text().find("(年命:己卯、行年:丙寅)，预测地:"), std::string::npos);
    r.birthYear = 2000; // age 0: no age pillar
    auto zero = chart(r);
    EXPECT_NE(zero->doc.text().find("(年命:庚辰)，预测地:"), std::string::npos);
    r.birthYear = 1880; // age 120
    r.isMale = false;
    auto old = chart(r);
    EXPECT_NE(old->doc.text().find("(年命:庚辰)，预测地:"), std::string::npos);
    // 1 BC (stored 0) is a 庚申 year.
    r.birthYear = 0;
    auto bc = chart(r);
    ASSERT_TRUE(bc->ok);
    EXPECT_EQ(bc->chart().nianMing.name(), "庚申");
}

TEST(LiurenStarts, ByDayAndHourAndByTheStemsUpperSpirit) {
    // Start 1: 甲子 day, 亥将子时, whatever the moment.
    ChartRequest r = at(2000, 1, 1, 12);
    r.otherStart = 1;
    r.otherStartArgs[0][0] = 1, r.otherStartArgs[0][1] = 1, r.otherStartArgs[0][2] = 0;
    auto one = chart(r);
    ASSERT_TRUE(one->ok) << one->engine.ErrorText();
    EXPECT_EQ(one->chart().zhanRi.name(), "甲子");
    EXPECT_EQ(B(one->chart().monthGeneral), "亥");
    EXPECT_EQ(B(one->chart().zhanShi), "子");
    EXPECT_EQ(one->chart().lesson.method, Method::Biyong);
    EXPECT_NE(one->doc.text().find("月将:亥    占时:甲子日子时   (空亡:戌、亥)。"), std::string::npos);
    EXPECT_NE(one->doc.text().find("      父 甲子 虎 初传\n      父 亥空 "), std::string::npos);

    // Start 2: 甲子 day with 丑 over the stem (lodged on 寅) is the same plate,
    // whatever general and hour stand beside it.
    r.otherStart = 2;
    r.zhanShi = 1;
    r.otherStartArgs[1][0] = 1, r.otherStartArgs[1][1] = 2, r.otherStartArgs[1][2] = 7;
    auto two = chart(r);
    ASSERT_TRUE(two->ok);
    EXPECT_EQ(two->chart().lesson.shift, 11);
    EXPECT_EQ(B(two->chart().monthGeneral), "午");
    EXPECT_EQ(two->chart().lesson.transmissions[0].branch, one->chart().lesson.transmissions[0].branch);

    // 伏吟 and 返吟 follow the plate: 寅 over 寅 is 伏吟 though 午将子时 would say 返吟.
    r.otherStartArgs[1][1] = 3;
    auto fu = chart(r);
    EXPECT_EQ(fu->chart().lesson.method, Method::Fuyin);
    r.otherStartArgs[1][1] = 9, r.otherStartArgs[1][2] = 1; // 申 over 寅, with 子将子时
    auto fan = chart(r);
    EXPECT_EQ(fan->chart().lesson.method, Method::Fanyin);
}

TEST(LiurenStarts, EveryDayHourAndGeneralBuildsUnderBothSpecialStarts) {
    ChartRequest r = at(2000, 1, 1, 12);
    r.writeReport = false;
    RichText doc;
    MLiuRenEx engine(doc);
    engine.SetProgramDir("/nonexistent");
    for (int start : {1, 2})
        for (int day = 0; day < 60; ++day)
            for (int a = 0; a < 12; ++a)
                for (int b = 0; b < 12; ++b) {
                    r.otherStart = std::uint8_t(start);
                    auto& args = r.otherStartArgs[start - 1];
                    args[0] = std::uint8_t(day), args[1] = std::uint8_t(a), args[2] = std::uint8_t(b);
                    r.zhanShi = std::uint8_t((a + b) % 12);
                    ASSERT_TRUE(engine.MakeChart(r)) << engine.ErrorText();
                    const LiurenChart& c = engine.Chart();
                    ASSERT_EQ(c.zhanRi.value(), day);
                    // Start 1 holds 占日, 占时, 月将; start 2 占日, 干上神, 月将.
                    int shift = start == 1 ? b - a : a - lodging(GanZhi(day).stem());
                    ASSERT_EQ(c.lesson.shift, floorMod(shift, 12));
                    ASSERT_NE(engine.Report().find(" 初传\n"), std::string::npos);
                }
}

TEST(LiurenRequest, FieldsOutOfRangeAreRefusedWithAMessage) {
    struct Case {
        void (*edit)(ChartRequest&);
        const char* message;
    } cases[] = {
        {[](ChartRequest& r) { r.birthYear = -999; }, "求测人生年必须大于公元前1000年,并且没有公元0年"},
        {[](ChartRequest& r) { r.birthYear = 10000; }, "求测人生年必须大于公元前1000年,并且没有公元0年"},
        {[](ChartRequest& r) { r.zhanShi = 12; }, "占时超出范围"},
        {[](ChartRequest& r) { r.nobleMode = 3; }, "起贵神方式超出范围"},
        {[](ChartRequest& r) { r.otherStart = 3; }, "起课方式超出范围"},
        {[](ChartRequest& r) { r.otherStart = 1, r.otherStartArgs[0][0] = 60; }, "其它起课法的参数超出范围"},
        {[](ChartRequest& r) { r.otherStart = 2, r.otherStartArgs[1][1] = 12; }, "其它起课法的参数超出范围"},
        {[](ChartRequest& r) { r.month = 2, r.day = 30; }, "不存在这个日期"},
    };
    for (const Case& c : cases) {
        ChartRequest r = at(2000, 1, 1, 0);
        c.edit(r);
        auto run = chart(r);
        EXPECT_FALSE(run->ok);
        EXPECT_EQ(run->engine.ErrorText().rfind(c.message, 0), 0u) << run->engine.ErrorText();
        EXPECT_EQ(run->doc.TextLength(), 0);
    }
    // The earliest birth year the panel takes, 999 BC, is stored -998.
    ChartRequest r = at(2000, 1, 1, 0);
    r.birthYear = -998;
    EXPECT_TRUE(chart(r)->ok);
}

TEST(LiurenJson, ModelOfTheWorkedExample) {
    auto run = chart(at(2000, 1, 1, 0));
    ASSERT_TRUE(run->ok);
    auto j = liurenJson(run->chart());
    EXPECT_EQ(j["pillars"], nlohmann::json({"己卯", "丙子", "戊午", "壬子"}));
    EXPECT_EQ(j["void"], nlohmann::json({"子", "丑"}));
    EXPECT_EQ(j["monthGeneral"], "丑");
    EXPECT_EQ(j["zhanShi"], "子");
    EXPECT_EQ(j["nianMing"], "戊午");
    EXPECT_EQ(j["xingNian"], "丁亥");
    EXPECT_EQ(j["method"], "别责");
    EXPECT_EQ(j["lessons"][0],
              nlohmann::ordered_json::parse(R"({"upper":"午","lower":"戊","general":"螣蛇"})"));
    EXPECT_EQ(j["lessons"][3],
              nlohmann::ordered_json::parse(R"({"upper":"申","lower":"未","general":"天后"})"));
    EXPECT_EQ(j["transmissions"][0],
              nlohmann::ordered_json::parse(
                  R"({"branch":"寅","stem":"甲","void":false,"general":"青龙","relative":"官"})"));
    EXPECT_EQ(j["plate"].size(), 12u);
    EXPECT_EQ(j["plate"][0],
              nlohmann::ordered_json::parse(R"({"earth":"子","heaven":"丑","general":"天空"})"));
    EXPECT_EQ(j["plate"][11],
              nlohmann::ordered_json::parse(R"({"earth":"亥","heaven":"子","general":"白虎"})"));
}

} // namespace
} // namespace varrow
