/*
 * Builds a ChartRequest from the shared request options: each field comes from its option or the
 * stated default, and the input rules check it, with their messages passed on as the error. The
 * option tables are handed out as OptionList views. programDir finds the directory charts read
 * their settings from, and caches that answer when --home is absent. On a false return,
 * readChartRequest leaves the request partly filled (the name is set before the sex is checked),
 * so callers should drop it.
 */
#include "cli/ChartOptions.h"

#include <ctime>

#include "chart/InputLists.h"
#include "chart/InputRules.h"
#include "cli/CliUtil.h"
#include "settings/ProgramHome.h"

namespace varrow::cli {
namespace {

// The defaults these texts state are the fallbacks readChartRequest uses (某人, male, 120:30,
// 30:00), so changing one means changing both.
constexpr OptionSpec kRequestOptions[] = {
    {"--name", "TEXT", "Name of the native or asker (姓名), at most 10 GBK bytes. Default: 某人"},
    {"--sex", "male|female", "Sex (男/女). Default: male"},
    {"--date", "Y-MM-DD",
     "Date with a historical year (no year 0; -120 is 120 BC), solar unless --lunar. Default: today"},
    {"--time", "HH:MM", "Clock time in UTC+8 (北京时间). Default: now"},
    {"--lunar", "", "The date is a Chinese lunar date (农历). Default: solar"},
    {"--leap", "", "With --lunar: the month is the leap month (闰月). Default: off"},
    {"--province", "TEXT", "Province as the input panel lists it (福建省 ... 澳门). Default: 未知地"},
    {"--city", "TEXT", "City of the province; the place reads 省-城市. Default: none"},
    {"--place", "TEXT", "Place text of the chart, in place of --province and --city. Default: 未知"},
    {"--lon", "DEG:MIN", "Longitude, east positive (117:48, -117:48). Default: 120:30"},
    {"--lat", "DEG:MIN", "Latitude, north positive (25:42, -25:42). Default: 30:00"},
    {"--true-solar", "", "Chart in true solar time at --lon (使用真太阳时). Default: off"},
    {"--zone", "INDEX",
     "Time zone of the star-fate chart, 0..23 (0 零时区, 8 东八区, 13 西一区). Default: 8"},
    {"--question", "TEXT",
     "Question of a divination chart (占问事宜), at most 40 GBK bytes. Default: 关心的事情。"},
};

constexpr OptionSpec kHome[] = {
    {"--home", "DIR",
     "Program directory: dat/set.ini (chart settings) and the saved charts. Default: $VARROW_HOME, else "
     "the window's: the folder of the varrow program (shell/ in a build tree) when it is writable and not "
     "an installation's, else the per-user directory $XDG_DATA_HOME/varrow (~/.local/share/varrow)"},
};
constexpr OptionSpec kGbk[] = {{"--gbk", "", "Write GBK instead of UTF-8. Default: UTF-8"}};

// The current local date and time, as the panel starts with.
SolarDate now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    // localtime_r follows the machine's own zone, not UTC+8, so "today" and "now" are local clock
    // readings even though --time is described as UTC+8.
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0: tm_year 124 with tm_mon 4 gives 2024-05. Seconds
    // are dropped.
    return SolarDate{static_cast<std::int16_t>(local.tm_year + 1900),
                     static_cast<std::int16_t>(local.tm_mon + 1), static_cast<std::int16_t>(local.tm_mday),
                     static_cast<std::int16_t>(local.tm_hour), static_cast<std::int16_t>(local.tm_min)};
}

} // namespace

OptionList requestOptions() { return kRequestOptions; }
OptionList homeOption() { return kHome; }
OptionList gbkOption() { return kGbk; }

