// The Da Liu Ren engine: built on a ReportSink for one chart, it resolves the
// moment of the question, finds the month general, the day and the hour (or
// takes them from one of the two special starts), lays the lesson and writes
// the report.
#pragma once

#include <string>

#include "calendar/ChartMoment.h"
#include "chart/ChartRequest.h"
#include "liuren/LiurenLesson.h"
#include "text/ReportSink.h"

namespace varrow {

// Everything one chart computes.
struct LiurenChart {
    ChartMoment moment;
    FourPillars pillars;
    GanZhi nianMing;      // the asker's birth-year pillar
    int age = 0;          // counted age at the question
    int xingNian = -1;    // GanZhi value of the age pillar, -1 outside ages 1..119
    int start = 0;        // 0 normal, 1 by day and hour, 2 by the stem's upper spirit
    int monthGeneral = 0; // branch
    GanZhi zhanRi;        // the divination day
    int zhanShi = 0;      // branch of the divination hour
    liuren::LessonChart lesson;
};

// The month general of a moment from its month-pillar branch: by the middle
// terms (byNodes false: 雨水 亥 .. 大寒 子) or by the month's own first term.
int monthGeneralOf(int monthBranch, const SolarDate& clock, double clockJD, bool byNodes);

// The age pillar of an asker aged `age` (1..119), -1 otherwise: a man from
// 丙寅 forward, a woman from 壬戌 backward.
int xingNianOf(int age, bool male);

class MLiuRenEx {
public:
    explicit MLiuRenEx(ReportSink& sink);

    // Where dat/set.ini and dat/EndInfo.txt are found; "." by default.
    void SetProgramDir(std::string dir) { programDir_ = std::move(dir); }

    // True on success; on failure the error text is set and the sink untouched.
    bool MakeChart(const ChartRequest& request);
    const std::string& ErrorText() const { return error_; }

    const LiurenChart& Chart() const { return chart_; }
    // The last report, built when first asked for: a chart for its model
    // alone needs none.
    const std::string& Report() const;

private:
    bool CheckRequest();
    void DayHourGeneral(LiurenChart& c) const;
    void BuildReport() const;
    void Render();

    ReportSink& sink_;
    ChartRequest request_;
    LiurenChart chart_;
    mutable std::string report_;
    mutable bool reportBuilt_ = true; // report_ is that of the last chart (none yet: empty)
    std::string error_;
    std::string programDir_ = ".";
    int gui157_ = 0;
    int yuejiang_ = 0;
    std::string closing_;
    // Positions of the styled pieces in the last report.
    mutable int redStart_ = 0, redLength_ = 0, titleStart_ = 0, titleLength_ = 0;
};

} // namespace varrow
