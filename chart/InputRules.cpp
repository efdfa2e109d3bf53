/*
 * Checks and converts the texts an input panel supplies into request fields, returning CheckResult
 * values that carry a message, a title, an icon and sometimes the name of the widget to focus.
 * Integers are parsed strictly by parseInteger, and readNumber turns unreadable text into -1000 so
 * that every range check rejects it. Coordinates are "degrees:minutes" texts: splitCoordinate and
 * signedDegrees turn them into signed decimal degrees, both for panel input and for city list
 * values, and formatCoordinate writes degrees back in that form.
 */
#include "chart/InputRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "calendar/HistoricalYear.h"
#include "chart/InputLists.h"
#include "text/Utf8.h"

namespace varrow {
namespace {

constexpr std::string_view kYearMessage = "年份必须在-850到2100年之间，并且没有公元0年\r\n"
                                          "注意：公元前用负数，比如公元前120年，就输入-120";
constexpr std::string_view kFormatMessage = "例如:东经117度48分,北纬25度42分,就按以下格式输入:\n"
                                            " 经度=117:48  纬度=25:42\n"
                                            "注意:东经为正，西经为负。北纬为正，南纬为负。";

// Only blanks and tabs are stripped, so a number followed by a newline still fails in
// parseInteger.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx); for example, "东经" is 6 bytes
// but 2 characters.
std::size_t characterCount(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// One half of a coordinate text, already known to hold a colon that is not last.
struct DegreesMinutes {
    std::optional<long> degrees, minutes;
    bool negative = false; // the degrees were written with a minus sign
};
// The sign is read from the trimmed degree text on its own, because parseInteger gives 0 for "-0"
// and the minus would otherwise be lost.
DegreesMinutes splitCoordinate(std::string_view text) {
    std::size_t colon = text.find(':');
    DegreesMinutes r;
    std::string_view deg = text.substr(0, colon);
    r.degrees = parseInteger(deg);
    r.minutes = parseInteger(text.substr(colon + 1));
    r.negative = trim(deg).starts_with('-');
    return r;
}

double signedDegrees(const DegreesMinutes& dm) {
    // The minutes are added to the magnitude and the sign is applied afterwards, so "-117:48"
    // gives -(117 + 0.8) = -117.8, not -116.2.
    double magnitude = std::abs(static_cast<double>(*dm.degrees)) + *dm.minutes / 60.0;
    return dm.negative ? -magnitude : magnitude;
}

// A colon at index 0 still passes here. The empty degree part it leaves is then rejected by
// parseInteger.
bool hasInnerColon(std::string_view text) {
    std::size_t colon = text.find(':');
    return colon != std::string_view::npos && colon + 1 < text.size();
}

} // namespace

CheckResult CheckResult::fail(std::string_view message, std::string_view title, MessageIcon icon,
                              std::string_view focus) {
    return CheckResult{false, std::string(message), std::string(title), icon, std::string(focus)};
}

std::optional<long> parseInteger(std::string_view text) {
    text = trim(text);
    // One leading '+' is accepted because from_chars refuses it. The rest of the text must be
    // consumed in full, so "12abc" and values beyond long's range give nullopt.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// -1000 lies outside every range checked in this file, so unreadable text fails the same way as an
// out-of-range number.
long readNumber(std::string_view text) { return parseInteger(text).value_or(-1000); }

CheckResult checkName(std::string_view name) {
    if (name.empty()) return CheckResult::fail("姓名不能为空", "提示", MessageIcon::Information);
    if (utf8::hasControl(name))
        return CheckResult::fail("姓名不能含有控制字符（如换行、制表符）", "提示", MessageIcon::Information);
    return CheckResult::pass();
}

std::string latinLower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Accepts historical years -850..2100 except 0 and stores them in astronomical form through
// toStoredYear. On failure, stored is left unchanged and focus goes to EdtYear.
CheckResult readYear(std::string_view text, std::int16_t& stored) {
    long y = readNumber(text);
    if (y < -850 || y > 2100 || y == 0)
        return CheckResult::fail(kYearMessage, "年份错误", MessageIcon::Warning, "EdtYear");
    stored = static_cast<std::int16_t>(toStoredYear(int(y)));
    return CheckResult::pass();
}

CheckResult ReadCoordinates(std::string_view longitudeText, std::string_view latitudeText, float& longitude,
                            float& latitude) {
    const auto formatError = [] { return CheckResult::fail(kFormatMessage, "格式错误", MessageIcon::Error); };
    const auto minutesError = [] { return CheckResult::fail("分数在0-59", "格式错误", MessageIcon::Error); };
    // Each text needs at least three characters, for example "1:2", before the colon check is
    // made.
    if (characterCount(longitudeText) < 3 || characterCount(latitudeText) < 3) return formatError();
    if (!hasInnerColon(longitudeText) || !hasInnerColon(latitudeText)) return formatError();

    DegreesMinutes lon = splitCoordinate(longitudeText);
    if (!lon.degrees || *lon.degrees < -180 || *lon.degrees > 180)
        return CheckResult::fail("经度在-180至180之间", "经度错误", MessageIcon::Error);
    if (!lon.minutes || *lon.minutes < 0 || *lon.minutes > 59) return minutesError();
    // The sign as typed covers the minutes: "-0:30" is half a degree west.
    double lonValue = signedDegrees(lon);

    DegreesMinutes lat = splitCoordinate(latitudeText);
    if (!lat.degrees || *lat.degrees < -90 || *lat.degrees > 90)
        return CheckResult::fail("纬度在-90至90之间", "纬度错误", MessageIcon::Error);
    if (!lat.minutes || *lat.minutes < 0 || *lat.minutes > 59) return minutesError();
    double latValue = signedDegrees(lat);

    // Catches values at a bound plus some minutes: "180:30" passes the integer check but gives
    // 180.5. The exact bounds 180 and 90 are also refused here.
    if (!(lonValue > -180 && lonValue < 180 && latValue > -90 && latValue < 90))
        return CheckResult::fail("经度在-180至180之间，纬度在-90至90之间", "数据无效", MessageIcon::Error);
    longitude = static_cast<float>(lonValue);
    latitude = static_cast<float>(latValue);
    return CheckResult::pass();
}

CheckResult checkQuestion(std::string_view question) {
    if (question.empty()) return CheckResult::fail("占问事宜不能为空", "提示", MessageIcon::Information);
    if (utf8::hasControl(question))
        return CheckResult::fail("占问事宜不能含有控制字符（如换行、制表符）", "提示",
                                 MessageIcon::Information);
    return CheckResult::pass();
}

// Accepts -999..9999 except 0, a wider range than readYear, and names LedtYear for focus on
// failure.
CheckResult readBirthYear(std::string_view text, std::int16_t& stored) {
    long y = readNumber(text);
    if (y <= -1000 || y == 0 || y > 9999)
        return CheckResult::fail("求测人生年必须大于公元前1000年,并且没有公元0年", "生年错误",
                                 MessageIcon::Warning, "LedtYear");
    stored = static_cast<std::int16_t>(toStoredYear(int(y)));
    return CheckResult::pass();
}

// Negative indices and those from kUnknownProvince upward give 未知 with no city part.
std::string placeText(int provinceIndex, std::string_view cityText) {
    if (provinceIndex >= 0 && provinceIndex < lists::kUnknownProvince)
        return std::string(lists::provinces[provinceIndex]) + "-" + std::string(cityText);
    return "未知";
}

// A positive number n picks item (n - 1) mod 12, so 13 wraps to item 0. Otherwise the text is
// matched against diFenItems, then the selected index is tried, then item 0 is used. The item is
// shifted so that item 0 yields 1 and item 11 yields 0.
std::uint8_t diFenFrom(std::string_view text, int selectedIndex) {
    int item = -1;
    if (std::optional<long> n = parseInteger(text); n && *n > 0) {
        item = static_cast<int>((*n - 1) % 12);
    } else {
        for (int i = 0; i < 12 && item < 0; ++i)
            if (lists::diFenItems[i] == text) item = i;
        if (item < 0 && selectedIndex >= 0 && selectedIndex < 12) item = selectedIndex;
        if (item < 0) item = 0;
    }
    return static_cast<std::uint8_t>((item + 1) % 12);
}

// A city value holds longitude and latitude separated by '*', each written as degrees:minutes, for
// example "117:48*25:42". A missing star or a malformed half gives an empty CityCoordinates, and
// no range check is made.
CityCoordinates parseCityValue(std::string_view value) {
    const auto half = [](std::string_view text) -> std::optional<double> {
        if (!hasInnerColon(text)) return std::nullopt;
        DegreesMinutes dm = splitCoordinate(text);
        if (!dm.degrees || !dm.minutes) return std::nullopt;
        return signedDegrees(dm);
    };
    std::size_t star = value.find('*');
    if (star == std::string_view::npos) return {};
    std::optional<double> lon = half(value.substr(0, star));
    std::optional<double> lat = half(value.substr(star + 1));
    if (!lon || !lat) return {};
    return {static_cast<float>(*lon), static_cast<float>(*lat)};
}

std::string formatCoordinate(float degrees) {
    // A damaged record may hold anything: no NaN, and nothing too large to
    // count in whole degrees (the panel's check then refuses it).
    double v = std::isfinite(degrees) ? std::clamp(static_cast<double>(degrees), -1e6, 1e6) : 0.0;
    bool negative = v < 0;
    double magnitude = std::abs(v);
    // The degree part truncates the magnitude, and the remainder is rounded to minutes. 59.5
    // minutes or more carries over: 30.9999 gives 30:60 and then 31:0.
    long whole = static_cast<long>(magnitude); // toward zero
    // Nearest minute, an exact half rounding down.
    long minutes = static_cast<long>(std::ceil((magnitude - whole) * 60.0 - 0.5));
    if (minutes >= 60) {
        ++whole;
        minutes -= 60;
    }
    char buf[48];
    // The minus sign is dropped when both parts round to zero, so -0.001 prints "0:0", not "-0:0".
    std::snprintf(buf, sizeof buf, "%s%ld:%ld", negative && (whole != 0 || minutes != 0) ? "-" : "", whole,
                  minutes);
    return buf;
}

CoordinateTexts cityChosenTexts(int provinceIndex, const CityCoordinates& city) {
    // The unknown province ignores the city's values and always gets the fixed texts.
    if (provinceIndex == lists::kUnknownProvince) return {"120:00", "30:00"};
    return {formatCoordinate(city.longitude), formatCoordinate(city.latitude)};
}

} // namespace varrow
