// moment: the resolved chart moment of a request, as JSON.
#include <cstdio>
#include <string>

#include "calendar/ChartMoment.h"
#include "chart/ChartKinds.h"
#include "chart/RequestMoment.h"
#include "cli/CliUtil.h"
#include "cli/Commands.h"
#include "cli/RequestOptions.h"

namespace varrow::cli {
namespace {

constexpr OptionSpec kMomentOptions[] = {
    {"--kind", "KIND",
     "Chart kind whose moment rules apply (bazi ziwei xming liuyao qimen jkj liuren). "
     "Default: bazi"},
    {"--late-zi", "", "子平八字: 23:00-23:59 keeps its own day for the lunar date (晚子时). Default: off"},
};

} // namespace

OptionList momentOptions() { return kMomentOptions; }

int cmdMoment(const Options& o) {
    setGbkOutput(o.flag("--gbk"));
    // The kind chooses both how the request is read and which moment variant resolves it.
    std::string kindName = o.value("--kind").value_or("bazi");
    auto kind = chartKindFromStoreName(kindName);
    if (!kind) return fail("没有这种盘: " + kindName);
    ChartRequest request;
    std::string error;
    std::vector<std::string> notes;
    if (!readRequest(o, *kind, request, error, notes)) return fail(error);
    for (const std::string& n : notes) fail("注意: " + n);
    ChartMoment m = momentOf(request);
    // Late zi is set from the flag alone, after momentOf, and momentFailure reads it when the
    // moment fails.
    m.lateZi = o.flag("--late-zi");
    MomentVariant variant = kindInfo(*kind).moment;
    // momentFailure rewrites a calendar-range failure to name the day the lunar date was taken
    // from.
    if (!ResolveChartMoment(m, variant)) return fail(momentFailure(m, variant));
    char buf[512];
    // The JSON is formatted by hand; its only strings are formatted dates, and the leap flag is
    // the moment's own isLeapMonth.
    std::snprintf(buf, sizeof buf,
                  "{\"solar\":\"%s\",\"lunar\":{\"year\":%d,\"month\":%d,\"leap\":%s,\"day\":%d,\"hour\":%d,"
                  "\"minute\":%d},\"clock\":\"%s\",\"clockJD\":%.6f}\n",
                  formatDateTime(m.solar).c_str(), toHistorical(m.lunar.year), m.lunar.month,
                  m.isLeapMonth ? "true" : "false", m.lunar.day, m.lunar.hour, m.lunar.minute,
                  formatDateTime(m.clock).c_str(), m.clockJD);
    out(buf);
    return 0;
}

} // namespace varrow::cli
