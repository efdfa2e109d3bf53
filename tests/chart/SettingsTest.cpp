/*
 * Tests the settings layer over INI files in a per-test home folder. It covers defaults when files
 * are missing, reading GBK and writing GBK with CRLF, saving on each set, and reports of failed
 * writes. It also covers the closing-text file, the shipped dat files, and the cache that keeps
 * parsed chart settings between opens. SetUp makes a fresh temp home with an empty dat folder.
 * TearDown gives the owner full rights on dat again before removing the home, so removal is not
 * blocked by a changed mode.
 */
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "settings/EndInfo.h"
#include "text/Gbk.h"

namespace fs = std::filesystem;

namespace varrow {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "varrow-settings-XXXXXX").string();
        // mkdtemp fills in the XXXXXX inside the string's own buffer, so the template becomes the
        // new folder's path.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        home = tmpl;
        fs::create_directories(home / "dat");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(home / "dat", fs::perms::owner_all, ec);
        fs::remove_all(home, ec);
    }
    // Converts UTF-8 test text to GBK and writes it in binary mode, so the "\r\n" in the text
    // reaches the file unchanged.
    void writeGbk(const fs::path& p, std::string_view utf8) {
        std::ofstream(p, std::ios::binary) << Gbk::fromUtf8(utf8);
    }
    std::string readBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path home;
};

// With no files, every dialog key reads its fallback: 0 for all of them except bkcolor. Opening
// the window settings only reads, so no file appears.
TEST_F(SettingsTest, NoFileGivesEveryDefault) {
    IniFile set = openChartSettings(home);
    for (const IntKey& k : setini::dialogKeys)
        EXPECT_EQ(set.get(k), k.key == "bkcolor" ? 16777215 : 0) << k.section << "/" << k.key;
    EXPECT_EQ(set.get(setini::xmingBkcolor), 16777215);
    EXPECT_FALSE(set.get(setini::globalEndinfo));
    IniFile pinit = openWindowSettings(home);
    EXPECT_EQ(pinit.get(pinit::winposLeft), 10);
    EXPECT_EQ(pinit.get(pinit::winposWidth), 400);
    EXPECT_EQ(pinit.get(pinit::winposState), 0);
    for (const IntKey& k : pinit::listWidth) EXPECT_EQ(pinit.get(k), 180);
    EXPECT_EQ(pinit.get(pinit::minggaoFname), "宋体");
    EXPECT_EQ(pinit.get(pinit::minggaoFsize), 12);
    EXPECT_EQ(pinit.get(pinit::minggaoBcolor), 12635344);
    EXPECT_TRUE(readCategories(pinit).empty());
    EXPECT_FALSE(fs::exists(windowSettingsPath(home))) << "reading creates nothing";
}

// Values that do not parse as numbers, such as "abc" or an empty value, fall back to 0. A value
// padded with spaces such as " 2 " reads as 2.
TEST_F(SettingsTest, ReadsGbkValuesAndUnreadableOnesGiveDefaults) {
    writeGbk(chartSettingsPath(home), "[bazi]\r\nzishi=1\r\npai=abc\r\n[XMING]\r\nbkcolor=255\r\n"
                                      "[global]\r\nendinfo=7\r\n[ziwei]\r\ntg7= 2 \r\ntm=\r\n");
    IniFile set = openChartSettings(home);
    EXPECT_EQ(set.get(setini::baziZishi), 1);
    EXPECT_EQ(set.get(setini::baziPai), 0) << "not a number";
    EXPECT_EQ(set.get(setini::xmingBkcolor), 255) << "sections match without regard to case";
    EXPECT_TRUE(set.get(setini::globalEndinfo)) << "any value but 0 is true";
    EXPECT_EQ(set.get(setini::ziweiTg7), 2);
    EXPECT_EQ(set.get(setini::ziweiTm), 0);
}

