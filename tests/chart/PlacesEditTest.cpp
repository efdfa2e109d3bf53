// Editing the places file: the four coordinate edits, their checks, the
// sign of a place just west of Greenwich, names that would break the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "settings/PlacesFile.h"
#include "tests/fuzz/PlacesHarness.h"
#include "text/Gbk.h"

using namespace varrow;
using places::PlaceTexts;

namespace {

// Builds an empty scratch folder under the system temp directory, keyed by this process's id and
// the given name, so concurrent test processes never share files; remove_all first clears anything
// left by an earlier run that had the same pid.
std::filesystem::path freshDir(const char* name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("varrow-places-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

// Each case maps one stored value to the four edits. Any value that is not two "degrees:minutes"
// pairs joined by "*" yields a default PlaceTexts. So the empty, unstarred, one-pair and
// non-numeric inputs all compare equal to {}.
TEST(PlacesEdit, StoredValueAsTheFourEdits) {
    struct Case {
        const char* value;
        PlaceTexts texts;
    } cases[] = {
        {"118:18*26:5", {"118", "18", "26", "5"}},
        {"-0:30*-0:15", {"-0", "30", "-0", "15"}},
        {"-117:48*-25:42", {"-117", "48", "-25", "42"}}, // written with "%d:%d" of signed degrees
        {"", {}},
        {"garbage", {}},
        {"117:48", {}},
        {"117:x*25:42", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(places::splitValue(c.value), c.texts) << c.value;
}

// Longitude degrees are checked with open bounds: 180 and -180 are refused, while -179 passes.
// Minutes of 60 or an empty minutes text fail the longitude check. "-0" with zero minutes is
// stored as "0:0*0:0", since there is nothing west of zero to keep a sign for.
TEST(PlacesEdit, ChecksAndStoredValue) {
    constexpr const char* lonMessage = "经度在-180到180之间，分数在0-60之间";
    constexpr const char* latMessage = "纬度在-90到90之间，分数在0-60之间";
    struct Case {
        PlaceTexts texts;
        const char* value;   // nullptr: refused
        const char* message; // when refused
    } cases[] = {
        {{"120", "30", "30", "0"}, "120:30*30:0", nullptr},
        {{"-0", "30", "51", "28"}, "-0:30*51:28", nullptr},
        {{"-179", "59", "-89", "59"}, "-179:59*-89:59", nullptr},
        {{"-0", "0", "0", "0"}, "0:0*0:0", nullptr},
        {{"180", "0", "30", "0"}, nullptr, lonMessage},
        {{"-180", "0", "30", "0"}, nullptr, lonMessage},
        {{"120", "60", "30", "0"}, nullptr, lonMessage},
        {{"abc", "0", "30", "0"}, nullptr, lonMessage},
        {{"120", "", "30", "0"}, nullptr, lonMessage},
        {{"120", "0", "90", "0"}, nullptr, latMessage},
        {{"120", "0", "-90", "0"}, nullptr, latMessage},
        {{"120", "0", "30", "60"}, nullptr, latMessage},
    };
    for (const Case& c : cases) {
        // The value starts as "untouched" so that each refused case can prove valueFrom leaves its
        // output alone.
        std::string value = "untouched";
        CheckResult r = places::valueFrom(c.texts, value);
        // Each failure is labelled with the four texts rebuilt in the stored form, e.g.
        // "120:60*30:0".
        SCOPED_TRACE(c.texts.longitudeDegrees + ":" + c.texts.longitudeMinutes + "*" +
                     c.texts.latitudeDegrees + ":" + c.texts.latitudeMinutes);
        if (c.value) {
            EXPECT_TRUE(r.ok) << r.message;
            EXPECT_EQ(value, c.value);
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message, c.message);
            EXPECT_EQ(r.title, "输入错误");
            EXPECT_EQ(r.icon, MessageIcon::Error);
            EXPECT_EQ(value, "untouched");
        }
    }
}

// A place half a degree west keeps its sign through the file, the dialog and
// the input panel's reader; values of files written before read as they did.
TEST(PlacesEdit, WestOfGreenwichRoundTrips) {
    // As an integer, -0 equals 0, so the west sign lives only in the degree text. Every step must
    // carry it: parseCityValue gives -(0 + 30/60) = -0.5, and the panel texts and ReadCoordinates
    // must give it back.
    PlaceTexts west{"-0", "30", "51", "28"};
    std::string value;
    ASSERT_TRUE(places::valueFrom(west, value).ok);
    EXPECT_EQ(places::splitValue(value), west);
    CityCoordinates c = parseCityValue(value);
    EXPECT_NEAR(c.longitude, -0.5, 1e-6);
    EXPECT_EQ(cityChosenTexts(0, c).longitude, "-0:30");
    float lon = 0, lat = 0;
    ASSERT_TRUE(ReadCoordinates(cityChosenTexts(0, c).longitude, "51:28", lon, lat).ok);
    EXPECT_NEAR(lon, -0.5, 1e-6);

    // Existing values must split and rebuild to the same string. That includes a negative latitude
    // and an unsigned zero-degree longitude.
    for (const char* old : {"-117:48*-25:42", "119:18*26:5", "0:30*51:28"}) {
        std::string again;
        ASSERT_TRUE(places::valueFrom(places::splitValue(old), again).ok);
        EXPECT_EQ(again, old);
    }
    // The minutes take the degrees' sign: -117:48 gives -(117 + 48/60) = -117.8, not -117 + 0.8 =
    // -116.2.
    EXPECT_NEAR(parseCityValue("-117:48*-25:42").longitude, -117.8, 1e-4);
}

// checkName refuses INI syntax characters ('=', ';', a leading '#' or '[', a trailing ']'), line
// breaks, and leading or trailing spaces. An inner space is accepted. A six-character name is
// refused where the four-character 圣约翰斯 passes.
TEST(PlacesEdit, NamesThatWouldBreakTheFile) {
    for (const char* ok : {"福州", "Paris", "圣约翰斯", "a b"}) EXPECT_TRUE(places::checkName(ok).ok) << ok;
    for (const char* bad :
         {"a=b", "a;b", "#ab", "[ab", "ab]", "a\nb", "a\rb", " ab", "ab ", "一二三四五六"}) {
        CheckResult r = places::checkName(bad);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_EQ(r.title, "输入错误");
    }
}

TEST(PlacesEdit, DeleteQuestion) {
    // The province and city are joined with no separator inside the quotes.
    EXPECT_EQ(places::deleteQuestion("福建省", "福州"), "确定要删除\"福建省福州\"吗？");
}

TEST(PlacesEdit, FileIsWrittenAtOnceInGbkAndKeepsTheOrder) {
    auto dir = freshDir("write");
    auto path = dir / "dat" / "dili.ini";
    {
        // Neither the file nor its dat folder exists yet. Reads give empty city lists, but value()
        // still returns the default shown for an absent key. Each write must create the folder and
        // save at once, with no explicit save step.
        places::PlacesFile f(path); // missing: empty
        EXPECT_TRUE(f.cities("福建省").empty());
        EXPECT_EQ(f.value("福建省", "福州"), "120:0*30:0");
        ASSERT_TRUE(f.write("福建省", "福州", "119:18*26:5"));
        ASSERT_TRUE(f.write("福建省", "厦门", "118:6*24:27"));
        ASSERT_TRUE(f.write("北京市", "北京", "116:28*39:54"));
        ASSERT_TRUE(f.write("福建省", "福州", "119:19*26:5")); // overwrite keeps its place
    }
    std::string bytes;
    ASSERT_TRUE(readWholeFile(path, bytes));
    // rfind(x, 0) returns 0 only when the bytes start with x. This checks GBK encoding, CRLF line
    // ends and that the overwritten 福州 still comes before 厦门.
    EXPECT_EQ(bytes.rfind(Gbk::fromUtf8("[福建省]\r\n福州=119:19*26:5\r\n厦门=118:6*24:27\r\n"), 0), 0u);

    places::PlacesFile again(path);
    EXPECT_EQ(again.cities("福建省"), (std::vector<std::string>{"福州", "厦门"}));
    EXPECT_TRUE(again.has("北京市", "北京"));
    ASSERT_TRUE(again.remove("福建省", "福州"));
    // remove is saved at once, so a freshly constructed reader sees only 厦门.
    EXPECT_EQ(places::PlacesFile(path).cities("福建省"), (std::vector<std::string>{"厦门"}));
    std::filesystem::remove_all(dir);
}

// Rewriting a value as it was leaves every line of the shipped file (the
// INI writer sets two line breaks between sections), and a second edit
// leaves the file byte for byte.
TEST(PlacesEdit, AnEditLeavesTheRestOfTheShippedFile) {
    auto dir = freshDir("shipped");
    auto path = dir / "dili.ini";
    std::filesystem::copy_file(std::filesystem::path(VARROW_SOURCE_DIR) / "dat" / "dili.ini", path);
    // Returns the raw bytes together with the lines that are not blank ("\r" alone). The first
    // comparison therefore ignores blank lines between sections, while the second compares every
    // byte.
    const auto lines = [&] {
        std::string bytes, line;
        EXPECT_TRUE(readWholeFile(path, bytes));
        std::vector<std::string> out;
        for (char c : bytes) {
            if (c != '\n') {
                line += c;
            } else {
                if (line != "\r") out.push_back(line);
                line.clear();
            }
        }
        return std::make_pair(bytes, out);
    };
    auto before = lines();
    places::PlacesFile f(path);
    ASSERT_TRUE(f.write("福建省", "福州", f.value("福建省", "福州")));
    auto once = lines();
    EXPECT_EQ(once.second, before.second);
    // The first write may reshape the blank lines between sections. After that, an edit in another
    // section must leave every byte as it was.
    ASSERT_TRUE(f.write("澳门", "路环", f.value("澳门", "路环")));
    EXPECT_EQ(lines().first, once.first);
    std::filesystem::remove_all(dir);
}

TEST(PlacesEdit, UnwritableFileIsReported) {
    auto dir = freshDir("unwritable");
    // A plain file named "dat" stands where the folder must be, so the write cannot create the
    // file's parent. It returns false with a reason in lastError.
    std::ofstream(dir / "dat") << "a file where the folder should be";
    places::PlacesFile f(dir / "dat" / "dili.ini");
    EXPECT_FALSE(f.write("福建省", "福州", "119:18*26:5"));
    EXPECT_FALSE(f.lastError().empty());
    std::filesystem::remove_all(dir);
}

// The places fuzz corpus, replayed through the fuzz target's harness.
TEST(PlacesEdit, FuzzCorpus) {
    int n = 0;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(VARROW_TEST_DATA) / "fuzz" / "places")) {
        std::ifstream in(e.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Each corpus file's bytes go to the harness as the fuzz target's uint8_t buffer. The test
        // fails only if the harness crashes or asserts.
        fuzz::placesInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++n;
    }
    // The count rules out a pass on an empty or misplaced corpus folder.
    EXPECT_GE(n, 3);
}
