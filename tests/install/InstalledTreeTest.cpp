// The installed tree from a temporary prefix: the originals where the
// program looks for them, and a fresh user's first and second start with the
// program folder read-only.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "chart/FixedField.h"
#include "records/Database.h"

namespace varrow {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome run(const std::string& cmd) {
    Outcome r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 600; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

// Running, not a zombie left for a parent that never reaps it.
bool running(pid_t pid) {
    std::string stat = fileText("/proc/" + std::to_string(pid) + "/stat");
    std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' &&
           stat[close + 2] != 'X';
}

class InstalledTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/varrow-install-XXXXXX";
        root_ = mkdtemp(tmpl) ? fs::path(tmpl) : fs::path();
        Outcome r = run(std::string(VARROW_CMAKE) + " --install " + q(VARROW_BUILD_DIR) + " --prefix " +
                        q(root_ / "usr"));
        installed_ = !root_.empty() && r.status == 0;
        installLog_ = r.out;
        // Root ignores permission bits: a private mount namespace with the
        // folder bound read-only is what makes it read-only for root.
        bindMount_ = geteuid() == 0 && run("unshare -m sh -c 'mount --bind -o ro /tmp /tmp'").status == 0;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::permissions(root_ / "usr" / "bin", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    void SetUp() override { ASSERT_TRUE(installed_) << installLog_; }

    static fs::path bin() { return root_ / "usr" / "bin"; }
    static fs::path shared() { return root_ / "usr" / "share"; }

    // A fresh user: no $VARROW_HOME, a home and a data home of their own.
    static std::string user(const std::string& name) {
        return "env -u VARROW_HOME HOME=" + q(root_ / name) + " XDG_DATA_HOME=" + q(root_ / name / "data") +
               " ";
    }
    static fs::path perUser(const std::string& name) { return root_ / name / "data" / "varrow"; }

    // cmd with folder read-only: bound read-only for root, by its mode for others.
    // Empty when this machine cannot make it so.
    static std::string readOnly(const fs::path& folder, const std::string& cmd) {
        if (geteuid() != 0) {
            fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
            return cmd;
        }
        if (!bindMount_) return "";
        std::string inner = "mount --bind -o ro " + q(folder) + " " + q(folder) + " && exec " + cmd;
        std::string quoted;
        for (char c : inner) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return "unshare -m sh -c '" + quoted + "'";
    }

    static inline fs::path root_;
    static inline bool installed_ = false, bindMount_ = false;
    static inline std::string installLog_;
};

TEST_F(InstalledTree, PutsTheProgramItsOriginalsAndDesktopFilesInPlace) {
    EXPECT_TRUE(fs::is_regular_file(bin() / "varrow-cli"));
    const fs::path originals = shared() / "varrow" / "dat";
    for (const auto& e : fs::directory_iterator(fs::path(VARROW_SOURCE_DIR) / "dat")) {
        const fs::path copy = originals / e.path().filename();
        ASSERT_TRUE(fs::is_regular_file(copy)) << copy;
        EXPECT_EQ(fileText(copy), fileText(e.path())) << copy;
        EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read)
            << copy << " is no read-only original";
    }
    if (!VARROW_HAS_WINDOW) return;
    EXPECT_TRUE(fs::is_regular_file(bin() / "varrow"));
    EXPECT_TRUE(fs::is_regular_file(shared() / "icons" / "hicolor" / "scalable" / "apps" / "varrow.svg"));
    for (int size : {16, 48, 256}) {
        std::string dim = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(fs::is_regular_file(shared() / "icons" / "hicolor" / dim / "apps" / "varrow.png")) << dim;
    }
    const std::string desktop = fileText(shared() / "applications" / "varrow.desktop");
    EXPECT_NE(desktop.find("\nExec=varrow\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nName[zh_CN]="), std::string::npos);
    if (run("command -v desktop-file-validate").status == 0) {
        Outcome v = run("desktop-file-validate " + q(shared() / "applications" / "varrow.desktop"));
        EXPECT_EQ(v.status, 0) << v.out;
        EXPECT_EQ(v.out, "") << v.out;
    }
    const fs::path metainfo = shared() / "metainfo" / "varrow.metainfo.xml";
    ASSERT_TRUE(fs::is_regular_file(metainfo));
    EXPECT_EQ(fileText(metainfo).find('@'), std::string::npos) << "unconfigured metainfo";
    // Errors only: the id is a plain name, not a reverse domain, which the
    // validator warns about.
    if (run("command -v appstreamcli").status == 0) {
        Outcome v = run("appstreamcli validate --no-net " + q(metainfo));
        EXPECT_EQ(v.out.find("\nE: "), std::string::npos) << v.out;
        EXPECT_NE(v.out.rfind("E: ", 0), 0u) << v.out;
    }
}

// The installed varrow-cli with bin/ read-only: the first start fills the
// per-user directory from the originals, a chart saved there is found by the
// second, and a file the user changed is never overwritten.
TEST_F(InstalledTree, FreshUserGetsPerUserDirectoryKeptAcrossStarts) {
    const fs::path home = perUser("ann");
    const std::string cli = user("ann") + q(bin() / "varrow-cli");
    std::string first = readOnly(bin(), cli + " records list bazi");
    if (first.empty()) first = cli + " records list bazi"; // still an installation's folder
    Outcome r = run(first);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(fs::exists(bin() / "dat"));
    for (const char* name : {"set.ini", "dili.ini", "EndInfo.txt", "vwhelp.html", "hzlen.dat"})
        EXPECT_TRUE(fs::is_regular_file(home / "dat" / name)) << name;
    EXPECT_TRUE(fs::status(home / "dat" / "set.ini").permissions() != fs::perms::none &&
                (fs::status(home / "dat" / "set.ini").permissions() & fs::perms::owner_write) !=
                    fs::perms::none)
        << "the user's copy must be writable";

    {
        std::ofstream(home / "dat" / "EndInfo.txt", std::ios::trunc) << "mine\n";
        MDataBase db;
        ASSERT_TRUE(db.open(home, ChartKind::Bazi)) << db.lastError();
        RecordImage chart;
        setFixed(chart.name, "张三");
        setFixed(chart.category, "临时保存");
        chart.year = 1980;
        chart.month = 1;
        chart.day = 1;
        chart.isMale = 1;
        ASSERT_TRUE(db.add(chart));
    }

    r = run(cli + " records list bazi");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("张三"), std::string::npos) << r.out;
    EXPECT_EQ(fileText(home / "dat" / "EndInfo.txt"), "mine\n");

