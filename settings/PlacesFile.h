// The places file dat/dili.ini: one section per province, one key per city
// or county in the order added, the value "118:18*26:5" (longitude degrees
// and minutes, latitude degrees and minutes; east and north positive).
//
// The sign stands in front of the degrees and covers the minutes, so a place
// half a degree west of Greenwich is "-0:30". Files written with "%d:%d" of
// signed degrees ("-117:48") read the same way.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "chart/InputRules.h"
#include "settings/IniFile.h"

namespace varrow::places {

// The 34 provinces of the places dialog: the input panel's list without 未知地.
inline constexpr std::size_t kProvinceCount = 34;
std::string_view province(std::size_t index);
bool isProvince(std::string_view name);

// The four coordinate edits: degrees keep their sign as typed ("-0").
struct PlaceTexts {
    std::string longitudeDegrees = "120", longitudeMinutes = "0";
    std::string latitudeDegrees = "30", latitudeMinutes = "0";
    friend bool operator==(const PlaceTexts&, const PlaceTexts&) = default;
};

// A stored value as the four edits show it; an empty or malformed value
// shows as "120:0*30:0".
PlaceTexts splitValue(std::string_view value);

// The checks of 修改 and 增加 on the four edits; on success value receives
// the text to store.
CheckResult valueFrom(const PlaceTexts& texts, std::string& value);

// A new place name: at most 10 GBK bytes, and nothing that would break the
// INI line ("=", ";", "#", "[", "]", a line break, blanks at either end).
// An empty name is the caller's "nothing happens".
CheckResult checkName(std::string_view name);

// "确定要删除"福建省福州"吗？".
std::string deleteQuestion(std::string_view province, std::string_view city);

inline constexpr std::string_view kDefaultValue = "120:0*30:0";

// The open file, every change written through at once.
class PlacesFile {
public:
    explicit PlacesFile(std::filesystem::path path);

    std::vector<std::string> cities(std::string_view province) const;
    bool has(std::string_view province, std::string_view city) const;
    std::string value(std::string_view province, std::string_view city) const;
    // False when the file could not be written (lastError says why).
    bool write(std::string_view province, std::string_view city, std::string_view value);
    bool remove(std::string_view province, std::string_view city);
    const std::string& lastError() const { return ini_.lastError(); }

private:
    IniFile ini_;
};

} // namespace varrow::places
