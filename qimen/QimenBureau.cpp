#include "qimen/QimenBureau.h"

#include <array>

#include "resources/Resources.h"

namespace varrow::qimen {
namespace {

// First bureau (上元 of the group's first term) of the eight groups of three
// terms from 冬至: 冬至, 立春, 春分, 立夏 yang; 夏至, 立秋, 秋分, 立冬 yin.
constexpr std::array<int, 8> kGroupStart = {1, 8, 3, 4, 9, 2, 7, 6};
constexpr std::array<std::string_view, 3> kYuan = {"上元", "中元", "下元"};

} // namespace

std::string_view termPeriodName(int q) { return names::terms[floorMod(q + 23, 24)]; }

int yuanOf(GanZhi day) { return (day.ordinal() - 1) / 5 % 3; }

std::string_view yuanName(int yuan) { return kYuan[floorMod(yuan, 3)]; }

Bureau termBureau(int q, int yuan) {
    const int g = q / 3;
    const int h = g < 4 ? 1 : -1;
    // Within a group each term moves one bureau on; each 元 moves six.
    const int b = floorMod(kGroupStart[g] + h * (q % 3) + 6 * h * yuan, 9);
    return {h > 0, b == 0 ? 9 : b};
}

SplitPatch splitPatchBureau(double clockJD, int clockYear, const FourPillars& p) {
    // Gregorian month of the month pillar's first term: 寅 -> 2 ... 子 -> 12, 亥 -> 11.
    int m = p.month.branch() - 1;
    int year = clockYear;
    if (m < 1) {
        m += 12;
        // A 子 or 亥 month seen from January, before 立春: its terms are last year's.
        if (p.year != CYiDate::YearPillar(clockYear)) --year;
    }
    SolarDate t1, t2;
    CYiDate::FindSolarTerm(year, m, 1, t1);
    CYiDate::FindSolarTerm(year, m, 2, t2);
    int f = 2 * m;
    if (clockJD < CYiDate::ToJulianDay(t1))
        f -= 2;
    else if (clockJD < CYiDate::ToJulianDay(t2))
        f -= 1;
    SplitPatch r;
    r.term = floorMod(f, 24);
    r.yuan = yuanOf(p.day);
    r.bureau = termBureau(r.term, r.yuan);
    return r;
}

std::string_view bureauTable() {
    static const std::string digits = [] {
        for (const std::string& line : Resources::lines("qimenli"))
            if (!line.empty() && line[0] != '#') return line;
        return std::string();
    }();
    return digits;
}

bool tableBureau(const SolarDate& date, Bureau& out, std::string& error) {
    if (date.year < kTableFirstYear || date.year > kTableLastYear) return error = kTableYearsMessage, false;
    const int days = CYiDate::DayNumber(date.year, date.month, date.day) - CYiDate::DayNumber(1900, 1, 1);
    const std::string_view t = bureauTable();
    const std::size_t at = 2 * std::size_t(days / 5);
    if (days < 0 || at + 1 >= t.size() || t[at + 1] < '1' || t[at + 1] > '9')
        return error = kTableYearsMessage, false;
    out.yang = t[at] == '1';
    out.number = t[at + 1] - '0';
    return true;
}

} // namespace varrow::qimen