    r = run(cli + " chart --help");
    EXPECT_NE(r.out.find("Program directory without --home: " + home.string() + " (per-user directory"),
              std::string::npos)
        << r.out;
    // --home and $VARROW_HOME still win.
    r = run("VARROW_HOME=" + q(root_ / "elsewhere") + " " + q(bin() / "varrow-cli") + " chart --help");
    EXPECT_NE(r.out.find((root_ / "elsewhere").string() + " (from $VARROW_HOME)"), std::string::npos)
        << r.out;
}

// A varrow-cli copied to a folder of its own is a portable program: its own
// folder while writable, the per-user directory once it is read-only.
TEST_F(InstalledTree, PortableFolderServesUntilReadOnly) {
    const fs::path portable = root_ / "portable";
    fs::create_directories(portable);
    fs::copy_file(bin() / "varrow-cli", portable / "varrow-cli", fs::copy_options::overwrite_existing);
    const std::string help = user("bob") + q(portable / "varrow-cli") + " chart --help";
    Outcome r = run(help);
    EXPECT_NE(r.out.find("without --home: " + portable.string() + " (the program's folder)"),
              std::string::npos)
        << r.out;

    std::string ro = readOnly(portable, help);
    if (ro.empty()) GTEST_SKIP() << "no way to make a folder read-only for root here";
    r = run(ro);
    fs::permissions(portable, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_NE(r.out.find("without --home: " + perUser("bob").string() +
                         " (per-user directory: the program folder " + portable.string() +
                         " is not writable)"),
              std::string::npos)
        << r.out;
}

// The installed varrow-cli starts without Qt and still draws pictures,
// with the module it loads from lib/.
TEST_F(InstalledTree, CommandLineDrawsPicturesWithItsModule) {
    if (!VARROW_HAS_WINDOW) GTEST_SKIP() << "built without Qt";
    Outcome needed = run("readelf -d " + q(bin() / "varrow-cli"));
    if (needed.status == 0) {
        EXPECT_EQ(needed.out.find("libQt6"), std::string::npos) << needed.out;
    }
    const fs::path picture = root_ / "wheel.png";
    Outcome r = run(user("dan") + q(bin() / "varrow-cli") +
                    " chart xming --date 1990-05-01 --time 10:30 --sex male --out " + q(picture));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(fileText(picture).substr(0, 4), "\x89PNG");
}

// The installed window, offscreen, fills a fresh user's directory at its
// first start and writes nothing beside its executable.
TEST_F(InstalledTree, WindowStartsOnThePerUserDirectory) {
    if (!VARROW_HAS_WINDOW) GTEST_SKIP() << "built without the window";
    const fs::path home = perUser("cat");
    std::string cmd = user("cat") + "QT_QPA_PLATFORM=offscreen " + q(bin() / "varrow");
    std::string ro = readOnly(bin(), cmd);
    Outcome started =
        run("(" + (ro.empty() ? cmd : ro) + ") >" + q(root_ / "window.log") + " 2>&1 & echo $!");
    const pid_t pid = std::atoi(started.out.c_str());
    ASSERT_GT(pid, 0) << started.out;
    const bool filled = waitFor([&] { return fs::is_regular_file(home / "dat" / "vwhelp.html"); });
    // Still running: no error box stopped it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const bool alive = running(pid);
    kill(pid, SIGTERM);
    waitFor([&] { return !running(pid); });
    fs::permissions(bin(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_TRUE(filled) << fileText(root_ / "window.log");
    EXPECT_TRUE(alive) << fileText(root_ / "window.log");
    EXPECT_TRUE(fs::is_regular_file(home / "dat" / "set.ini"));
    EXPECT_FALSE(fs::exists(bin() / "dat"));
}

} // namespace
} // namespace varrow
