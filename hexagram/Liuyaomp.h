// The Liu Yao engine: one lives beside the hexagram tab for the whole run
// and every chart replaces the last. It resolves the moment of the question,
// lays out the cast hexagram (palaces, najia, relatives, beasts, hidden
// spirits, void) and writes the report; a click on a line row of the report
// gets that line's analysis.
#pragma once

#include <array>
#include <string>

#include "calendar/ChartMoment.h"
#include "chart/ChartRequest.h"
#include "hexagram/LiuyaoChart.h"
#include "settings/IniFile.h"
#include "text/ReportSink.h"

namespace varrow {

class CLiuYaomp {
public:
    explicit CLiuYaomp(ReportSink& sink);

    // Where dat/set.ini and dat/EndInfo.txt are found; "." by default.
    void SetProgramDir(std::string dir) { programDir_ = std::move(dir); }

    // True on success. Writes onto the sink only when request.writeReport;
    // on failure the error text is set and the last chart kept.
    bool MakeChart(const ChartRequest& request);
    const std::string& ErrorText() const { return error_; }

    // The analysis of the line whose row was written into paragraph
    // `paragraph` (0-based, as the surface numbers its blocks); empty for
    // every other paragraph and before the first chart.
    std::string LineHint(int paragraph) const;
    // The paragraph of the row of line 1 (初爻) .. 6 (上爻), -1 before a chart.
    int RowParagraph(int line) const {
        return hasChart() ? (Report(), rowParagraph_[std::size_t(line - 1)]) : -1;
    }

    static hexagram::PalacePlace FindPalace(const HexagramCode& code) { return hexagram::findPalace(code); }

    bool hasChart() const { return yearPillar_ != -1; }
    const liuyao::LiuyaoChart& Chart() const { return chart_; }
    const ChartMoment& Moment() const { return moment_; }
    const ChartRequest& Request() const { return request_; }
    // The last report, "\r\n" where the report has it; built when first
    // asked for, as a chart for its model alone needs none.
    const std::string& Report() const;

private:
    void BuildReport() const;
    void ShowReport();

    ReportSink& sink_;
    std::string programDir_ = ".";
    ChartRequest request_;
    ChartMoment moment_;
    liuyao::LiuyaoChart chart_;
    int yearPillar_ = -1; // -1: no chart yet
    std::string closing_; // the closing text as it was at the chart
    std::string error_;
    mutable bool reportBuilt_ = true; // report_ and the positions below are those of the last chart
    mutable std::string report_;
    mutable std::array<int, 6> rowParagraph_ = {-1, -1, -1, -1, -1, -1}; // by line, 初爻 first
    mutable int pillarLinePosition_ = 0; // sink position where the pillar line starts
};

} // namespace varrow
