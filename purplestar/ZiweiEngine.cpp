#include "purplestar/ZiweiEngine.h"

#include "purplestar/ZiweiModel.h"

namespace varrow {

// With a canvas the report sink is the tab's note box, which the chart never
// touches; only a headless run writes the text form into its sink.
ZiweiEngine::ZiweiEngine(const EngineSetup& setup)
    : report_(setup.canvas ? nullptr : setup.report), engine_(setup.canvas) {
    engine_.SetProgramDir(setup.programDir);
}

namespace {

// Until the chart picture is drawn, the canvas shows the chart's header lines.
void drawSummary(ChartCanvas& canvas, const std::string& text) {
    canvas.SetBrush(0xFFFFFF, false);
    canvas.SetPenColour(0x808080);
    canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
    canvas.SetFont("宋体", 9);
    canvas.SetFontColour(0);
    canvas.SetBrush(0xFFFFFF, true);
    std::size_t at = 0;
    for (int line = 0; line < 5 && at < text.size(); ++line) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        canvas.TextOut(12, 12 + 18 * line, text.substr(at, nl - at));
        at = nl + 1;
    }
}

} // namespace

bool ZiweiEngine::Chart(const ChartRequest& request) {
    engine_.SetTrueSolarTime(request.useTrueSolarTime);
    if (!engine_.DrawNatalChart(request)) return false;
    if (request.writeReport && engine_.Canvas()) drawSummary(*engine_.Canvas(), ziwei::ziweiText(engine_));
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
