// The star-fate wheel on the recording canvas: rings and sectors, palaces
// and their limit ticks, the slot grid, the outer-ring columns, the text
// blocks, the hints, the flowing-year chart, and one whole drawing against
// its golden record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "calendar/Yidate.h"
#include "sevengovernors/XmingEngine.h"
#include "sevengovernors/ZxDraw.h"
#include "sevengovernors/ZxTables.h"
#include "sevengovernors/Zxchina.h"
#include "text/RecordingCanvas.h"

namespace varrow {
namespace {

using namespace xming;
using Call = RecordingCanvas::Call;

constexpr int kGreen = 128 << 8;

ChartRequest request(int year, int month, int day, int hour, int minute, bool male = true) {
    ChartRequest r;
    r.year = std::int16_t(year), r.month = std::int16_t(month), r.day = std::int16_t(day);
    r.hour = std::int16_t(hour), r.minute = std::int16_t(minute);
    r.longitude = 116.4667f, r.latitude = 39.9f;
    r.isMale = male;
    r.writeReport = true;
    return r;
}

// An engine on a recording canvas of the tab's size, reading no settings file.
struct Wheel {
    RecordingCanvas canvas{577, 509};
    CZxChina engine{&canvas};
    Wheel() { engine.SetProgramDir("/nonexistent"); }
    bool natal(const ChartRequest& r) {
        engine.SetRequest(r);
        return engine.DrawNatalChart("北京");
    }
};

// Polar place of a point around the wheel's centre (227, 227).
double angleOf(double x, double y) {
    double a = std::atan2(y - 227, x - 227) * 180 / 3.14159265358979323846;
    return a < 0 ? a + 360 : a;
}
double distanceOf(double x, double y) { return std::hypot(x - 227, y - 227); }
// The centre of a recorded text (the recording canvas's text is 9 high).
double textAngle(const Call& c) { return angleOf((c.x1 + c.x2) / 2.0, c.y1 + 4.5); }
double textDistance(const Call& c) { return distanceOf((c.x1 + c.x2) / 2.0, c.y1 + 4.5); }

bool inSector(double angle, int branch) {
    double start = 30 * ((branch + 1) % 12);
    double d = std::fmod(angle - start + 360, 360);
    return d >= 0 && d < 30;
}

std::vector<Call> textsBetween(const RecordingCanvas& c, double r1, double r2) {
    std::vector<Call> out;
    for (const Call& call : c.calls())
        if (call.op == "text" && textDistance(call) >= r1 && textDistance(call) < r2) out.push_back(call);
    return out;
}

const ChartRequest kNatal = request(1984, 6, 1, 9, 25, false);

TEST(XmingWheel, RingsAndTheBranchOfEverySector) {
    Wheel w;
    ASSERT_TRUE(w.natal(kNatal)) << w.engine.ErrorText();
    std::vector<int> radii;
    for (const Call& c : w.canvas.calls())
        if (c.op == "ellipse") {
            EXPECT_EQ(c.x1 + c.x2, 2 * 227);
            radii.push_back((c.x2 - c.x1) / 2);
        }
    EXPECT_EQ(radii, (std::vector<int>{225, 191, 180, 157, 67, 45, 22}));
    // The twelve branch names, 戌 first at the east, each in its own sector.
    std::vector<Call> branches = textsBetween(w.canvas, 28, 40);
    ASSERT_EQ(branches.size(), 12u);
    for (int x = 0; x < 12; ++x) {
        int found = 0;
        for (const Call& c : branches)
            if (c.text == names::branches[x]) {
                ++found;
                EXPECT_TRUE(inSector(textAngle(c), x)) << c.text;
            }
        EXPECT_EQ(found, 1) << x;
    }
    EXPECT_EQ(branches[0].text, "戌");
}

TEST(XmingWheel, PalaceQSitsAtBranchLMinusQAndOnlyWealthHasNoTicks) {
    Wheel w;
    ASSERT_TRUE(w.natal(kNatal));
    const XmingChart& c = w.engine.Chart();
    const int A = c.firstLimitAge, L = c.lifeBranch;
    std::vector<Call> ring = textsBetween(w.canvas, 50, 62);
    for (int q = 0; q < 12; ++q) {
        int found = 0;
        for (const Call& t : ring)
            if (t.text == c.palaceName(q)) {
                ++found;
                EXPECT_TRUE(inSector(textAngle(t), floorMod(L - q, 12))) << q;
                EXPECT_EQ(t.fontColour, q == 0 ? 255 : 0);
            }
        EXPECT_EQ(found, 1) << c.palaceName(q);
    }
    // Ages: every palace but 财, "%02d".
    int ages = 0;
    for (const Call& t : ring)
        if (std::isdigit(static_cast<unsigned char>(t.text[0]))) {
            ++ages;
            EXPECT_EQ(t.text.size(), 2u);
            EXPECT_FALSE(inSector(textAngle(t), floorMod(L - 1, 12))) << t.text;
        }
    EXPECT_EQ(ages, 11);
    // Ticks from 0.8 to 0.85: k + 1 for each palace of k years, none inside 财's sector.
    int ticks = 0;
    for (const Call& t : w.canvas.calls())
        if (t.op == "line" && std::abs(distanceOf(t.x1, t.y1) - 180) < 1.5 &&
            std::abs(distanceOf(t.x2, t.y2) - 191) < 1.5) {
            ++ticks;
            double a = angleOf(t.x1, t.y1), start = 30 * ((floorMod(L - 1, 12) + 1) % 12);
            double d = std::fmod(a - start + 360, 360);
            EXPECT_FALSE(d > 0.5 && d < 29.5) << "tick inside 财 at " << a;
        }
    EXPECT_EQ(ticks, (A + 1) + (79 + 10)); // 命 A + 1; 兄..相 their years + 1 each
}

TEST(XmingWheel, MansionsBodiesAndTheCentreText) {
    Wheel w;
    ASSERT_TRUE(w.natal(kNatal));
    const XmingChart& c = w.engine.Chart();
    std::vector<Call> mansions = textsBetween(w.canvas, 163, 174);
    ASSERT_EQ(mansions.size(), 28u);
    // 角 starts where the origin's 轸 ends: its name lies at a longitude inside it.
    for (const Call& t : mansions) {
        double longitude = norm360(30 - textAngle(t));
        auto it = std::find(kMansionNames.begin(), kMansionNames.end(), t.text);
        ASSERT_NE(it, kMansionNames.end());
        if (kMansionWidths[it - kMansionNames.begin()] >= 4) {
            EXPECT_EQ(mansionOf(longitude, c.mansionOrigin).index, it - kMansionNames.begin()) << t.text;
        }
    }
    // Every body is written once in the body ring, in its sign's sector, in its colour.
    std::vector<Call> ring = textsBetween(w.canvas, 67, 157);
    for (int i = 0; i < kBodyCount; ++i) {
        int found = 0;
        for (const Call& t : ring)
            if (t.text == kBodyShort[i]) {
                ++found;
                EXPECT_TRUE(inSector(textAngle(t), c.bodies[i].sign)) << kBodyShort[i];
                int colour = i < 2 ? 255 : i < 7 ? 0xFF0000 : i < 11 ? kGreen : (228 | 187 << 8);
                EXPECT_EQ(t.fontColour, colour) << kBodyShort[i];
            }
        EXPECT_EQ(found, 1) << kBodyShort[i];
    }
    std::vector<Call> centre = textsBetween(w.canvas, 0, 5);
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_EQ(centre[0].text, "命" + std::string(kMansionNames[c.lifeDegree.mansion.index]) +
                                  (c.lifeDegree.mansion.degree < 10 ? "0" : "") +
                                  std::to_string(c.lifeDegree.mansion.degree));
}

TEST(XmingWheel, SlotGridProbesNearestFreeSlotHigherFirst) {
    struct Case {
        const char* what;
        std::vector<double> thetas; // bodies placed in this order
        int row, slot, sector;      // where the last one lands
    };
    const Case natal[] = {
        {"natural slot", {33}, 0, 0, 1},
        {"taken: one up", {33, 33}, 0, 1, 1},
        {"up then down", {45, 45, 45}, 0, 1, 1},     // 45 is slot 2: then 3, then 1
        {"top slot taken: down", {59, 59}, 0, 3, 1}, // slot 4, then 3
        {"first row full: second row", {30, 36, 42, 48, 54, 31}, 1, 0, 1},
        {"an angle of 360 is sector 0", {360}, 0, 0, 0},
    };
    for (const Case& c : natal) {
        SlotGrid grid{{5, 5, 3}, {0.08, 0.15, 0.25}};
        SlotPlace p;
        for (double t : c.thetas) p = takeSlot(grid, t);
        ASSERT_TRUE(p.placed) << c.what;
        EXPECT_EQ(p.row, c.row) << c.what;
        EXPECT_EQ(p.slot, c.slot) << c.what;
        EXPECT_EQ(p.sector, c.sector) << c.what;
    }
    // The up-then-down walk ends at (30/n)·slot + 30·C + 15/n.
    SlotGrid grid{{5, 5, 3}, {0.08, 0.15, 0.25}};
    takeSlot(grid, 45);
    takeSlot(grid, 45);
    EXPECT_DOUBLE_EQ(takeSlot(grid, 45).angle, 6.0 * 1 + 30 + 3);
    // Thirteen bodies fill one sector; a fourteenth finds no slot.
    SlotGrid full{{5, 5, 3}, {0.08, 0.15, 0.25}};
    for (int i = 0; i < 13; ++i) EXPECT_TRUE(takeSlot(full, 100).placed) << i;
    EXPECT_FALSE(takeSlot(full, 100).placed);
    // The flowing grid's third row has seven slots of 4°: 28° and more stay in slot 6.
    SlotGrid flow{{3, 3, 7}, {0.08, 0.15, 0.25}};
    for (int i = 0; i < 6; ++i) takeSlot(flow, 90 + 29.5);
    SlotPlace late = takeSlot(flow, 90 + 29.5);
    EXPECT_EQ(late.row, 2);
    EXPECT_EQ(late.slot, 6);
    EXPECT_LT(late.angle, 120);
}

TEST(XmingWheel, SectorTextKeepsSixColumnsWrittenOutward) {
    RecordingCanvas canvas(577, 509);
    CZxChina engine(&canvas);
    for (int i = 0; i < 8; ++i) engine.PutSectorText(3, "长生");
    std::vector<Call> texts;
    for (const Call& c : canvas.calls())
        if (c.op == "text") texts.push_back(c);
    ASSERT_EQ(texts.size(), 12u); // six names of two characters
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(texts[2 * j].text, "长");
        EXPECT_EQ(texts[2 * j + 1].text, "生");
        EXPECT_NEAR(textAngle(texts[2 * j]), 120 + 5 * j + 2.5, 1.5) << j; // 寅's sector starts at 120
        EXPECT_NEAR(textDistance(texts[2 * j]), 0.885 * 225, 1.5);
        EXPECT_NEAR(textDistance(texts[2 * j + 1]), 0.9425 * 225, 1.5);
    }
}

TEST(XmingWheel, TextBlocks) {
    Wheel w;
    ASSERT_TRUE(w.natal(kNatal));
    const XmingChart& c = w.engine.Chart();
    std::map<std::string, Call> byText;
    for (const Call& t : w.canvas.calls())
        if (t.op == "text") byText[t.text] = t;
    auto at = [&](const std::string& text) {
        auto it = byText.find(text);
        EXPECT_NE(it, byText.end()) << text;
        return it == byText.end() ? Call{} : it->second;
    };
    EXPECT_EQ(at("Varrow中国星命").fontSize, 11);
    EXPECT_EQ(at("本命盘").y1, 4 + 13 + 18); // trunc(4 + 1.5 th) + 2 th, th = 9
    EXPECT_EQ(at("星图:黄道制").y1, 227 + 225 - 27);
    EXPECT_EQ(at("时区:东八区").y1, 425 + 11);
    EXPECT_EQ(at("东经:116.47 北纬:39.90").y1, 425 + 23);
    EXPECT_EQ(at("公历:1984年6月1日9时13分(真太阳时)").x1, 4);
    at("农历:甲子年 五月 初二日 巳时");
    EXPECT_EQ(at("坤造:甲子(金) 己巳  丙寅  癸巳").x1, 395);
    // 甲子 yang: the first of 戌亥; 己巳 yin: the second; 癸巳 of the 甲申 decade: 未.
    at("空亡:(戌)     (亥) (戌) (未) ");
    EXPECT_EQ(at(c.favour).fontColour, 0xFF0000);
    Call sun = at("日:" + std::string(kMansionNames[c.bodies[0].mansion.index]) + "02申10 " + c.dignities[0]);
    EXPECT_EQ(sun.x1, 227 + 226);
    EXPECT_EQ(sun.y1, 7 * 9 + 27);
    // The header stars: three lines, then one column per star, three characters each.
    EXPECT_EQ(at("寿元:金").y1, 509 - 36 + 2);
    // No place given: charted and written as 120 east, 30 north.
    ChartRequest nowhere = kNatal;
    nowhere.longitude = nowhere.latitude = -1000.0f;
    Wheel w2;
    ASSERT_TRUE(w2.natal(nowhere));
    auto texts = w2.canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "东经:120.00 北纬:30.00"), texts.end());
    int columnChars = 0;
    for (const Call& t : w.canvas.calls())
        if (t.op == "text" && t.y1 >= 509 + 5 - 45 && t.x1 >= 227 + 2 + 36 + 5 &&
            t.x1 < 227 + 2 + 36 + 5 + 20 * 11)
            ++columnChars;
    EXPECT_EQ(columnChars, 20 * 3);
}

