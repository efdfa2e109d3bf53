// The interface every chart engine implements: chart a request onto the
// surface it was made on, keep the error text of a failure, and give the last
// chart's computed model as JSON (names as the chart prints them, years in
// historical form).
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "calendar/Yidate.h"
#include "chart/ChartRequest.h"
#include "text/ChartCanvas.h"
#include "text/ReportSink.h"

namespace varrow {

// What an engine is made on: a report kind gets a sink, a picture kind a canvas.
struct EngineSetup {
    ReportSink* report = nullptr;
    ChartCanvas* canvas = nullptr;
    std::string programDir = "."; // where dat/set.ini and dat/EndInfo.txt are found
};

class ChartEngine {
public:
    virtual ~ChartEngine() = default;

    // True on success. Writes onto the surface only when request.writeReport;
    // a failure sets ErrorText and leaves the surface and the last chart as
    // they were.
    virtual bool Chart(const ChartRequest& request) = 0;
    virtual const std::string& ErrorText() const = 0;
    // The last successful chart.
    virtual nlohmann::ordered_json Model() const = 0;
    // Model() appended to out as compact JSON text (dump(-1) with invalid
    // UTF-8 replaced). A kind charted in large batches writes it directly.
    virtual void WriteModel(std::string& out) const {
        out += Model().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    // The last report as plain text (empty for picture kinds).
    virtual std::string ReportText() const { return {}; }

    // Interaction with the last chart. Picture kinds: a click at (x, y) in
    // picture pixels; true when the picture was redrawn, with the text of
    // what was clicked (a star's commentary) in text, empty for none.
    virtual bool ClickAt(int /*x*/, int /*y*/, std::string& text) { return text.clear(), false; }
    // The hover hint at (x, y) of a picture, empty for none.
    virtual std::string HintAt(int /*x*/, int /*y*/) const { return {}; }
    // Picture kinds with a flowing-year chart: the last chart again with the
    // bodies of a later moment, given in the zone of zoneIndex (the input
    // panel's numbering). False with the message in error.
    virtual bool ChartFlowing(const SolarDate& /*moment*/, int /*zoneIndex*/, std::string& error) {
        error = "此盘没有流年盘";
        return false;
    }
    // Report kinds: the hint for a click on report line `line` (0-based, as
    // ReportText splits at "\n"), empty for none.
    virtual std::string LineHint(int /*line*/) const { return {}; }
};

using EngineFactory = std::unique_ptr<ChartEngine> (*)(const EngineSetup&);

} // namespace varrow
