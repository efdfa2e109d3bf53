#include "cli/ChartBatch.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "chart/ChartKinds.h"
#include "chart/RequestMoment.h"
#include "cli/ChartOptions.h"
#include "cli/ChartPicture.h"
#include "cli/CliUtil.h"
#include "cli/Commands.h"
#include "cli/RequestOptions.h"
#include "settings/Settings.h"
#include "text/JsonWriter.h"
#include "text/RichText.h"

namespace varrow::cli {
namespace {

using json = nlohmann::ordered_json;

// Keys of a --jsonl line besides the request options.
constexpr std::string_view kLineOptions[] = {"--format", "--late-zi", "--flow"};

std::string render(const RichText& doc, const std::string& format) {
    if (format == "rtf") return doc.toRtf();
    if (format == "html") return doc.toHtml();
    return doc.text();
}

// The 子时 school this chart is drawn with: --late-zi, else the settings.
bool lateZiOf(const Options& o, const std::string& home) {
    return o.flag("--late-zi") || openChartSettings(home).get(setini::baziZishi) != 0;
}

// The engine's message, with the day that fell outside the calendar named.
std::string explained(const std::string& error, const ChartRequest& request, ChartKind kind, bool lateZi) {
    ChartMoment m;
    std::string again;
    // Resolved again to find the day that fell outside; any other failure is told as it is.
    if (resolveRequestMoment(request, kindInfo(kind).moment, m, again, lateZi) || m.message != error)
        return error;
    return momentFailure(m, kindInfo(kind).moment);
}

// An engine and its report, kept from chart to chart by one worker. Every
// chart reads the settings afresh and redraws the whole report, so a kept
// engine charts exactly as a new one would.
class Charter {
public:
    explicit Charter(ChartKind kind) : kind_(kind) {}

