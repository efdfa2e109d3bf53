// The Purple Star picture on the recording canvas (text 9 px high, 4.5 px a
// byte wide): where the cells, names and lines fall, what a click opens or
// redraws, and the flowing-year chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "calendar/GanZhi.h"
#include "purplestar/Zidoump.h"
#include "resources/Resources.h"
#include "text/RecordingCanvas.h"

namespace varrow {
namespace {

using namespace ziwei;
constexpr int kRed = 0x0000FF, kBlue = 0xFF0000, kMaroon = 0x000080;
constexpr int W = 545, H = 393, cw4 = 136, ch4 = 98, cw = 9, th = 9;

ChartRequest worked() { // 木三局, 命宫 午, 身宫 戌
    ChartRequest r;
    r.year = 2000, r.month = 8, r.day = 16, r.hour = 4;
    r.isMale = false;
    return r;
}

class ZiweiPicture : public ::testing::Test {
protected:
    RecordingCanvas canvas_{W, H};
    CZiDoump engine_{&canvas_};

    void SetUp() override { engine_.SetProgramDir("/nonexistent"); }
    void chart(const ChartRequest& r = worked()) { ASSERT_TRUE(engine_.DrawNatalChart(r)); }
    // The last text drawn at (x, y), or null.
    const RecordingCanvas::Call* textAt(int x, int y) const {
        const RecordingCanvas::Call* found = nullptr;
        for (const auto& c : canvas_.calls())
            if (c.op == "text" && c.x1 == x && c.y1 == y) found = &c;
        return found;
    }
    std::size_t callCount() const { return canvas_.calls().size(); }
    CanvasPoint corner(int branch) const { return engine_.CellCorner(CZiDoump::LayoutIndex(branch)); }
};

TEST_F(ZiweiPicture, GridCellsAndOpenCentre) {
    chart();
    EXPECT_EQ(corner(6).x, 0); // 巳
    EXPECT_EQ(corner(6).y, 0);
    EXPECT_EQ(corner(0).x, 408); // 亥
    EXPECT_EQ(corner(0).y, 294);
    const auto& calls = canvas_.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].op, "rect");
    EXPECT_EQ(calls[0].x2, W);
    EXPECT_EQ(calls[0].y2, H);
    std::set<std::tuple<int, int, int, int>> lines;
    for (const auto& c : calls)
        if (c.op == "line" && c.pen == 0) lines.insert({c.x1, c.y1, c.x2, c.y2});
    EXPECT_TRUE(lines.count({0, 98, W, 98}));
    EXPECT_TRUE(lines.count({0, 196, cw4, 196}));
    EXPECT_TRUE(lines.count({3 * cw4, 196, W, 196}));
    EXPECT_TRUE(lines.count({272, 0, 272, ch4}));
    EXPECT_FALSE(lines.count({0, 196, W, 196})); // the centre stays open
}

TEST_F(ZiweiPicture, HeaderLines) {
    chart();
    auto texts = canvas_.texts();
    auto at = [&](std::size_t i) { return i < texts.size() ? texts[i] : std::string(); };
    const std::vector<std::string> expected = {"★Varrow紫斗推命★",
                                               "【先天命盘】Varrow软件",
                                               "姓名:某人,出生地:经纬度未知.",
                                               "公历:2000年8月16日4时0分(北京时间)",
                                               "农历:庚辰年七月十七日寅时",
                                               "命局:阳女(庚辰)  木三局",
                                               "命宫：午     命主：破军",
                                               "身宫：戌     身主：文昌",
                                               "子年斗君：申"};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(at(i), expected[i]);
    // The title is centred in the open block; the lines start 3 px in.
    const auto* line = textAt(136 + 3, 98 + 12 + 10);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, expected[1]);

    // A west longitude and south latitude: the sign once, minutes unsigned.
    ChartRequest r = worked();
    r.useTrueSolarTime = true;
    r.longitude = -73.5f, r.latitude = -0.25f;
    r.year = 1, r.month = 3; // and a year of the first century
    engine_.SetTrueSolarTime(true);
    chart(r);
    texts = canvas_.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "姓名:某人,出生地:经度-73:30,纬度-0:15"), texts.end());
}

