// The request of a chart command: the options every chart shares
// (ChartOptions.h), then each kind's own fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/ChartKind.h"
#include "chart/ChartRequest.h"
#include "cli/CommandLine.h"

namespace varrow::cli {

// The kind options (--diFen, --nobleMode ...), from the one table in
// RequestOptions.cpp.
OptionList kindOptions();

// The common options, --question for a question kind, then the kind
// options. Defaults are the panel's. False with the message for bad input;
// notes gets what was assumed (see readChartRequest).
bool readRequest(const Options& o, ChartKind kind, ChartRequest& request, std::string& error,
                 std::vector<std::string>& notes);

} // namespace varrow::cli
