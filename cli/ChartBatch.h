// Charting for the chart command: one chart from the options, or a batch of
// --jsonl lines charted by a pool of workers and written in input order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "chart/ChartKind.h"
#include "cli/CommandLine.h"

namespace varrow::cli {

struct ChartResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> notes; // what was assumed ("注意: ..." on standard error)
    std::string output;             // in the requested format, UTF-8 (RTF is 7-bit); json on one line
};

bool validFormat(const std::string& format);

// One chart of any kind through the registry's engine, made for it alone.
ChartResult chartOnce(ChartKind kind, const Options& o, const std::string& format);

// Where a batch's lines come from.
class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line without its "\n"; false at the end of the input or when
    // it could not be read (failed()).
    virtual bool next(std::string& line) = 0;
    // True when next() would have to wait for more input: the results so far
    // are then written out at once, so a program feeding lines one by one
    // gets each answer before it sends the next.
    virtual bool wouldWait() const = 0;
    virtual bool failed() const { return false; }
};

// A file descriptor (standard input), read in large blocks.
class FdLineSource : public LineSource {
public:
    explicit FdLineSource(int fd) : fd_(fd) {}
    bool next(std::string& line) override;
    bool wouldWait() const override;
    bool failed() const override { return failed_; }

private:
    int fd_;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool end_ = false, failed_ = false;
};

// Lines of a text in memory.
class TextLineSource : public LineSource {
public:
    explicit TextLineSource(std::string_view text) : rest_(text) {}
    bool next(std::string& line) override;
    bool wouldWait() const override { return false; }

private:
    std::string_view rest_;
};

// Where a batch's results go, in input order.
class BatchOutput {
public:
    virtual ~BatchOutput() = default;
    // A block of whole result lines; caughtUp when every line read so far
    // is in it or before it (time to flush).
    virtual void write(std::string_view block, bool caughtUp) = 0;
    // A note on the chart of the next result line.
    virtual void note(std::string_view text) = 0;
};

// The number of cores, at least 1.
int defaultJobs();

// Charts every non-blank line of in, a JSON request object over base, with
// jobs workers each keeping its own engine; one JSON result per line, or
// {"line":N,"error":"..."} in its place. False when the input could not be
// read to its end.
bool chartLines(ChartKind kind, const Options& base, const std::string& format, LineSource& in, int jobs,
                BatchOutput& out);

} // namespace varrow::cli
