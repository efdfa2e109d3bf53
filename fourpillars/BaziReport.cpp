/*
 * Builds the whole Four Pillars report as one string, appending sections in a fixed order: header,
 * lunar birth line, pillar block, solar terms and luck start, luck cycles, flowing years, fetal
 * origin and life palace, stars, small luck, commentaries and closing lines. Columns line up by
 * GBK byte width, so a Chinese character takes two positions and each label is padded with blanks
 * to a fixed width. The helpers outside the anonymous namespace are exposed so other output can
 * print hidden stems, years and commentary keys the same way.
 */
#include "fourpillars/BaziReport.h"

#include <cmath>

#include "calendar/HistoricalYear.h"
#include "fourpillars/BaziCommentary.h"
#include "fourpillars/BaziNames.h"
#include "text/Gbk.h"

namespace varrow::bazi {
namespace {

constexpr int kColumn = 12;    // width of a pillar column, in GBK bytes
constexpr int kLuckColumn = 6; // width of a luck or flowing-year column

// Appends blanks until the piece is w GBK bytes long; a longer piece is kept whole.
std::string padded(std::string_view piece, std::size_t w) {
    std::string s(piece);
    // Width is counted in GBK bytes, not UTF-8 bytes or characters: "长生" counts 4, so padding it
    // to 12 adds 8 blanks.
    std::size_t n = Gbk::byteLength(piece);
    if (n < w) s.append(w - n, ' ');
    return s;
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string num(int n) { return std::to_string(n); }

// "%d年%d月%d日%d时%d分" with the year in historical form.
std::string dateTime(const SolarDate& d) {
    return num(historicalYear(d.year)) + "年" + num(d.month) + "月" + num(d.day) + "日" + num(d.hour) + "时" +
           num(d.minute) + "分";
}

// Index 0 to 3 is year, month, day, hour; the day column (k == 2) is treated specially below.
std::array<GanZhi, 4> columns(const FourPillars& p) { return {p.year, p.month, p.day, p.hour}; }

// Without true solar time only the place and the birth time, labelled Beijing time, are printed;
// with it, the coordinates follow, and then both the clock time c.clock and the corrected time
// c.solar.
void appendHeader(std::string& r, const BaziChart& c, const ReportHeader& h) {
    r += "命主姓名:" + h.name + "  出生地:";
    // Built before the branch because both branches end the birth line with the weekday of
    // c.solar.
    const std::string weekday = "星期" + std::string(names::weekdays[CYiDate::Weekday(c.solar)]) + "。\n";
    if (!h.trueSolarTime) {
        r += h.place + "。\r\n";
        r += "出生公历：" + dateTime(c.solar) + "(北京时间)，" + weekday;
        return;
    }
    // Splits decimal degrees into whole degrees and rounded minutes: 120.5 gives "120度30分".
    auto degrees = [](float v) {
        double whole = std::floor(v);
        return num(static_cast<int>(whole)) + "度" + num(CYiDate::Round((v - whole) * 60)) + "分";
    };
    r += h.place + ",";
    r += "经度:" + degrees(h.longitude) + ",";
    r += "纬度:" + degrees(h.latitude) + "。\n";
    r += "出生公历：" + dateTime(c.clock) + "(北京时间)。\n";
    r += "出生公历：" + dateTime(c.solar) + "(真太阳时)，" + weekday;
}

// Every cell is 12 GBK bytes wide after a 6-byte row label such as "乾造  ": a one-character ten god
// plus 10 blanks, "日元" plus 8, a two-character pillar plus 8, or a single stem or branch plus 10.
void appendPillarBlock(std::string& r, const BaziChart& c, const ReportOptions& o) {
    const auto cols = columns(c.pillars);
    const int d = c.pillars.day.stem();
    r += blanks(6);
    for (int k = 0; k < 4; ++k)
        r += k == 2 ? "日元" + blanks(8) : std::string(kTenGods[TenGod(d, cols[k].stem())]) + blanks(10);
    r += "\n";
    r += c.male ? "乾造  " : "坤造  ";
    for (int k = 0; k < 4; ++k) {
        if (o.verticalPillars) {
            r += cols[k].stemName();
            // No blanks follow the last pillar, so the void branches come straight after it.
            if (k < 3) r += blanks(10);
        } else {
            r += cols[k].name();
            if (k < 3) r += blanks(8);
        }
    }
    auto v = voidBranches(c.pillars.day);
    r += " (日空" + std::string(names::branches[v[0]]) + "、" + std::string(names::branches[v[1]]) + ")\n";
    // In vertical mode the branches get a row of their own, aligned under the stems.
    if (o.verticalPillars) {
        r += blanks(6);
        for (int k = 0; k < 4; ++k) {
            r += cols[k].branchName();
            if (k < 3) r += blanks(10);
        }
        r += "\n";
    }
    r += "藏干  ";
    for (GanZhi g : cols) r += padded(hiddenStemNames(g), kColumn);
    r += "\n" + blanks(6);
    for (GanZhi g : cols) r += padded(hiddenTenGods(d, g), kColumn);
    r += "\n地势  ";
    // This is the stage of the day stem at each pillar's branch, not the stage of that pillar's
    // own stem.
    for (GanZhi g : cols) r += padded(kStages[GrowthStage(d, g.branch())], kColumn);
    r += "\n纳音  ";
    for (GanZhi g : cols) r += padded(nayin(g), kColumn);
    r += "\n\n";
}

void appendTermsAndLuckStart(std::string& r, const BaziChart& c) {
    // The first term of the month of branch b falls in Gregorian month (b - 3) mod 12 + 2.
    auto termOf = [](int branch) {
        // Example: 寅 (3) gives 2, 子 (1) gives 12, and 丑 (2) gives 13, which the next line wraps to
        // 1.
        int g = mod(branch - 3, 12) + 2;
        return names::termName(g > 12 ? g - 12 : g, 1);
    };
    int b = c.pillars.month.branch();
    r += "节气：" + std::string(termOf(b)) + ":" + dateTime(CYiDate::FromJulianDay(c.monthStartJD)) + "，";
    // The next month's branch: 戌 (11) wraps to 亥 (0), whose first term falls in month 11.
    r +=
        std::string(termOf((b + 1) % 12)) + ":" + dateTime(CYiDate::FromJulianDay(c.nextBoundaryJD)) + "。\n";
    const LuckCycles& l = c.luck;
    r += "起大运周岁：" + num(l.years) + "岁 " + num(l.months) + "个月 " + num(l.days) + "天，";
    r += "每一交大运年 " + num(l.startDate.month) + "月 " + num(l.startDate.day) + "日起运(公历)。\n";
}

// Columns are 6 bytes wide under a 5-byte row label ("大运 "): a ten god plus 4 blanks, or a pillar
// name plus 2. The ages and years rows cover 8 cycles.
void appendLuck(std::string& r, const BaziChart& c) {
    const int d = c.pillars.day.stem();
    r += "排大运：\n     ";
    for (GanZhi g : c.luck.pillars) r += std::string(kTenGods[TenGod(d, g.stem())]) + "    ";
    r += "\n大运 ";
    for (GanZhi g : c.luck.pillars) r += g.name() + "  ";
    r += "\n" + blanks(5);
    for (GanZhi g : c.luck.pillars) r += padded(kStages[GrowthStage(d, g.branch())], kLuckColumn);
    r += "\n岁数 ";
    for (int k = 0; k < 8; ++k) r += padded(num(c.cycleAge(k)), kLuckColumn);
    r += "\n年份 ";
    // Ends without a newline; the flowing-years section starts with one.
    for (int k = 0; k < 8; ++k) r += padded(num(historicalYear(c.cycleYear(k))), kLuckColumn);
}

// Ten rows of eight columns, then the "止于 " row of each column's last year.
template <class Cell> void appendGrid(std::string& r, const BaziChart& c, Cell cell) {
    for (int row = 0; row < 10; ++row) {
        // Row labels are 5 bytes ("始于 ", or a digit and four blanks), and each cell is a pillar
        // name plus 2 blanks, matching the luck columns.
        r += row == 0 ? std::string("始于 ") : num(row) + "    ";
        for (int k = 0; k < 8; ++k) r += cell(k, row).name() + "  ";
        r += "\n";
    }
    r += "止于 ";
    // Rows 0 to 9 cover ten years, so a column's last year is cycleYear(k) + 9. This row is left
    // without a newline.
    for (int k = 0; k < 8; ++k) r += padded(num(historicalYear(c.cycleYear(k) + 9)), kLuckColumn);
}

void appendFlowingYears(std::string& r, const BaziChart& c) {
    r += "\n排流年：\n";
    // Column k, row r is the year pillar of the r-th year of cycle k.
    appendGrid(r, c, [&c](int k, int row) { return BaziChart::yearPillar(c.cycleYear(k) + row); });
}

void appendOrigins(std::string& r, const BaziChart& c) {
    // The leading "\n\n" closes the grid's last row, which appendGrid leaves open.
    r += "\n\n※胎元：" + c.fetalOrigin.name() + "(" + std::string(nayin(c.fetalOrigin)) + ")  ";
    r += "命宫：" + c.lifePalace.name() + "(" + std::string(nayin(c.lifePalace)) + ")\n\n";
}

void appendStars(std::string& r, const BaziChart& c) {
    r += "吉神凶煞：\n";
    r += "  年柱 " + c.stars[0] + "\n";
    r += "  月柱 " + c.stars[1] + "\n";
    // Stars that belong only to the day pillar follow that row's own stars.
    r += "  日柱 " + c.stars[2] + c.dayOnlyStars + "\n";
    r += "  时柱 " + c.stars[3] + "\n";
    // Printed only for a nonzero result, so the empty name at index 0 never shows.
    if (c.wonders) r += "☆命带" + std::string(kWonderNames[c.wonders]) + "\n";
    r += "☆星座：" + std::string(kSigns[c.sign]) + "座。 ";
    r += "生肖：" + std::string(names::animals[c.pillars.year.branch()]) + "。";
    r += "  二十八宿：" + std::string(kMansions[c.mansion]) + "。\n\n";
}

void appendSmallLuck(std::string& r, const BaziChart& c) {
    r += "排小运：\n岁数 ";
    for (int k = 0; k < 8; ++k) r += padded(num(c.cycleAge(k)), kLuckColumn);
    r += "\n年份 ";
    for (int k = 0; k < 8; ++k) r += padded(num(historicalYear(c.cycleYear(k))), kLuckColumn);
    r += "\n";
    // Unlike the flowing years, the small luck is looked up by age, cycleAge(k) + row, not by
    // year.
    appendGrid(r, c, [&c](int k, int row) { return c.smallLuck(c.cycleAge(k) + row); });
}

void appendCommentaries(std::string& r, const BaziChart& c) {
    r += "\n\n三命通会论断：\n";
    r += "◆" + std::string(sanmingLine(sanmingGeneralLine(c.pillars))) + "\n";
    r += "◆" + std::string(sanmingLine(sanmingDayLine(c.pillars))) + "\n\n";
    r += "穷通宝鉴-调侯用神参考：\n";
    for (std::string_view line : qiongtongSection(qiongtongResource(c.pillars), qiongtongKey(c.pillars))) {
        r += line;
        r += "\n";
    }
    r += "\n\n";
}

} // namespace

int historicalYear(int astronomical) { return toHistoricalYear(astronomical); }

std::string hiddenStemNames(GanZhi pillar) {
    std::string s;
    for (char digit : kHiddenStems[pillar.branch()]) s += names::stems[digit - '0'];
    return s;
}

std::string hiddenTenGods(int dayStem, GanZhi pillar) {
    std::string s;
    for (char digit : kHiddenStems[pillar.branch()]) s += kTenGods[TenGod(dayStem, digit - '0')];
    return s;
}

int sanmingGeneralLine(const FourPillars& p) {
    // With a 甲 day and 子 hour the line is 0. Each day stem spans 84 lines (12 hours × 7) and each
    // hour 7, so a 癸 day at 亥 hour gives 840 + 84 - 91 = 833.
    int d = p.day.stem() == 0 ? 10 : p.day.stem();       // 甲 1 .. 癸 10
    int h = p.hour.branch() == 0 ? 12 : p.hour.branch(); // 子 1 .. 亥 12
    return 84 * d + 7 * h - 91;
}

int sanmingDayLine(const FourPillars& p) {
    int b = p.day.branch() == 0 ? 12 : p.day.branch();
    // Adds 1 to 6 within the hour's block of 7, offset 0 being the general line: a 甲子 day at 子
    // hour gives 0 + 1 = 1.
    return sanmingGeneralLine(p) + (b + 1) / 2; // 子丑 1, 寅卯 2, ... 戌亥 6
}

// Day stems 0 to 5 (癸 and 甲 to 戊) read qt01; 6 to 9 (己 to 壬) read qt02.
std::string qiongtongResource(const FourPillars& p) { return p.day.stem() < 6 ? "qt01" : "qt02"; }

// The stem digit and the month branch number run together: stem 1 with branch 3 gives "[13]", and
// with branch 11 gives "[111]".
std::string qiongtongKey(const FourPillars& p) {
    return "[" + num(p.day.stem()) + num(p.month.branch()) + "]";
}

std::string buildBaziReport(const BaziChart& c, const ReportHeader& header, const ReportOptions& options) {
    std::string r;
    // Reserved up front so the many appends rarely reallocate.
    r.reserve(6000);
    // Section order matters beyond layout: CBaZimp::Render finds its markers (造, 藏干, 排大运 and the
    // later titles) by searching forward in this order.
    appendHeader(r, c, header);
    r += "出生农历：" + c.pillars.year.name() + "年" + lunarDateText(c.lunar, c.leapMonth);
    r += " " + std::string(names::branches[names::hourBranch(c.lunar.hour)]) + "时。\n\n";
    appendPillarBlock(r, c, options);
    appendTermsAndLuckStart(r, c);
    appendLuck(r, c);
    appendFlowingYears(r, c);
    appendOrigins(r, c);
    appendStars(r, c);
    appendSmallLuck(r, c);
    appendCommentaries(r, c);
    for (const std::string& line : options.closingLines) r += line + "\n";
    return r;
}

} // namespace varrow::bazi
