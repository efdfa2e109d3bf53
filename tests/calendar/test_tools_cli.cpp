// varrow-cli month and places: the perpetual calendar's month and the places
// file from the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// status is -1 when popen fails or the process does not exit normally. out holds stdout and stderr
// mixed.
struct CliRun {
    int status = -1;
    std::string out;
};

// Runs the VARROW_CLI binary through the shell, with args appended unquoted and stderr sent into
// the pipe. It reads 4096-byte chunks until EOF, then decodes pclose's wait status.
CliRun cli(const std::string& args) {
    std::string cmd = std::string(VARROW_CLI) + " " + args + " 2>&1";
    CliRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    // An exit by signal becomes -1, so it cannot be mistaken for a real exit code.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Splits the text on newlines. A trailing newline adds no empty last line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

} // namespace

// Each day gives one TSV row. The columns are: date, weekday, lunar year, lunar month, leap flag,
// lunar day, lunar text, term name, term moment, then the four pillars. A day with no term leaves
// both term fields empty, which gives adjacent tabs.
TEST(MonthCommand, TsvRowsOfFebruary2000) {
    CliRun r = cli("month 2000 2");
    ASSERT_EQ(r.status, 0) << r.out;
    auto rows = lines(r.out);
    ASSERT_EQ(rows.size(), 29u);
    EXPECT_EQ(rows[3],
              "2000-02-04\t5\t1999\t12\t0\t29\t十二月廿九\t立春\t2000-02-04 20:40\t己卯\t丁丑\t壬辰\t庚子");
    EXPECT_EQ(rows[4], "2000-02-05\t6\t2000\t1\t0\t1\t正月初一\t\t\t庚辰\t戊寅\t癸巳\t壬子");
    // rows[18] is February 19, the day of 雨水.
    EXPECT_EQ(rows[18].substr(0, 10), "2000-02-19");
    EXPECT_NE(rows[18].find("\t雨水\t2000-02-19 16:33\t"), std::string::npos);
    CliRun leap = cli("month 2033 12");
    // rfind(prefix, 0) == 0 checks that the row starts with the prefix. Row 21 is December 22,
    // with leap flag 1 for the leap eleventh month.
    EXPECT_EQ(lines(leap.out).at(21).rfind("2033-12-22\t4\t2033\t11\t1\t1\t闰十一月初一\t", 0), 0u);
}

TEST(MonthCommand, JsonAtTheMinuteOfSpring) {
    // --time sets the hour and minute used for each day's pillars. At 20:40, 立春 on February 4 has
    // already begun the new year by terms.
    CliRun byTerms = cli("month 2000 2 --time 20:40 --format json");
    ASSERT_EQ(byTerms.status, 0) << byTerms.out;
    auto j = nlohmann::json::parse(byTerms.out);
    EXPECT_EQ(j["terms"][0]["name"], "立春");
    EXPECT_EQ(j["terms"][0]["moment"], "2000-02-04 20:40");
    ASSERT_EQ(j["days"].size(), 29u);
    const auto& spring = j["days"][3];
    EXPECT_EQ(spring["term"]["name"], "立春");
    EXPECT_EQ(spring["pillars"]["year"], "庚辰");
    EXPECT_EQ(spring["pillars"]["month"], "戊寅");
    EXPECT_EQ(spring["pillars"]["hour"], "庚戌");
    // A day with no term gets null in place of a term object.
    EXPECT_TRUE(j["days"][0]["term"].is_null());
    EXPECT_EQ(j["days"][4]["lunar"]["text"], "正月初一");

    // One minute earlier (20:39) is still the old year. With --months lunar, 20:40 is also the old
    // year, because the lunar year only starts on February 5.
    auto before = nlohmann::json::parse(cli("month 2000 2 --time 20:39 --format json").out);
    EXPECT_EQ(before["days"][3]["pillars"]["year"], "己卯");
    EXPECT_EQ(before["days"][3]["pillars"]["month"], "丁丑");
    auto lunar = nlohmann::json::parse(cli("month 2000 2 --time 20:40 --months lunar --format json").out);
    EXPECT_EQ(lunar["days"][3]["pillars"]["year"], "己卯");
    EXPECT_EQ(lunar["days"][3]["pillars"]["month"], "丁丑");
}

