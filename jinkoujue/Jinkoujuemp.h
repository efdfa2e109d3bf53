// The Jin Kou Jue engine: built on a ReportSink for one chart, it resolves
// the moment of the question, lays out the lesson and writes the report.
#pragma once

#include <string>

#include "calendar/ChartMoment.h"
#include "chart/ChartRequest.h"
#include "jinkoujue/JkjLesson.h"
#include "text/ReportSink.h"

namespace varrow {

class CJinKouJuemp {
public:
    explicit CJinKouJuemp(ReportSink& sink);

    // Where dat/set.ini and dat/EndInfo.txt are found; "." by default.
    void SetProgramDir(std::string dir) { programDir_ = std::move(dir); }

    // True on success; on failure the error text is set and the sink untouched.
    bool MakeChart(const ChartRequest& request);
    const std::string& ErrorText() const { return error_; }

    // The last chart: its moment, lesson and report text (built when first
    // asked for: a chart for its model alone needs none).
    const ChartMoment& Moment() const { return moment_; }
    const jkj::Lesson& Lesson() const { return lesson_; }
    const ChartRequest& Request() const { return request_; }
    const std::string& Report() const;

    // The month general of a resolved moment: by the month pillar's 节 when
    // byMidTerm is false, else by the 中气 of the clock month.
    static int MonthGeneral(const ChartMoment& moment, const FourPillars& pillars, bool byMidTerm);

private:
    std::string BuildReport(const std::string& closing) const;
    void Render();

    ReportSink& sink_;
    ChartRequest request_;
    ChartMoment moment_;
    jkj::Lesson lesson_;
    std::string closing_; // the closing text as it was at the chart
    mutable std::string report_;
    mutable bool reportBuilt_ = true; // report_ is that of the last chart (none yet: empty)
    std::string error_;
    std::string programDir_ = ".";
};

} // namespace varrow
