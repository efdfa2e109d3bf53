// CZxChina behind the chart-engine interface, for the registry, the main
// window and varrow-cli.
#pragma once

#include "chart/ChartEngine.h"
#include "sevengovernors/Zxchina.h"

namespace varrow {

class XmingEngine : public ChartEngine {
public:
    explicit XmingEngine(const EngineSetup& setup);

    bool Chart(const ChartRequest& request) override;
    const std::string& ErrorText() const override { return engine_.ErrorText(); }
    nlohmann::ordered_json Model() const override;
    void WriteModel(std::string& out) const override;
    std::string HintAt(int x, int y) const override { return engine_.HintAt(x, y); }
    bool ChartFlowing(const SolarDate& moment, int zoneIndex, std::string& error) override;

    const CZxChina& impl() const { return engine_; }
    CZxChina& impl() { return engine_; }

private:
    CZxChina engine_;
};

namespace xming {
// The model of a computed chart appended to out as compact JSON, with the
// flowing chart (moment, year, age, limit span, bodies, stars) when given.
void writeXmingJson(const XmingChart& chart, const ChartRequest& request, const std::string& place,
                    const FlowingChart* flowing, std::string& out);
} // namespace xming

} // namespace varrow
