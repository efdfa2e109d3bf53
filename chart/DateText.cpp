/*
 * Formats solar dates as year-month-day text, with an optional hour and minute, and formats lunar
 * month and day as the reports write them. Both solar formatters build on appendDate, which prints
 * the year through toHistoricalYear rather than as stored.
 */
#include "chart/DateText.h"

#include <charconv>
#include <cstdio>

#include "calendar/HistoricalYear.h"

namespace varrow {

namespace {

// n as "%02d" prints it.
void twoDigits(std::string& out, int n) {
    // Only 0..99 can be written as two hand-made digits that match %02d; for example, 7 gives
    // "07". Negative and larger values go through snprintf, which pads to at least two characters,
    // so 123 stays "123".
    if (n >= 0 && n < 100) {
        out += static_cast<char>('0' + n / 10);
        out += static_cast<char>('0' + n % 10);
        return;
    }
    char buf[16];
    out.append(buf, static_cast<std::size_t>(std::snprintf(buf, sizeof buf, "%02d", n)));
}

void appendDate(std::string& out, const SolarDate& d) {
    char buf[16];
    // to_chars writes no terminator. The returned ptr marks the end, so only the written digits
    // are appended, and a 16-byte buffer holds any int.
    out.append(buf, std::to_chars(buf, buf + sizeof buf, toHistoricalYear(d.year)).ptr);
    out += '-';
    twoDigits(out, d.month);
    out += '-';
    twoDigits(out, d.day);
}

} // namespace

std::string formatDate(const SolarDate& d) {
    std::string s;
    appendDate(s, d);
    return s;
}

std::string formatDateTime(const SolarDate& d) {
    std::string s;
    appendDate(s, d);
    s += ' ';
    twoDigits(s, d.hour);
    s += ':';
    twoDigits(s, d.minute);
    return s;
}

} // namespace varrow

namespace varrow {

std::string lunarDateText(const LunarDate& lunar, bool leap) {
    // Month 1 reads 正月 instead of its numeral name. Days 1..10 get the 初 prefix, so day 10 gives 初
    // followed by NumeralName(10).
    std::string month = lunar.month == 1 ? "正月 " : CYiDate::NumeralName(lunar.month) + "月 ";
    std::string s = (leap ? " 闰" : " ") + month;
    if (lunar.day <= 10) s += "初";
    return s + CYiDate::NumeralName(lunar.day) + "日";
}

} // namespace varrow
