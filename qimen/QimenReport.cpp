/*
 * Builds the plain-text report of a Qi Men chart from a QiMenChart, a ReportHeader and a closing
 * text. buildQimenReport writes the header lines (person, place, method, question, solar and lunar
 * moment), the four pillars with their void branches, the dun and bureau line and the duty line,
 * then calls appendGrid. appendGrid draws a three-by-three box grid in which each palace takes
 * four padded cells: deity, heaven plate, door and earth plate. Cell widths are counted in GBK
 * bytes so that the box characters line up.
 */
#include "qimen/QimenChart.h"

#include <algorithm>

#include "chart/QuestionHeader.h"

namespace varrow::qimen {
namespace {

constexpr int kCellBytes = 10; // GBK bytes of a cell after its "│"

// GBK width of a UTF-8 text: two for every character beyond ASCII.
int gbkWidth(std::string_view s) {
    int w = 0;
    for (unsigned char c : s)
        if (c < 0x80)
            ++w;
        else if ((c & 0xC0) != 0x80)
            w += 2;
    return w;
}

std::string padded(std::string cell) {
    // Pads up to kCellBytes; a cell already 10 wide or wider gets no spaces. "天芮 己-壬" is
    // 2+2+1+2+1+2 = 10 and stays as it is, while "杜门" (4) gets 6 spaces.
    cell.append(std::size_t(std::max(0, kCellBytes - gbkWidth(cell))), ' ');
    return "│" + cell;
}

// "天蓬 戊" or "天芮 己-壬": the star of a plate value with its stems.
std::string plateCell(int v) {
    std::string s = "天" + std::string(kStars[plate::star(v)]);
    if (int a = plate::firstStem(v); a >= 0) s += " " + std::string(names::stems[a]);
    if (int b = plate::secondStem(v); b >= 0) s += "-" + std::string(names::stems[b]);
    return s;
}

void appendGrid(std::string& r, const Plates& pl) {
    const auto& p = pl.palaces;
    // The centre's stem travels with 芮: the one heaven value with two stems.
    std::string centreStem;
    for (const QiMenPalace& q : p)
        if (int s = plate::secondStem(q.heaven); s >= 0) {
            centreStem = names::stems[s];
            break;
        }
    r += "┌─────┬─────┬─────┐\r\n";
    for (int row = 0; row < 3; ++row) {
        std::string deity, heaven, door, earth;
        for (int col = 0; col < 3; ++col) {
            const int g = 3 * row + col;
            // The centre has no deity, heaven or door, so three blank cells are used; its earth
            // cell is written by hand as 3 spaces + 禽 (2) + space + stem (2) + 2 spaces = 10,
            // matching kCellBytes.
            if (g == kCentre) {
                deity += padded(""), heaven += padded(""), door += padded("");
                earth += "│   禽 " + (centreStem.empty() ? std::string("  ") : centreStem) + "  ";
                continue;
            }
            deity += padded(std::string(deityName(pl.yang, p[g].deity)));
            heaven += padded(plateCell(p[g].heaven));
            door += padded(std::string(kDoors[p[g].door]) + "门");
            earth += padded(plateCell(p[g].earth));
        }
        // Each grid row becomes four text lines in the fixed order deity, heaven, door, earth,
        // each closed by the right-hand "│".
        for (const std::string* line : {&deity, &heaven, &door, &earth}) r += *line + "│\r\n";
        r += row < 2 ? "├─────┼─────┼─────┤\r\n" : "└─────┴─────┴─────┘\r\n";
    }
}

} // namespace

std::string buildQimenReport(const QiMenChart& c, const ReportHeader& h, const std::string& closing) {
    const ChartMoment& m = c.moment;
    const FourPillars& p = c.pillars;
    const Plates& pl = c.plates;
    std::string r = brandLine();
    r += "求测人：" + h.name + "   预测地:" + h.placeLine;
    r += "排盘方式：" + std::string(methodName(c.method)) + "。  占问事宜：" + h.question + "\n";
    r += "公历：" + solarMomentText(m.solar, h.trueSolar);
    r += "农历：" + lunarMomentText(p.year, m.lunar, m.isLeapMonth, p.hour.branch());
    r += "\n干支:" + p.year.name() + "年 " + p.month.name() + "月 " + p.day.name() + "日 " + p.hour.name() +
         "时\n";
    r += "空亡:";
    for (GanZhi g : {p.year, p.month, p.day, p.hour}) r += voidText(g, "") + "   ";
    r += "\n";
    // The "※" and "★" at the start of these two lines are what CQiMenmp::ShowReport searches for
    // to colour them; names::digits is indexed by the bureau 1..9.
    r += std::string(pl.yang ? "※阳" : "※阴") + "遁" + std::string(names::digits[pl.bureau]) +
         "局,旬首:" + pl.decadeHead.name() + "(" + std::string(names::stems[pl.hidingStem]) + ")。\n";
    // dutyStar and dutyDoor are grid indices into kStars and kDoors, while the palaces after "落"
    // are printed as Luoshu numbers.
    r += "★直符:天" + std::string(kStars[pl.dutyStar]) + "落" + std::to_string(pl.dutyStarPalace) + "宫,";
    r += "直使:" + std::string(kDoors[pl.dutyDoor]) + "门落" + std::to_string(pl.dutyDoorPalace) + "宫。\n";
    appendGrid(r, pl);
    r += closing;
    return r;
}

} // namespace varrow::qimen
