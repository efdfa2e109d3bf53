#include "sevengovernors/Zxchina.h"

namespace varrow {

void CZxChina::ReadSettings() { settings_ = xming::readXmingSettings(programDir_); }

void CZxChina::DrawBackground() {
    if (!canvas_) return;
    canvas_->SetPenColour(settings_.bkcolor);
    canvas_->SetBrush(settings_.bkcolor, false);
    canvas_->Rectangle(0, 0, canvas_->Width(), canvas_->Height());
}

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
    if (request_.writeReport) DrawBackground(); // the wheel itself is drawn by the picture code
    return true;
}

} // namespace varrow
