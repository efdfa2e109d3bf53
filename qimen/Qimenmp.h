// The Qi Men Dun Jia engine: built on a ReportSink for one chart, it resolves
// the moment, finds the bureau (automatic by the settings' method, or forced),
// lays out the plates and writes the coloured report.
#pragma once

#include <string>

#include "chart/ChartRequest.h"
#include "qimen/QimenChart.h"
#include "text/ReportSink.h"

namespace varrow {

class CQiMenmp {
public:
    explicit CQiMenmp(ReportSink& sink);

    // Where dat/set.ini and dat/EndInfo.txt are found; "." by default.
    void SetProgramDir(std::string dir) { programDir_ = std::move(dir); }

    // The bureau by the settings' method.
    bool MakeChart(const ChartRequest& request);
    // A forced bureau 1..9 of the yang or yin dun.
    bool MakeChartWithBureau(const ChartRequest& request, bool yang, int bureau);
    // On false, the reason; the surface and the last chart stay as they were.
    const std::string& ErrorText() const { return error_; }

    const qimen::QiMenChart& Chart() const { return chart_; }
    // The last report, built when first asked for: a chart for its model
    // alone needs none.
    const std::string& Report() const;

private:
    bool Run(const ChartRequest& request, const qimen::Bureau* forced);
    void LayOut(bool yang, int bureau);
    void ShowReport();

    ReportSink& sink_;
    std::string programDir_ = ".";
    ChartRequest request_;
    qimen::QiMenChart chart_;
    std::string closing_; // the closing text as it was at the chart
    mutable std::string report_;
    mutable bool reportBuilt_ = true; // report_ is that of the last chart (none yet: empty)
    std::string error_;
    std::string dutyDoorText_; // "%s门" of the duty door, coloured in the grid
};

} // namespace varrow