TEST_F(ZiweiPicture, PalaceTextsOfTheLifeCell) {
    chart();
    const CanvasPoint p = corner(7); // 午, the life palace
    ASSERT_EQ(p.x, 136);
    ASSERT_EQ(p.y, 0);
    const auto* name = textAt(p.x + (cw4 - 18) / 2, p.y + ch4 - 2 * th);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "命宫");
    EXPECT_EQ(name->fontColour, kRed);
    // The palace stem and branch run down the left edge.
    ASSERT_TRUE(textAt(p.x + 2, p.y + ch4 - th));
    EXPECT_EQ(textAt(p.x + 2, p.y + ch4 - th)->text, "午");
    // 戌 is the body palace: 官禄 becomes 官身, red.
    const CanvasPoint b = corner(11);
    const auto* body = textAt(b.x + (cw4 - 18) / 2, b.y + ch4 - 2 * th);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->text, "官身");
    EXPECT_EQ(body->fontColour, kRed);
    // First star of the cell: its name's two characters, then its brightness.
    const StarId first = engine_.Palaces()[0].stars.at(0);
    ASSERT_TRUE(textAt(p.x + 2, p.y + 2));
    EXPECT_EQ(textAt(p.x + 2, p.y + 2 + th)->text + "", std::string(kStarNames[first]).substr(3));
}

TEST_F(ZiweiPicture, LifeAndBodyInOnePalaceReadsMingShen) {
    ChartRequest r = worked();
    r.hour = 0; // 子 hour: the body palace is the life palace
    chart(r);
    ASSERT_EQ(engine_.LifeBranch(), engine_.BodyBranch());
    const CanvasPoint p = corner(engine_.LifeBranch());
    const auto* name = textAt(p.x + (cw4 - 18) / 2, p.y + ch4 - 2 * th);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "命身");
    EXPECT_EQ(name->fontColour, kRed);
}

// The triangle joins the palace with its 财帛, 迁移 and 官禄 positions at the
// inner anchors of the cells.
TEST_F(ZiweiPicture, TriangleFromTheLifePalace) {
    chart();
    std::set<std::tuple<int, int, int, int>> red;
    for (const auto& c : canvas_.calls())
        if (c.op == "line" && c.pen == kRed) red.insert({c.x1, c.y1, c.x2, c.y2});
    // 午 is layout index 3: anchors of 3, 7, 9 and 11.
    const std::set<std::tuple<int, int, int, int>> expected = {
        {204, 98, 340, 294}, {204, 98, 136, 294}, {136, 294, 408, 245}, {408, 245, 204, 98}};
    EXPECT_EQ(red, expected);
}

TEST_F(ZiweiPicture, CentreMarginsAndNoChartOpenNothing) {
    EXPECT_FALSE(engine_.ClickAt(10, 10));
    EXPECT_TRUE(engine_.Commentary().empty());
    chart();
    const std::size_t drawn = callCount();
    for (auto [x, y] : {std::pair{272, 196},
                        {cw4, ch4},
                        {3 * cw4 - 1, 3 * ch4 - 1},
                        {10, 392},
                        {400, 392},
                        {544, 10},
                        {544, 300}}) {
        EXPECT_FALSE(engine_.ClickAt(x, y)) << x << "," << y;
        EXPECT_TRUE(engine_.Commentary().empty());
    }
    EXPECT_EQ(callCount(), drawn);
}

// A click below the stars of every cell relabels the chart from that cell:
// its 命宫 is written in blue at the third column.
TEST_F(ZiweiPicture, EveryCellClickRelabelsFromItsPalace) {
    chart();
    for (int b = 0; b < 12; ++b) {
        const CanvasPoint p = corner(b);
        ASSERT_TRUE(engine_.ClickAt(p.x + cw4 / 2, p.y + ch4 - 3)) << b;
        const auto* mark = textAt(p.x + 2 * cw + 2, p.y + ch4 - 2 * th);
        ASSERT_TRUE(mark) << b;
        EXPECT_EQ(mark->text, "命");
        EXPECT_EQ(mark->fontColour, kBlue);
        // The next slot (one branch back) is 兄弟.
        const CanvasPoint n = corner((b + 11) % 12);
        ASSERT_TRUE(textAt(n.x + 2 * cw + 2, n.y + ch4 - 2 * th));
        EXPECT_EQ(textAt(n.x + 2 * cw + 2, n.y + ch4 - 2 * th)->text, "兄");
    }
}

