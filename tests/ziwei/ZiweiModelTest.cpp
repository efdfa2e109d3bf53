// The Purple Star model as a batch writes it straight to text: the same
// bytes as the json value's dump, before a chart, for varied charts and with
// a flowing year.
#include <gtest/gtest.h>

#include "tests/support/BirthRequest.h"

#include "purplestar/ZiweiEngine.h"
#include "text/RichText.h"

namespace varrow {
namespace {

using json = nlohmann::ordered_json;

std::string written(const ChartEngine& engine) {
    std::string text = "prefix";
    engine.WriteModel(text);
    EXPECT_EQ(text.substr(0, 6), "prefix") << "appends";
    return text.substr(6);
}

std::string dumped(const ChartEngine& engine) {
    return engine.Model().dump(-1, ' ', false, json::error_handler_t::replace);
}

TEST(ZiweiModel, WrittenTextIsTheModel) {
    RichText doc;
    ZiweiEngine engine(EngineSetup{&doc, nullptr, "/nonexistent"});
    EXPECT_EQ(written(engine), "{}"); // no chart yet
    const test::Birth cases[] = {
        {2000, 8, 16, 4, 0, false, false, false},   {2020, 4, 10, 8, 15, true, true, true},
        {-499, 6, 1, 12, 0, false, false, true},    {1987, 3, 14, 23, 40, false, false, false},
        {2100, 12, 31, 22, 59, false, false, true},
    };
    for (const test::Birth& c : cases) {
        ChartRequest r = test::birthRequest(c);
        r.writeReport = false;
        ASSERT_TRUE(engine.Chart(r)) << engine.ErrorText();
        EXPECT_EQ(written(engine), dumped(engine)) << c.year;
        EXPECT_EQ(engine.Model()["palaces"].size(), 12u);
    }
    std::string error;
    ASSERT_TRUE(engine.FlowYear(2120, error)) << error; // of the last chart, born 2100
    const std::string flowing = written(engine);
    EXPECT_EQ(flowing, dumped(engine));
    EXPECT_NE(flowing.find("\"flow\":{"), std::string::npos);
}

} // namespace
} // namespace varrow
