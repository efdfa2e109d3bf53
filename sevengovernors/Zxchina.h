// The Seven Governors engine of the star-chart tab: made once on the tab's
// picture, it computes a natal chart from a request and keeps it for the
// drawing, the flowing-year chart and the json model.
#pragma once

#include <cstdint>
#include <string>

#include "chart/ChartRequest.h"
#include "sevengovernors/ZxChart.h"
#include "text/ChartCanvas.h"

namespace varrow {

class CZxChina {
public:
    // canvas may be null: the chart is computed and nothing is drawn.
    explicit CZxChina(ChartCanvas* canvas) : canvas_(canvas) {}

    // Where dat/set.ini is found; "." by default.
    void SetProgramDir(std::string dir) { programDir_ = std::move(dir); }
    void SetRequest(const ChartRequest& request) { request_ = request; }

    // True on success. A failure sets the error text and keeps the last chart.
    bool DrawNatalChart(const std::string& place);
    const std::string& ErrorText() const { return error_; }

    // The steps of DrawNatalChart, on the chart being made.
    void ReadSettings();
    bool PrepareMoment();
    void ComputePillars();
    // Nayin element of a sexagenary number: 0 土, 1 金, 2 水, 3 木, 4 火.
    static int NayinElement(int n) { return xming::nayinElement(n); }
    // "垣殿庙旺喜乐" marks of body 0..10 in the last chart.
    const std::string& DignityMarks(int body) const { return chart_.dignities[body]; }

    // 255 before the first chart, 0 after a natal chart, 1 after a flowing chart.
    std::uint8_t Mode() const { return mode_; }
    const xming::XmingChart& Chart() const { return chart_; }
    const std::string& Place() const { return place_; }
    const ChartRequest& Request() const { return request_; }

private:
    void DrawBackground();

    ChartCanvas* canvas_;
    std::string programDir_ = ".";
    ChartRequest request_;
    std::string place_;
    xming::XmingSettings settings_;
    xming::XmingChart chart_; // the last successful chart
    xming::XmingChart work_;  // the chart being made
    std::string error_;
    std::uint8_t mode_ = 255;
};

} // namespace varrow