// Bad values exit with 1 and a message naming the allowed range. A missing positional argument
// exits with 2 and the parser's usage message.
TEST(MonthCommand, RefusedInput) {
    const struct {
        const char* args;
        int status;
        const char* message;
    } cases[] = {
        {"month 1899 12", 1, "年份在1900-2050之间"}, {"month 2051 1", 1, "年份在1900-2050之间"},
        {"month abc 1", 1, "年份在1900-2050之间"},   {"month 2000 13", 1, "月份在1-12之间"},
        {"month 2000 0", 1, "月份在1-12之间"},       {"month 2000 2 --time 25:00", 1, "时间 25:00 超出范围"},
        {"month 2000 2 --months x", 1, "--months"},  {"month 2000", 2, "MONTH is required"},
    };
    for (const auto& c : cases) {
        CliRun r = cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
}

TEST(PlacesCommand, SetListAndDelete) {
    // Each run gets a fresh directory named by the process id, with a dat subdirectory, and passes
    // it as --home so the places list starts empty.
    auto home = std::filesystem::temp_directory_path() / ("varrow-places-cli-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "dat");
    const std::string at = " --home " + home.string();

    CliRun empty = cli("places list" + at);
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
    CliRun set = cli("places set 福建省 格林西 -0:30 51:28" + at);
    ASSERT_EQ(set.status, 0) << set.out;
    // set echoes the stored line: province, place, then longitude and latitude in degrees:minutes
    // joined by *.
    EXPECT_EQ(set.out, "福建省\t格林西\t-0:30*51:28\n");
    ASSERT_EQ(cli("places set 北京市 北京 116:24 39:55" + at).status, 0);
    // list keeps the order of insertion, and a province argument narrows the list to that
    // province.
    EXPECT_EQ(cli("places list" + at).out, "福建省\t格林西\t-0:30*51:28\n北京市\t北京\t116:24*39:55\n");
    EXPECT_EQ(cli("places list 北京市" + at).out, "北京市\t北京\t116:24*39:55\n");
    auto j = nlohmann::json::parse(cli("places list 福建省 --format json" + at).out);
    // The sign of -0:30 covers the minutes, giving -0.5 degrees.
    EXPECT_DOUBLE_EQ(j[0]["longitude"].get<double>(), -0.5);

    const struct {
        const char* args;
        const char* message;
    } refused[] = {
        {"places set 福建省 a=b 1:0 1:0", "地名中不能有"},
        {"places set 福建省 远方 180:0 1:0", "经度在-180到180之间，分数在0-60之间"},
        {"places set 福建省 远方 100:0 90:0", "纬度在-90到90之间，分数在0-60之间"},
        {"places set 福建省 远方 100 30", "度:分"},
        {"places set 火星 远方 1:0 1:0", "没有这个省份"},
        {"places delete 福建省 远方", "没有这个地方"},
    };
    // Each refused call must exit with 1 and name the rule it broke. The cases are a name with
    // '=', a longitude of 180, a latitude of 90, degrees without minutes, an unknown province, and
    // deleting a place that is not there.
    for (const auto& c : refused) {
        CliRun r = cli(c.args + at);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
    EXPECT_EQ(cli("places delete 福建省 格林西" + at).status, 0);
    EXPECT_EQ(cli("places list" + at).out, "北京市\t北京\t116:24*39:55\n");
    // An unknown subcommand exits with 2, like the other usage errors.
    EXPECT_EQ(cli("places frobnicate" + at).status, 2);
    std::filesystem::remove_all(home);
}
