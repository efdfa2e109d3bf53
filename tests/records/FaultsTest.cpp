// The store under the faults a user's machine meets: a full disk, damaged or
// odd files in the import folder, two programs writing at once. Nothing here
// depends on file permissions, so it holds when run as root.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreFixture.h"
#include "records/HistoryMenu.h"
#include "text/SafeFile.h"

namespace varrow {
namespace {

using namespace varrow::testing;

// Runs work in a child process that may not grow any file beyond maxBytes
// (as on a nearly full disk); the child's exit status is work's result.
int withFileSizeLimit(std::size_t maxBytes, const std::function<bool()>& work) {
    pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        rlimit limit{maxBytes, maxBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FaultsTest : public StoreTest {
protected:
    // Records of three kinds, with notes; more of them in the folder to import.
    void fill(const fs::path& at, int records, const std::string& tag) {
        for (ChartKind kind : {ChartKind::Bazi, ChartKind::Qimen, ChartKind::Liuren}) {
            ASSERT_TRUE(db.open(at, kind));
            for (int i = 0; i < records; ++i) {
                std::optional<std::int32_t> id = db.add(named(tag + std::to_string(i)));
                ASSERT_TRUE(id);
                fs::create_directories(db.notesFolder());
                writeBytes(db.notePath(*id), "{\\rtf1 " + tag + std::to_string(*id) + "}");
            }
        }
    }
    std::map<std::string, std::string> snapshot(const fs::path& at) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(at))
            if (!e.is_directory()) files[fs::relative(e.path(), at).string()] = fileBytes(e.path());
        return files;
    }
    void SetUp() override {
        StoreTest::SetUp();
        other = makeTempDir("varrow-other");
        source = makeTempDir("varrow-source");
        fill(home, 3, "旧");
        fill(other, 40, "新");
        ASSERT_TRUE(history::exportAll(db, other, source).ok);
        before = snapshot(home);
    }
    void TearDown() override {
        fs::remove_all(source);
        fs::remove_all(other);
        StoreTest::TearDown();
    }
    // The import fails, says why, and leaves the old history byte for byte.
    void expectRefused(const char* says) {
        history::Outcome out = history::importAll(db, home, source);
        EXPECT_FALSE(out.ok);
        EXPECT_NE(out.message.find(says), std::string::npos) << out.message;
        EXPECT_EQ(snapshot(home), before);
    }
    fs::path other, source; // another program directory, and its export
    std::map<std::string, std::string> before;
};

TEST_F(FaultsTest, ImportReplacesEverythingWhenItSucceeds) {
    history::Outcome out = history::importAll(db, home, source);
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(snapshot(home), snapshot(other));
    for (const auto& e : fs::directory_iterator(home))
        EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
}

TEST_F(FaultsTest, ImportOntoAFullDiskKeepsTheOldHistory) {
    // The first data files fit, a later one does not.
    std::string message;
    int status = withFileSizeLimit(20 + 20 * 1212, [&] {
        history::Outcome out = history::importAll(db, home, source);
        return !out.ok && out.message.find("文件超出允许的大小") != std::string::npos &&
               out.message.find(source.string() + "/bazi0.dat") != std::string::npos;
    });
    EXPECT_EQ(status, 0) << "the import did not fail with the cause and the file";
    EXPECT_EQ(snapshot(home), before);
    for (const auto& e : fs::directory_iterator(home))
        EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
}

TEST_F(FaultsTest, ImportRefusesOddFilesInTheSourceAndChangesNothing) {
    fs::remove(source / "qimen0.dat");
    fs::create_directory(source / "qimen0.dat");
    expectRefused("qimen0.dat");
    expectRefused("目录");
    fs::remove(source / "qimen0.dat");

    // A FIFO where a note should be: refused at once, not waited on.
    fs::remove(source / "liuren_f" / "5.rtf");
    ASSERT_EQ(mkfifo((source / "liuren_f" / "5.rtf").c_str(), 0600), 0);
    expectRefused("5.rtf");
    fs::remove(source / "liuren_f" / "5.rtf");

    // A header that promises a second data file that is not there.
    pokeHeader(source / "bazi0.dat", 0, 50001, 0, false, 2);
    fs::resize_file(source / "bazi0.dat", 20 + 50000ull * 1212);
    expectRefused("bazi1.dat");
}

TEST_F(FaultsTest, ExportOntoAFullDiskLeavesNoPartialFile) {
    fs::path folder = makeTempDir("varrow-export");
    writeBytes(folder / "bazi0.dat", "an older export");
    int status = withFileSizeLimit(1000, [&] { return !history::exportAll(db, home, folder).ok; });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fileBytes(folder / "bazi0.dat"), "an older export");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file left";
    fs::remove_all(folder);
}

TEST(SafeFile, DiskFullIsSaidInWords) {
    std::string error;
    EXPECT_FALSE(writeFileSafely("/dev/full", std::string(100000, 'x'), error));
    EXPECT_NE(error.find("磁盘已满"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << "a device is written to, never replaced";
    EXPECT_TRUE(writeFileSafely("/dev/null", "x", error)) << error;
}

TEST_F(StoreTest, SafeWritesKeepLinksAndPermissions) {
    fs::path real = home / "real.txt", link = home / "link.txt";
    writeBytes(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.txt", link);
    std::string error;
    ASSERT_TRUE(writeFileSafely(link, "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fileBytes(real), "new");
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Two programs adding at once: every add lands, each under its own id.
TEST_F(StoreTest, TwoProcessesAddingAtOnceLoseNothing) {
    ASSERT_TRUE(db.open(home, ChartKind::Jkj));
    constexpr int kEach = 300;
    const auto addAll = [&](const char* who) {
        MDataBase own;
        if (!own.open(home, ChartKind::Jkj)) return false;
        for (int i = 0; i < kEach; ++i)
            if (!own.add(named(who + std::to_string(i)))) return false;
        return true;
    };
    pid_t child = fork();
    if (child == 0) _exit(addAll("甲") ? 0 : 1);
    bool mine = addAll("乙");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(mine);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_EQ(db.count(), 2 * kEach);
    std::set<std::string> names;
    RecordImage r;
    for (std::int32_t id = 0; id < 2 * kEach; ++id)
        if (db.read(id, r)) names.insert(getFixed(r.name));
    EXPECT_EQ(names.size(), 2u * kEach) << "records overwritten by the other process";
    EXPECT_EQ(fs::file_size(file0(ChartKind::Jkj)), 20u + 2 * kEach * 1212u);
}

} // namespace
} // namespace varrow
