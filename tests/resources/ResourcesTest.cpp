/*
 * Checks the text resources embedded in the program against the files in resources/text under
 * VARROW_SOURCE_DIR, which the build must define. Each file must be present under its stem with
 * the same bytes and must survive a UTF-8 to GBK to UTF-8 round trip. Unknown names must give
 * empty results. The line splitter and the string-table parser are pinned on small literal inputs,
 * and lineTable must hand every thread the same table for a name.
 */
#include "resources/Resources.h"

#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace varrow;

namespace {

// Binary mode keeps CR and BOM bytes as they are on disk, so the comparison sees what the build
// embedded; a file that cannot be opened yields an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(Resources, EveryFileIsEmbeddedByteForByteUnderItsName) {
    const auto dir = std::filesystem::path(VARROW_SOURCE_DIR) / "resources" / "text";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        // The stem drops the extension, so a file named greeting.txt is looked up as "greeting".
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        EXPECT_TRUE(Resources::has(name));
        const std::string_view embedded = Resources::text(name);
        const std::string onDisk = readFile(entry.path());
        // Sizes and the first differing offset: printing whole texts would drown the log.
        ASSERT_EQ(embedded.size(), onDisk.size());
        // std::mismatch reads onDisk for as many bytes as embedded holds, so the size assertion
        // above must stop the loop first or a shorter disk text would be read past its end.
        const auto diff = std::mismatch(embedded.begin(), embedded.end(), onDisk.begin());
        EXPECT_EQ(diff.first, embedded.end()) << "first difference at byte " << diff.first - embedded.begin();
    }
}

// Reports leave the program as GBK; a character GBK cannot hold would turn into "？".
TEST(Resources, EveryTextSurvivesTheTripToGbk) {
    const auto dir = std::filesystem::path(VARROW_SOURCE_DIR) / "resources" / "text";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().stem().string();
        const std::string_view text = Resources::text(name);
        // The size check runs first so a lost or widened character shows up as a short, readable
        // failure before the full byte comparison below.
        EXPECT_EQ(Gbk::toUtf8(Gbk::fromUtf8(text)).size(), text.size()) << name;
        EXPECT_TRUE(Gbk::toUtf8(Gbk::fromUtf8(text)) == text) << name;
    }
}

TEST(Resources, UnknownNamesGiveNothing) {
    EXPECT_FALSE(Resources::has("no-such-resource"));
    EXPECT_FALSE(Resources::has(""));
    EXPECT_TRUE(Resources::text("no-such-resource").empty());
    EXPECT_TRUE(Resources::lines("no-such-resource").empty());
    EXPECT_TRUE(Resources::lineTable("no-such-resource").empty());
    EXPECT_TRUE(Resources::string(-987654).empty());
}

TEST(Resources, SplitLinesHandlesEveryLineEnding) {
    using V = std::vector<std::string>;
    // An empty text has no lines, and a final newline does not add an empty last line. A lone "\n"
    // therefore gives one empty line, CRLF counts as a single break, and a leading UTF-8 BOM is
    // dropped.
    EXPECT_EQ(Resources::splitLines(""), V{});
    EXPECT_EQ(Resources::splitLines("一"), V{"一"});
    EXPECT_EQ(Resources::splitLines("一\n二\n"), (V{"一", "二"}));
    EXPECT_EQ(Resources::splitLines("一\r\n\r\n二"), (V{"一", "", "二"}));
    EXPECT_EQ(Resources::splitLines("\n"), V{""});
    EXPECT_EQ(Resources::splitLines("\xEF\xBB\xBF甲\n"), V{"甲"});
}

TEST(Resources, StringTableParsesIdsAndEscapes) {
    const auto t = Resources::parseStringTable("# comment\n"
                                               "1\t甲子\r\n"
                                               "20\t两行\\n文字\\t制表\\\\斜杠\\q\n"
                                               "-3\t负号\n"
                                               "7\n" // no tab: ignored
                                               "x8\tbad\n"
                                               "9\t\n"
                                               "1\t重复的编号不覆盖\n");
    EXPECT_EQ(t.size(), 4u);
    EXPECT_EQ(t.at(1), "甲子");
    EXPECT_EQ(t.at(20), "两行\n文字\t制表\\斜杠\\q");
    EXPECT_EQ(t.at(-3), "负号");
    EXPECT_EQ(t.at(9), "");
}

// The table split once is the lines, whichever thread asks first.
TEST(Resources, LineTablesAreTheLinesSplitOnceForEveryThread) {
    const auto dir = std::filesystem::path(VARROW_SOURCE_DIR) / "resources" / "text";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().stem().string());
    std::vector<std::thread> askers;
    // Four threads each record the address lineTable returns for every name, so all of them race
    // on the first request for each table.
    std::vector<std::vector<const std::vector<std::string_view>*>> seen(4);
    for (auto& mine : seen)
        askers.emplace_back([&] {
            for (const std::string& n : names) mine.push_back(&Resources::lineTable(n));
        });
    for (std::thread& t : askers) t.join();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // Equal addresses prove one shared table object per text, whichever thread caused it to be
        // built.
        for (const auto& other : seen) EXPECT_EQ(other[i], seen[0][i]) << "one table per text";
        const std::vector<std::string> lines = Resources::lines(names[i]);
        ASSERT_EQ(seen[0][i]->size(), lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) ASSERT_EQ((*seen[0][i])[k], lines[k]) << k;
    }
}
