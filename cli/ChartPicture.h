// Pictures and flowing charts from `varrow-cli chart`: a picture kind drawn
// offscreen into PNG, BMP or JPEG, and the flowing charts of --flow.
#pragma once

#include <string>

#include "chart/ChartEngine.h"
#include "chart/ChartKind.h"
#include "cli/CommandLine.h"

namespace varrow::cli {

// True when the file's extension names a picture (.png .bmp .jpg .jpeg).
bool isPictureFile(const std::string& path);

// Applies --flow to a charted engine (Purple Star: a year; Seven Governors: a
// moment, charted in the request's zone); true when there is none to apply.
bool applyFlow(ChartKind kind, ChartEngine& engine, const Options& o, int zone, std::string& error);

// One chart of a picture kind written to path; the exit status.
int writeChartPicture(ChartKind kind, const Options& o, const std::string& path);

} // namespace varrow::cli
