// The star and transformation commentaries the picture opens: every star the
// chart can click has its section, every transformation any school option
// can draw has one, and no section runs into the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "purplestar/Zidoump.h"
#include "resources/Resources.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

namespace varrow {
namespace {

using namespace ziwei;

// Section keys in order; fails the test on a section without "[end]" or
// with an empty body.
std::vector<std::string> sections(std::string_view resource) {
    std::vector<std::string> keys;
    bool open = false;
    std::size_t body = 0;
    for (const std::string& line : Resources::lines(resource)) {
        if (line == "[end]") {
            EXPECT_TRUE(open) << resource << ": [end] outside a section after " << keys.back();
            EXPECT_GE(body, 3u) << resource << " " << keys.back() << " is too short";
            open = false;
        } else if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            EXPECT_FALSE(open) << resource << ": " << keys.back() << " runs into " << line;
            keys.push_back(line);
            open = true, body = 0;
        } else {
            EXPECT_TRUE(open) << resource << ": text outside a section: " << line;
            ++body;
        }
    }
    EXPECT_FALSE(open);
    return keys;
}

TEST(ZiweiTexts, StarSectionsOneToFiftyThree) {
    std::vector<std::string> keys = sections("zdinfo");
    ASSERT_EQ(keys.size(), 53u);
    for (int id = 1; id <= 53; ++id) EXPECT_EQ(keys[id - 1], "[" + std::to_string(id) + "]");
    CZiDoump engine;
    for (int id = 1; id <= 53; ++id) {
        engine.LookupText("zdinfo", "[" + std::to_string(id) + "]");
        // The title line names the star.
        EXPECT_EQ(engine.Commentary().find(std::string(kStarNames[id])), 0u) << id;
    }
    // 文昌 stops before 文曲.
    engine.LookupText("zdinfo", "[22]");
    EXPECT_EQ(engine.Commentary().find("[23]"), std::string::npos);
    EXPECT_EQ(engine.Commentary().find("文曲星"), std::string::npos);
    // Stars without a section open nothing.
    for (int id = 54; id <= kStarCount; ++id) {
        engine.LookupText("zdinfo", "[" + std::to_string(id) + "]");
        EXPECT_TRUE(engine.Commentary().empty()) << id;
    }
}

// Exactly the transformations of every stem under every school option.
TEST(ZiweiTexts, TransformationSectionsMatchEveryVariant) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("varrow-ziwei-texts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "dat");
    std::set<std::string> expected;
    for (int tg5 = 0; tg5 <= 1; ++tg5) {
        for (int tg7 = 0; tg7 <= 2; ++tg7) {
            for (int tg9 = 0; tg9 <= 1; ++tg9) {
                IniFile set(chartSettingsPath(home));
                set.writeInteger("ziwei", "tg5", tg5);
                set.writeInteger("ziwei", "tg7", tg7);
                set.writeInteger("ziwei", "tg9", tg9);
                ASSERT_TRUE(set.save());
                CZiDoump engine;
                engine.SetProgramDir(home.string());
                engine.ReadSettings();
                for (int stem = 0; stem < 10; ++stem) {
                    const auto four = engine.FourTransformations(stem);
                    for (int k = 0; k < 4; ++k)
                        expected.insert("[" + std::to_string(k + 1) + "-" + std::to_string(four[k]) + "]");
                }
            }
        }
    }
    std::filesystem::remove_all(home);
    const std::vector<std::string> keys = sections("shinfo");
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
    EXPECT_EQ(keys.size(), 42u);
    CZiDoump engine;
    engine.LookupText("shinfo", "[1-6]");
    EXPECT_EQ(engine.Commentary().find("廉贞化禄\n"), 0u);
    engine.LookupText("shinfo", "[9-9]");
    EXPECT_TRUE(engine.Commentary().empty());
}

} // namespace
} // namespace varrow
