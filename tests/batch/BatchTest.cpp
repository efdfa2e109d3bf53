// A batch charted by a pool of workers gives, line for line and byte for
// byte, what one chart at a time gives, and sees a settings change from the
// next line on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "chart/ChartKinds.h"
#include "cli/ChartBatch.h"
#include "tests/support/RandomRequests.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using namespace varrow;
using namespace varrow::cli;

// Checks that the batch charting path (chartLines in process, and varrow-cli with --jsonl) turns a
// stream of JSON request lines into exactly the result lines that charting each request alone
// gives. A fixture makes a throwaway home folder and Options pointing at it. alone() rebuilds the
// expected line for one request, and Collected captures what the batch writes. Random requests of
// every available chart kind are compared for 1, 3 and 8 jobs, and hand-written spellings and
// faults pin the parsing rules. Child processes check settings reloads, job-count and input
// errors, and agreement with one process per chart.
class Collected : public BatchOutput {
public:
    void write(std::string_view block, bool) override { text.append(block); }
    void note(std::string_view n) override { notes.emplace_back(n); }
    std::string text;
    std::vector<std::string> notes;
};

// Text after the last newline is dropped, so only complete lines are returned.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    return lines;
}

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place with a unique suffix, so the buffer becomes the
        // real folder name; a null return stops the test.
        std::string tmpl = (fs::temp_directory_path() / "varrow-batch-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        home = tmpl;
        fs::create_directories(home / "dat");
        // In-process charts read their home from these options, so files written under dat/ here
        // reach them.
        base.setValue("--home", home.string());
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(home, ec);
    }

    // The line one chart of the request gives on its own, as a batch writes it.
    std::string alone(ChartKind kind, const sample::RandomRequest& request, int lineNo) {
        Options o = base;
        json result;
        // A request with raw text stands for a line that is not a key object. Text that does not
        // parse gives the JSON-format error, and text that parses to anything else gives the
        // must-be-an-object error.
        if (!request.raw.empty()) {
            result = json{{"line", lineNo},
                          {"error", json::parse(request.raw, nullptr, false).is_discarded()
                                        ? "JSON 格式错误"
                                        : "每行应为一个 JSON 对象"}};
        } else {
            std::string unknown;
            // Booleans become flags, strings pass unchanged, and any other value passes as its
            // JSON text, so the integer 8 becomes "8".
            for (const auto& [key, value] : request.keys) {
                if (value.is_boolean())
                    o.setFlag("--" + key, value.get<bool>());
                else
                    o.setValue("--" + key, value.is_string() ? value.get<std::string>() : value.dump());
                // colour stands for the unknown key here; its error replaces any chart result and
                // carries the line number.
                if (key == "colour") unknown = key;
            }
            if (!unknown.empty())
                return json{{"line", lineNo}, {"error", "不认识的键: " + unknown}}.dump() + "\n";
            const std::string format = o.value("--format").value_or("json");
            ChartResult r = chartOnce(kind, o, format);
            if (!r.ok)
                result = json{{"line", lineNo}, {"error", r.error}};
            else if (format == "json")
                return r.output + "\n";
            else
                result = json{{"format", format}, {"output", r.output}};
        }
        // The replace handler swaps invalid UTF-8 for the replacement character instead of letting
        // dump throw.
        return result.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    }

    fs::path home;
    Options base;
};

