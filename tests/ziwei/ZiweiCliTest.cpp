// varrow-cli chart ziwei: the json model, the text form, batches and errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace {

struct Output {
    std::string text;
    int status = 0;
};

// Runs the command line tool; with home "/nonexistent" the settings are the defaults.
Output cli(const std::string& arguments, const std::string& input = "",
           const std::string& home = "/nonexistent") {
    // The command runs from /tmp with stdout and stderr merged, so error messages land in text.
    // Input is piped through printf '%b', which turns each backslash-n that the tests write as
    // "\\n" into a real newline; input containing a single quote would break the quoting.
    std::string cmd = std::string("cd /tmp && ") + (input.empty() ? "" : "printf '%b' '" + input + "' | ") +
                      VARROW_CLI + " chart ziwei --home " + home + " " + arguments + " 2>&1";
    Output out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.text.append(buf, n);
    // pclose gives the wait status of the shell pipeline, and WEXITSTATUS extracts the exit code
    // of its last command, the tool itself.
    out.status = WEXITSTATUS(pclose(p));
    return out;
}

// The worked example shared by the tests: a woman born 2000-08-16 at 04:00, which gives 木三局 with
// the life palace at 午 and the body palace at 戌.
const std::string kWorked = "--sex female --date 2000-08-16 --time 04:00";

TEST(ZiweiCli, JsonCarriesThePlacedChart) {
    Output o = cli(kWorked + " --format json");
    ASSERT_EQ(o.status, 0) << o.text;
    auto j = nlohmann::json::parse(o.text);
    EXPECT_EQ(j["lunar"], nlohmann::json::parse(R"({"year":2000,"month":7,"leap":false,"day":17})"));
    EXPECT_EQ(j["hourBranch"], "寅");
    EXPECT_EQ(j["pillars"], nlohmann::json({"庚辰", "甲申", "丙午", "庚寅"}));
    EXPECT_EQ(j["bureau"], "木三局");
    EXPECT_EQ(j["lifePalace"], "午");
    EXPECT_EQ(j["bodyPalace"], "戌");
    EXPECT_EQ(j["lifeRuler"], "破军");
    EXPECT_EQ(j["bodyRuler"], "文昌");
    EXPECT_EQ(j["douJun"], "申");
    const auto& p = j["palaces"];
    ASSERT_EQ(p.size(), 12u);
    // The palaces are ordered by branch starting at 子, so index 6 is 午 (the life palace) and index
    // 10 is 戌 (the body palace).
    EXPECT_EQ(p[0]["branch"], "子");
    // 午, the life palace.
    const auto& life = p[6];
    EXPECT_EQ(life["branch"], "午");
    EXPECT_EQ(life["stem"], "壬");
    EXPECT_EQ(life["name"], "命宫");
    EXPECT_EQ(life["body"], false);
    EXPECT_EQ(life["stars"][0], nlohmann::json::parse(R"({"name":"紫微","brightness":"庙","hua":""})"));
    EXPECT_EQ(life["stars"][1], nlohmann::json::parse(R"({"name":"文曲","brightness":"陷","hua":""})"));
    EXPECT_EQ(life["stage"], "衰");
    EXPECT_EQ(life["boshi"], "青龙");
    EXPECT_EQ(life["jiangqian"], "灾煞");
    EXPECT_EQ(life["suiqian"], "丧门");
    EXPECT_EQ(life["limit"], nlohmann::json({3, 12}));
    // The small-limit ages step by twelve from 5, one for each turn of the branches.
    EXPECT_EQ(life["smallLimitAges"], nlohmann::json({5, 17, 29, 41, 53, 65, 77, 89, 101, 113}));
    EXPECT_EQ(p[5]["name"], "兄弟");
    // The next palace, 巳, takes the following decade: 木三局 starts the first limit at 3, so 3-12 is
    // followed by 13-22.
    EXPECT_EQ(p[5]["limit"], nlohmann::json({13, 22}));
    EXPECT_EQ(p[10]["body"], true);
    EXPECT_EQ(p[10]["stars"][1]["name"], "天府");
    EXPECT_EQ(p[1]["stars"][0], nlohmann::json::parse(R"({"name":"天同","brightness":"陷","hua":"科"})"));
    EXPECT_EQ(p[11]["stars"][0], nlohmann::json::parse(R"({"name":"太阴","brightness":"庙","hua":"忌"})"));
    EXPECT_EQ(p[8]["stars"][1]["name"], "禄存");
}

