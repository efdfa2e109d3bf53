// CBaZimp behind the chart-engine interface, for the registry and for the
// tab bar's tools, which read the last chart's pillars and luck.
#pragma once

#include "fourpillars/Bazimp.h"

namespace varrow {

class BaziEngine : public ChartEngine {
public:
    explicit BaziEngine(const EngineSetup& setup);

    bool Chart(const ChartRequest& request) override;
    const std::string& ErrorText() const override { return engine_.ErrorText(); }
    nlohmann::ordered_json Model() const override;
    void WriteModel(std::string& out) const override;
    std::string ReportText() const override { return engine_.Report(); }

    const CBaZimp& impl() const { return engine_; }

private:
    CBaZimp engine_;
};

} // namespace varrow
