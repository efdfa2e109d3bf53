/*
 * Converts between a place's stored "deg:min*deg:min" value and the four edit texts, and checks
 * typed coordinates and new place names. splitValue parses a stored value, and valueFrom checks
 * the edits and formats the value to store. PlacesFile reads and writes the places file through a
 * write-through IniFile, so each write or remove saves the whole file at once.
 */
#include "settings/PlacesFile.h"

#include <cstdio>

#include "chart/InputLists.h"
#include "text/Gbk.h"

namespace varrow::places {
namespace {

constexpr std::string_view kLongitudeMessage = "经度在-180到180之间，分数在0-60之间";
constexpr std::string_view kLatitudeMessage = "纬度在-90到90之间，分数在0-60之间";

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// "-0:30" as sign, degrees and minutes, each part a whole decimal number.
bool splitHalf(std::string_view half, std::string& degrees, std::string& minutes) {
    // Both halves of a value must have a colon.
    std::size_t colon = half.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view d = trim(half.substr(0, colon)), m = trim(half.substr(colon + 1));
    // Both parts must parse as integers, so "12:x" fails the whole value.
    if (!parseInteger(d) || !parseInteger(m)) return false;
    degrees = d;
    minutes = m;
    return true;
}

struct Angle {
    bool negative = false;
    long degrees = 0, minutes = 0;
};

// The sign is read from the text, so "-0" keeps it.
Angle readAngle(std::string_view degrees, std::string_view minutes) {
    Angle a;
    // Unparsable text becomes -300 degrees or -1 minutes, values that the range checks in
    // valueFrom always refuse.
    a.degrees = parseInteger(degrees).value_or(-300);
    a.minutes = parseInteger(minutes).value_or(-1);
    a.negative = trim(degrees).starts_with('-');
    return a;
}

std::string formatAngle(const Angle& a) {
    // Works on the magnitude because the sign is kept apart: degrees "-117" and minutes "48" print
    // as "-117:48", and "-0" with "30" prints as "-0:30".
    long magnitude = a.degrees < 0 ? -a.degrees : a.degrees;
    // A sign on zero degrees and zero minutes is dropped, so "-0" and "0" are stored as "0:0".
    bool negative = a.negative && (magnitude != 0 || a.minutes != 0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%ld:%ld", negative ? "-" : "", magnitude, a.minutes);
    return buf;
}

} // namespace

std::string_view province(std::size_t index) { return lists::provinces.at(index); }

bool isProvince(std::string_view name) {
    for (std::size_t i = 0; i < kProvinceCount; ++i)
        if (lists::provinces[i] == name) return true;
    return false;
}

PlaceTexts splitValue(std::string_view value) {
    PlaceTexts t;
    std::size_t star = value.find('*');
    // A value without '*', or with a bad half, gives the PlaceTexts defaults 120, 0, 30, 0.
    if (star == std::string_view::npos) return {};
    if (!splitHalf(value.substr(0, star), t.longitudeDegrees, t.longitudeMinutes) ||
        !splitHalf(value.substr(star + 1), t.latitudeDegrees, t.latitudeMinutes))
        return {};
    return t;
}

CheckResult valueFrom(const PlaceTexts& texts, std::string& value) {
    Angle lon = readAngle(texts.longitudeDegrees, texts.longitudeMinutes);
    // Degrees from -179 to 179 and minutes from 0 to 59 pass. Degrees "180" or minutes "60" fail
    // here, before the latitude is read.
    if (lon.degrees < -179 || lon.degrees > 179 || lon.minutes < 0 || lon.minutes > 59)
        return CheckResult::fail(kLongitudeMessage, "输入错误", MessageIcon::Error);
    Angle lat = readAngle(texts.latitudeDegrees, texts.latitudeMinutes);
    // Latitude degrees must lie from -89 to 89.
    if (lat.degrees < -89 || lat.degrees > 89 || lat.minutes < 0 || lat.minutes > 59)
        return CheckResult::fail(kLatitudeMessage, "输入错误", MessageIcon::Error);
    value = formatAngle(lon) + "*" + formatAngle(lat);
    return CheckResult::pass();
}

CheckResult checkName(std::string_view name) {
    const auto refuse = [] {
        return CheckResult::fail("地名中不能有 = ; # [ ] 和换行，首尾不能有空格", "输入错误",
                                 MessageIcon::Error);
    };
    // These characters would start a comment, a section or a value, or would split the line.
    if (name.find_first_of("=;#[]\r\n") != std::string_view::npos) return refuse();
    // trim removes only blanks and tabs, so only those count as blanks at either end.
    if (trim(name) != name) return refuse();
    // Counts GBK bytes, so five Chinese characters at two bytes each pass and six fail.
    if (Gbk::byteLength(name) > 10)
        return CheckResult::fail("地名最长10个字节", "输入错误", MessageIcon::Error);
    return CheckResult::pass();
}

std::string deleteQuestion(std::string_view province, std::string_view city) {
    return "确定要删除\"" + std::string(province) + std::string(city) + "\"吗？";
}

// true makes every write and remove save the file at once.
PlacesFile::PlacesFile(std::filesystem::path path) : ini_(std::move(path), true) {}

std::vector<std::string> PlacesFile::cities(std::string_view province) const { return ini_.keys(province); }

bool PlacesFile::has(std::string_view province, std::string_view city) const {
    return ini_.hasKey(province, city);
}

std::string PlacesFile::value(std::string_view province, std::string_view city) const {
    // A missing city reads as the default value.
    return ini_.readString(province, city, kDefaultValue);
}

bool PlacesFile::write(std::string_view province, std::string_view city, std::string_view value) {
    return ini_.writeString(province, city, value);
}

bool PlacesFile::remove(std::string_view province, std::string_view city) {
    return ini_.deleteKey(province, city);
}

} // namespace varrow::places
