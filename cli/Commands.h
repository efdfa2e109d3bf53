// The commands of varrow-cli. Each lives in its own file (CmdXxx.cpp) with
// its own options, and is listed in the table of main.cpp.
#pragma once

#include <string>

#include "cli/CommandLine.h"

namespace varrow::cli {

// Each returns the process exit status.
int cmdDays(const Options& o);
int cmdTerms(const Options& o);
int cmdSolarToLunar(const Options& o);
int cmdLunarToSolar(const Options& o);
int cmdMoment(const Options& o);
int cmdToday(const Options& o);
int cmdChart(const Options& o);
int cmdRecords(const Options& o);
int cmdPlanets(const Options& o);
int cmdCast(const Options& o);
int cmdMonth(const Options& o);
int cmdPlaces(const Options& o);
int cmdIChing(const Options& o);

// Options and help texts of their own, beside the shared ones.
OptionList daysOptions();
OptionList momentOptions();
OptionList chartOptions();
std::string chartHelpFooter();
OptionList recordsOptions();
OptionList recordsSearchOptions();
std::string recordsHelpFooter();
OptionList planetsOptions();
OptionList castOptions();
OptionList monthOptions();
OptionList placesOptions();
OptionList ichingOptions();

} // namespace varrow::cli
