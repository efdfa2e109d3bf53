// CJinKouJuemp behind the chart-engine interface, and the lesson's model as
// json for varrow-cli.
#pragma once

#include "chart/ChartEngine.h"
#include "jinkoujue/Jinkoujuemp.h"

namespace varrow {

// The last chart of the engine as json: the pillars, the void branches, the
// month general, the four positions and the stars of each; years in
// historical form.
nlohmann::ordered_json jkjJson(const CJinKouJuemp& engine);
// The same model appended to out as compact JSON.
void writeJkjJson(const CJinKouJuemp& engine, std::string& out);

class JkjEngine : public ChartEngine {
public:
    explicit JkjEngine(const EngineSetup& setup);

    bool Chart(const ChartRequest& request) override { return engine_.MakeChart(request); }
    const std::string& ErrorText() const override { return engine_.ErrorText(); }
    nlohmann::ordered_json Model() const override { return jkjJson(engine_); }
    void WriteModel(std::string& out) const override { writeJkjJson(engine_, out); }
    std::string ReportText() const override { return engine_.Report(); }

    const CJinKouJuemp& impl() const { return engine_; }

private:
    CJinKouJuemp engine_;
};

} // namespace varrow
