// CLiuYaomp behind the chart-engine interface, for the registry, the
// hexagram tab and varrow-cli.
#pragma once

#include "chart/ChartEngine.h"
#include "hexagram/Liuyaomp.h"

namespace varrow {

class LiuyaoEngine : public ChartEngine {
public:
    explicit LiuyaoEngine(const EngineSetup& setup);

    bool Chart(const ChartRequest& request) override { return engine_.MakeChart(request); }
    const std::string& ErrorText() const override { return engine_.ErrorText(); }
    nlohmann::ordered_json Model() const override;
    void WriteModel(std::string& out) const override;
    std::string ReportText() const override { return engine_.Report(); }
    std::string LineHint(int line) const override { return engine_.LineHint(line); }

    const CLiuYaomp& impl() const { return engine_; }

private:
    CLiuYaomp engine_;
};

// The json model of a chart: values as the report prints them, lines 初爻
// first, 世 and 应 counted from 1 = 初爻.
nlohmann::ordered_json liuyaoJson(const CLiuYaomp& engine);
// The same model appended to out as compact JSON.
void writeLiuyaoJson(const CLiuYaomp& engine, std::string& out);

} // namespace varrow
