#include "purplestar/ZiweiEngine.h"

#include "purplestar/ZiweiModel.h"

namespace varrow {

ZiweiEngine::ZiweiEngine(const EngineSetup& setup) : report_(setup.report), engine_(setup.canvas) {
    engine_.SetProgramDir(setup.programDir);
}

bool ZiweiEngine::Chart(const ChartRequest& request) {
    engine_.SetTrueSolarTime(request.useTrueSolarTime);
    if (!engine_.DrawNatalChart(request)) return false;
    if (request.writeReport && report_) {
        report_->Clear();
        report_->SetDefaultStyle(report_->BaseFontSize(), 0, false);
        report_->SetText(ziwei::ziweiText(engine_));
        report_->Home();
    }
    return true;
}

nlohmann::ordered_json ZiweiEngine::Model() const {
    return engine_.HasChart() ? ziwei::ziweiJson(engine_) : nlohmann::ordered_json::object();
}

std::unique_ptr<ChartEngine> makeEngineZiwei(const EngineSetup& setup) {
    return std::make_unique<ZiweiEngine>(setup);
}

} // namespace varrow