TEST_F(BatchTest, EveryKindChartsAsOneAtATimeWithOneAndSeveralJobs) {
    for (const ChartKindInfo& k : chartKinds()) {
        if (!engineAvailable(k.kind)) continue;
        SCOPED_TRACE(std::string(k.storeName));
        // Each kind gets its own seed, so the 2000 requests differ between kinds but repeat from
        // run to run.
        const auto requests = sample::randomRequests(k.kind, 2000, 20261213 + unsigned(k.kind));
        std::string input, expected;
        int lineNo = 0;
        for (const auto& r : requests) {
            input += r.line() + "\n";
            expected += alone(k.kind, r, ++lineNo);
            if (lineNo % 97 == 0) input += "  \n", ++lineNo; // blank lines count but give no result
        }
        for (int jobs : {1, 3, 8}) {
            TextLineSource in(input);
            Collected out;
            ASSERT_TRUE(chartLines(k.kind, base, "json", in, jobs, out));
            // Comparing sizes first catches extra or missing output before the line-by-line loop,
            // which walks only the expected lines.
            ASSERT_EQ(out.text.size(), expected.size()) << jobs << " jobs";
            const auto got = splitLines(out.text), want = splitLines(expected);
            for (std::size_t i = 0; i < want.size(); ++i)
                ASSERT_EQ(got[i], want[i]) << jobs << " jobs, result " << i + 1 << " of " << input;
        }
    }
}

// A request line reads the same whatever its JSON spelling: blanks, escapes,
// key order, a repeated key (the last one counts), integers for text.
TEST_F(BatchTest, EverySpellingOfALineGivesTheSameResult) {
    // Runs one line through a single-job Bazi batch; the written text, newline included, is the
    // result.
    auto batch = [&](const std::string& line) {
        TextLineSource in(line);
        Collected out;
        EXPECT_TRUE(chartLines(ChartKind::Bazi, base, "json", in, 1, out));
        return out.text;
    };
    const std::string plain = R"({"date":"2000-01-01","time":"23:30","sex":"female","name":"张三"})";
    const std::string want = batch(plain);
    // The plain line must chart successfully, so the spellings below are compared against a real
    // chart and not against a shared error.
    ASSERT_NE(want.find("\"pillars\""), std::string::npos) << want;
    // Adding zone 8 as an integer, or as the text "8" after an earlier -0, leaves the result
    // unchanged, and a repeated lunar key counts only its last value, false.
    const std::string same[] = {
        " { \"date\" : \"2000-01-01\" ,\t\"time\":\"23:30\", \"sex\":\"female\",\"name\":\"张三\" } ",
        R"({"name":"张三","sex":"female","time":"23:30","date":"2000-01-01"})",
        R"({"date":"2000\u002d01-01","time":"23:30","sex":"female","name":"\u5f20\u4e09"})",
        R"({"date":"1999-01-01","time":"23:30","sex":"female","name":"张三","date":"2000-01-01"})",
        R"({"date":"2000-01-01","time":"23:30","sex":"female","name":"张三","zone":8})",
        R"({"date":"2000-01-01","time":"23:30","sex":"female","name":"张三","zone":-0,"zone":"8"})",
        R"({"date":"2000-01-01","time":"23:30","sex":"female","name":"张三","lunar":1,"lunar":false})",
    };
    for (const std::string& line : same) EXPECT_EQ(batch(line), want) << line;

    // Unknown keys are reported ahead of value checks: zone "24" and lunar 1 are faulty on their
    // own, yet with colour present the error names colour. 08, a raw tab inside a string and a
    // byte that is not UTF-8 all make the line malformed JSON. A fraction, an integer too large
    // and null are all refused for zone.
    struct Fault {
        std::string line;
        const char* error;
    } faults[] = {
        {R"({"date":"2000-01-01",})", "JSON 格式错误"},
        {R"({"date":"2000-01-01"} x)", "JSON 格式错误"},
        {R"({"zone":08})", "JSON 格式错误"},
        {"{\"name\":\"\xFF\"}", "JSON 格式错误"},
        {"{\"name\":\"a\tb\"}", "JSON 格式错误"},
        {R"(["date"])", "每行应为一个 JSON 对象"},
        {R"({"zone":8.0})", "键 zone 的值应为文本或整数"},
        {R"({"zone":99999999999999999999})", "键 zone 的值应为文本或整数"},
        {R"({"zone":null})", "键 zone 的值应为文本或整数"},
        {R"({"lunar":1})", "键 lunar 的值应为true 或 false"},
        {R"({"lunar":"true"})", "键 lunar 的值应为true 或 false"},
        {R"({"date":"2000-01-01","colour":"red"})", "不认识的键: colour"},
        {R"({"zone":"24","colour":"red"})", "不认识的键: colour"},
        {R"({"lunar":1,"colour":"red","lunar":true})", "不认识的键: colour"},
        {R"({"zone":24})", "时区序号在0-23之间: 24"},
    };
    for (const Fault& f : faults) {
        const json said = {{"line", 1}, {"error", f.error}};
        EXPECT_EQ(batch(f.line), said.dump() + "\n") << f.line;
    }
}

