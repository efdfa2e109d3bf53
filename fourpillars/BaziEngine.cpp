/*
 * Adapts CBaZimp to the chart-engine interface: each Chart call hands the request to it, and both
 * forms of the model are built from its last chart.
 */
#include "fourpillars/BaziEngine.h"

#include "fourpillars/BaziJson.h"

namespace varrow {

BaziEngine::BaziEngine(const EngineSetup& setup) : engine_(*setup.report) {
    engine_.SetProgramDir(setup.programDir);
}

bool BaziEngine::Chart(const ChartRequest& request) {
    // This is set on every call, so a chart never keeps the previous request's setting.
    engine_.SetTrueSolarTime(request.useTrueSolarTime);
    return engine_.MakeChart(request);
}

nlohmann::ordered_json BaziEngine::Model() const { return bazi::baziJson(engine_.Chart()); }

void BaziEngine::WriteModel(std::string& out) const { bazi::writeBaziJson(engine_.Chart(), out); }

std::unique_ptr<ChartEngine> makeEngineBazi(const EngineSetup& setup) {
    return std::make_unique<BaziEngine>(setup);
}

} // namespace varrow
