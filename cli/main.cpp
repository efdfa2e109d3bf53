// varrow-cli: the chart engines and the calendar without the window.
#include <cstdio>

#include "cli/ChartOptions.h"
#include "cli/CliUtil.h"
#include "cli/Commands.h"
#include "cli/RequestOptions.h"

namespace {

using namespace varrow::cli;

// The empty value name makes this a flag that takes no value. As a constexpr array at namespace
// scope, it outlives the table that views it through an OptionList span.
constexpr OptionSpec kLeap[] = {{"--leap", "", "The lunar month is the leap month (闰月). Default: off"}};

// One row per command: its words, its options by group, its help and what runs it.
std::vector<CommandSpec> commands() {
    // Every command lists this group last, after its own groups. It is built once here, and each
    // row that names it copies the group's views.
    const OptionGroup output{"Output", gbkOption()};
    // Each row gives its command's name and one-line summary, its positional words, its option
    // groups with their headings, and the function that runs it. Positional words are required
    // unless marked false, and in places the optional ones follow the required ACTION. Only chart
    // and records set a footer. The moment and chart commands take both the request group and the
    // kind group, which readRequest reads. Cast takes only the casting rows of the kind options,
    // through castOptions.
    return {
        {.name = "days",
         .summary = "One TSV row per day from FROM to TO: date, weekday, lunar date, the four pillars",
         .positionals = {{"FROM", "First day, Y-MM-DD with a historical year (-120 is 120 BC)"},
                         {"TO", "Last day, not before FROM"}},
         .options = {{"Options", daysOptions()}, output},
         .run = cmdDays},
        {.name = "terms",
         .summary = "One TSV row per solar term of the years FROM_YEAR to TO_YEAR, UTC+8",
         .positionals = {{"FROM_YEAR", "First year, historical"},
                         {"TO_YEAR", "Last year, not before FROM_YEAR"}},
         .options = {output},
         .run = cmdTerms},
        {.name = "solar2lunar",
         .summary = "The lunar date of a solar date: year, month, leap (0/1), day",
         .positionals = {{"DATE", "Y-MM-DD with a historical year"}},
         .options = {output},
         .run = cmdSolarToLunar},
        {.name = "lunar2solar",
         .summary = "The solar date of a lunar date",
         .positionals = {{"Y", "Lunar year, historical"},
                         {"M", "Lunar month 1..12"},
                         {"D", "Lunar day 1..30"}},
         .options = {{"Options", kLeap}, output},
         .run = cmdLunarToSolar},
        {.name = "moment",
         .summary = "The resolved chart moment of a request as JSON: solar, lunar, clock, clockJD",
         .positionals = {},
         .options =
             {{"Request", requestOptions()}, {"Kind", kindOptions()}, {"Moment", momentOptions()}, output},
         .run = cmdMoment},
        {.name = "today",
         .summary = "Today's date, lunar date, pillars and solar terms",
         .positionals = {},
         .options = {output},
         .run = cmdToday},
        {.name = "chart",
         .summary =
             "One chart of KIND from the request options, or one per line of standard input with --jsonl",
         .positionals = {{"KIND", "Store name of the chart kind (below)"}},
         .options = {{"Request", requestOptions()},
                     {"Kind", kindOptions()},
                     {"Chart", chartOptions()},
                     {"Settings", homeOption()},
                     output},
         .footer = chartHelpFooter,
         .run = cmdChart},
        {.name = "planets",
         .summary = "The fourteen bodies of the Seven Governors chart at a Beijing time, with the "
                    "ascendant and midheaven of a place, as TSV or JSON",
         .positionals = {},
         .options = {{"Options", planetsOptions()}, output},
         .run = cmdPlanets},
        {.name = "cast",
         .summary = "One hexagram cast by coins, number, characters, time, lifetime or by hand, as JSON",
         .positionals = {},
         .options =
             {{"Casting", castOptions()}, {"Moment", requestOptions()}, {"Settings", homeOption()}, output},
         .run = cmdCast},
        {.name = "month",
         .summary =
             "One month of the perpetual calendar, 1900..2050: each day's weekday, lunar date, term and "
             "pillars",
         .positionals = {{"YEAR", "The year, 1900..2050"}, {"MONTH", "The month, 1..12"}},
         .options = {{"Options", monthOptions()}, output},
         .run = cmdMonth},
        {.name = "places",
         .summary = "The places file dat/dili.ini: list, set or delete a city with its coordinates",
         .positionals = {{"ACTION", "list, set or delete"},
                         {"PROVINCE", "The province (list: only its cities)", false},
                         {"CITY", "The city, for set and delete", false},
                         {"LON", "Longitude DEG:MIN, east positive (-0:30 is just west), for set", false},
                         {"LAT", "Latitude DEG:MIN, north positive, for set", false}},
         .options = {{"Options", placesOptions()}, {"Places", homeOption()}, output},
         .run = cmdPlaces},
        {.name = "iching",
         .summary = "The classical texts of one hexagram with their plain-language readings",
         .positionals = {{"HEXAGRAM",
                          "Its name (天风姤 or 姤) or its six-line code, top line first (111112)"}},
         .options = {{"Options", ichingOptions()}, output},
         .run = cmdIChing},
        {.name = "records",
         .summary = "The saved charts of KIND: list, show ID, or search",
         .positionals = {{"ACTION", "list, show or search"},
                         {"KIND", "Store name of the chart kind"},
                         {"ID", "Record id, for show", false}},
         .options = {{"Records", recordsOptions()},
                     {"Records", homeOption()},
                     {"Search", recordsSearchOptions()},
                     output},
         .footer = recordsHelpFooter,
         .run = cmdRecords},
    };
}

} // namespace

int main(int argc, char** argv) {
    // The table is built before parsing and lives until main returns, because runCommandLine only
    // views it through a span.
    const std::vector<CommandSpec> table = commands();
    // This is the status of the named command, of the help, or of a usage fault (2). It is kept
    // only if the output then finishes.
    int status = runCommandLine(argc, argv, table);
    // Output lost on a full disk or a closed pipe is a failure, whatever the command said.
    std::string error;
    // The check runs after every command, help text or usage fault, whatever the status was, so a
    // failed finish replaces even a success with the status that fail returns.
    if (!finishOutput(error)) return fail(error);
    return status;
}