bool readChartRequest(const Options& o, ChartRequest& r, std::string& error,
                      std::vector<std::string>& notes) {
    std::string name = o.value("--name").value_or("某人");
    if (CheckResult c = checkName(name); !c.ok) return error = c.message, false;
    r.setName(name);

    std::string sex = o.value("--sex").value_or("male");
    // The comparison is exact: "Male" or "m" is refused.
    if (sex != "male" && sex != "female") return error = "--sex 应为 male 或 female: " + sex, false;
    r.isMale = sex == "male";

    // Starting from now means a --date without --time keeps the current hour and minute, and a
    // --time without --date keeps today's date.
    SolarDate d = now();
    if (auto date = o.value("--date")) {
        // The year goes through the panel's year check and keeps its message.
        DateParts parts;
        if (!splitDate(*date, parts, error)) return false;
        std::int16_t year = 0;
        if (CheckResult c = readYear(parts.yearText, year); !c.ok) return error = c.message, false;
        d.year = year;
        d.month = static_cast<std::int16_t>(parts.month);
        d.day = static_cast<std::int16_t>(parts.day);
    }
    if (auto time = o.value("--time"); time && !parseTime(*time, d, error)) return false;
    r.year = d.year, r.month = d.month, r.day = d.day, r.hour = d.hour, r.minute = d.minute;
    r.isLunar = o.flag("--lunar");
    // --leap without --lunar is dropped silently rather than refused.
    r.isLeapMonth = r.isLunar && o.flag("--leap");

    int province = lists::kUnknownProvince;
    if (auto p = o.value("--province")) {
        // -1 marks "not found". The loop does not stop at a match, so a name listed twice would
        // take its last index.
        province = -1;
        for (std::size_t i = 0; i < lists::provinces.size(); ++i)
            if (lists::provinces[i] == *p) province = static_cast<int>(i);
        if (province < 0) return error = "没有这个省份: " + *p, false;
    }
    r.province = static_cast<std::int16_t>(province);
    std::string place = placeText(province, o.value("--city").value_or(""));
    // --place replaces the whole place text, even when --province is given; the province index is
    // still stored.
    r.setPlace(o.value("--place").value_or(place));

    auto lonText = o.value("--lon"), latText = o.value("--lat");
    // A note, not an error: the missing half of the coordinates is filled from the default below.
    if (lonText && !latText) notes.push_back("未给 --lat，纬度按 30:00（北纬30度）计");
    if (latText && !lonText) notes.push_back("未给 --lon，经度按 120:30（东经120度30分）计");
    float lon = 0, lat = 0;
    // The defaults go through the same parser as user text, so both are converted alike.
    CheckResult c = ReadCoordinates(lonText.value_or("120:30"), latText.value_or("30:00"), lon, lat);
    if (!c.ok) return error = c.message, false;
    r.longitude = lon;
    r.latitude = lat;
    r.useTrueSolarTime = o.flag("--true-solar");
    // Without --zone, r.timeZone keeps whatever value it already had.
    if (auto zone = o.value("--zone")) {
        auto z = parseInt(*zone);
        // Valid indices are 0..size-1 of the zone list; the message assumes that list has 24
        // entries.
        if (!z || *z < 0 || *z >= static_cast<int>(lists::timeZones.size()))
            return error = "时区序号在0-23之间: " + *zone, false;
        r.timeZone = static_cast<std::int8_t>(*z);
    }
    return true;
}

namespace {

std::string resolveProgramDir(const std::optional<std::string>& option) {
    const HomeFacts facts = currentHomeFacts(option);
    const ProgramHome home = chooseProgramHome(facts);
    // A fresh per-user directory gets the installation's originals, as the
    // window gives it at its first start.
    if (home.source == HomeSource::PerUser && prepareDataFolder(home.dir))
        copyMissingShippedFiles(home.dir, {installedDataDir(facts.programFolder)});
    return home.dir.string();
}

} // namespace

std::string programDir(const Options& o) {
    // With --home, the directory is resolved on every call and never cached; Charter avoids
    // repeats by comparing the option with its last one.
    if (auto option = o.value("--home")) return resolveProgramDir(option);
    // Looked for once: a batch asks for every chart, and neither the program
    // nor its environment moves.
    static const std::string dir = resolveProgramDir(std::nullopt);
    return dir;
}

std::string programDirHelp() {
    const HomeFacts facts = currentHomeFacts(std::nullopt);
    // Describes only the choice made without --home, even if --home was given, and prepares no
    // folder.
    return "Program directory without --home: " + describeProgramHome(chooseProgramHome(facts), facts) + "\n";
}

} // namespace varrow::cli