    // With modelText, a json model is appended to it in place of r.output.
    ChartResult chart(const Options& o, const std::string& format, std::string* modelText = nullptr) {
        ChartResult r;
        const std::string f = o.value("--format").value_or(format);
        if (!validFormat(f)) return r.error = "--format 应为 text|rtf|html|json: " + f, r;
        if (o.flag("--late-zi") && kindInfo(kind_).moment != MomentVariant::FourPillars)
            return r.error = "--late-zi 只用于子平八字（bazi）：其他盘23时一律属于次日", r;
        ChartRequest request;
        if (!readRequest(o, kind_, request, r.error, r.notes)) return r;
        // The program directory is found again only when --home differs from the last line's.
        std::optional<std::string> homeOption = o.value("--home");
        if (!engine_ || homeOption != homeOption_) {
            home_ = programDir(o);
            homeOption_ = std::move(homeOption);
            EngineSetup setup;
            setup.report = &doc_;
            setup.programDir = home_;
            engine_ = makeEngine(kind_, setup);
        }
        const std::string& home = home_;
        clearChartSettingOverrides();
        if (o.flag("--late-zi")) overrideChartSetting(setini::baziZishi, 1);
        request.writeReport = f != "json";
        bool charted = engine_->Chart(request);
        if (!charted) r.error = explained(engine_->ErrorText(), request, kind_, lateZiOf(o, home));
        clearChartSettingOverrides();
        if (charted && !applyFlow(kind_, *engine_, o, request.timeZone, r.error)) charted = false;
        if (charted) {
            r.ok = true;
            if (f == "json")
                engine_->WriteModel(modelText ? *modelText : r.output);
            else
                r.output = render(doc_, f);
        }
        // A flowing chart stays with its engine: the next line gets a fresh one.
        if (o.value("--flow")) engine_.reset();
        return r;
    }

private:
    ChartKind kind_;
    std::string home_;
    std::optional<std::string> homeOption_;
    RichText doc_;
    std::unique_ptr<ChartEngine> engine_;
};

// The option a key of a --jsonl line names, or null.
const OptionSpec* lineOption(std::string_view name) {
    if (const OptionSpec* described = findOption(requestOptions(), name)) return described;
    if (const OptionSpec* described = findOption(kindOptions(), name)) return described;
    for (std::string_view n : kLineOptions)
        if (n == name) return findOption(chartOptions(), name);
    return nullptr;
}

// The value of one key of a request line.
struct LineValue {
    enum class Type { Boolean, String, Integer, Other };
    Type type = Type::Other;
    bool flag = false;
    std::string_view text; // a string, or an integer in decimal
};

// One key of a request line over the command line's options: a boolean
// sets or clears a flag, a string or an integer is an option's value.
bool applyKey(std::string_view key, const LineValue& value, Options& o, std::string& error) {
    const std::string name = "--" + std::string(key);
    const OptionSpec* described = lineOption(name);
    if (!described) return error = "不认识的键: " + std::string(key), false;
    const bool isFlag = described->valueName.empty();
    using T = LineValue::Type;
    if (isFlag && value.type == T::Boolean)
        o.setFlag(name, value.flag);
    else if (!isFlag && (value.type == T::String || value.type == T::Integer))
        o.setValue(name, std::string(value.text));
    else
        return error = "键 " + std::string(key) + " 的值应为" + (isFlag ? "true 或 false" : "文本或整数"),
               false;
    return true;
}

// A request line as the json parser reads it.
bool applyParsedLine(std::string_view line, Options& o, std::string& error) {
    const json request = json::parse(line, nullptr, false);
    if (request.is_discarded()) return error = "JSON 格式错误", false;
    if (!request.is_object()) return error = "每行应为一个 JSON 对象", false;
    for (const auto& [key, value] : request.items()) {
        LineValue v;
        std::string integer;
        if (value.is_boolean()) {
            v.type = LineValue::Type::Boolean;
            v.flag = value.get<bool>();
        } else if (value.is_string()) {
            v.type = LineValue::Type::String;
            v.text = value.get_ref<const std::string&>();
        } else if (value.is_number_integer()) {
            v.type = LineValue::Type::Integer;
            integer = std::to_string(value.get<long long>());
            v.text = integer;
        }
        if (!applyKey(key, v, o, error)) return false;
    }
    return true;
}

// The usual request line read without a json value: one object of strings
// with nothing to unescape, small integers and booleans, no key twice.
// False for anything else, which the json parser then reads.
class SimpleLine {
public:
    bool read(std::string_view s) {
        s_ = s;
        i_ = 0;
        keys_.clear();
        if (!skip('{')) return false;
        if (!skip('}')) {
            do {
                std::string_view key;
                LineValue v;
                if (!string(key) || !skip(':') || !value(v)) return false;
                for (const auto& [k, unused] : keys_)
                    if (k == key) return false;
                keys_.emplace_back(key, v);
            } while (skip(','));
            if (!skip('}')) return false;
        }
        blanks();
        return i_ == s_.size();
    }
    bool apply(Options& o, std::string& error) const {
        for (const auto& [key, value] : keys_)
            if (!applyKey(key, value, o, error)) return false;
        return true;
    }

private:
    void blanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    bool skip(char c) {
        blanks();
        if (i_ == s_.size() || s_[i_] != c) return false;
        ++i_;
        return true;
    }
    // A string that is its own text: no escape, no control character, well-formed UTF-8.
    bool string(std::string_view& out) {
        if (!skip('"')) return false;
        const std::size_t end = s_.find('"', i_);
        if (end == std::string_view::npos) return false;
        out = s_.substr(i_, end - i_);
        i_ = end + 1;
        return isPlainJsonText(out);
    }
    bool value(LineValue& v) {
        blanks();
        if (i_ == s_.size()) return false;
        const char c = s_[i_];
        if (c == '"') {
            v.type = LineValue::Type::String;
            return string(v.text);
        }
        for (const bool b : {true, false}) {
            const std::string_view word = b ? "true" : "false";
            if (s_.substr(i_, word.size()) == word) {
                v.type = LineValue::Type::Boolean;
                v.flag = b;
                i_ += word.size();
                return true;
            }
        }
        // An integer as json writes it, short enough for any reading to agree.
        const std::size_t start = i_;
        if (c == '-') ++i_;
        const std::size_t digits = i_;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
        const std::size_t n = i_ - digits;
        if (n == 0 || n > 18 || (n > 1 && s_[digits] == '0')) return false;
        if (i_ < s_.size() && (s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E')) return false;
        v.type = LineValue::Type::Integer;
        v.text = s_.substr(start, i_ - start);
        if (v.text == "-0") v.text = "0";
        return true;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::vector<std::pair<std::string_view, LineValue>> keys_;
};

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// One line of the batch charted: its result line, with the notes of its chart.
void chartLine(Charter& charter, const Options& base, const std::string& format, std::string_view line,
               int lineNo, std::string& text, std::vector<std::string>& notes) {
    const std::size_t start = text.size();
    std::string error;
    try {
        Options o = base;
        thread_local SimpleLine simple;
        if (simple.read(line) ? simple.apply(o, error) : applyParsedLine(line, o, error)) {
            // A json model goes straight into the text, never through a json value.
            ChartResult r = charter.chart(o, format, &text);
            for (std::string& n : r.notes) notes.push_back("注意: " + std::move(n));
            const std::string f = o.value("--format").value_or(format);
            if (!r.ok)
                error = r.error;
            else if (f != "json")
                JsonWriter(text).beginObject().member("format", f).member("output", r.output).endObject();
        }
    } catch (const std::exception& e) {
        // A fault of one chart is that line's error; the batch goes on.
        error = std::string("内部错误: ") + e.what();
    }
    if (!error.empty()) {
        text.resize(start);
        JsonWriter(text).beginObject().member("line", lineNo).member("error", error).endObject();
    }
    text += '\n';
}

constexpr std::size_t kBlockBytes = 1 << 16; // output written in blocks of about this size
constexpr std::size_t kChunkLines = 64;      // lines a worker takes at a time

// Lines handed to a worker together, and their results.
struct Chunk {
    std::size_t seq = 0;
    std::vector<std::pair<int, std::string>> lines; // line number, text
    bool caughtUp = false;                          // input waits after its last line
    std::string text;
    std::vector<std::string> notes;
};

// A reader fills chunks, workers chart them, the caller's thread writes them
// in order; up to 16 chunks per worker are in flight, so the reader reads ahead
// in long strides rather than waking for every chunk written.
class Pipeline {
public:
    Pipeline(ChartKind kind, const Options& base, const std::string& format, int jobs)
        : kind_(kind), base_(base), format_(format), jobs_(jobs), limit_(std::size_t(jobs) * 16) {}

    void run(LineSource& in, BatchOutput& out) {
        std::vector<std::thread> workers;
        for (int i = 0; i < jobs_; ++i) workers.emplace_back([this] { work(); });
        std::thread reader([this, &in] { read(in); });
        write(out);
        reader.join();
        for (std::thread& w : workers) w.join();
    }

private:
    void read(LineSource& in) {
        std::string line;
        int lineNo = 0;
        Chunk chunk;
        bool flushed = true; // the last chunk sent flushes the output
        auto send = [&](bool caughtUp) {
            chunk.caughtUp = flushed = caughtUp;
            std::unique_lock lock(mutex_);
            room_.wait(lock, [&] { return inFlight_ < limit_; });
            chunk.seq = read_++;
            ++inFlight_;
            todo_.push_back(std::move(chunk));
            chunk = Chunk();
            ready_.notify_one();
        };
        while (in.next(line)) {
            ++lineNo;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!blank(line)) chunk.lines.emplace_back(lineNo, std::move(line));
            const bool waits = in.wouldWait();
            if (chunk.lines.size() >= kChunkLines || (waits && !(chunk.lines.empty() && flushed)))
                send(waits);
        }
        if (!chunk.lines.empty() || !flushed) send(true);
        std::lock_guard lock(mutex_);
        readAll_ = true;
        ready_.notify_all();
        done_.notify_all();
    }

    void work() {
        Charter charter(kind_);
        std::size_t textBytes = 0; // of the largest chunk so far: room made at once
        for (;;) {
            Chunk chunk;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return !todo_.empty() || readAll_; });
                if (todo_.empty()) return;
                chunk = std::move(todo_.front());
                todo_.pop_front();
            }
            chunk.text.reserve(textBytes);
            for (const auto& [lineNo, line] : chunk.lines)
                chartLine(charter, base_, format_, line, lineNo, chunk.text, chunk.notes);
            textBytes = std::max(textBytes, chunk.text.size());
            std::lock_guard lock(mutex_);
            finished_.emplace(chunk.seq, std::move(chunk));
            done_.notify_all();
        }
    }

