// Reading a ChartRequest from the request options every chart command
// shares, with the input panel's checks, messages and defaults, and the
// program directory the charts read their settings from.
#pragma once

#include <string>
#include <vector>

#include "chart/ChartRequest.h"
#include "cli/CommandLine.h"

namespace varrow::cli {

// --name --sex --date --time --lunar --leap --province --city --place --lon
// --lat --true-solar --zone --question, with their meaning and defaults.
OptionList requestOptions();

// Reads the options of requestOptions() but --question. False with the
// panel's message (or one naming the value) on bad input; notes gets what
// was assumed that the user may not expect (a latitude taken by default).
bool readChartRequest(const Options& o, ChartRequest& request, std::string& error,
                      std::vector<std::string>& notes);

// --home DIR and --gbk.
OptionList homeOption();
OptionList gbkOption();

// The program directory by the window's own rule (settings/ProgramHome.h):
// --home DIR, else $VARROW_HOME, else the varrow program's folder or the
// per-user directory, which a first use fills from the installed originals.
std::string programDir(const Options& o);
// "Program directory: ..." with where it came from, for --help.
std::string programDirHelp();

} // namespace varrow::cli
