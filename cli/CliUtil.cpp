/*
 * Parses typed dates and times into SolarDate fields, builds the messages for moments outside the
 * calendar, and sends all text output through one encoding switch. setGbkOutput sets a file-wide
 * flag that out, encoded and fail all read, so a command calls it before it writes anything. out
 * keeps the errno of the first failed write to standard output and carries on. finishOutput
 * flushes and reports that failure, so it belongs after the last out. parseDate builds on
 * splitDate and parseInt, and momentFailure builds on outsideCalendar.
 */
#include "cli/CliUtil.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "text/Gbk.h"

namespace varrow::cli {
namespace {
// Read by out, encoded and fail; output stays UTF-8 until setGbkOutput(true) is called.
bool gbkOutput = false;
// Zero means nothing has failed; once set, later failures leave it as it is, and finishOutput
// turns it into the message.
int outputErrno = 0; // the first failed write to standard output
} // namespace

// One leading '+' is dropped first, since from_chars rejects it, and the whole text must be
// consumed: "+12" gives 12, while "12a", "", "+" and values beyond int give nullopt.
std::optional<int> parseInt(std::string_view s) {
    int v = 0;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

bool splitDate(std::string_view s, DateParts& parts, std::string& error) {
    const std::string text(s);
    // The year may carry a leading minus; month and day follow the last two dashes.
    auto last = s.rfind('-');
    // mid is the second-to-last dash. For "-120-06-01", last is 8 and mid is 4, so the year text
    // is "-120". A dash at index 0 is only the year's sign, so "-06-01" (mid 0) is a format error.
    auto mid = last == std::string_view::npos || last == 0 ? std::string_view::npos : s.rfind('-', last - 1);
    auto m = mid == std::string_view::npos || mid == 0 ? std::nullopt
                                                       : parseInt(s.substr(mid + 1, last - mid - 1));
    auto d = mid == std::string_view::npos || mid == 0 ? std::nullopt : parseInt(s.substr(last + 1));
    // The comma expression stores the message and yields false in one return.
    if (!m || !d) return error = "日期格式应为 Y-MM-DD（如 2000-01-31、-120-06-01）: " + text, false;
    if (*m < 1 || *m > 12) return error = "月份 " + std::to_string(*m) + " 超出范围（1-12）: " + text, false;
    if (*d < 1 || *d > 31) return error = "日 " + std::to_string(*d) + " 超出范围（1-31）: " + text, false;
    // mid is above 0 here, so the year text is never empty; its digits are left to the caller.
    parts.yearText = std::string(s.substr(0, mid));
    parts.month = *m;
    parts.day = *d;
    return true;
}

bool parseDate(std::string_view s, SolarDate& date, std::string& error) {
    DateParts parts;
    if (!splitDate(s, parts, error)) return false;
    auto y = parseInt(parts.yearText);
    if (!y) return error = "日期格式应为 Y-MM-DD（如 2000-01-31、-120-06-01）: " + std::string(s), false;
    // Historical years skip 0, so 0 is rejected before toAstronomical maps the year.
    if (*y == 0) return error = "没有公元0年（公元前用负数，如 -120）: " + std::string(s), false;
    // Far outside the calendar's span; the callers name the span itself.
    if (*y < -30000 || *y > 30000)
        return error = "公、农历正常转换年份在-850到2100之间: " + std::string(s), false;
    // The ±30000 guard keeps this narrowing to int16 from wrapping; the calendar's own span is
    // checked by the callers.
    date.year = static_cast<std::int16_t>(toAstronomical(*y));
    date.month = static_cast<std::int16_t>(parts.month);
    date.day = static_cast<std::int16_t>(parts.day);
    return true;
}

bool parseTime(std::string_view s, SolarDate& d, std::string& error) {
    const std::string text(s);
    auto colon = s.find(':');
    // Split at the first colon; single digits pass ("8:5" is 08:05), but "08:30:00" fails because
    // "30:00" is not an integer. Only hour and minute of d are written.
    auto h = colon == std::string_view::npos ? std::nullopt : parseInt(s.substr(0, colon));
    auto m = colon == std::string_view::npos ? std::nullopt : parseInt(s.substr(colon + 1));
    if (!h || !m) return error = "时间格式应为 HH:MM（如 08:30）: " + text, false;
    if (*h < 0 || *h > 23) return error = "时间 " + text + " 超出范围：小时在0-23之间", false;
    if (*m < 0 || *m > 59) return error = "时间 " + text + " 超出范围：分钟在0-59之间", false;
    d.hour = static_cast<std::int16_t>(*h);
    d.minute = static_cast<std::int16_t>(*m);
    return true;
}

std::string outsideCalendar(const SolarDate& asked, const SolarDate& dayUsed) {
    std::string message = "公、农历正常转换年份在-850到2100之间：" + formatDateTime(asked);
    // For example, asked 2100-12-31 23:30 and used 2101-01-01: the message adds the day the lunar
    // date came from.
    if (dayUsed.day != asked.day) message += " 的农历日期取次日 " + formatDate(dayUsed) + "（23时属次日）";
    return message + "，已超出";
}

// Other failures pass through unchanged. For the calendar-range failure, the day of the lunar date
// is worked out again: 23:xx moves to the next day unless this is the FourPillars variant with
// late zi. The caller's message stays when that day is inside kFirstYear..kLastYear.
std::string momentFailure(const ChartMoment& m, MomentVariant variant) {
    if (m.message != "公、农历正常转换年份在-850到2100之间") return m.message;
    SolarDate day = m.solar;
    if (day.hour == 23 && (variant != MomentVariant::FourPillars || !m.lateZi)) CYiDate::NextDay(day);
    if (day.year >= CYiDate::kFirstYear && day.year <= CYiDate::kLastYear) return m.message;
    return outsideCalendar(m.solar, day);
}

void setGbkOutput(bool on) { gbkOutput = on; }

// Same conversion as out, for text that is written to a file instead.
std::string encoded(std::string_view utf8) { return gbkOutput ? Gbk::fromUtf8(utf8) : std::string(utf8); }

void out(std::string_view utf8) {
    std::string gbk;
    if (gbkOutput) {
        gbk = Gbk::fromUtf8(utf8);
        // utf8 now views gbk, which has to stay alive until the write below.
        utf8 = gbk;
    }
    // A short write records errno, or EIO when the library left errno at 0; later writes still go
    // ahead.
    if (std::fwrite(utf8.data(), 1, utf8.size(), stdout) != utf8.size() && outputErrno == 0)
        outputErrno = errno ? errno : EIO;
}

// Writes to standard error whatever the state of standard output; callers return the 1 as the exit
// status.
int fail(std::string_view utf8) {
    std::string s(utf8);
    if (gbkOutput) s = Gbk::fromUtf8(s);
    std::fprintf(stderr, "%s\n", s.c_str());
    return 1;
}

bool finishOutput(std::string& error) {
    // Cleared so that a stale errno is not taken for the flush's own.
    errno = 0;
    if (std::fflush(stdout) != 0 && outputErrno == 0) outputErrno = errno ? errno : EIO;
    // ferror catches errors the stream recorded that no write count showed.
    if (std::ferror(stdout) && outputErrno == 0) outputErrno = EIO;
    if (outputErrno == 0) return true;
    error = std::string("无法写入标准输出: ") + std::strerror(outputErrno);
    return false;
}

} // namespace varrow::cli
