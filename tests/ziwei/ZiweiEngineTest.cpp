// The engine behind the registry: on the main window's picture tab the
// report sink is the user's note box, which a chart must never overwrite.
#include <gtest/gtest.h>

#include "chart/ChartKinds.h"
#include "purplestar/ZiweiEngine.h"
#include "text/RecordingCanvas.h"
#include "text/RichText.h"

namespace varrow {
namespace {

ChartRequest worked() {
    ChartRequest r;
    r.year = 2000, r.month = 8, r.day = 16, r.hour = 4;
    r.isMale = false;
    return r;
}

TEST(ZiweiEngine, PictureTabLeavesTheNoteBoxAlone) {
    const ChartKindInfo& info = kindInfo(ChartKind::Ziwei);
    RecordingCanvas canvas(info.pictureWidth, info.pictureHeight);
    RichText notes;
    notes.SetText("我的笔记");
    EngineSetup setup{&notes, &canvas, "/nonexistent"};
    auto engine = makeEngine(ChartKind::Ziwei, setup);
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->Model(), nlohmann::ordered_json::object()); // no chart yet
    ASSERT_TRUE(engine->Chart(worked()));
    EXPECT_EQ(notes.text(), "我的笔记");
    auto texts = canvas.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "★Varrow紫斗推命★");
    EXPECT_EQ(engine->Model()["lifePalace"], "午");
}

TEST(ZiweiEngine, HeadlessRunWritesTheTextForm) {
    RichText doc;
    EngineSetup setup{&doc, nullptr, "/nonexistent"};
    auto engine = makeEngine(ChartKind::Ziwei, setup);
    ChartRequest r = worked();
    r.writeReport = false;
    ASSERT_TRUE(engine->Chart(r));
    EXPECT_EQ(doc.text(), ""); // asked for the model only
    ASSERT_TRUE(engine->Chart(worked()));
    EXPECT_EQ(doc.text().rfind("紫微斗数  某人  坤造\n", 0), 0u);
    EXPECT_NE(doc.text().find("木三局  命宫：午  身宫：戌  命主：破军  身主：文昌"), std::string::npos);
}

} // namespace
} // namespace varrow