    void write(BatchOutput& out) {
        std::string block;
        for (std::size_t next = 0;; ++next) {
            Chunk chunk;
            {
                std::unique_lock lock(mutex_);
                done_.wait(lock, [&] { return finished_.count(next) || (readAll_ && next == read_); });
                auto it = finished_.find(next);
                if (it == finished_.end()) break;
                chunk = std::move(it->second);
                finished_.erase(it);
                --inFlight_;
                room_.notify_one();
            }
            for (const std::string& n : chunk.notes) out.note(n);
            if (block.empty() && (chunk.text.size() >= kBlockBytes || chunk.caughtUp)) {
                out.write(chunk.text, chunk.caughtUp); // a block of its own: no copy
                continue;
            }
            block += chunk.text;
            if (block.size() >= kBlockBytes || chunk.caughtUp) {
                out.write(block, chunk.caughtUp);
                block.clear();
            }
        }
        if (!block.empty()) out.write(block, true);
    }

    const ChartKind kind_;
    const Options& base_;
    const std::string& format_;
    const int jobs_;
    const std::size_t limit_;

    std::mutex mutex_;
    std::condition_variable ready_, done_, room_;
    std::deque<Chunk> todo_;
    std::map<std::size_t, Chunk> finished_;
    std::size_t read_ = 0, inFlight_ = 0;
    bool readAll_ = false;
};

} // namespace