// varrow-cli fed through a pipe: one line, then a settings change, then the next.
class Conversation {
public:
    // If a pipe cannot be made, no child starts and to_ stays -1, so every ask returns "write
    // failed".
    Conversation(const fs::path& home, const std::string& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        // The child reads requests on stdin and writes results on stdout, and closes the pipe ends
        // that belong to the parent.
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            setenv("VARROW_HOME", home.c_str(), 1);
            // Running through sh -c lets the shell split args. _exit(127) is reached only if exec
            // fails, and it skips the parent's exit handlers in the child.
            execl("/bin/sh", "sh", "-c", (std::string(VARROW_CLI) + " " + args).c_str(), nullptr);
            _exit(127);
        }
        // The parent keeps only its own ends; an open out[1] here would keep read from ever seeing
        // end of file.
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    // to_ is closed before waitpid so the child sees end of input and can finish; waiting first
    // could block for good.
    ~Conversation() {
        if (to_ >= 0) close(to_);
        if (from_ >= 0) close(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    // Sends a line and waits for its result line.
    std::string ask(const std::string& line) {
        const std::string text = line + "\n";
        if (::write(to_, text.data(), text.size()) != ssize_t(text.size())) return "write failed";
        std::string result;
        char c;
        while (::read(from_, &c, 1) == 1 && c != '\n') result += c;
        return result;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
};

TEST_F(BatchTest, SettingsChangedDuringABatchShowFromTheNextLineOn) {
    auto write = [&](const char* file, const std::string& text) {
        std::ofstream(home / "dat" / file, std::ios::binary | std::ios::trunc) << text;
    };
    write("set.ini", "[bazi]\r\nzishi=0\r\n");
    for (int jobs : {1, 2}) {
        // Each pass starts again from zishi=0, so the second pass does not inherit the first
        // pass's changes.
        write("set.ini", "[bazi]\r\nzishi=0\r\n");
        // Both one and two jobs must pick up the changes.
        Conversation cli(home, "chart bazi --jsonl --jobs " + std::to_string(jobs));
        const std::string late = R"({"date":"2000-01-01","time":"23:30"})";
        const std::string before = cli.ask(late);
        ASSERT_NE(before.find("\"pillars\""), std::string::npos) << before;
        EXPECT_EQ(cli.ask(late), before) << "nothing changed yet";

        // The same size and, on a coarse clock, the same time: still seen.
        write("set.ini", "[bazi]\r\nzishi=1\r\n");
        const std::string after = cli.ask(late);
        EXPECT_NE(after, before) << "23:30 keeps its own day under zishi=1";
        // A second ask must match the first one after the change, so the new setting holds.
        EXPECT_EQ(after, cli.ask(late));

        // With endinfo=1 and text format, the contents of EndInfo.txt appear in the output.
        // Rewriting only EndInfo.txt must then change the next result, so that file is read again
        // too, not only set.ini.
        write("set.ini", "[bazi]\r\nzishi=1\r\n[global]\r\nendinfo=1\r\n");
        write("EndInfo.txt", "first closing\r\n");
        const std::string text = R"({"date":"2000-01-01","time":"12:00","format":"text"})";
        EXPECT_NE(cli.ask(text).find("first closing"), std::string::npos);
        write("EndInfo.txt", "other closing\r\n");
        const std::string closing = cli.ask(text);
        EXPECT_NE(closing.find("other closing"), std::string::npos);
        EXPECT_EQ(closing.find("first closing"), std::string::npos);
    }
}

TEST_F(BatchTest, CommandLineBatchMatchesSeparateCommands) {
    // A few requests of each kind through the real program, one process each.
    for (const ChartKindInfo& k : chartKinds()) {
        if (!engineAvailable(k.kind)) continue;
        SCOPED_TRACE(std::string(k.storeName));
        std::string input, expected;
        // Six requests per kind; raw lines are skipped because they have no command-line form.
        for (const auto& r : sample::randomRequests(k.kind, 6, 7 + unsigned(k.kind))) {
            if (!r.raw.empty()) continue;
            std::string args = " chart " + std::string(k.storeName) + " --format json";
            bool known = true;
            for (const auto& [key, value] : r.keys) {
                known = known && key != "colour";
                if (key == "format") continue;
                // true becomes a bare flag and false is left out. Values are single-quoted so the
                // shell passes each one as a single argument.
                if (value.is_boolean())
                    args += value.get<bool>() ? " --" + key : "";
                else
                    args += " --" + key + " '" +
                            (value.is_string() ? value.get<std::string>() : value.dump()) + "'";
            }
            if (!known) continue;
            // The batch line carries the same keys minus format, so both sides produce JSON.
            json line = json::object();
            for (const auto& [key, value] : r.keys)
                if (key != "format") line[key] = value;
            input += line.dump() + "\n";
            const fs::path out = home / "one.out";
            const std::string cmd = "VARROW_HOME=" + home.string() + " " + VARROW_CLI + args + " >" +
                                    out.string() + " 2>/dev/null";
            // A failing command is recorded as "error", and the batch line in that place then need
            // only contain an error key, not match byte for byte.
            if (std::system(cmd.c_str()) == 0) {
                std::ifstream f(out, std::ios::binary);
                expected.append(std::istreambuf_iterator<char>(f), {});
            } else {
                expected += "error\n";
            }
        }
        std::ofstream(home / "in.jsonl", std::ios::binary | std::ios::trunc) << input;
        const fs::path out = home / "batch.out";
        const std::string cmd = "VARROW_HOME=" + home.string() + " " + VARROW_CLI + " chart " +
                                std::string(k.storeName) + " --jsonl --jobs 3 <" +
                                (home / "in.jsonl").string() + " >" + out.string() + " 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream f(out, std::ios::binary);
        auto got = splitLines(std::string(std::istreambuf_iterator<char>(f), {}));
        auto want = splitLines(expected);
        // Each request gives one line on both sides, so equal counts line the results up index by
        // index.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            if (want[i] == "error")
                EXPECT_NE(got[i].find("\"error\""), std::string::npos) << got[i];
            else
                EXPECT_EQ(got[i], want[i]);
    }
}

} // namespace

namespace {

// Each case must exit with status 1 and print its message; 2>&1 merges stderr into the pipe that
// is read. Counts of 0 and 257 fall just outside the range 1 to 256.
TEST(BatchCommandLine, BadJobCountsAndUnreadableInputAreRefused) {
    struct Case {
        const char* args;
        const char* said;
    } cases[] = {
        {"--jobs 0 </dev/null", "--jobs 应为 1 到 256 之间的整数: 0"},
        {"--jobs 257 </dev/null", "--jobs 应为 1 到 256 之间的整数: 257"},
        {"--jobs two </dev/null", "--jobs 应为 1 到 256 之间的整数: two"},
        {"--jobs 2 </", "无法读取标准输入"}, // a folder opens but cannot be read
        {"--jobs 1 </", "无法读取标准输入"},
    };
    for (const Case& c : cases) {
        const std::string cmd = std::string(VARROW_CLI) + " chart bazi --jsonl " + c.args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string said;
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) said += buf;
        const int status = pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.args;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.args << ": " << said;
    }
}

} // namespace
