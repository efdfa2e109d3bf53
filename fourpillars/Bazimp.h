// The Four Pillars engine: built on a ReportSink for one chart, it resolves
// the moment, derives the reading and writes the report.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/ChartMoment.h"
#include "chart/ChartEngine.h"
#include "chart/ChartRequest.h"
#include "fourpillars/BaziChart.h"
#include "fourpillars/BaziReport.h"
#include "fourpillars/BaziSettings.h"
#include "text/ReportSink.h"

namespace varrow {

class CBaZimp {
public:
    explicit CBaZimp(ReportSink& sink);

    void SetTrueSolarTime(bool on) { useTrueSolarTime_ = on; }
    // Where dat/set.ini and dat/EndInfo.txt are found; "." by default.
    void SetProgramDir(std::string dir) { programDir_ = std::move(dir); }

    // True on success; on failure the error text is set and the sink untouched.
    bool MakeChart(const ChartRequest& request);
    const std::string& ErrorText() const { return error_; }
    // Year, month, day and hour pillars, each 0..59.
    void GetPillars(std::uint8_t out[4]) const;
    // The solar birth year (astronomical) and the age the first luck cycle begins.
    void GetBirthInfo(std::int32_t& birthYear, std::int32_t& startAge) const;

    // The last chart and its report text, for the tools and the command line.
    const bazi::BaziChart& Chart() const { return chart_; }
    // The report is written when first asked for: a batch of JSON charts never needs it.
    const std::string& Report() const;

private:
    void ReadSettings();
    void Render();

    ReportSink& sink_;
    ChartRequest request_;
    ChartMoment moment_;
    bazi::BaziChart chart_;
    bazi::ReportHeader header_; // of the last chart, for its report, but its name and place
    // With the closing text as it was at the chart, or, for a chart drawn
    // without its report, as it is when the report is first asked for.
    mutable bazi::ReportOptions options_;
    mutable bool closingPending_ = false;
    mutable std::string report_;
    mutable bool reportWritten_ = true; // report_ is that of the last chart (none yet: empty)
    std::string error_;
    std::string programDir_ = ".";
    bazi::BaziSettings settings_;
    bool useTrueSolarTime_ = false;
};

} // namespace varrow
