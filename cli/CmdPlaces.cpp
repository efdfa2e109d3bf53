// varrow-cli places: the places file dat/dili.ini of the program directory,
// listed, set and deleted with the places dialog's checks.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/ChartOptions.h"
#include "cli/CliUtil.h"
#include "cli/Commands.h"
#include "settings/PlacesFile.h"

namespace varrow::cli {
namespace {

// Lists, sets and deletes entries of dat/dili.ini under the program directory, choosing the
// subcommand by the first positional word. list walks the provinces in index order and prints each
// city's stored value; in JSON it also gives the coordinates parsed from that value. set checks
// the province, the city name and the two DEG:MIN angles through the places checks before writing.
// delete removes an entry only after confirming it exists. Wrong word counts print the usage text
// and return 2; other failures go through fail.
constexpr const char* kUsage = "usage: varrow-cli places list [PROVINCE] [--format tsv|json]\n"
                               "       varrow-cli places set PROVINCE CITY LON LAT   (DEG:MIN, e.g. -0:30)\n"
                               "       varrow-cli places delete PROVINCE CITY";

constexpr OptionSpec kPlacesOptions[] = {{"--format", "tsv|json", "Output format of list. Default: tsv"}};

// The shortest decimal that reads back as the float: 51.466667, not 51.46666717529297.
double shortest(float v) {
    char buf[32];
    // to_chars with no format or precision gives the shortest text that reads back as the float;
    // strtod then turns it into the double that JSON prints.
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

int usage() {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
}

// "DEG:MIN" as two of the dialog's edits.
bool splitAngle(const std::string& text, std::string& degrees, std::string& minutes) {
    // Splits at the first colon only. Text with no colon fails, while "118:" yields an empty
    // minutes edit whose validity is left to valueFrom.
    std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    degrees = text.substr(0, colon);
    minutes = text.substr(colon + 1);
    return true;
}

int list(const places::PlacesFile& file, const std::vector<std::string>& words, const std::string& format) {
    // words[0] is "list"; an optional second word limits the output to one province, which must be
    // a known one.
    if (words.size() > 2) return usage();
    if (words.size() == 2 && !places::isProvince(words[1])) return fail("没有这个省份: " + words[1]);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    std::string tsv;
    // Iterating province indexes gives the output in that fixed order, not the file's order;
    // cities follow file.cities within each province.
    for (std::size_t i = 0; i < places::kProvinceCount; ++i) {
        const std::string province(places::province(i));
        if (words.size() == 2 && province != words[1]) continue;
        for (const std::string& city : file.cities(province)) {
            const std::string value = file.value(province, city);
            CityCoordinates c = parseCityValue(value);
            if (format == "json") {
                rows.push_back({{"province", province},
                                {"city", city},
                                {"value", value},
                                {"longitude", shortest(c.longitude)},
                                {"latitude", shortest(c.latitude)}});
            } else {
                tsv += province + "\t" + city + "\t" + value + "\n";
            }
        }
    }
    out(format == "json" ? rows.dump(2) + "\n" : tsv);
    return 0;
}

int set(places::PlacesFile& file, const std::vector<std::string>& words) {
    // After "set", exactly PROVINCE CITY LON LAT must follow.
    if (words.size() != 5) return usage();
    const std::string &province = words[1], &city = words[2];
    if (!places::isProvince(province)) return fail("没有这个省份: " + province);
    if (city.empty()) return fail("地名不能为空");
    if (CheckResult r = places::checkName(city); !r.ok) return fail(r.message);
    places::PlaceTexts t;
    if (!splitAngle(words[3], t.longitudeDegrees, t.longitudeMinutes) ||
        !splitAngle(words[4], t.latitudeDegrees, t.latitudeMinutes))
        return fail("经纬度的格式为 度:分，例如 118:18 26:5，西经南纬在度数前加负号");
    std::string value;
    // valueFrom turns the four edits into the stored value text and returns the same kind of check
    // result as the name check.
    if (CheckResult r = places::valueFrom(t, value); !r.ok) return fail(r.message);
    if (!file.write(province, city, value)) return fail(file.lastError());
    // After a successful write, the stored value is echoed in the same three-column form that list
    // prints.
    out(province + "\t" + city + "\t" + value + "\n");
    return 0;
}

int remove(places::PlacesFile& file, const std::vector<std::string>& words) {
    if (words.size() != 3) return usage();
    // Checking has first gives a missing place its own message instead of whatever remove would
    // report.
    if (!file.has(words[1], words[2])) return fail("没有这个地方: " + words[1] + words[2]);
    if (!file.remove(words[1], words[2])) return fail(file.lastError());
    return 0;
}

} // namespace

OptionList placesOptions() { return kPlacesOptions; }

int cmdPlaces(const Options& o) {
    setGbkOutput(o.flag("--gbk"));
    const std::vector<std::string>& words = o.positional();
    if (words.empty()) return usage();
    const std::string format = o.value("--format").value_or("tsv");
    if (format != "tsv" && format != "json") return fail("--format 应为 tsv|json");
    // The file object is built before dispatch for every subcommand, and --format is checked even
    // for set and delete, which do not use it.
    places::PlacesFile file(std::filesystem::path(programDir(o)) / "dat" / "dili.ini");
    if (words[0] == "list") return list(file, words, format);
    if (words[0] == "set") return set(file, words);
    if (words[0] == "delete") return remove(file, words);
    // An unknown subcommand word prints the usage and exits with 2.
    return usage();
}

} // namespace varrow::cli
