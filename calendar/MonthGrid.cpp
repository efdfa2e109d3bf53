/*
 * Builds the perpetual calendar's month model and answers the picture's clicks and paging.
 * buildMonth lays each day of a month into Monday-first columns and rows, with its lunar text and
 * the month's two solar terms. dayAt and cellOf invert that same firstColumn arithmetic, so all
 * three must change together. pillars takes the year and month by terms or by the lunar date and
 * leaves day and hour to CYiDate::Pillars.
 */
#include "calendar/MonthGrid.h"

#include <charconv>
#include <cstdio>
#include <tuple>

namespace varrow::wnl {
namespace {

std::int16_t i16(int v) { return static_cast<std::int16_t>(v); }

// Earlier within one year, to the minute.
bool before(const SolarDate& a, const SolarDate& b) {
    return std::tie(a.month, a.day, a.hour, a.minute) < std::tie(b.month, b.day, b.hour, b.minute);
}

// The memo is the name followed by day, hour and minute, for example "立春4日20时40分".
Term termOf(int year, int month, int which) {
    Term t;
    t.name = names::termName(month, which);
    CYiDate::SolarTerm(year, month, which, t.moment);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d日%d时%d分", t.moment.day, t.moment.hour, t.moment.minute);
    t.memo = std::string(t.name) + buf;
    return t;
}

// Month pillar of month number a (寅 = 2) in a year of the given pillar.
GanZhi monthPillar(GanZhi year, int a) {
    // a = 0 (before 小寒 in January) becomes 12, branch 子. In a 甲 year (stem 1), a = 2 gives stem 3
    // 丙 and branch 3 寅. 己 (stem 6) gives the same stem, because 12 + 1 ≡ 3.
    if (a <= 1) a += 12;
    return GanZhi(CYiDate::GanZhiIndex(floorMod(2 * year.stem() + a - 1, 10), floorMod(a + 1, 12)));
}

} // namespace

std::optional<int> readYear(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int y = 0;
    // std::from_chars takes no leading '+', so "+2000" reads as nothing, as does any trailing
    // text.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), y);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (y < kFirstYear || y > kLastYear) return std::nullopt;
    return y;
}

std::string lunarText(const LunarDate& d) {
    std::string s = d.leap ? "闰" : "";
    s += d.month == 1 ? "正" : CYiDate::NumeralName(d.month);
    s += "月";
    // Days 1..10 take 初, so day 10 reads 初十, while day 20 reads 二十 and day 21 reads 廿一.
    if (d.day <= 10) s += "初";
    return s + CYiDate::NumeralName(d.day);
}

Month buildMonth(int year, int month) {
    Month m;
    m.year = year;
    m.month = month;
    m.first = termOf(year, month, 1);
    m.second = termOf(year, month, 2);
    const int length = CYiDate::MonthLength(year, month);
    SolarDate d{i16(year), i16(month), 1, 0, 0};
    // Maps Sunday-based weekdays onto Monday-first columns: Monday 1 becomes 0 and Sunday 0
    // becomes 6.
    m.firstColumn = (CYiDate::Weekday(d) + 6) % 7;
    m.days.reserve(std::size_t(length));
    for (int n = 1; n <= length; ++n) {
        d.day = i16(n);
        Day day;
        day.day = n;
        day.weekday = CYiDate::Weekday(d);
        // A month starting on Sunday has firstColumn 6: day 1 is at column 6, row 1, and day 2 at
        // column 0, row 2. Day 31 lands at cell 36, which is row 6.
        int cell = m.firstColumn + n - 1;
        day.column = cell % 7;
        day.row = 1 + cell / 7;
        CYiDate::SolarToLunar(d, day.lunar);
        day.lunarText = lunarText(day.lunar);
        if (m.first.moment.day == n) day.termName = m.first.name;
        if (m.second.moment.day == n) day.termName = m.second.name;
        day.upperText = std::to_string(n);
        if (!day.termName.empty()) day.upperText += " " + std::string(day.termName);
        m.days.push_back(std::move(day));
    }
    return m;
}

FourPillars pillars(const SolarDate& moment, bool byTerms) {
    int year = 0, a = 0;
    if (byTerms) {
        SolarDate springStart, monthStart;
        CYiDate::SolarTerm(moment.year, 2, 1, springStart);
        CYiDate::SolarTerm(moment.year, moment.month, 1, monthStart);
        // before ignores the year, which works because both term moments lie in moment.year.
        year = moment.year - (before(moment, springStart) ? 1 : 0);
        a = moment.month - (before(moment, monthStart) ? 1 : 0);
    } else {
        LunarDate lunar;
        CYiDate::SolarToLunar(moment, lunar);
        year = lunar.year;
        a = lunar.month + 1; // a leap month counts as its number
    }
    FourPillars p;
    // 1984 gives 121 ≡ 1, 甲子; 2000 gives 137 ≡ 17, 庚辰.
    p.year = GanZhi(year - 1863);
    p.month = monthPillar(p.year, a);
    // The day and hour rules of every chart, with 23:00 opening the next day.
    PillarResult r = CYiDate::Pillars(moment, CYiDate::ToJulianDay(moment), moment, false);
    // Only the day and hour are kept from the result; its year and month pillars are replaced by
    // the ones chosen above.
    p.day = r.pillars.day;
    p.hour = r.pillars.hour;
    return p;
}

std::string pillarMemo(const FourPillars& p) {
    return p.year.name() + "年\n" + p.month.name() + "月\n" + p.day.name() + "日\n" + p.hour.name() + "时";
}

std::string zodiacText(const FourPillars& p) { return std::string(names::animals[p.year.branch()]) + "年"; }

std::optional<int> dayAt(const Month& m, int x, int y) {
    // This check comes first because integer division truncates toward zero, so x = -10 would
    // otherwise fall into column 0.
    if (x < 0 || y < 0) return std::nullopt;
    int column = x / kCellWidth, row = y / kCellHeight;
    // The picture is two pixels wider than seven cells: those belong to no day.
    if (column > 6 || row < 1 || row > 6) return std::nullopt;
    // This inverts buildMonth's layout. With firstColumn 6, row 1 column 6 gives 7 + 6 - 7 - 6 + 1
    // = 1.
    int day = 7 * row + column - 7 - m.firstColumn + 1;
    if (day < 1 || day > int(m.days.size())) return std::nullopt;
    return day;
}

Cell cellOf(const Month& m, int day) {
    int cell = m.firstColumn + day - 1;
    return {(cell % 7) * kCellWidth, (1 + cell / 7) * kCellHeight};
}

std::optional<YearMonth> previousMonth(YearMonth ym) {
    // Paging stops before January of the first table year and after December of the last.
    if (ym.year <= kFirstYear && ym.month == 1) return std::nullopt;
    return ym.month == 1 ? YearMonth{ym.year - 1, 12} : YearMonth{ym.year, ym.month - 1};
}

std::optional<YearMonth> nextMonth(YearMonth ym) {
    if (ym.year >= kLastYear && ym.month == 12) return std::nullopt;
    return ym.month == 12 ? YearMonth{ym.year + 1, 1} : YearMonth{ym.year, ym.month + 1};
}

} // namespace varrow::wnl