bool validFormat(const std::string& f) { return f == "text" || f == "rtf" || f == "html" || f == "json"; }

ChartResult chartOnce(ChartKind kind, const Options& o, const std::string& format) {
    return Charter(kind).chart(o, format);
}

bool FdLineSource::next(std::string& line) {
    for (;;) {
        const std::size_t nl = buffer_.find('\n', pos_);
        if (nl != std::string::npos) {
            line.assign(buffer_, pos_, nl - pos_);
            pos_ = nl + 1;
            return true;
        }
        if (end_) {
            if (pos_ == buffer_.size()) return false;
            line.assign(buffer_, pos_);
            pos_ = buffer_.size();
            return true;
        }
        buffer_.erase(0, pos_);
        pos_ = 0;
        const std::size_t had = buffer_.size();
        buffer_.resize(had + kBlockBytes);
        const ssize_t n = ::read(fd_, buffer_.data() + had, kBlockBytes);
        buffer_.resize(had + (n > 0 ? std::size_t(n) : 0));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) end_ = true, failed_ = n < 0;
    }
}

bool FdLineSource::wouldWait() const { return !end_ && buffer_.find('\n', pos_) == std::string::npos; }

bool TextLineSource::next(std::string& line) {
    if (rest_.empty()) return false;
    const std::size_t nl = rest_.find('\n');
    line.assign(rest_.substr(0, nl));
    rest_.remove_prefix(nl == std::string_view::npos ? rest_.size() : nl + 1);
    return true;
}

int defaultJobs() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

bool chartLines(ChartKind kind, const Options& base, const std::string& format, LineSource& in, int jobs,
                BatchOutput& out) {
    if (jobs > 1) {
        Pipeline(kind, base, format, jobs).run(in, out);
        return !in.failed();
    }
    // One job: no threads, the same lines.
    Charter charter(kind);
    std::string line, block;
    std::vector<std::string> notes;
    int lineNo = 0;
    bool flushed = true;
    while (in.next(line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!blank(line)) {
            chartLine(charter, base, format, line, lineNo, block, notes);
            for (const std::string& n : notes) out.note(n);
            notes.clear();
        }
        const bool waits = in.wouldWait();
        if (block.size() >= kBlockBytes || (waits && !(block.empty() && flushed))) {
            out.write(block, waits);
            flushed = waits;
            block.clear();
        }
    }
    if (!block.empty() || !flushed) out.write(block, true);
    return !in.failed();
}

} // namespace varrow::cli
