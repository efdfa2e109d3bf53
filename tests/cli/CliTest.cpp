// varrow-cli's words: usage faults, help, messages that name the value, the
// 子时 school of one chart, batches written to a file, lost output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "chart/ChartKinds.h"
#include "text/Gbk.h"

namespace {

namespace fs = std::filesystem;

// Holds the shell's exit status (-1 when the command did not exit normally) and the captured
// standard output and standard error.
struct Result {
    int status = -1;
    std::string out, err;
};

// Reads a whole file as bytes. A missing file gives an empty string, because the stream simply
// fails.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CliTest : public ::testing::Test {
protected:
    // Each test gets its own temp folder holding home/dat, which cli() passes as VARROW_HOME.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "varrow-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::create_directories(dir / "home" / "dat");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs varrow-cli with its program directory in the test's folder;
    // standard output goes to stdoutTo when given.
    Result cli(const std::string& args, const std::string& input = "", const std::string& stdoutTo = "") {
        // Standard input always comes from the file "in", rewritten on each call. Standard error
        // always goes to "err". Because the command first changes into the test folder, a relative
        // --out path lands there. When stdoutTo is given, such as /dev/full, output goes there and
        // r.out stays empty.
        writeFile(dir / "in", input);
        const fs::path outFile = stdoutTo.empty() ? dir / "out" : fs::path(stdoutTo);
        std::string cmd = "cd " + dir.string() + " && VARROW_HOME=" + (dir / "home").string() + " " +
                          VARROW_CLI + " " + args + " <in >" + outFile.string() + " 2>err";
        Result r;
        int st = std::system(cmd.c_str());
        // WEXITSTATUS is valid only after a normal exit, so a death by signal maps to -1.
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        if (stdoutTo.empty()) r.out = slurp(dir / "out");
        r.err = slurp(dir / "err");
        return r;
    }
    static void writeFile(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }

    fs::path dir;
};