TEST_F(ZiweiPicture, StarClicksOpenTheStarText) {
    chart();
    const CanvasPoint p = corner(7);
    const auto& stars = engine_.Palaces()[0].stars;
    ASSERT_FALSE(stars.empty());
    EXPECT_FALSE(engine_.ClickAt(p.x + 3, p.y + 3));
    const std::string first = engine_.Commentary();
    EXPECT_NE(first.find(std::string(kStarNames[stars[0]])), std::string::npos);
    EXPECT_FALSE(engine_.ClickAt(p.x + 3, p.y + 2 + th + 1)); // the name's second line
    EXPECT_EQ(engine_.Commentary(), first);
    // Right of the last star: no star, so the natal chart relabels.
    const int beyond = p.x + 2 + static_cast<int>(std::min<std::size_t>(stars.size(), 10)) * cw + 1;
    EXPECT_TRUE(engine_.ClickAt(beyond, p.y + 3));
    EXPECT_TRUE(engine_.Commentary().empty());
}

// No more than ten stars are drawn; the eleventh column opens no star.
TEST_F(ZiweiPicture, TenStarsAtMostAndNoHiddenStarOpens) {
    bool found = false;
    for (int day = 1; day <= 28 && !found; ++day) {
        for (int hour = 0; hour < 24 && !found; hour += 2) {
            ChartRequest r = worked();
            r.day = day, r.hour = hour;
            chart(r);
            for (int slot = 0; slot < 12 && !found; ++slot) {
                if (engine_.Palaces()[slot].stars.size() <= 10) continue;
                found = true;
                const int b = (engine_.LifeBranch() - slot + 12) % 12;
                const CanvasPoint p = corner(b);
                const StarId hidden = engine_.Palaces()[slot].stars[10];
                for (const auto& c : canvas_.calls())
                    if (c.op == "text" && c.y1 == p.y + 2 && c.x1 == p.x + 2 + 10 * cw)
                        ADD_FAILURE() << "an eleventh star column is drawn";
                engine_.ClickAt(p.x + 2 + 10 * cw + 2, p.y + 3);
                EXPECT_EQ(engine_.Commentary().find(std::string(kStarNames[hidden])), std::string::npos);
            }
        }
    }
    EXPECT_TRUE(found) << "no palace with more than ten stars";
}

