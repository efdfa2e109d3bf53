#include "sevengovernors/Zxchina.h"

namespace varrow {

void CZxChina::ReadSettings() { settings_ = xming::readXmingSettings(programDir_); }

void CZxChina::DrawBackground() {
    if (!canvas_) return;
    canvas_->SetPenColour(settings_.bkcolor);
    canvas_->SetBrush(settings_.bkcolor, false);
    canvas_->Rectangle(0, 0, canvas_->Width(), canvas_->Height());
}

bool CZxChina::DrawNatalChart(const std::string& place) {
    error_.clear();
    ReadSettings();
    xming::XmingChart chart;
    if (!xming::computeXmingChart(request_, settings_, chart, error_)) return false;
    chart_ = std::move(chart);
    place_ = place;
    mode_ = 0;
    if (request_.writeReport) DrawBackground(); // the wheel itself is drawn by the picture code
    return true;
}

} // namespace varrow
