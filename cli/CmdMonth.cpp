// varrow-cli month: one month of the perpetual calendar, each day with its
// weekday, lunar date, term and the pillars at a chosen clock time.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "calendar/MonthGrid.h"
#include "chart/DateText.h"
#include "cli/CliUtil.h"
#include "cli/Commands.h"

namespace varrow::cli {
namespace {

// Prints one month of the calendar. It first checks the format, year, month, optional clock time
// and month rule, then builds the month grid. For each day it computes the four pillars at that
// day's date, using the chosen hour and minute. A day that carries a term name is matched to one
// of the month's two terms by comparing the term's day with the day. TSV output is one row of
// thirteen tab-separated fields per day. JSON output wraps the day objects with the year, month,
// clock time, month rule and both terms.
constexpr OptionSpec kMonthOptions[] = {
    {"--time", "HH:MM", "The clock time of every day's pillars. Default: 00:00"},
    {"--months", "terms|lunar",
     "Month pillars by the solar terms (节气换月) or by the lunar months. Default: terms"},
    {"--format", "tsv|json", "Output format. Default: tsv"},
};

using json = nlohmann::ordered_json;

// ordered_json keeps insertion order, so the keys always print as year, month, day, hour.
json pillarsJson(const FourPillars& p) {
    return json{
        {"year", p.year.name()}, {"month", p.month.name()}, {"day", p.day.name()}, {"hour", p.hour.name()}};
}

} // namespace

OptionList monthOptions() { return kMonthOptions; }

int cmdMonth(const Options& o) {
    setGbkOutput(o.flag("--gbk"));
    const std::string format = o.value("--format").value_or("tsv");
    if (format != "tsv" && format != "json") return fail("--format 应为 tsv|json");
    // The first two positional words are indexed directly, so the command line must have supplied
    // both.
    std::optional<int> year = wnl::readYear(o.positional()[0]);
    if (!year) return fail("年份在1900-2050之间");
    std::optional<int> month = parseInt(o.positional()[1]);
    if (!month || *month < 1 || *month > 12) return fail("月份在1-12之间");
    // The day 1 here is replaced for each row below. Only the year, month, hour and minute of at
    // are used afterwards, so without --time the pillars are taken at 00:00.
    SolarDate at{std::int16_t(*year), std::int16_t(*month), 1, 0, 0};
    std::string error;
    if (auto time = o.value("--time"); time && !parseTime(*time, at, error)) return fail(error);
    const std::string months = o.value("--months").value_or("terms");
    if (months != "terms" && months != "lunar") return fail("--months 应为 terms|lunar");
    // This flag is passed to wnl::pillars and decides whether month pillars change at the solar
    // terms or at the lunar months.
    const bool byTerms = months == "terms";

    const wnl::Month m = wnl::buildMonth(*year, *month);
    json days = json::array();
    std::string tsv;
    for (const wnl::Day& d : m.days) {
        SolarDate moment{at.year, at.month, std::int16_t(d.day), at.hour, at.minute};
        FourPillars p = wnl::pillars(moment, byTerms);
        // A day without a term name gets no term. A named day gets m.first when that term's moment
        // falls on it, otherwise m.second. For example, with the first term on the 6th and the
        // second on the 21st, day 21 gets &m.second.
        const wnl::Term* term =
            d.termName.empty() ? nullptr : (m.first.moment.day == d.day ? &m.first : &m.second);
        // With no term, the TSV field is empty and the JSON term is null.
        const std::string termMoment = term ? formatDateTime(term->moment) : "";
        if (format == "json") {
            json j{{"date", formatDate(moment)},
                   {"weekday", d.weekday},
                   {"lunar",
                    {{"year", toHistorical(d.lunar.year)},
                     {"month", d.lunar.month},
                     {"leap", d.lunar.leap},
                     {"day", d.lunar.day},
                     {"text", d.lunarText}}},
                   {"term", term ? json{{"name", term->name}, {"moment", termMoment}} : json(nullptr)},
                   {"pillars", pillarsJson(p)}};
            days.push_back(std::move(j));
        } else {
            char row[256];
            // %.*s with the size prints termName from its data without needing a terminating null.
            std::snprintf(row, sizeof row, "%s\t%d\t%d\t%d\t%d\t%d\t%s\t%.*s\t%s\t%s\t%s\t%s\t%s\n",
                          formatDate(moment).c_str(), d.weekday, toHistorical(d.lunar.year), d.lunar.month,
                          d.lunar.leap ? 1 : 0, d.lunar.day, d.lunarText.c_str(), int(d.termName.size()),
                          d.termName.data(), termMoment.c_str(), p.year.name().c_str(),
                          p.month.name().c_str(), p.day.name().c_str(), p.hour.name().c_str());
            tsv += row;
        }
    }
    // The TSV text is written in one piece after the loop; days was only filled in JSON format.
    if (format == "tsv") {
        out(tsv);
        return 0;
    }
    // Both terms of the month are listed here, whichever days carry them.
    json terms = json::array();
    for (const wnl::Term* t : {&m.first, &m.second})
        terms.push_back(json{{"name", t->name}, {"moment", formatDateTime(t->moment)}});
    json j{{"year", *year},
           {"month", *month},
           {"time", formatDateTime(at).substr(formatDateTime(at).size() - 5)},
           {"months", months},
           {"terms", terms},
           {"days", days}};
    out(j.dump(2) + "\n");
    return 0;
}

} // namespace varrow::cli
