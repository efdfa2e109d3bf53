/*
 * Wraps CZiDoump behind the ChartEngine interface, so the flowing age lives in two places: the
 * wrapper's flowAge_ and the engine's own mode and flowing age. Chart draws a natal chart onto the
 * canvas only when a report is wanted. A headless run writes the text form into the report sink.
 * FlowYear and FlowAge lay a flowing year over the last chart, and Model and WriteModel add it as
 * "flow" while flowAge_ is nonzero. Clicks are forwarded, and the commentary is handed back.
 */
#include "purplestar/ZiweiEngine.h"

#include "purplestar/ZiweiModel.h"

namespace varrow {

// With a canvas the report sink is the tab's note box, which the chart never
// touches; only a headless run writes the text form into its sink.
ZiweiEngine::ZiweiEngine(const EngineSetup& setup)
    : report_(setup.canvas ? nullptr : setup.report), canvas_(setup.canvas), engine_(setup.canvas) {
    engine_.SetProgramDir(setup.programDir);
}

bool ZiweiEngine::Chart(const ChartRequest& request) {
    flowAge_ = 0;
    engine_.SetTrueSolarTime(request.useTrueSolarTime);
    // Without a report the chart is computed with no canvas, leaving the picture untouched. The
    // canvas is restored afterwards, so later clicks and flowing charts draw.
    engine_.SetCanvas(request.writeReport ? canvas_ : nullptr);
    const bool ok = engine_.DrawNatalChart(request);
    engine_.SetCanvas(canvas_);
    if (!ok) return false;
    // report_ is null whenever a canvas exists, so only headless runs reach this.
    if (request.writeReport && report_) {
        report_->Clear();
        report_->SetDefaultStyle(report_->BaseFontSize(), 0, false);
        report_->SetText(ziwei::ziweiText(engine_));
        report_->Home();
    }
    return true;
}

nlohmann::ordered_json ZiweiEngine::Model() const {
    // Before any successful chart the model is an empty object.
    if (!engine_.HasChart()) return nlohmann::ordered_json::object();
    nlohmann::ordered_json j = ziwei::ziweiJson(engine_);
    if (flowAge_) j["flow"] = ziwei::flowJson(engine_, flowAge_);
    return j;
}

void ZiweiEngine::WriteModel(std::string& out) const {
    // A flowing year is written rarely: through the json value.
    if (!engine_.HasChart() || flowAge_) return ChartEngine::WriteModel(out);
    ziwei::writeZiweiJson(engine_, out);
}

bool ZiweiEngine::FlowYear(int year, std::string& error) {
    if (!engine_.HasChart()) return error = "请先排一个先天盘", false;
    // The age bound of 1..120 is checked later by DrawFlowingChart.
    if (year < -850 || year > 2300 || year == 0)
        return error = "流年年份必须在-850到2300年之间，并且没有公元0年", false;
    return FlowAge(engine_.YearToAge(year), error);
}

bool ZiweiEngine::FlowAge(int age, std::string& error) {
    // flowAge_ changes only on success, so a rejected year keeps the previous flow in the model.
    if (!engine_.DrawFlowingChart(age)) return error = engine_.ErrorText(), false;
    flowAge_ = age;
    return true;
}

bool ZiweiEngine::ClickAt(int x, int y, std::string& text) {
    // The commentary is copied on every click, and it is empty when nothing was looked up.
    const bool redrawn = engine_.ClickAt(x, y);
    text = engine_.Commentary();
    return redrawn;
}

std::unique_ptr<ChartEngine> makeEngineZiwei(const EngineSetup& setup) {
    return std::make_unique<ZiweiEngine>(setup);
}

} // namespace varrow
