/*
 * Builds a natal chart in the scratch work_ and copies it to chart_ only after every step
 * succeeds, so a failure leaves the last chart and picture as they were. Flowing charts are
 * computed over that chart_.
 */
#include "sevengovernors/Zxchina.h"

namespace varrow {

CZxChina::CZxChina(ChartCanvas* canvas) : canvas_(canvas) {
    // Without a canvas the default 12-pixel metrics stay.
    if (!canvas_) return;
    canvas_->SetFont("宋体", 9);
    cw_ = canvas_->TextWidth("字");
    th_ = canvas_->TextHeight("字");
}

void CZxChina::ReadSettings() { settings_ = xming::readXmingSettings(programDir_); }

bool CZxChina::PrepareMoment() { return xming::prepareMoment(request_, work_, error_); }

void CZxChina::ComputePillars() { xming::computePillars(work_); }

bool CZxChina::DrawNatalChart(const std::string& place) {
    error_.clear();
    work_ = xming::XmingChart{};
    if (!PrepareMoment()) return false;
    ReadSettings();
    work_.settings = settings_;
    ComputePillars();
    xming::computePlaces(work_);
    chart_ = work_;
    place_ = place;
    mode_ = 0;
    if (canvas_ && request_.writeReport) DrawNatal();
    return true;
}

bool CZxChina::DrawFlowingChart(const std::string& place, int zoneIndex, const SolarDate& moment) {
    error_.clear();
    // Only the state before any chart is refused; a flowing chart may follow another flowing
    // chart.
    if (mode_ == 255) return error_ = "请先排一个本命盘。", false;
    xming::FlowingChart flow;
    if (!xming::computeFlowingChart(chart_, moment, zoneIndex, flow, error_)) return false;
    flowing_ = flow;
    place_ = place;
    mode_ = 1;
    if (canvas_) DrawFlowing(place);
    return true;
}

} // namespace varrow
