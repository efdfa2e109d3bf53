// MLiuRenEx behind the chart-engine interface, for the registry.
#pragma once

#include "chart/ChartEngine.h"
#include "liuren/Liurenex.h"

namespace varrow {

class LiurenEngine : public ChartEngine {
public:
    explicit LiurenEngine(const EngineSetup& setup);

    bool Chart(const ChartRequest& request) override { return engine_.MakeChart(request); }
    const std::string& ErrorText() const override { return engine_.ErrorText(); }
    nlohmann::ordered_json Model() const override;
    void WriteModel(std::string& out) const override;
    std::string ReportText() const override { return engine_.Report(); }

    const MLiuRenEx& impl() const { return engine_; }

private:
    MLiuRenEx engine_;
};

// The computed model of a chart, names as the chart prints them (the
// generals by their full names), years in historical form.
nlohmann::ordered_json liurenJson(const LiurenChart& chart);
// The same model appended to out as compact JSON.
void writeLiurenJson(const LiurenChart& chart, std::string& out);

} // namespace varrow
