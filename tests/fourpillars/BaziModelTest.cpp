// The Four Pillars model as a batch writes it straight to text: valid JSON
// that reads back to the same bytes, of the same shape for every chart.
#include <gtest/gtest.h>

#include "tests/support/BirthRequest.h"
#include "tests/support/ProgramDir.h"

#include "fourpillars/BaziEngine.h"
#include "settings/Settings.h"
#include "text/RichText.h"

namespace varrow {
namespace {

using json = nlohmann::ordered_json;

struct Case {
    const char* what;
    test::Birth birth;
    bool lateZi;
};

// BC and far years, a leap month, the late 子 hour, both sexes, pillars
// with no star and with exactly two stars each.
constexpr Case kCases[] = {
    {"worked example", {2000, 1, 1, 0, 0, false, false, true}, false},
    {"two stars on every pillar", {1963, 5, 11, 9, 57, false, false, true}, false},
    {"pillars without stars", {2015, 11, 8, 22, 23, false, false, false}, false},
    {"501 BC", {-500, 6, 1, 12, 0, false, false, false}, false},
    {"leap fourth month", {2020, 4, 10, 8, 15, true, true, true}, false},
    {"late zi", {1987, 3, 14, 23, 40, false, false, false}, true},
    {"last year of the calendar", {2100, 12, 31, 22, 59, false, false, true}, false},
};

TEST(BaziModel, WrittenTextIsTheModelAndKeepsItsShape) {
    test::ProgramDir home("bazi-model");
    RichText doc;
    EngineSetup setup;
    setup.report = &doc;
    setup.programDir = home.path();
    BaziEngine engine(setup);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ChartRequest r = test::birthRequest(c.birth);
        r.writeReport = false;
        clearChartSettingOverrides();
        if (c.lateZi) overrideChartSetting(setini::baziZishi, 1);
        ASSERT_TRUE(engine.Chart(r)) << engine.ErrorText();
        clearChartSettingOverrides();

        std::string text = "prefix";
        engine.WriteModel(text);
        ASSERT_EQ(text.substr(0, 6), "prefix") << "appends";
        text.erase(0, 6);
        const json model = engine.Model();
        EXPECT_EQ(text, model.dump(-1, ' ', false, json::error_handler_t::replace));

        // Every pillar's stars are a list, however many it has.
        ASSERT_TRUE(model["stars"].is_array());
        ASSERT_EQ(model["stars"].size(), 4u);
        for (const json& stars : model["stars"]) EXPECT_TRUE(stars.is_array());
        EXPECT_EQ(model["sex"], c.birth.male ? "male" : "female");
        EXPECT_EQ(model["lunar"]["leap"], c.birth.leap);
        if (c.birth.lunar) {
            EXPECT_EQ(model["lunar"]["month"], c.birth.month);
        }
    }
    // Years print in historical form: 501 BC, and its lunar year too.
    ChartRequest bc;
    bc.year = -500;
    bc.writeReport = false;
    ASSERT_TRUE(engine.Chart(bc));
    EXPECT_EQ(engine.Model()["solar"].get<std::string>().substr(0, 5), "-501-");
    EXPECT_EQ(engine.Model()["lunar"]["year"], -501);
}

TEST(BaziModel, TwoStarsOnEveryPillarStayFourLists) {
    // A pillar list of four pairs once read as an object of four keys,
    // losing a pillar whose pair repeated another's.
    test::ProgramDir home("bazi-model");
    RichText doc;
    EngineSetup setup;
    setup.report = &doc;
    setup.programDir = home.path();
    BaziEngine engine(setup);
    ChartRequest r;
    r.year = 1963, r.month = 5, r.day = 11, r.hour = 9, r.minute = 57;
    ASSERT_TRUE(engine.Chart(r));
    EXPECT_EQ(engine.Model()["stars"],
              json::parse(R"([["桃花","羊刃"],["文昌","孤辰"],["福星","禄神"],["文昌","孤辰"]])"));
}

} // namespace
} // namespace varrow
