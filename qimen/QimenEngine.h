// CQiMenmp behind the chart-engine interface, for the registry: a request's
// forced-bureau index chooses MakeChartWithBureau.
#pragma once

#include "chart/ChartEngine.h"
#include "qimen/Qimenmp.h"

namespace varrow {

class QimenEngine : public ChartEngine {
public:
    explicit QimenEngine(const EngineSetup& setup);

    bool Chart(const ChartRequest& request) override;
    const std::string& ErrorText() const override { return engine_.ErrorText(); }
    nlohmann::ordered_json Model() const override;
    void WriteModel(std::string& out) const override;
    std::string ReportText() const override { return engine_.Report(); }

    const CQiMenmp& impl() const { return engine_; }

private:
    CQiMenmp engine_;
};

namespace qimen {
// The JSON model of a chart: pillars, void branches, method, dun, bureau,
// 元, decade head, the two duties and the nine palaces in grid order.
nlohmann::ordered_json qimenJson(const QiMenChart& chart);
// The same model appended to out as compact JSON.
void writeQimenJson(const QiMenChart& chart, std::string& out);
} // namespace qimen

} // namespace varrow
