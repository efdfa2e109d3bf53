// Pictures of the picture kinds (the star-fate wheel, Purple Star): varrow-cli
// chart KIND --out FILE.png|bmp|jpg draws the chart offscreen, as the window does.
#pragma once

#include <string>

#include "chart/ChartKind.h"
#include "cli/CliUtil.h"

namespace varrow::cli {

// True for a file name ending in .png, .bmp, .jpg or .jpeg (any case).
bool isPicturePath(const std::string& path);
// Draws the chart of the request options (with --flow "Y-MM-DD[ HH:MM]" the
// flowing-year chart over it) and writes the file; the exit status.
int writeChartPicture(ChartKind kind, const Options& o, const std::string& path);

} // namespace varrow::cli