TEST(ZiweiCli, SettingsComeFromTheHome) {
    // The directory name carries the process id, so concurrent test runs use separate homes.
    auto home = std::filesystem::temp_directory_path() / ("varrow-ziwei-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "dat");
    // The ini file uses CRLF line endings and sets only tg7 in the [ziwei] section.
    std::ofstream(home / "dat" / "set.ini") << "[ziwei]\r\ntg7=1\r\n";
    Output o = cli(kWorked + " --format json", "", home.string());
    // The home is removed before the assertions, so a failed ASSERT cannot leave it behind.
    std::filesystem::remove_all(home);
    ASSERT_EQ(o.status, 0) << o.text;
    auto j = nlohmann::json::parse(o.text);
    EXPECT_EQ(j["settings"]["tg7"], 1);
    // With tg7=1, 天同 and 太阴 trade their transformations compared with the defaults (科 and 忌 in the
    // first test).
    EXPECT_EQ(j["palaces"][1]["stars"][0]["hua"], "忌");  // 天同
    EXPECT_EQ(j["palaces"][11]["stars"][0]["hua"], "科"); // 太阴
}

TEST(ZiweiCli, TextFormMatchesTheGolden) {
    Output o = cli(kWorked);
    ASSERT_EQ(o.status, 0) << o.text;
    // The golden file is read in binary mode, so line endings must match byte for byte.
    std::ifstream golden(std::string(VARROW_TEST_DATA) + "/ziwei/worked-example.txt", std::ios::binary);
    std::string want((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    EXPECT_EQ(o.text, want);
}

TEST(ZiweiCli, BatchesAndErrors) {
    // There are three lines: a valid birth, 2001-02-29 (2001 has no 29 February), and a lunar leap
    // sixth month that 2000 does not have.
    Output batch = cli("--jsonl", "{\"date\":\"2000-08-16\",\"time\":\"04:00\",\"sex\":\"female\"}\\n"
                                  "{\"date\":\"2001-02-29\"}\\n{\"date\":\"2000-06-01\",\"lunar\":true,"
                                  "\"leap\":true}\\n");
    // A batch exits 0 even when some of its lines fail; each failure is reported as an error key
    // on its own line.
    ASSERT_EQ(batch.status, 0) << batch.text;
    std::vector<nlohmann::json> lines;
    std::size_t at = 0;
    // Each newline-terminated output line is parsed as its own json value, in input order.
    while (at < batch.text.size()) {
        std::size_t nl = batch.text.find('\n', at);
        lines.push_back(nlohmann::json::parse(batch.text.substr(at, nl - at)));
        at = nl + 1;
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["lifePalace"], "午");
    EXPECT_EQ(lines[1]["error"], "不存在这个日期");
    EXPECT_EQ(lines[2]["error"], "此年没有闰6月,请重新确定月份！");

    // A single chart that fails exits with status 1, and the message appears in the merged output.
    Output bad = cli("--date 2001-02-29 --format json");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.text.find("不存在这个日期"), std::string::npos);
}

// --flow YEAR: the flowing year's palace, transformations, stars and months.
TEST(ZiweiCli, FlowingYearModel) {
    Output o = cli(kWorked + " --flow 2024 --format json");
    ASSERT_EQ(o.status, 0) << o.text;
    const auto f = nlohmann::json::parse(o.text)["flow"];
    EXPECT_EQ(f["year"], 2024);
    // Age is counted with the birth year as age 1, so 2024 minus 2000 plus 1 gives 25.
    EXPECT_EQ(f["age"], 25);
    EXPECT_EQ(f["ganzhi"], "甲辰");
    EXPECT_EQ(f["palace"], "辰");
    EXPECT_EQ(f["douJun"], "子");         // 辰 + 1 - month 7 + 寅 hour
    EXPECT_EQ(f["decadeGanzhi"], "庚辰"); // ages 23-32, counted backward for a yang-year woman
    EXPECT_EQ(f["hua"], nlohmann::json::parse(R"({"禄":"廉贞","权":"破军","科":"武曲","忌":"太阳"})"));
    EXPECT_EQ(f["months"][0], nlohmann::json::parse(R"({"month":"正月","branch":"子"})"));
    // Looks up the branch of a named flowing star, or returns an empty string if the star is
    // absent.
    auto at = [&](const std::string& name) {
        for (const auto& s : f["stars"])
            if (s["name"] == name) return s["branch"].get<std::string>();
        return std::string();
    };
    EXPECT_EQ(at("流昌"), "巳");
    EXPECT_EQ(at("流曲"), "酉");
    EXPECT_EQ(at("流禄"), "寅");
    EXPECT_EQ(at("运禄"), "申"); // 庚
    // The decade set of flowing stars has no 鸾, so 运鸾 is never placed.
    EXPECT_EQ(at("运鸾"), "");
    // The natal model has no flow.
    EXPECT_FALSE(nlohmann::json::parse(cli(kWorked + " --format json").text).contains("flow"));
}

TEST(ZiweiCli, FlowingYearErrors) {
    struct Case {
        std::string args, message;
    };
    // The cases are: 1999 is before the birth, 2121 would be age 122, year 0 does not exist, and
    // 20x4 is not a number.
    for (const Case& c : {Case{"--flow 1999", "输入年龄在1-120岁,输入流年在出生年起120年间"},
                          Case{"--flow 2121", "输入年龄在1-120岁,输入流年在出生年起120年间"},
                          Case{"--flow 0", "流年年份必须在-850到2300年之间，并且没有公元0年"},
                          Case{"--flow 20x4", "--flow 应为年份"}}) {
        Output o = cli(kWorked + " " + c.args);
        EXPECT_EQ(o.status, 1) << c.args;
        EXPECT_NE(o.text.find(c.message), std::string::npos) << c.args << ": " << o.text;
    }
    EXPECT_EQ(cli(kWorked + " --flow 2000 --format json").status, 0); // the birth year is age 1
    // In a batch the year is a key of the line.
    Output batch = cli("--jsonl", "{\"date\":\"2000-08-16\",\"sex\":\"female\",\"flow\":\"2024\"}\\n");
    ASSERT_EQ(batch.status, 0) << batch.text;
    EXPECT_EQ(nlohmann::json::parse(batch.text)["flow"]["age"], 25);
}

// Pictures by the file's extension, 545 x 393.
TEST(ZiweiCli, PictureFiles) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("varrow-ziwei-pic-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto head = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        // Only the first 24 bytes are needed: they hold the PNG signature and the IHDR width and
        // height at offsets 16 and 20.
        return std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 24);
    };
    Output o = cli(kWorked + " --out " + (dir / "natal.png").string());
    ASSERT_EQ(o.status, 0) << o.text;
    // Writing a picture file prints nothing to the output.
    EXPECT_TRUE(o.text.empty()) << o.text;
    const std::string png = head(dir / "natal.png");
    ASSERT_EQ(png.substr(1, 3), "PNG");
    // Reads a big-endian 32-bit integer; for example, the bytes 00 00 02 21 give 545.
    auto be32 = [&](std::size_t at) {
        return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 |
               (unsigned char)png[at + 2] << 8 | (unsigned char)png[at + 3];
    };
    EXPECT_EQ(be32(16), 545);
    EXPECT_EQ(be32(20), 393);
    // The upper-case .BMP still selects BMP output, so the extension is matched without regard to
    // case.
    ASSERT_EQ(cli(kWorked + " --flow 2024 --out " + (dir / "flow.BMP").string()).status, 0);
    EXPECT_EQ(head(dir / "flow.BMP").substr(0, 2), "BM");
    ASSERT_EQ(cli(kWorked + " --out " + (dir / "natal.jpg").string()).status, 0);
    // A JPEG file starts with the FF D8 start marker, followed by another FF marker byte.
    EXPECT_EQ(head(dir / "natal.jpg").substr(0, 3), "\xFF\xD8\xFF");
    // A failed chart leaves no file.
    EXPECT_EQ(cli("--date 2000-02-30 --out " + (dir / "bad.png").string()).status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.png"));
    std::filesystem::remove_all(dir);
}

} // namespace