TEST(XmingWheel, HintsOfSignPalaceAndMansionRings) {
    Wheel w;
    EXPECT_EQ(w.engine.HintAt(227 + 30, 227), " "); // no chart yet
    ASSERT_TRUE(w.natal(kNatal));
    const XmingChart& c = w.engine.Chart();
    auto polar = [](double theta, double r) {
        double a = theta * 3.14159265358979323846 / 180;
        return std::pair<int, int>{int(std::lround(227 + r * std::cos(a))),
                                   int(std::lround(227 + r * std::sin(a)))};
    };
    auto hint = [&](double theta, double r) {
        auto [x, y] = polar(theta, r);
        return w.engine.HintAt(x, y);
    };
    EXPECT_EQ(hint(15, 34), "宫主:火");  // 戌
    EXPECT_EQ(hint(45, 34), "宫主:木");  // 亥
    EXPECT_EQ(hint(195, 34), "宫主:金"); // 辰
    // The life palace's sector, in the palace ring.
    double lifeMid = 30 * ((c.lifeBranch + 1) % 12) + 15;
    EXPECT_EQ(hint(lifeMid, 56), "代表容貌、才能、性格");
    EXPECT_EQ(hint(lifeMid + 30, 56), "代表品格、行为,父母的品质,以及意愿,自我表现力"); // 相 at L + 1
    // The mansion ring: the mansion under the pointer by longitude 30 - θ.
    double jiao = norm360(c.mansionOrigin + kMansionWidths[0] + 5); // inside 角
    EXPECT_EQ(hint(norm360(30 - jiao), 168), "度主:木");
    EXPECT_EQ(hint(15, 100), " "); // the body ring has no hint
    EXPECT_EQ(hint(15, 200), " ");
    EXPECT_EQ(w.engine.HintAt(0, 0), " ");
}