TEST_F(SettingsTest, MissingCategoryReadsAsTheDefault) {
    // count=3 with key 2 absent: the list keeps three entries. The gap takes the built-in default
    // name, or the default passed in the second call.
    writeGbk(windowSettingsPath(home), "[classes]\r\ncount=3\r\n1=朋友\r\n3=客户\r\n");
    IniFile pinit = openWindowSettings(home);
    EXPECT_EQ(readCategories(pinit), (std::vector<std::string>{"朋友", "临时保存", "客户"}));
    EXPECT_EQ(readCategories(pinit, ""), (std::vector<std::string>{"朋友", "", "客户"}));
}

// The count is clamped: a huge count gives exactly kMaxCategories names, and a negative count
// gives none.
TEST_F(SettingsTest, DamagedCategoryCountIsBounded) {
    writeGbk(windowSettingsPath(home), "[classes]\r\ncount=2000000000\r\n");
    EXPECT_EQ(readCategories(openWindowSettings(home)).size(), std::size_t(pinit::kMaxCategories));
    writeGbk(windowSettingsPath(home), "[classes]\r\ncount=-5\r\n");
    EXPECT_TRUE(readCategories(openWindowSettings(home)).empty());
}

// Each set writes the file at once, with no save call needed for another reader to see it.
TEST_F(SettingsTest, WindowSettingsWriteThrough) {
    IniFile pinit = openWindowSettings(home);
    ASSERT_TRUE(pinit.set(pinit::winposState, 2));
    ASSERT_TRUE(pinit.set(pinit::minggaoFname, "黑体"));
    // Another reader sees both values at once, in GBK with CRLF.
    IniFile again(windowSettingsPath(home));
    EXPECT_EQ(again.get(pinit::winposState), 2);
    EXPECT_EQ(again.get(pinit::minggaoFname), "黑体");
    std::string bytes = readBytes(windowSettingsPath(home));
    EXPECT_NE(bytes.find("fname=\xBA\xDA\xCC\xE5\r\n"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos) << "every line ends in CRLF";
}

// Keys keep their file order, not sorted order. Setting an existing key keeps its place, and a new
// section (bazi) goes after the existing ones. The comment line before the first section survives
// save().
TEST_F(SettingsTest, KeysKeepFileOrderAndCommentsSurvive) {
    writeGbk(chartSettingsPath(home),
             "; 排盘设置\r\n[dlr]\r\nyuejiang=1\r\ngui157=1\r\nzeta=1\r\nalpha=0\r\n");
    IniFile set(chartSettingsPath(home));
    EXPECT_EQ(set.keys("dlr"), (std::vector<std::string>{"yuejiang", "gui157", "zeta", "alpha"}));
    set.set(setini::baziZishi, 1);
    set.set(setini::dlrGui157, 0);
    EXPECT_EQ(set.keys("dlr"), (std::vector<std::string>{"yuejiang", "gui157", "zeta", "alpha"}));
    EXPECT_EQ(set.sections(), (std::vector<std::string>{"dlr", "bazi"}));
    ASSERT_TRUE(set.save());
    std::string text = Gbk::toUtf8(readBytes(chartSettingsPath(home)));
    EXPECT_NE(text.find("; 排盘设置"), std::string::npos);
    EXPECT_NE(text.find("gui157=0"), std::string::npos);
}

// A value is one line: a line break in it must not smuggle in another key.
TEST_F(SettingsTest, ValuesCannotInjectKeys) {
    IniFile pinit = openWindowSettings(home);
    // Line breaks inside a value become spaces ("\r\n" becomes two, "\n" one). The whole text
    // stays under key 1, and no new key or section is created.
    ASSERT_TRUE(pinit.writeString("classes", "1", "朋友\r\ncount=99\n[bazi]"));
    IniFile again(windowSettingsPath(home));
    EXPECT_EQ(again.keys("classes"), std::vector<std::string>{"1"});
    EXPECT_EQ(again.sections(), std::vector<std::string>{"classes"});
    EXPECT_EQ(again.readString("classes", "1", ""), "朋友  count=99 [bazi]");
}

TEST_F(SettingsTest, CategoriesWriteKeysAndCount) {
    IniFile pinit = openWindowSettings(home);
    // Writing a shorter list rewrites count and the listed keys only. Reading stops at count, so
    // the leftover key 2 is ignored.
    ASSERT_TRUE(writeCategories(pinit, {"甲", "乙", "丙"}));
    ASSERT_TRUE(writeCategories(pinit, {"丁"}));
    IniFile again(windowSettingsPath(home));
    EXPECT_EQ(readCategories(again), std::vector<std::string>{"丁"});
    EXPECT_EQ(again.readString("classes", "2", ""), "乙") << "keys above count stay";
}

TEST_F(SettingsTest, FailedWriteIsReported) {
    // A plain file where the dat folder should be: no write can succeed,
    // whoever runs the test.
    IniFile pinit = openWindowSettings(home);
    // The IniFile is opened while dat is still a folder, so the fault shows only when writing.
    fs::remove_all(home / "dat");
    std::ofstream(home / "dat") << "not a folder";
    EXPECT_FALSE(pinit.set(pinit::winposLeft, 5));
    EXPECT_NE(pinit.lastError().find("不是目录"), std::string::npos) << pinit.lastError();
    EXPECT_EQ(pinit.get(pinit::winposLeft), 5) << "kept in memory";
}

TEST_F(SettingsTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
    IniFile pinit = openWindowSettings(home);
    ASSERT_TRUE(pinit.set(pinit::winposLeft, 7));
    std::string before = readBytes(windowSettingsPath(home));
    // The write fails half-way: this process may not grow a file beyond 16 bytes.
    pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(pinit.set(pinit::winposLeft, 9) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write was not reported";
    EXPECT_EQ(readBytes(windowSettingsPath(home)), before);
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(home / "dat")) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsTest, FailedWriteIntoAFolderIsReported) {
    // Works for root too: the file's path is a folder.
    fs::create_directories(windowSettingsPath(home));
    IniFile pinit(windowSettingsPath(home), true);
    EXPECT_FALSE(pinit.set(pinit::winposLeft, 5));
    EXPECT_FALSE(pinit.lastError().empty());
}

// readEndInfo is empty when the file is missing. closingText stays empty until global/endinfo is
// set, even with the file present. Once set, the lines are joined with "\n" and the last line ends
// with one too.
TEST_F(SettingsTest, ClosingText) {
    EXPECT_FALSE(readEndInfo(home));
    IniFile set = openChartSettings(home);
    EXPECT_EQ(closingText(home, set), "");
    std::string error;
    ASSERT_TRUE(writeEndInfo(home, {"命稿结束", "", "谢谢"}, error)) << error;
    EXPECT_EQ(readBytes(endInfoPath(home)), Gbk::fromUtf8("命稿结束\r\n\r\n谢谢\r\n"));
    EXPECT_EQ(*readEndInfo(home), (std::vector<std::string>{"命稿结束", "", "谢谢"}));
    EXPECT_EQ(closingText(home, set), "") << "off unless global/endinfo";
    set.set(setini::globalEndinfo, true);
    EXPECT_EQ(closingText(home, set), "命稿结束\n\n谢谢\n");
}

// "\r\n", "\n" and a lone "\r" each end a line. A final line break adds no empty entry, so
// "\r\n\r\n" gives two empty lines and "" gives none.
TEST(EndInfoLines, SplitAtEveryLineBreak) {
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n"), std::vector<std::string>{"a"});
    EXPECT_EQ(splitLines("\r\n\r\n"), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(splitLines("").empty());
}

// The files that ship in dat/ hold exactly the defaults.
TEST(ShippedSettings, HoldTheDefaults) {
    fs::path dat = fs::path(VARROW_SOURCE_DIR) / "dat";
    IniFile set(dat / "set.ini");
    ASSERT_FALSE(set.sections().empty());
    // Every dialog key must be present in the shipped set.ini, not just read its fallback when
    // absent.
    for (const IntKey& k : setini::dialogKeys) {
        EXPECT_TRUE(set.hasKey(k.section, k.key)) << k.key;
        EXPECT_EQ(set.get(k), k.fallback) << k.key;
    }
    EXPECT_TRUE(set.hasKey("global", "endinfo"));
    IniFile pinit(dat / "pinit.ini");
    EXPECT_EQ(pinit.get(pinit::minggaoFname), "宋体");
    for (const IntKey& k : pinit::listWidth) EXPECT_TRUE(pinit.hasKey(k.section, k.key));
    EXPECT_TRUE(pinit.hasKey("classes", "count"));
    std::string bytes;
    ASSERT_TRUE(readWholeFile(dat / "EndInfo.txt", bytes));
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    EXPECT_EQ(Gbk::fromUtf8(Gbk::toUtf8(bytes)), bytes) << "valid GBK";
}

// Parsed settings are kept between charts: a change is still seen at once,
// a copy written to changes nothing else, and an override stays on its thread.
TEST_F(SettingsTest, KeptSettingsFollowTheFile) {
    const fs::path path = chartSettingsPath(home);
    writeGbk(path, "[bazi]\r\nzishi=0\r\n");
    EXPECT_EQ(openChartSettings(home).get(setini::baziZishi), 0);
    // The same size and the same time, as a coarse clock gives two quick
    // writes: a file this fresh is never taken as unchanged.
    const auto now = fs::last_write_time(path);
    writeGbk(path, "[bazi]\r\nzishi=1\r\n");
    fs::last_write_time(path, now);
    EXPECT_EQ(openChartSettings(home).get(setini::baziZishi), 1);

    // An old file is trusted by its stamp; touching it is enough to read it again.
    writeGbk(path, "[bazi]\r\nzishi=0\r\n");
    // An hour-old stamp lets the cache reuse the parsed file. Moving the stamp one second forward
    // is enough to force a reread, so zishi then reads 2.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(path, old);
    EXPECT_EQ(openChartSettings(home).get(setini::baziZishi), 0);
    writeGbk(path, "[bazi]\r\nzishi=2\r\n");
    fs::last_write_time(path, old + std::chrono::seconds(1));
    EXPECT_EQ(openChartSettings(home).get(setini::baziZishi), 2);

    // openChartSettings hands out a copy. A set on it changes neither the kept settings nor the
    // file.
    IniFile copy = openChartSettings(home);
    copy.set(setini::baziPai, 5); // in memory only
    EXPECT_EQ(copy.get(setini::baziPai), 5);
    EXPECT_EQ(openChartSettings(home).get(setini::baziPai), 0);

    // The override applies only to the calling thread's opens. Another thread still sees the
    // file's value, 2, until the overrides are cleared.
    overrideChartSetting(setini::baziZishi, 1);
    EXPECT_EQ(openChartSettings(home).get(setini::baziZishi), 1);
    int elsewhere = -1;
    std::thread([&] { elsewhere = openChartSettings(home).get(setini::baziZishi); }).join();
    EXPECT_EQ(elsewhere, 2) << "an override holds for its own thread";
    clearChartSettingOverrides();
    EXPECT_EQ(openChartSettings(home).get(setini::baziZishi), 2);

    // Once the file is removed, the kept values are dropped and the default returns.
    fs::remove(path);
    EXPECT_EQ(openChartSettings(home).get(setini::baziZishi), 0);
}

TEST_F(SettingsTest, KeptClosingTextFollowsTheFile) {
    const fs::path path = endInfoPath(home);
    // Both texts are a single CJK character plus CRLF, so the two writes have the same size and
    // land moments apart. The reader must still see the second as a change.
    writeGbk(path, "甲\r\n");
    EXPECT_EQ(*readEndInfo(home), std::vector<std::string>{"甲"});
    writeGbk(path, "乙\r\n");
    EXPECT_EQ(*readEndInfo(home), std::vector<std::string>{"乙"});
    fs::remove(path);
    EXPECT_FALSE(readEndInfo(home));
}

} // namespace
} // namespace varrow
