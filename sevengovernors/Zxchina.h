// The Seven Governors engine of the star-chart tab: made once on the tab's
// picture, it computes a natal chart from a request and keeps it for the
// drawing, the flowing-year chart and the json model.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chart/ChartRequest.h"
#include "sevengovernors/ZxChart.h"
#include "sevengovernors/ZxDraw.h"
#include "sevengovernors/ZxFlow.h"
#include "text/ChartCanvas.h"

namespace varrow {

class CZxChina {
public:
    // canvas may be null: the chart is computed and nothing is drawn.
    explicit CZxChina(ChartCanvas* canvas);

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

    // The bodies of a later moment (in the zone of zoneIndex, the input
    // panel's numbering) over the last natal chart, with the flowing year's
    // stars and the current limit. False with the error text, keeping the picture.
    bool DrawFlowingChart(const std::string& place, int zoneIndex, const SolarDate& moment);
    const xming::FlowingChart& Flowing() const { return flowing_; }

    // The hover hint at picture pixel (x, y): " " outside the sign, palace
    // and mansion rings or before the first chart.
    std::string HintAt(int x, int y) const;

    // The drawing steps, on the last chart (the canvas must be set).
    void DrawBackground();
    void DrawPalaceRing();
    void DrawMansionRing();
    void DrawBodies();
    void DrawSymbolicStars();
    void PutSectorText(int branch, const std::string& text);
    void DrawHeader(const std::string& place);

    // 255 before the first chart, 0 after a natal chart, 1 after a flowing chart.
    std::uint8_t Mode() const { return mode_; }
    const xming::XmingChart& Chart() const { return chart_; }
    const std::string& Place() const { return place_; }
    const ChartRequest& Request() const { return request_; }

private:
    void DrawNatal();
    void DrawFlowing(const std::string& place);
    void PlaceBody(xming::SlotGrid& grid, double base, double longitude, const std::string& name);
    void DrawFlowingText();
    void Line(double theta, double from, double to);
    void CentreText(double theta, double fraction, const std::string& text);
    std::string ZoneText(int zoneHours) const;

    ChartCanvas* canvas_;
    std::string programDir_ = ".";
    ChartRequest request_;
    std::string place_;
    xming::XmingSettings settings_;
    xming::XmingChart chart_; // the last successful chart
    xming::XmingChart work_;  // the chart being made
    xming::FlowingChart flowing_;
    std::string error_;
    std::uint8_t mode_ = 255;
    // Drawing state: text metrics of "字" at size 9, the outer-ring columns.
    int cw_ = 12, th_ = 12;
    std::array<int, 12> columns_{};
};

} // namespace varrow
