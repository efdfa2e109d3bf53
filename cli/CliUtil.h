// Small shared pieces of the command-line front: typed dates and times in
// historical form, output encoding, failures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/ChartMoment.h"
#include "calendar/HistoricalYear.h"
#include "calendar/Yidate.h"
#include "chart/DateText.h"
#include "cli/CommandLine.h"

namespace varrow::cli {

// Historical year (no 0, -120 is 120 BC) <-> astronomical.
constexpr int toAstronomical(int historical) { return toStoredYear(historical); }
constexpr int toHistorical(int astronomical) { return toHistoricalYear(astronomical); }

std::optional<int> parseInt(std::string_view s);

// "Y-MM-DD" taken apart: the year text as typed (the callers check it their
// own way) and the month and day in range. The message names the value and
// what is wrong with it.
struct DateParts {
    std::string yearText;
    int month = 0, day = 0;
};
bool splitDate(std::string_view s, DateParts& parts, std::string& error);
// A whole date with a historical year, e.g. "-120-06-01" or "2000-01-01";
// the day is not checked against its month.
bool parseDate(std::string_view s, SolarDate& date, std::string& error);
// "HH:MM" into d's hour and minute.
bool parseTime(std::string_view s, SolarDate& d, std::string& error);

// The message of a moment that could not be resolved. When its lunar date
// fell outside the calendar, the calendar's message names the day it was
// taken from: the lunar date of 23:xx is the next day's, which may be 2101.
std::string momentFailure(const ChartMoment& failed, MomentVariant variant);
// That message for a moment asked and the day its lunar date was taken from.
std::string outsideCalendar(const SolarDate& asked, const SolarDate& dayUsed);

// Writes UTF-8 text to standard output, or GBK when --gbk was given.
void out(std::string_view utf8);
// The text as out() would write it.
std::string encoded(std::string_view utf8);
void setGbkOutput(bool on);
// Prints the message on standard error and returns exit status 1.
int fail(std::string_view utf8);
// Flushes standard output; false with the reason when anything written to
// it was lost (a full disk, a closed pipe).
bool finishOutput(std::string& error);

} // namespace varrow::cli