// Natal marks sit on row 3 (green), a relabelled chart's on row 4 (blue); a
// click on each opens its transformation text.
TEST_F(ZiweiPicture, MarkClicksOpenTransformationTexts) {
    chart();
    const auto natal = engine_.FourTransformations(engine_.YearGz() % 10);
    int checked = 0;
    for (int slot = 0; slot < 12; ++slot) {
        const Txginfo& p = engine_.Palaces()[slot];
        for (int i = 0; i < p.hua[0].count; ++i) {
            const HuaMark m = p.hua[0].marks[i];
            EXPECT_EQ(natal[m.kind - 1], p.stars[m.position]);
            const CanvasPoint c = corner((engine_.LifeBranch() - slot + 12) % 12);
            engine_.ClickAt(c.x + 2 + m.position * cw + 1, c.y + 2 + 3 * th + 1);
            const std::string title =
                std::string(kStarNames[p.stars[m.position]]) + "化" + std::string(kHuaMarks[m.kind]);
            EXPECT_EQ(engine_.Commentary().find(title), 0u) << title;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4); // 庚辰 year: 太阳 武曲 天同 太阴, all within ten columns here
}

TEST_F(ZiweiPicture, FlowingStarsOfEveryStem) {
    // 流昌 and 流曲 by stem 甲..癸, as branch numbers (亥 0 .. 戌 11).
    constexpr std::array<int, 10> chang = {6, 7, 9, 9, 10, 0, 0, 1, 3, 3};
    constexpr std::array<int, 10> qu = {10, 9, 7, 7, 6, 4, 4, 3, 1, 1};
    chart();
    std::array<std::vector<int>, 12> lists;
    for (int stem = 1; stem <= 10; ++stem) {
        const int G = GanZhi::of(stem % 10, stem % 2 ? 1 : 2).value(); // any branch of its polarity
        engine_.FlowingStars(0, G, 1, lists);
        auto branchOf = [&](int code) {
            for (int i = 0; i < 12; ++i)
                if (std::count(lists[i].begin(), lists[i].end(), code)) return (12 - i) % 12;
            return -1;
        };
        EXPECT_EQ(branchOf(6), chang[stem - 1]) << "stem " << stem;
        EXPECT_EQ(branchOf(7), qu[stem - 1]) << "stem " << stem;
    }
    engine_.FlowingStars(0, 1, 2, lists); // decade: no 鸾 喜, codes + 50
    int n = 0;
    for (const auto& l : lists)
        for (int code : l) {
            EXPECT_TRUE(code > 50 && code < 58);
            ++n;
        }
    EXPECT_EQ(n, 7);
}

TEST_F(ZiweiPicture, YearToAgeAndTheChildLimit) {
    EXPECT_EQ(engine_.YearToAge(2024), 0);
    chart();
    EXPECT_EQ(engine_.YearToAge(2000), 1);
    EXPECT_EQ(engine_.YearToAge(2024), 25);
    EXPECT_LE(engine_.YearToAge(1999), 0);
    EXPECT_FALSE(engine_.DrawFlowingChart(0));
    EXPECT_EQ(engine_.ErrorText(), "输入年龄在1-120岁,输入流年在出生年起120年间");
    // Search births with 水二局 and 火六局.
    bool water = false, fire = false;
    for (int day = 1; day <= 28 && !(water && fire); ++day) {
        for (int hour = 0; hour < 24; hour += 2) {
            ChartRequest r = worked();
            r.day = day, r.hour = hour;
            chart(r);
            if (engine_.Bureau() == 2 && !water) {
                water = true;
                EXPECT_TRUE(engine_.Flowing(1).childLimit);
                EXPECT_EQ(engine_.Flowing(1).decadeSlot, 0);
                EXPECT_FALSE(engine_.Flowing(2).childLimit);
            }
            if (engine_.Bureau() == 6 && !fire) {
                fire = true;
                constexpr std::array<int, 5> slots = {0, 4, 5, 2, 10};
                for (int age = 1; age <= 5; ++age) EXPECT_EQ(engine_.Flowing(age).decadeSlot, slots[age - 1]);
                EXPECT_FALSE(engine_.Flowing(6).childLimit);
                EXPECT_EQ(engine_.Palaces()[engine_.Flowing(6).decadeSlot].startAge, 6);
            }
        }
    }
    EXPECT_TRUE(water && fire);
}

TEST_F(ZiweiPicture, FlowingChartDrawsItsLayers) {
    chart();
    ASSERT_TRUE(engine_.DrawFlowingChart(25)); // 2024 甲辰
    EXPECT_EQ(engine_.Mode(), 2);
    const FlowingYear f = engine_.Flowing(25);
    EXPECT_EQ(GanZhi(f.gz).name(), "甲辰");
    const auto texts = canvas_.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "【25岁流年命盘】Varrow软件"), texts.end());
    const CanvasPoint p = corner(f.branch);
    const auto* name = textAt(p.x + 2 * cw + 2, p.y + ch4 - 2 * th);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "命");
    EXPECT_EQ(name->fontColour, kBlue);
    // The 斗君 palace carries 正月 in red.
    const CanvasPoint d = corner(f.douJun);
    const auto* month = textAt(d.x + cw4 - 4 * cw - 2, d.y + ch4 - 2 * th);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text, "正");
    EXPECT_EQ(month->fontColour, kRed);
    // Decade marks are maroon boxes; flowing ones blue; both clickable.
    int marks = 0;
    for (const auto& c : canvas_.calls())
        if (c.op == "rect" && (c.brush == kMaroon || c.brush == kBlue) && !c.brushClear) ++marks;
    EXPECT_GE(marks, 1);
    // A click on no star or mark does nothing in the flowing chart.
    const std::size_t drawn = callCount();
    EXPECT_FALSE(engine_.ClickAt(p.x + cw4 / 2, p.y + ch4 - 3));
    EXPECT_EQ(callCount(), drawn);
}

} // namespace
} // namespace varrow
