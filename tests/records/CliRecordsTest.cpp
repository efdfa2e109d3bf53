/*
 * Runs varrow-cli as a child process against a fixture store and checks what it prints and the
 * status it exits with. SetUp opens the liuyao store and adds three records, 0, 1 and 2, then
 * deletes 2; each test then reads that store only through the command's --home option. The tests
 * cover list, show and search in each format, refusals of bad arguments, damaged or unreadable
 * stores, output lost to a full disk, and how the program directory is found when --home is
 * absent.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>

#include "StoreFixture.h"

namespace varrow {
namespace {

using namespace varrow::testing;

// status is -1 when popen fails or the child does not exit normally. out holds standard output and
// standard error together.
struct CliRun {
    int status;
    std::string out;
};

// The command's output and status; killed (status 124) after timeout seconds.
CliRun cli(const std::string& args, int timeout = 60) {
    // The timeout utility kills a hung command, which then exits 124. 2>&1 merges error messages
    // into the captured text.
    std::string cmd =
        "timeout " + std::to_string(timeout) + " " + std::string(VARROW_CLI) + " " + args + " 2>&1";
    CliRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

class CliRecordsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_TRUE(db.open(home, ChartKind::Liuyao));
        RecordImage a = named("张三", -119);
        setFixed(a.question, "问出行");
        // The remark holds a CR LF and a tab, which the list must escape.
        setFixed(a.remark, "第一行\r\n第二行\t完");
        setFixed(a.primaryLines, "123412");
        a.longitude = -117.8f;
        RecordImage b = named("小张", 1990);
        b.isMale = 0;
        setFixed(b.category, "客户,老");
        // Ids are given in order 0, 1, 2. Once 2 is removed, lists skip it and show refuses it.
        ASSERT_EQ(db.add(a), 0);
        ASSERT_EQ(db.add(b), 1);
        ASSERT_EQ(db.add(named("删")), 2);
        ASSERT_TRUE(db.remove(2));
    }
    // It starts with a space so it can be appended directly to any argument string.
    std::string homeArg() const { return " --home " + home.string(); }
};

TEST_F(CliRecordsTest, ListsLiveRecordsInEachFormat) {
    CliRun tsv = cli("records list liuyao" + homeArg());
    ASSERT_EQ(tsv.status, 0) << tsv.out;
    EXPECT_EQ(
        tsv.out,
        "id\tcategory\tname\tsex\tlunar\tleap\tdate\ttime\tplace\tlongitude\tlatitude\tquestion\tremark\n"
        "0\t临时保存\t张三\t男\t0\t0\t-120-01-01\t00:00\t\t-117.8\t0\t问出行\t第一行\\r\\n第二行\\t完\n"
        "1\t客户,老\t小张\t女\t0\t0\t1990-01-01\t00:00\t\t0\t0\t\t\n");
    CliRun csv = cli("records list liuyao --format csv" + homeArg());
    ASSERT_EQ(csv.status, 0);
    // The csv quotes the category because it contains a comma.
    EXPECT_NE(csv.out.find("1,\"客户,老\",小张,女"), std::string::npos) << csv.out;
    CliRun json = cli("records list liuyao --format json" + homeArg());
    ASSERT_EQ(json.status, 0);
    EXPECT_NE(
        json.out.find(
            "{\"id\":0,\"category\":\"临时保存\",\"remark\":\"第一行\\r\\n第二行\\t完\",\"name\":\"张三\""),
        std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"year\":-120"), std::string::npos);
    EXPECT_NE(json.out.find("\"longitude\":-117.8,"), std::string::npos);
    EXPECT_NE(json.out.find("\"primaryLines\":\"123412\""), std::string::npos);
    // Two newlines means one JSON object for each of the two live records.
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 2) << "one object per line";
}

TEST_F(CliRecordsTest, ShowAndSearch) {
    CliRun show = cli("records show liuyao 1 --format json" + homeArg());
    ASSERT_EQ(show.status, 0) << show.out;
    EXPECT_TRUE(show.out.starts_with("{\"id\":1,")) << show.out;
    // The --name option matches a part of the name unless --exact is given. A --years range is
    // inclusive at both ends. --province -1 matches every record, and 34 matches none here.
    struct Case {
        const char* options;
        std::vector<std::string> ids;
    } cases[] = {
        {"--name 张", {"0", "1"}},     {"--name 张 --exact", {}},    {"--name 张三 --exact", {"0"}},
        {"--sex female", {"1"}},       {"--years -120:-120", {"0"}}, {"--years 1990:2000 --name 张", {"1"}},
        {"--question 出行", {"0"}},    {"--category 客户", {"1"}},   {"--province 34", {}},
        {"--province -1", {"0", "1"}},
    };
    for (const Case& c : cases) {
        CliRun r = cli("records search liuyao " + std::string(c.options) + homeArg());
        ASSERT_EQ(r.status, 0) << c.options << ": " << r.out;
        std::vector<std::string> ids;
        // The header line is skipped, and each following line contributes the text before its
        // first tab, which is its id.
        std::size_t line = r.out.find('\n');
        while (line != std::string::npos && line + 1 < r.out.size()) {
            ids.push_back(r.out.substr(line + 1, r.out.find('\t', line + 1) - line - 1));
            line = r.out.find('\n', line + 1);
        }
        EXPECT_EQ(ids, c.ids) << c.options;
    }
}

TEST_F(CliRecordsTest, RefusesBadInputWithAMessage) {
    const char* bad[] = {
        "records show liuyao 2",            // deleted
        "records show liuyao 9",            // beyond the count
        "records list nosuchkind",          //
        "records list liuyao --format xml", //
        "records search liuyao --years 1980:1979",
        "records search liuyao --years 0:10",
        "records search liuyao --sex other",
        "records search liuyao --province 35",
        "records frobnicate liuyao",
    };
    // Only a nonzero status and some message are required, not their exact wording.
    for (const char* args : bad) {
        CliRun r = cli(std::string(args) + homeArg());
        EXPECT_NE(r.status, 0) << args;
        EXPECT_FALSE(r.out.empty()) << args;
    }
}

TEST_F(CliRecordsTest, EmptyAndDamagedStores) {
    CliRun empty = cli("records list bazi" + homeArg());
    EXPECT_EQ(empty.status, 0) << empty.out;
    // Listing a kind with no store succeeds and creates no file. A three-byte file 0 then makes
    // the list fail, with a message naming the file.
    EXPECT_FALSE(fs::exists(file0(ChartKind::Bazi))) << "listing creates nothing";
    writeBytes(file0(ChartKind::Bazi), "\0\0\0");
    CliRun damaged = cli("records list bazi" + homeArg());
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.out.find("bazi0.dat"), std::string::npos) << damaged.out;
    // A record cut short is left out, never read past, and the loss is told.
    std::string all = fileBytes(file0(ChartKind::Liuyao));
    // The kept prefix ends part-way through a record.
    writeBytes(file0(ChartKind::Liuyao), all.substr(0, 20 + 1212 + 100));
    CliRun cut = cli("records list liuyao" + homeArg());
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(std::count(cut.out.begin(), cut.out.end(), '\n'), 3) << cut.out;
    EXPECT_NE(cut.out.find("2 条记录无法读出"), std::string::npos) << cut.out;
}

// None of these is an empty store: each is an error with its cause, and none hangs.
TEST_F(CliRecordsTest, UnreadableStoresAreErrorsNotEmptyLists) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& dat)> make;
        const char* says;
    } cases[] = {
        {"dat is a file", [](const fs::path& dat) { fs::remove_all(dat), writeBytes(dat, "x"); }, "不是目录"},
        {"dat is a symlink loop",
         [](const fs::path& dat) { fs::remove_all(dat), fs::create_symlink("dat", dat); }, "符号链接循环"},
        {"a folder as data file 0",
         [](const fs::path& dat) {
             fs::remove(dat / "liuyao0.dat"), fs::create_directory(dat / "liuyao0.dat");
         },
         "目录"},
        {"a FIFO as data file 0",
         [](const fs::path& dat) {
             fs::remove(dat / "liuyao0.dat"), mkfifo((dat / "liuyao0.dat").c_str(), 0600);
         },
         "管道"},
    };
    for (const Case& c : cases) {
        fs::path dat = home / "dat";
        c.make(dat);
        // A 20-second limit stops a FIFO that blocks on open from hanging the test, since a killed
        // run gives 124 rather than the expected 1.
        CliRun r = cli("records list liuyao" + homeArg(), 20);
        EXPECT_EQ(r.status, 1) << c.what << ": " << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << ": " << r.out;
        // The cause must be the path's kind, not a message about a byte count.
        EXPECT_EQ(r.out.find("20字节"), std::string::npos) << c.what << ": " << r.out;
        // dat is removed and the store reopened, which must succeed, so the next case starts again
        // from a working store.
        fs::remove_all(dat);
        ASSERT_TRUE(db.open(home, ChartKind::Liuyao)) << db.lastError();
    }
}

// A report over an older file on a disk that fills up half-way: the old file
// stays whole, the failure is told and nothing is left beside it.
TEST_F(CliRecordsTest, ChartOutOntoAFullDiskKeepsTheOldFile) {
    fs::path out = home / "report.txt";
    writeBytes(out, "an older report");
    // ulimit -f 2 caps the file size the child may write. trap '' XFSZ ignores the signal, so the
    // oversized write fails with an error instead of killing the process. exec runs varrow-cli
    // under those limits.
    std::string cmd = "sh -c \"trap '' XFSZ; ulimit -f 2; exec " + std::string(VARROW_CLI) +
                      " chart bazi --date 1980-01-01 --time 12:00 --out " + out.string() + homeArg() +
                      "\" 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string said;
    char buf[512];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) said.append(buf, n);
    int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << said;
    EXPECT_NE(said.find("文件超出允许的大小"), std::string::npos) << said;
    EXPECT_EQ(fileBytes(out), "an older report");
    // After the failed write, no entry whose name starts with a dot may remain in home.
    for (const auto& e : fs::directory_iterator(home))
        EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
    // Writes to /dev/full fail for lack of space, which must be told as 磁盘已满.
    CliRun full = cli("chart bazi --out /dev/full" + homeArg());
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.out.find("磁盘已满"), std::string::npos) << full.out;
}

// Without --home the records are the window's: the program directory of the
// varrow program, beside varrow-cli in a portable tree, in shell/ of a build
// tree (an installation's is in tests/install).
TEST_F(CliRecordsTest, WithoutHomeReadsTheWindowsProgramDirectory) {
    // Two layouts are tried. In bin, the window program sits beside varrow-cli. In build,
    // varrow-cli is in cli/ and the window program in shell/. An empty file named varrow stands in
    // each program's place, and dat is copied beside it.
    const fs::path tree = makeTempDir("varrow-tree");
    for (const char* layout : {"bin", "build"}) {
        const bool installed = std::string(layout) == "bin";
        const fs::path cliDir = installed ? tree / layout : tree / layout / "cli";
        const fs::path windowDir = installed ? cliDir : tree / layout / "shell";
        fs::create_directories(cliDir);
        fs::create_directories(windowDir);
        fs::copy_file(VARROW_CLI, cliDir / "varrow-cli", fs::copy_options::overwrite_existing);
        writeBytes(windowDir / "varrow", "");
        fs::copy(home / "dat", windowDir / "dat", fs::copy_options::recursive);
        // env -u VARROW_HOME removes that variable, so only the tree's layout can decide the
        // directory.
        const std::string run = "env -u VARROW_HOME " + (cliDir / "varrow-cli").string();
        FILE* p = popen((run + " records list liuyao 2>&1").c_str(), "r");
        std::string out;
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        EXPECT_EQ(WEXITSTATUS(pclose(p)), 0) << layout << ": " << out;
        EXPECT_NE(out.find("\t张三\t"), std::string::npos) << layout << ": " << out;
        EXPECT_NE(out.find("\t小张\t"), std::string::npos) << layout << ": " << out;
        p = popen((run + " records --help 2>&1").c_str(), "r");
        out.clear();
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
        // The help must print the directory chosen for this layout.
        EXPECT_NE(
            out.find("Program directory without --home: " + windowDir.string() + " (the program's folder)\n"),
            std::string::npos)
            << layout << ": " << out;
    }
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing.
    fs::remove_all(tree, ec);
}

TEST_F(CliRecordsTest, AListLostOnAFullDiskFails) {
    // Standard error to the pipe, standard output to the full device.
    FILE* p = popen(
        (std::string(VARROW_CLI) + " records list liuyao" + homeArg() + " 2>&1 >/dev/full").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string said;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) said.append(buf, n);
    int st = pclose(p);
    // The lost list must still give status 1, with the message on standard error.
    EXPECT_EQ(WEXITSTATUS(st), 1) << said;
    EXPECT_NE(said.find("无法写入标准输出"), std::string::npos) << said;
}

} // namespace
} // namespace varrow
