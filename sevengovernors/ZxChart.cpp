/*
 * Builds the computed Seven Governors chart from a request in three steps, which computeXmingChart
 * runs in a fixed order. prepareMoment checks the range and the date, converts the zone and any
 * lunar input, and derives Beijing time, true solar time and the lunar date. computePillars sets
 * the four pillars. computePlaces takes the body positions and derives signs, mansions, angles,
 * palaces, limits, dignities and stars. It reads the hour and year pillars, so the pillars must
 * exist before it runs.
 */
#include "sevengovernors/ZxChart.h"

#include <cmath>

#include "settings/Settings.h"
#include "sevengovernors/ZxTables.h"

namespace varrow::xming {
namespace {

constexpr const char* kOutOfRange = "时间越界，年份在1900-2100之间";
constexpr const char* kNoSuchDate = "不存在这个日期";
constexpr int kFirstYear = 1900, kLastYear = 2100;

// Both bounds are inclusive.
bool inRange(int year) { return year >= kFirstYear && year <= kLastYear; }

double julianDay(const SolarDate& d) { return CYiDate::ToJulianDay(d); }

// Year by 立春 and month by the first term of each month, at the Beijing moment.
void yearAndMonthPillars(const SolarDate& beijing, FourPillars& p) {
    double jd = julianDay(beijing);
    SolarDate term;
    CYiDate::SolarTerm(beijing.year, 2, 1, term); // 立春
    // The count goes up by one once the moment reaches the February term. Example: 2024-03-01
    // gives 2024 + 1 - 1864 = 161, which floorMod 60 turns into 41; 2024-01-15 gives 40.
    int year = beijing.year + (jd >= julianDay(term) ? 1 : 0) - 1864;
    p.year = GanZhi(floorMod(year, 60));
    CYiDate::SolarTerm(beijing.year, beijing.month, 1, term);
    // f is the month number, lowered by one before the month's first term, and values 1 and 0
    // become 13 and 12, so f runs 2..13. Example: February after its term gives f = 2 and branch
    // 3; January before its term gives f = 12 and branch 1.
    int f = beijing.month - (jd < julianDay(term) ? 1 : 0);
    if (f <= 1) f += 12;
    p.month = GanZhi::of(floorMod(f + 2 * p.year.stem() - 1, 10), floorMod(f + 1, 12));
}

// Day from the civil date of the true-solar moment; 23:00 begins the next day.
GanZhi dayPillar(const SolarDate& trueSolar) {
    SolarDate midnight{trueSolar.year, trueSolar.month, trueSolar.day, 0, 0};
    SolarDate epoch{1583, 1, 1, 0, 0};
    // Both ends are midnights, so the difference is a whole number of days; lround removes
    // floating error.
    long days = std::lround(julianDay(midnight) - julianDay(epoch));
    // A true-solar hour of 23 advances the pillar by one, because the day turns at 23:00.
    return GanZhi(static_cast<int>(floorMod(static_cast<int>(days % 60) + 29, 60)) +
                  (trueSolar.hour == 23 ? 1 : 0));
}

} // namespace

std::vector<SymbolicStar> symbolicStars(GanZhi year, int nayin) {
    const int d = year.branch(), s = year.stem();
    // year.stem() gives 0 for 癸 here, so this shift puts 甲 at column 0 and 癸 at column 9.
    const int col = (s + 9) % 10; // 甲 = 0 .. 癸 = 9
    std::vector<SymbolicStar> v;
    // Every branch is reduced with floorMod, so the formulas may go negative: 血刃 with d = 3 gives
    // -3, which is stored as 9.
    auto put = [&](std::string_view name, int branch) { v.push_back({name, floorMod(branch, 12)}); };
    // The first twelve entries are the life stages, and the wheel colours exactly the first twelve
    // gold, so this order must hold.
    for (int i = 0; i < 12; ++i) put(kLifeStages[i], kLifeStageStart[nayin] + i);
    for (int i = 0; i < 12; ++i) put(kYearGods[i], d + i);
    put("的杀", 10 - 4 * (d % 3));
    put("咸池", kXianChi[d % 4]);
    put("飞廉", kFeiLian[d]);
    put("孤辰", 3 * (d / 3) + 3);
    put("寡宿", 3 * (d / 3) + 11);
    for (const StemStar& star : kStemStars) put(star.name, star.branch[col]);
    put("三刑", kSanXing[d]);
    put("六害", 9 - d);
    put("劫杀", 9 - 3 * (d % 4));
    put("亡神", 3 - 3 * (d % 4));
    put("红鸾", 5 - d);
    put("天喜", 11 - d);
    put("血刃", -d);
    put("地解", ((d + 1) % 12) / 2 + 7);
    put("天哭", 8 - d);
    put("披头", 6 - d);
    put("黄幡", kHuangFan[d % 4]);
    put("豹尾", kBaoWei[d % 4]);
    return v;
}

namespace {

// The first three entries become the header's separate lines, and the rest are drawn as vertical
// columns.
std::vector<TextStar> textStars(GanZhi year, int nayin, int lifeBranch) {
    const int d = year.branch(), s = year.stem();
    std::vector<TextStar> v;
    v.push_back({"寿元", kNayinElements[nayin]});
    v.push_back({"科甲", kShort[kKeJia[lifeBranch]]});
    v.push_back({"赦文", kShort[kSheWen[lifeBranch]]});
    for (const TransformStar& t : kTransformStars)
        v.push_back({t.name, kShort[kTransformRow[(s + t.offset) % 10]]});
    for (const TableStar& t : kStemTextStars) v.push_back({t.name, kShort[t.body[s]]});
    int yearCount = floorMod(d - 1, 12); // 子 = 0
    // 马元 alternates every two branches: counts 0 and 1 give Jupiter, 2 and 3 give Mercury, and 4
    // and 5 give Jupiter again.
    v.push_back({"马元", (yearCount / 2) % 2 == 0 ? kShort[Jupiter] : kShort[Mercury]});
    for (const TableStar& t : kBranchTextStars) v.push_back({t.name, kShort[t.body[d]]});
    return v;
}

} // namespace

// Example: 8 stays 8, 13 becomes -1 and 23 becomes -11.
int zoneHours(int index) { return index <= 12 ? index : 12 - index; }

SolarDate addHours(const SolarDate& d, int hours) {
    // Hours become a fraction of a day on the Julian day, so negative values move the moment back
    // across dates.
    return CYiDate::FromJulianDay(CYiDate::ToJulianDay(d) + hours / 24.0);
}

int yearByLichun(const SolarDate& beijing) {
    SolarDate term;
    CYiDate::SolarTerm(beijing.year, 2, 1, term);
    // A moment before this year's 立春 belongs to the previous year.
    return beijing.year - (julianDay(beijing) < julianDay(term) ? 1 : 0);
}

XmingSettings readXmingSettings(const std::string& programDir) {
    IniFile set = openChartSettings(programDir);
    XmingSettings s;
    s.guidao = set.get(setini::xmingGuidao);
    s.bkcolor = set.get(setini::xmingBkcolor);
    s.luoji = set.get(setini::xmingLuoji);
    s.mGong = set.get(setini::xmingMGong);
    return s;
}

std::string_view XmingChart::palaceName(int q) const { return male ? kPalacesMale[q] : kPalacesFemale[q]; }

int nayinElement(int n) {
    // Zero counts as 60, and an even number is pulled down to the odd one before it, so each pair
    // shares an element. Example: n = 2 gives m = 1, which matches start 1 at offset 0, so the
    // result is 1 (金); n = 60 gives 59, and 59 - 13 = 46, so the result is 2 (水). A number that
    // matches no start gives 0.
    int m = n == 0 ? 60 : n;
    if (m % 2 == 0) --m;
    constexpr int starts[5] = {37, 1, 13, 49, 25};
    for (int i = 0; i < 5; ++i) {
        int k = floorMod(m - starts[i], 60);
        if (k == 0 || k == 8 || k == 16 || k == 30 || k == 38 || k == 46) return i;
    }
    return 0;
}

// Example: t = 1 gives 0 / 3 + 11 = 11, t = 0 gives 29 / 3 + 11 = 20, and t = 29 gives 28 / 3 + 11
// = 20.
int firstLimitAge(int t) { return floorMod(t - 1, 30) / 3 + 11; }

GanZhi hourPillar(int hour, GanZhi day) {
    // Odd hours round up, so 23 becomes 0 and 1 becomes 2; h is then the two-hour branch counted
    // from 0.
    int H = hour % 2 == 1 ? (hour + 1) % 24 : hour;
    int h = H / 2; // 子 = 0
    // A day stem of 0 counts as 5. Example: day stem 1 at hour 23 gives h = 0, stem (2 + 0 - 1)
    // mod 10 = 1 and branch 1.
    int d = day.stem() == 0 ? 5 : day.stem();
    return GanZhi::of(floorMod(2 * d + h - 1, 10), (h + 1) % 12);
}

std::string dignityMarks(int body, int sign, int mansion) {
    std::string marks;
    // 垣 and 殿 apply only to bodies up to Saturn; 庙 旺 喜 乐 come from the body's bitmask row, one bit
    // per sign.
    if (body <= Saturn && kSignLord[sign] == body) marks += "垣";
    if (body <= Saturn && mansionLord(mansion) == body) marks += "殿";
    const DignityRow& row = kDignities[body];
    unsigned bit = 1u << sign;
    if (row.miao & bit) marks += "庙";
    if (row.wang & bit) marks += "旺";
    if (row.xi & bit) marks += "喜";
    if (row.le & bit) marks += "乐";
    return marks;
}

std::string favourText(int lord) {
    if (lord == Sun) return "恩:金 用:火 仇:土 难:木";
    if (lord == Moon) return "恩:金 用:木 仇:火 难:土";
    // Elements 土 金 水 木 火; h is the element of the lord.
    int h = lord == Mercury ? 2 : lord == Venus ? 1 : lord == Mars ? 4 : lord == Jupiter ? 3 : 0;
    // A lord other than Mercury, Venus, Mars or Jupiter, Saturn among them, takes h = 0 (土). The
    // four roles take the elements at h + 4, h + 1, h + 2 and h + 3 mod 5. Example: Mars has h = 4
    // (火), which gives 恩 木, 用 土, 仇 金 and 难 水.
    auto e = [&](int k) { return std::string(kNayinElements[(h + k) % 5]); };
    return "恩:" + e(4) + " 用:" + e(1) + " 仇:" + e(2) + " 难:" + e(3);
}

int lifeBranchByHour(int hourBranch, int sunSign) {
    // Example: hour branch 1 with the Sun in sign 5 gives (4 - 1) mod 12 = 3, plus 5, which is 8.
    return floorMod(floorMod(4 - hourBranch, 12) + sunSign, 12);
}

bool prepareMoment(const ChartRequest& r, XmingChart& c, std::string& error) {
    // The request year is checked before any conversion, and a lunar input is checked again after
    // it.
    if (!inRange(r.year)) return error = kOutOfRange, false;
    c.male = r.isMale;
    c.zone = zoneHours(r.timeZone);
    // No place given: the middle of the country's clock zone.
    bool noPlace = r.longitude < -500;
    c.longitude = noPlace ? 120.0 : r.longitude;
    c.latitude = noPlace ? 30.0 : r.latitude;

    // The moment as entered, in the zone of the input.
    SolarDate input{r.year, r.month, r.day, r.hour, r.minute};
    if (r.isLunar) {
        LunarDate lunar{r.year, r.month, r.day, r.hour, r.minute, r.isLeapMonth};
        std::string message;
        if (!CYiDate::LunarToSolar(lunar, r.isLeapMonth, input, message)) return error = message, false;
        // The entered clock time is written back after the conversion, which works on the date.
        input.hour = r.hour, input.minute = r.minute;
        if (!inRange(input.year)) return error = kOutOfRange, false;
    } else if (!CYiDate::IsValidSolar(input)) {
        return error = kNoSuchDate, false;
    }
    // Moving by 8 minus the zone converts to UTC+8: zone index 13 (-1) adds 9 hours.
    c.beijing = addHours(input, 8 - c.zone);
    // True solar time at the place, whatever the panel's switch.
    c.trueSolar = c.beijing;
    CYiDate::ToTrueSolarTime(static_cast<float>(c.longitude), c.trueSolar);
    SolarDate lunarDay = c.trueSolar;
    // The lunar date follows the same 23:00 day turn as the day pillar, and the range check after
    // it catches a moment pushed past 2100.
    if (lunarDay.hour == 23) CYiDate::NextDay(lunarDay);
    if (!inRange(lunarDay.year)) return error = kOutOfRange, false;
    c.leapMonth = CYiDate::SolarToLunar(lunarDay, c.lunar);
    return true;
}

void computePillars(XmingChart& c) {
    // Year and month use Beijing time, while day and hour use true solar time. The day pillar must
    // come before the hour pillar, which needs its stem.
    yearAndMonthPillars(c.beijing, c.pillars);
    c.pillars.day = dayPillar(c.trueSolar);
    c.pillars.hour = hourPillar(c.trueSolar.hour, c.pillars.day);
}

void computePlaces(XmingChart& c) {
    const XmingSettings& settings = c.settings;
    // Bodies and angles, turned into right ascension in the equatorial style.
    StarPositions s = computeStarPositions(c.beijing, c.trueSolar, c.latitude, settings.luoji);
    const bool eq = settings.equatorial();
    // The stored origin is in the chart's frame, while placeOf takes the ecliptic origin together
    // with the style flag.
    c.mansionOrigin = eq ? toRightAscension(s.mansionOrigin, 0) : s.mansionOrigin;
    for (int i = 0; i < kBodyCount; ++i)
        c.bodies[i] = placeOf(s.ecliptic[i].longitude, s.ecliptic[i].latitude, s.mansionOrigin, eq);
    c.ascendant = placeOf(s.ascendant, 0, s.mansionOrigin, eq);
    c.midheaven = placeOf(s.midheaven, 0, s.mansionOrigin, eq);

    // Life palace by the rising sign, or from the Sun's sign by the hour.
    const PointPlace& sun = c.bodies[Sun];
    // mGong 0 takes the ascendant's sign, and any other value uses the hour rule.
    c.lifeBranch =
        settings.mGong == 0 ? c.ascendant.sign : lifeBranchByHour(c.pillars.hour.branch(), sun.sign);
    // 330 - 30·L is the ecliptic start of sign L (亥 = 0 at 330°, 戌 = 11 at 0°), and the Sun's
    // degree in its own sign is added. Example: L = 3 with the Sun at 47.5° gives 240 + 17.5 =
    // 257.5.
    double lifeDegree = (330 - 30 * c.lifeBranch) + std::fmod(sun.longitude, 30.0);
    if (lifeDegree >= 360) lifeDegree -= 360;
    // The life degree uses the stored origin and no conversion.
    c.lifeDegree = placeOf(lifeDegree, 0, c.mansionOrigin, false);
    c.bodyPalace = c.bodies[Moon];

    c.firstLimitAge = firstLimitAge(static_cast<int>(std::floor(std::fmod(lifeDegree, 30.0))));
    for (int q = 0; q < 12; ++q) {
        c.palaceBranch[q] = floorMod(c.lifeBranch - q, 12);
        // 命 always starts at age 1; every other palace starts at the first-limit age plus its
        // table offset.
        c.palaceStartAge[q] = q == 0 ? 1 : c.firstLimitAge + kLimitOffsets[q];
    }

    c.nayin = nayinElement(c.pillars.year.value());
    for (int b = 0; b < 11; ++b)
        c.dignities[b] = dignityMarks(b, c.bodies[b].sign, c.bodies[b].mansion.index);
    c.favour = favourText(mansionLord(c.lifeDegree.mansion.index));
    c.stars = symbolicStars(c.pillars.year, c.nayin);
    c.textStars = textStars(c.pillars.year, c.nayin, c.lifeBranch);
}

bool computeXmingChart(const ChartRequest& r, const XmingSettings& settings, XmingChart& c,
                       std::string& error) {
    c = XmingChart{};
    // Resetting c drops anything left from a previous chart. The settings are copied before the
    // steps run, because computePlaces reads them from the chart.
    c.settings = settings;
    if (!prepareMoment(r, c, error)) return false;
    computePillars(c);
    computePlaces(c);
    return true;
}

} // namespace varrow::xming
