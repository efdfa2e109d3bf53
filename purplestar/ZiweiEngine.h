// CZiDoump behind the chart-engine interface. A picture kind: the canvas gets
// the chart; a report sink given without a canvas (the command line's text
// formats) gets the text form of the model.
#pragma once

#include "chart/ChartEngine.h"
#include "purplestar/Zidoump.h"

namespace varrow {

class ZiweiEngine : public ChartEngine {
public:
    explicit ZiweiEngine(const EngineSetup& setup);

    bool Chart(const ChartRequest& request) override;
    const std::string& ErrorText() const override { return engine_.ErrorText(); }
    nlohmann::ordered_json Model() const override;
    void WriteModel(std::string& out) const override;
    bool ClickAt(int x, int y, std::string& text) override;

    // The flowing-year chart of a historical year over the last chart; the
    // model then carries it as "flow". False with the message otherwise.
    bool FlowYear(int year, std::string& error);
    bool FlowAge(int age, std::string& error);

    const CZiDoump& impl() const { return engine_; }
    CZiDoump& impl() { return engine_; }

private:
    ReportSink* report_;
    ChartCanvas* canvas_;
    CZiDoump engine_;
    int flowAge_ = 0; // 0 for the natal chart
};

} // namespace varrow
