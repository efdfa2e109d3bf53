/*
 * Gives the two settings file paths, keeps each thread's parse of set.ini per program directory,
 * and lays per-thread integer overrides over that parse. chartSettings looks at the file's
 * FileStamp on every call and parses again only when the file changed or the overrides differ.
 * openChartSettings hands out a share() of that cached parse. The category helpers read and write
 * the numbered keys of pinit.ini's classes section.
 */
#include "settings/Settings.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "settings/FileStamp.h"

namespace varrow {

std::filesystem::path chartSettingsPath(const std::filesystem::path& home) {
    return home / "dat" / "set.ini";
}
std::filesystem::path windowSettingsPath(const std::filesystem::path& home) {
    return home / "dat" / "pinit.ini";
}

namespace {
using Overrides = std::vector<std::pair<IntKey, int>>;

// Per thread: varrow-cli's batch workers each chart a line with its own --late-zi.
Overrides& chartOverrides() {
    thread_local Overrides overrides;
    return overrides;
}

// Order counts, so the same overrides added in another order cause one needless reparse and
// nothing worse.
bool sameOverrides(const Overrides& a, const Overrides& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first.section == y.first.section && x.first.key == y.first.key && x.second == y.second;
    });
}

// set.ini of one program directory as last parsed, with the overrides it
// was parsed with.
struct ParsedSettings {
    std::filesystem::path path;
    bool loaded = false;
    FileStamp stamp;
    Overrides overrides;
    IniFile file;
};
} // namespace

const IniFile& chartSettings(std::string_view home) {
    // Parsed again only when the file changed; per thread, so no lock.
    thread_local std::map<std::string, ParsedSettings, std::less<>> parsed;
    auto it = parsed.find(home);
    if (it == parsed.end()) {
        it = parsed.emplace(std::string(home), ParsedSettings{}).first;
        it->second.path = chartSettingsPath(std::filesystem::path(home));
    }
    ParsedSettings& p = it->second;
    // The stamp is taken before the parse, so a change made while reading leaves a different stamp
    // and the next call parses again.
    const FileStamp stamp = FileStamp::of(p.path);
    if (!p.loaded || !p.stamp.unchanged(stamp) || !sameOverrides(p.overrides, chartOverrides())) {
        // Not write-through, so the overrides below change only the memory copy and never set.ini.
        IniFile set(p.path);
        for (const auto& [key, value] : chartOverrides()) set.set(key, value);
        // Copies handed out earlier keep the old contents through their shared pointer.
        p.file = std::move(set);
        p.stamp = stamp;
        p.overrides = chartOverrides();
        p.loaded = true;
    }
    return p.file;
}

IniFile openChartSettings(const std::filesystem::path& home) { return chartSettings(home.native()).share(); }
void overrideChartSetting(const IntKey& key, int value) { chartOverrides().emplace_back(key, value); }
void clearChartSettingOverrides() { chartOverrides().clear(); }
IniFile openWindowSettings(const std::filesystem::path& home) {
    return IniFile(windowSettingsPath(home), true);
}

std::vector<std::string> readCategories(const IniFile& pinit, std::string_view missing) {
    // A damaged count is clamped, so -5 reads no categories and 5000 reads 1000.
    int count = std::clamp(pinit.get(pinit::classesCount), 0, pinit::kMaxCategories);
    std::vector<std::string> names;
    names.reserve(count);
    for (int i = 1; i <= count; ++i) names.push_back(pinit.readString("classes", std::to_string(i), missing));
    return names;
}

bool writeCategories(IniFile& pinit, const std::vector<std::string>& names) {
    bool ok = true;
    for (std::size_t i = 0; i < names.size(); ++i)
        ok = pinit.writeString("classes", std::to_string(i + 1), names[i]) && ok;
    return pinit.set(pinit::classesCount, static_cast<int>(names.size())) && ok;
}

} // namespace varrow
