// dat/hzlen.dat and its reader: layout, known counts, the GB 2312 range
// check, damaged and missing files, and the generator run again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "hexagram/HanziStrokes.h"
#include "tests/fuzz/HzlenHarness.h"
#include "text/Gbk.h"

namespace varrow {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = VARROW_SOURCE_DIR;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so the
// size check below fails rather than crashing.
std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(HanziStrokes, RecordIndexCoversLevelsOneAndTwoOnly) {
    // The index is (lead - 0xB0) * 94 + (trail - 0xA1). For example, F7FE gives 71 * 94 + 93 =
    // 6767, the last of 72 rows of 94 records.
    EXPECT_EQ(hanziStrokeIndex(0xB0, 0xA1), 0);
    EXPECT_EQ(hanziStrokeIndex(0xB0, 0xFE), 93);
    EXPECT_EQ(hanziStrokeIndex(0xB1, 0xA1), 94);
    EXPECT_EQ(hanziStrokeIndex(0xF7, 0xFE), 6767);
    // Symbols, GBK extensions and trail bytes below A1 have no record.
    EXPECT_EQ(hanziStrokeIndex(0xA3, 0xAC), -1); // ，
    EXPECT_EQ(hanziStrokeIndex(0xAF, 0xFE), -1);
    EXPECT_EQ(hanziStrokeIndex(0xF8, 0xA1), -1);
    EXPECT_EQ(hanziStrokeIndex(0xB0, 0x40), -1);
    EXPECT_EQ(hanziStrokeIndex(0xF0, 0xA0), -1);
}

TEST(HanziStrokes, ShippedFileHoldsEverySlotInCodeOrder) {
    const std::string d = readAll(kSource / "dat" / "hzlen.dat");
    // Each record is four bytes: lead byte, trail byte, then a 16-bit stroke count.
    ASSERT_EQ(d.size(), std::size_t(kHanziStrokeRecords) * 4);
    int empty = 0;
    for (int i = 0; i < kHanziStrokeRecords; ++i) {
        const auto lead = static_cast<unsigned char>(d[std::size_t(4 * i)]);
        const auto trail = static_cast<unsigned char>(d[std::size_t(4 * i + 1)]);
        // The count is little-endian: byte 2 is the low half and byte 3 the high half.
        const int count = static_cast<unsigned char>(d[std::size_t(4 * i + 2)]) |
                          static_cast<unsigned char>(d[std::size_t(4 * i + 3)]) << 8;
        // A zero lead byte marks an unused slot. Row 0xD7 - 0xB0 = 39, columns 89 to 93, gives
        // exactly the five empty slots counted at the end.
        if (lead == 0) {
            ++empty;
            EXPECT_EQ(count, 0);
            EXPECT_EQ(i / 94, 0xD7 - 0xB0) << i; // only D7FA..D7FE are empty
            EXPECT_GE(i % 94, 0xFA - 0xA1) << i;
            continue;
        }
        // Every filled record must name its own position, which proves the file is in code order
        // with no gaps.
        EXPECT_EQ(hanziStrokeIndex(lead, trail), i);
        EXPECT_GT(count, 0) << i;
        EXPECT_LT(count, 40) << i;
    }
    EXPECT_EQ(empty, 5);
}

TEST(HanziStrokes, TraditionalFormsAreCounted) {
    struct Case {
        const char* character;
        int strokes;
    } cases[] = {{"一", 1}, {"龙", 16}, {"马", 10}, {"国", 11}, {"爻", 4}, {"卦", 8}, {"张", 11}, {"齄", 23}};
    for (const Case& c : cases) EXPECT_EQ(HanziStrokeCount(kSource, c.character), c.strokes) << c.character;
    // Not one GB 2312 character: no count.
    for (const char* none : {"", "a", "一二", "，", "癆", "丂", "€"})
        EXPECT_EQ(HanziStrokeCount(kSource, none), 0) << none;
    EXPECT_EQ(HanziStrokeCount("/nonexistent", "一"), 0);
}

TEST(HanziStrokes, DamagedFilesGiveNoCount) {
    const fs::path home = fs::temp_directory_path() / "varrow-hzlen-test";
    fs::create_directories(home / "dat");
    // 一 is D2BB: record (0xD2 - 0xB0) * 94 + 0xBB - 0xA1.
    const int index = (0xD2 - 0xB0) * 94 + 0xBB - 0xA1;
    std::string d(std::size_t(kHanziStrokeRecords) * 4, '\0');
    // FE FF read little-endian is 0xFFFE, which is -2 as a signed 16-bit value. The reader is
    // expected to give 0 rather than a negative count.
    d[std::size_t(4 * index + 2)] = '\xFE';
    d[std::size_t(4 * index + 3)] = '\xFF'; // -2
    std::ofstream(home / "dat" / "hzlen.dat", std::ios::binary) << d;
    EXPECT_EQ(HanziStrokeCount(home, "一"), 0);
    // Rewriting with only 100 bytes leaves record 3222 past the end of the file.
    std::ofstream(home / "dat" / "hzlen.dat", std::ios::binary) << d.substr(0, 100); // cut short
    EXPECT_EQ(HanziStrokeCount(home, "一"), 0);
    fs::remove_all(home);
}

// The committed file is what the generator makes from Debian's Unihan data.
TEST(HanziStrokes, GeneratorReproducesTheShippedFile) {
    // The generator's input comes only from this system path, so the test is skipped where it is
    // absent.
    if (!fs::exists("/usr/share/unicode/Unihan_OtherMappings.txt.bz2"))
        GTEST_SKIP() << "Debian's unicode-data is not installed";
    const fs::path out = fs::temp_directory_path() / "varrow-hzlen-generated.dat";
    const std::string cmd = "python3 '" + (kSource / "tools" / "hzlen" / "generate.py").string() +
                            "' /usr/share/unicode '" + out.string() + "'";
    // The regenerated table must match the committed one byte for byte.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(readAll(out) == readAll(kSource / "dat" / "hzlen.dat"));
    fs::remove(out);
}

// The fuzz corpus of the stroke table, through the fuzz target's harness.
TEST(HanziStrokes, FuzzCorpusReplays) {
    int n = 0;
    // Each corpus file goes through the harness, which must not crash. The n > 0 check catches an
    // empty or missing corpus.
    for (const auto& e : fs::directory_iterator(fs::path(VARROW_TEST_DATA) / "fuzz" / "hzlen")) {
        const std::string in = readAll(e.path());
        fuzz::hzlenInput(reinterpret_cast<const std::uint8_t*>(in.data()), in.size());
        ++n;
    }
    EXPECT_GT(n, 0);
    // Removes the per-process scratch directory under the temp path, keyed by this process id.
    fs::remove_all(fs::temp_directory_path() / ("varrow-fuzz-hzlen-" + std::to_string(getpid())));
}

} // namespace
} // namespace varrow