std::string record(const RecordingCanvas& canvas, std::size_t from = 0) {
    std::ostringstream out;
    for (std::size_t i = from; i < canvas.calls().size(); ++i) {
        const Call& c = canvas.calls()[i];
        out << c.op << ' ' << c.x1 << ' ' << c.y1 << ' ' << c.x2 << ' ' << c.y2 << " pen=" << c.pen
            << " brush=" << c.brush << (c.brushClear ? "/clear" : "") << " font=" << c.fontSize << '/'
            << c.fontColour << (c.text.empty() ? "" : " ") << c.text << '\n';
    }
    return out.str();
}

void expectGolden(const std::string& drawn, const std::string& name) {
    const std::string path = std::string(VARROW_TEST_DATA) + "/xming/" + name;
    if (std::getenv("VARROW_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << drawn;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(drawn, golden.str()) << name;
}

// The whole natal wheel of one chart and its flowing chart, call by call.
// VARROW_UPDATE_GOLDEN=1 rewrites them.
TEST(XmingWheel, GoldenDrawings) {
    Wheel w;
    ASSERT_TRUE(w.natal(kNatal));
    expectGolden(record(w.canvas), "wheel-1984.txt");
    const std::size_t natal = w.canvas.calls().size();
    ASSERT_TRUE(w.engine.DrawFlowingChart("北京", 8, SolarDate{2004, 5, 1, 10, 30}));
    expectGolden(record(w.canvas, natal), "wheel-1984-flowing-2004.txt");
}

TEST(XmingWheel, TheModelCarriesTheFlowingChart) {
    RecordingCanvas canvas(577, 509);
    EngineSetup setup;
    setup.canvas = &canvas;
    setup.programDir = "/nonexistent";
    XmingEngine engine(setup);
    ASSERT_TRUE(engine.Chart(kNatal));
    EXPECT_FALSE(engine.Model().contains("flowing"));
    std::string error;
    EXPECT_FALSE(engine.ChartFlowing(SolarDate{1980, 1, 1, 0, 0}, 8, error));
    EXPECT_EQ(error, "流年时间应大于出生时间。");
    ASSERT_TRUE(engine.ChartFlowing(SolarDate{2004, 5, 1, 10, 30}, 8, error)) << error;
    auto f = engine.Model()["flowing"];
    EXPECT_EQ(f["year"], "甲申");
    EXPECT_EQ(f["age"], 21);
    EXPECT_EQ(f["limit"]["palace"], "相"); // the second step, at L + 1
    EXPECT_EQ(f["bodies"].size(), 14u);
    EXPECT_EQ(f["stars"].size(), engine.Model()["stars"].size());
    // Hints come through the engine interface.
    EXPECT_EQ(engine.HintAt(227 + 33, 227 + 9), "宫主:火");
}

// --- the flowing-year chart ---

TEST(XmingFlowing, AgeYearAndLimitStep) {
    Wheel w;
    ASSERT_TRUE(w.natal(kNatal));
    const XmingChart& c = w.engine.Chart();
    ASSERT_TRUE(w.engine.DrawFlowingChart("北京", 8, SolarDate{1984, 8, 1, 12, 0})) << w.engine.ErrorText();
    EXPECT_EQ(w.engine.Mode(), 1);
    EXPECT_EQ(w.engine.Flowing().age, 1);
    EXPECT_EQ(w.engine.Flowing().span.step, 0); // 命
    EXPECT_EQ(w.engine.Flowing().yearPillar.name(), "甲子");
    // January before 立春 still belongs to the previous flowing year.
    ASSERT_TRUE(w.engine.DrawFlowingChart("北京", 8, SolarDate{2000, 1, 20, 12, 0}));
    EXPECT_EQ(w.engine.Flowing().yearPillar.name(), "己卯");
    EXPECT_EQ(w.engine.Flowing().age, 16);
    ASSERT_TRUE(w.engine.DrawFlowingChart("北京", 8, SolarDate{2000, 2, 10, 12, 0}));
    EXPECT_EQ(w.engine.Flowing().yearPillar.name(), "庚辰");
    EXPECT_EQ(w.engine.Flowing().age, 17);
    (void)c;
}

TEST(XmingFlowing, ABirthInJanuaryBeforeLichunCountsFromThePreviousYear) {
    Wheel w;
    ASSERT_TRUE(w.natal(request(1985, 1, 20, 12, 0))); // a 甲子 year birth
    ASSERT_EQ(w.engine.Chart().pillars.year.name(), "甲子");
    // Between the birth and 立春: the first year of life, in the life palace.
    ASSERT_TRUE(w.engine.DrawFlowingChart("", 8, SolarDate{1985, 1, 25, 12, 0})) << w.engine.ErrorText();
    EXPECT_EQ(w.engine.Flowing().age, 1);
    EXPECT_EQ(w.engine.Flowing().span.step, 0);
    ASSERT_TRUE(w.engine.DrawFlowingChart("", 8, SolarDate{1985, 3, 1, 12, 0}));
    EXPECT_EQ(w.engine.Flowing().age, 2);
}

TEST(XmingFlowing, LimitStepsAndTheirSpans) {
    // A = 11: 命 10 years (ages 1..10), 相 from 11.
    struct Case {
        int age, step, spent;
    } cases[] = {{1, 0, 0}, {10, 0, 9}, {11, 1, 0}, {20, 1, 9}, {21, 2, 0}, {84, 9, 3}};
    for (const Case& k : cases) {
        LimitSpan s;
        ASSERT_TRUE(limitSpan(k.age, 11, 3, s)) << k.age;
        EXPECT_EQ(s.step, k.step) << k.age;
        EXPECT_EQ(s.spent, k.spent) << k.age;
    }
    LimitSpan s;
    EXPECT_FALSE(limitSpan(85, 11, 3, s)); // A + 74
    // Step 1 (相) at branch L + 1 = 辰 (180°..210°): ten years of 3° from the top down.
    ASSERT_TRUE(limitSpan(11, 11, 4, s));
    EXPECT_DOUBLE_EQ(s.from, 210);
    EXPECT_DOUBLE_EQ(s.to, 207);
    ASSERT_TRUE(limitSpan(20, 11, 4, s));
    EXPECT_DOUBLE_EQ(s.from, 183);
    EXPECT_DOUBLE_EQ(s.to, 180);
}

TEST(XmingFlowing, RefusalsKeepThePicture) {
    Wheel w;
    EXPECT_FALSE(w.engine.DrawFlowingChart("", 8, SolarDate{2000, 1, 1, 0, 0}));
    EXPECT_EQ(w.engine.ErrorText(), "请先排一个本命盘。");
    ASSERT_TRUE(w.natal(kNatal));
    const auto A = std::int16_t(w.engine.Chart().firstLimitAge);
    const std::size_t drawn = w.canvas.calls().size();
    struct Case {
        SolarDate moment;
        const char* message;
    } cases[] = {
        {{1984, 6, 1, 9, 0}, "流年时间应大于出生时间。"},
        {{1990, 2, 30, 9, 0}, "不存在这个日期。"},
        {{std::int16_t(1984 + A + 73), 6, 1, 12, 0}, "只排十步运,岁数越界。"}, // age A + 74
        {{2101, 6, 1, 12, 0}, "时间越界，年份在1900-2100之间"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(w.engine.DrawFlowingChart("", 8, c.moment)) << c.message;
        EXPECT_EQ(w.engine.ErrorText(), c.message);
    }
    EXPECT_EQ(w.canvas.calls().size(), drawn);
    EXPECT_EQ(w.engine.Mode(), 0);
    // Age A + 73 is the last year of the tenth step.
    ASSERT_TRUE(w.engine.DrawFlowingChart("", 8, SolarDate{std::int16_t(1984 + A + 72), 6, 1, 12, 0}))
        << w.engine.ErrorText();
    EXPECT_EQ(w.engine.Flowing().age, A + 73);
    EXPECT_EQ(w.engine.Flowing().span.step, 9);
}

TEST(XmingFlowing, DrawingAddsTheInnerBandTheTextAndTheGreenLine) {
    Wheel w;
    ASSERT_TRUE(w.natal(kNatal));
    const std::size_t natalCalls = w.canvas.calls().size();
    ASSERT_TRUE(w.engine.DrawFlowingChart("北京", 8, SolarDate{2004, 5, 1, 10, 30}));
    std::vector<Call> calls(w.canvas.calls().begin() + long(natalCalls), w.canvas.calls().end());
    std::vector<int> radii;
    for (const Call& c : calls)
        if (c.op == "ellipse") radii.push_back((c.x2 - c.x1) / 2);
    EXPECT_EQ(radii, (std::vector<int>{225, 191, 180, 157, 117, 67, 45, 22}));
    std::vector<std::string> texts;
    for (const Call& c : calls)
        if (c.op == "text") texts.push_back(c.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "流年盘"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "流盘:2004-05-01 10:30 东八区"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "甲申(火)  21岁[内盘]"), texts.end());
    // Flowing bodies inside 0.52, fourteen of them.
    int inner = 0;
    for (const Call& c : calls)
        if (c.op == "text" && textDistance(c) > 60 && textDistance(c) < 117 &&
            std::find(kBodyShort.begin(), kBodyShort.end(), c.text) != kBodyShort.end())
            ++inner;
    EXPECT_EQ(inner, 14);
    // The green limit line from 0.7 to 0.85 at the middle of the span.
    const LimitSpan& s = w.engine.Flowing().span;
    const Call& line = calls.back();
    EXPECT_EQ(line.op, "line");
    EXPECT_EQ(line.pen, kGreen);
    EXPECT_NEAR(angleOf(line.x1, line.y1), norm360(30 - (s.from - 15.0 / s.years)), 1.0);
    EXPECT_NEAR(distanceOf(line.x2, line.y2), 191, 1.5);
}

} // namespace
} // namespace varrow