// A usage fault exits with 2 and writes nothing to standard output. Its message names the bad
// option, or the missing argument's placeholder.
TEST_F(CliTest, UsageFaultsAreRefusedWithStatus2AndNoChart) {
    struct Case {
        const char* args;
        const char* said; // in the message
    } cases[] = {
        {"chart bazi --bogus", "--bogus"},
        {"chart bazi --date", "--date"},
        {"chart bazi --date 2000-01-01 --time", "--time"},
        {"chart bazi --date --time 12:00", "--date"},
        {"chart bazi --late-zi=0", "late-zi"},
        {"chart bazi --name 甲 --name 乙", "--name"},
        {"chart", "KIND"},
        {"days 2000-01-01", "TO"},
        {"days 2000-01-01 2000-01-02 --bogus", "--bogus"},
        {"solar2lunar 2000-01-01 2000-01-02", "2000-01-02"},
        {"records list bazi --home", "--home"},
        {"moment --kind", "--kind"},
        {"frobnicate", "frobnicate"},
        {"", "SUBCOMMAND"},
    };
    for (const Case& c : cases) {
        Result r = cli(c.args);
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST_F(CliTest, HelpListsEveryOptionWithItsDefault) {
    Result chart = cli("chart bazi --help");
    ASSERT_EQ(chart.status, 0) << chart.err;
    for (const char* option :
         {"--name",       "--sex",          "--date",         "--time",      "--lunar",   "--leap",
          "--province",   "--city",         "--place",        "--lon",       "--lat",     "--true-solar",
          "--zone",       "--question",     "--diFen",        "--nobleMode", "--zhanShi", "--birthYear",
          "--castMethod", "--primaryLines", "--changedLines", "--late-zi",   "--format",  "--out",
          "--jsonl",      "--jobs",         "--home",         "--gbk"})
        EXPECT_NE(chart.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    for (const varrow::ChartKindInfo& k : varrow::chartKinds())
        EXPECT_NE(chart.out.find(std::string(k.storeName) + " "), std::string::npos) << k.storeName;
    EXPECT_NE(chart.out.find("子平八字"), std::string::npos);

    // Every option of every command says its default.
    for (const char* command :
         {"days", "terms", "solar2lunar", "lunar2solar", "moment", "today", "chart", "records"}) {
        Result r = cli(std::string(command) + " --help");
        ASSERT_EQ(r.status, 0) << command;
        std::size_t at = 0;
        // Every help line starting "  --" must mention its default. ++at steps past the match so
        // the next find moves on.
        while ((at = r.out.find("\n  --", at)) != std::string::npos) {
            std::string line = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
            EXPECT_NE(line.find("Default"), std::string::npos) << command << ": " << line;
            ++at;
        }
    }
    Result all = cli("--help");
    ASSERT_EQ(all.status, 0);
    for (const char* command :
         {"days", "terms", "solar2lunar", "lunar2solar", "moment", "today", "chart", "records"})
        EXPECT_NE(all.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
    // "help chart" must print the same text as "chart bazi --help".
    EXPECT_EQ(cli("help chart").out, chart.out);
}

// Faults in a value exit with 1 rather than 2. The message quotes the value and says which part is
// wrong.
TEST_F(CliTest, MessagesNameTheValueAndWhatIsWrong) {
    struct Case {
        const char* args;
        std::vector<const char*> said;
    } cases[] = {
        {"chart bazi --date 2000-01-01 --time 25:00", {"25:00", "超出范围", "小时"}},
        {"chart bazi --date 2000-01-01 --time 12:60", {"12:60", "超出范围", "分钟"}},
        {"chart bazi --date 2000-01-01 --time noon", {"noon", "时间格式应为 HH:MM"}},
        {"moment --date 2000-01-01 --time 24:00", {"24:00", "超出范围"}},
        {"chart bazi --date 1990-13-06", {"月份 13 超出范围", "1990-13-06"}},
        {"chart bazi --date 1990-12-32", {"日 32 超出范围", "1990-12-32"}},
        {"chart bazi --date 1990/12/01", {"日期格式应为 Y-MM-DD", "1990/12/01"}},
        {"days 1990-13-01 1990-12-01", {"月份 13 超出范围"}},
        {"solar2lunar 2001-02-29", {"不存在这个日期", "2001-02-29"}},
        // The hour 23 of the last day belongs to a day the calendar does not hold.
        {"chart bazi --date 2100-12-31 --time 23:59",
         {"公、农历正常转换年份在-850到2100之间", "2100-12-31 23:59", "2101-01-01"}},
        {"moment --date 2100-12-31 --time 23:30", {"公、农历正常转换年份在-850到2100之间", "2101-01-01"}},
        {"days 2100-12-30 2100-12-31 --time 23:10", {"公、农历正常转换年份在-850到2100之间", "2101-01-01"}},
        {"days 2000-01-31 2000-01-01", {"2000-01-31", "2000-01-01", "晚于"}},
        {"terms 2001 2000", {"2001", "晚于"}},
        {"lunar2solar 2000 13 1", {"13", "超出范围"}},
        {"chart bazi --sex other", {"other"}},
    };
    for (const Case& c : cases) {
        Result r = cli(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        for (const char* s : c.said) EXPECT_NE(r.err.find(s), std::string::npos) << c.args << ": " << r.err;
    }
    // The rows before the day that fell outside are still written.
    Result days = cli("days 2100-12-30 2100-12-31 --time 23:10");
    EXPECT_EQ(days.out.rfind("2100-12-30\t", 0), 0u) << days.out;
}

// Given one coordinate alone, the CLI fills in the other and names on standard error the option
// and value it used. Given both, standard error stays empty.
TEST_F(CliTest, ACoordinateAloneSaysWhichOtherItUsed) {
    Result lon = cli("moment --date 2000-01-01 --time 12:00 --lon 116:28 --true-solar");
    EXPECT_EQ(lon.status, 0) << lon.err;
    EXPECT_NE(lon.err.find("--lat"), std::string::npos) << lon.err;
    EXPECT_NE(lon.err.find("30:00"), std::string::npos) << lon.err;
    Result lat = cli("moment --date 2000-01-01 --time 12:00 --lat 25:42");
    EXPECT_NE(lat.err.find("120:30"), std::string::npos) << lat.err;
    Result both = cli("moment --date 2000-01-01 --time 12:00 --lon 116:28 --lat 25:42");
    EXPECT_EQ(both.err, "");
}

// --late-zi draws the chart in the late-Zi school, as set.ini's key does.
TEST_F(CliTest, LateZiSetsTheZiSchoolOfOneChart) {
    // 23:30 lies in the 子 hour that the two schools give to different days, so the two charts must
    // differ.
    const std::string request = "chart bazi --date 2000-01-01 --time 23:30 --format json";
    Result early = cli(request);
    Result late = cli(request + " --late-zi");
    ASSERT_EQ(early.status, 0) << early.err;
    ASSERT_EQ(late.status, 0) << late.err;
    EXPECT_NE(early.out, late.out) << "the flag must change the chart";
    EXPECT_NE(early.out.find("\"day\":26"), std::string::npos) << early.out; // 23:30 is the next lunar day
    EXPECT_NE(late.out.find("\"day\":25"), std::string::npos) << late.out;

    // A set.ini with zishi=1 must give the same chart as the flag, and the file is only read.
    writeFile(dir / "home" / "dat" / "set.ini", "[bazi]\r\nzishi=1\r\n");
    EXPECT_EQ(cli(request).out, late.out) << "same as the settings key";
    EXPECT_EQ(slurp(dir / "home" / "dat" / "set.ini"), "[bazi]\r\nzishi=1\r\n") << "set.ini is never written";

    // In a batch each line chooses; the last day of the calendar stays charted in the late school.
    fs::remove(dir / "home" / "dat" / "set.ini");
    Result batch =
        cli("chart bazi --jsonl", "{\"date\":\"2000-01-01\",\"time\":\"23:30\",\"late-zi\":true}\n"
                                  "{\"date\":\"2000-01-01\",\"time\":\"23:30\"}\n"
                                  "{\"date\":\"2100-12-31\",\"time\":\"23:59\",\"late-zi\":true}\n");
    ASSERT_EQ(batch.status, 0) << batch.err;
    // Each output line is one chart. The first two lines are compared with the single runs, and no
    // line may hold an error.
    std::size_t first = batch.out.find('\n'), second = batch.out.find('\n', first + 1);
    EXPECT_EQ(batch.out.substr(0, first + 1), late.out);
    EXPECT_EQ(batch.out.substr(first + 1, second - first), early.out);
    EXPECT_EQ(batch.out.find("error"), std::string::npos) << batch.out;
}

// Bad jsonl lines produce {"line":N,"error":...} records in their place, and the run still exits
// 0. --out must write the same bytes that standard output would get, and --gbk writes the report
// converted to GBK.
TEST_F(CliTest, OutWritesBatchesAndGbkToTheFile) {
    const std::string lines =
        "{\"date\":\"2000-01-01\",\"time\":\"00:00\"}\n{\"bogus\":1}\n{\"lunar\":\"yes\"}\n";
    Result r = cli("chart bazi --jsonl --out results.jsonl", lines);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "") << "the results go to the file";
    std::string written = slurp(dir / "results.jsonl");
    Result toStdout = cli("chart bazi --jsonl", lines);
    EXPECT_EQ(written, toStdout.out);
    EXPECT_NE(written.find("\"pillars\":[\"己卯\",\"丙子\",\"戊午\",\"壬子\"]"), std::string::npos)
        << written;
    EXPECT_NE(written.find("{\"line\":2,\"error\":\"不认识的键: bogus\"}"), std::string::npos) << written;
    EXPECT_NE(written.find("{\"line\":3,\"error\":"), std::string::npos) << written;

    Result utf8 = cli("chart bazi --date 2000-01-01 --time 00:00");
    Result gbk = cli("chart bazi --date 2000-01-01 --time 00:00 --gbk --out report.txt");
    ASSERT_EQ(gbk.status, 0) << gbk.err;
    EXPECT_EQ(slurp(dir / "report.txt"), varrow::Gbk::fromUtf8(utf8.out));

    Result nowhere = cli("chart bazi --jsonl --out in/x", lines); // "in" is a file
    // Opening the output path fails, so the run exits 1 and the message names that path.
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.err.find("in/x"), std::string::npos) << nowhere.err;
}

// /dev/full accepts the open but fails every write for lack of space. Each command, help and today
// included, must notice the failed write and exit 1 with the message.
TEST_F(CliTest, LostStandardOutputIsAFailure) {
    for (const char* args : {"chart bazi --date 2000-01-01 --time 00:00", "solar2lunar 2000-02-05",
                             "days 2000-01-01 2000-12-31", "chart bazi --help", "today"}) {
        Result r = cli(args, "", "/dev/full");
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find("无法写入标准输出"), std::string::npos) << args << ": " << r.err;
    }
}

} // namespace
