// The Purple Star picture: the ring of twelve palace cells around the header
// block, the clicks on it, the commentaries and the flowing-year chart.
#include <algorithm>
#include <cmath>

#include "calendar/GanZhi.h"
#include "calendar/HistoricalYear.h"
#include "calendar/Yidate.h"
#include "chart/QuestionHeader.h"
#include "purplestar/Zidoump.h"
#include "resources/Resources.h"

namespace varrow {

using namespace ziwei;

namespace {

// Floor modulo, so negative offsets wrap into 0..11: mod12(-1) is 11, where the built-in % would
// give -1.
constexpr int mod12(int a) { return floorMod(a, 12); }

// Colours, red in the low byte.
constexpr int kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kGreen = 0x008000, kBlue = 0xFF0000,
              kMaroon = 0x000080, kPurple = 0x800080;

// Cell offsets and triangle anchors by layout index (酉 first, one palace
// slot per step).
constexpr std::array<int, 12> kCellX = {1, 1, 0, -1, -2, -2, -2, -2, -1, 0, 1, 1};
// Offsets of a cell's top-left corner from the picture centre, in quarters of the width and
// height. Index 0 is the right column, second row (x 1, y -1). The indices then run
// counter-clockwise round the ring: index 1 is the top-right cell and index 4 the top-left.
constexpr std::array<int, 12> kCellY = {-1, -2, -2, -2, -2, -1, 0, 1, 1, 1, 1, 0};
// Points on each cell's inner edge, where it meets the header block, in the same quarter units.
// Index 0 gives (3W/4, 3H/8), the middle of the right column's second-row cell edge. DrawTriangle
// joins these points.
constexpr std::array<double, 12> kAnchorX = {1, 1, 0.5, -0.5, -1, -1, -1, -1, -0.5, 0.5, 1, 1};
constexpr std::array<double, 12> kAnchorY = {-0.5, -1, -1, -1, -1, -0.5, 0.5, 1, 1, 1, 1, 0.5};

constexpr const char* kFont = "宋体";
// Index 0 is empty so that flowing codes 1..9 index directly. Decade codes 51..57 are reduced by
// 50 before indexing.
constexpr std::array<std::string_view, 10> kFlowingStarNames = {"",   "魁", "钺", "禄", "羊",
                                                                "陀", "昌", "曲", "鸾", "喜"};
// Indexed by a branch's distance from the flowing 斗君 branch, which gets 正月.
constexpr std::array<std::string_view, 12> kFlowingMonths = {"正月", "二月", "三月", "四月", "五月", "六月",
                                                             "七月", "八月", "九月", "十月", "十一", "十二"};

// 1..4 for the first of 禄 权 科 忌 that is the star, 0 for none.
int huaKind(const std::array<StarId, 4>& hua, StarId id) {
    // Kinds follow the order 禄 权 科 忌, so kind = k + 1. If an option set lists one star twice, the
    // earlier transformation wins.
    for (int k = 0; k < 4; ++k)
        if (hua[k] == id) return k + 1;
    return 0;
}

// "%d:%d" of an angle: degrees towards zero, minutes rounded (a half down),
// the sign once in front.
std::string angleText(double v) {
    // The minutes are rounded on the absolute value and the sign is added after. A value such as
    // -0.004 rounds to 0:0 and drops the "-". A fraction giving 59.6 minutes rounds to 60 and
    // carries into the degrees: 10.9934 gives "11:0".
    const bool negative = v < 0;
    double a = std::fabs(v);
    int degrees = static_cast<int>(a);
    int minutes = static_cast<int>(std::ceil((a - degrees) * 60 - 0.5));
    if (minutes >= 60) ++degrees, minutes -= 60;
    return std::string(negative && (degrees || minutes) ? "-" : "") + std::to_string(degrees) + ":" +
           std::to_string(minutes);
}

// The code points of a UTF-8 text, one string each.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// "[id]" of a star text, "[kind-id]" of a transformation text.
std::string sectionKey(int id, int kind = 0) {
    std::string key(1, '[');
    if (kind) key.append(std::to_string(kind)).push_back('-');
    key.append(std::to_string(id)).push_back(']');
    return key;
}

} // namespace

// This is the inverse of the ring order: branch 10 gives 0, branch 11 gives 11, and branch 0 gives
// 10. Rising branches step clockwise. The same formula, mod12(10 - l), turns a layout index back
// into a branch.
int CZiDoump::LayoutIndex(int branch) { return mod12(10 - branch); }

CanvasPoint CZiDoump::CellCorner(int l) const {
    // Without a canvas the default 545 by 393 size is assumed, so headless clicks still map to
    // cells. For example, layout 0 then has its corner at (408, 98).
    const int W = canvas_ ? canvas_->Width() : 545, H = canvas_ ? canvas_->Height() : 393;
    // Callers pass indices such as l + 4 or LayoutIndex(b) + j past 11, so the index is wrapped
    // here.
    l = mod12(l);
    return {W / 2 + kCellX[l] * (W / 4), H / 2 + kCellY[l] * (H / 4)};
}

CanvasPoint CZiDoump::Anchor(int l) const {
    const int W = canvas_ ? canvas_->Width() : 545, H = canvas_ ? canvas_->Height() : 393;
    l = mod12(l);
    return {static_cast<int>(W / 2 + (W / 4) * kAnchorX[l]), static_cast<int>(H / 2 + (H / 4) * kAnchorY[l])};
}

// Requires a canvas. cw_ and th_ set the column and row steps of every palace text, so this must
// run before palace drawing and before click hit-tests rely on real sizes.
void CZiDoump::MeasureText() {
    canvas_->SetFont(kFont, 9);
    cw_ = canvas_->TextWidth("字");
    th_ = canvas_->TextHeight("字");
}

// In flowing mode the chart year is the birth year number advanced by age - 1: age 1 is the birth
// year itself. This is the same number Flowing computes as f.gz.
int CZiDoump::ChartYearGz() const { return mode_ == 2 ? floorMod(flowingAge_ + yearGz_ - 1, 60) : yearGz_; }

void CZiDoump::DrawGrid() {
    // Settings are reread even when headless, before the early return.
    ReadSettings();
    if (!canvas_) return;
    ChartCanvas& c = *canvas_;
    const int W = c.Width(), H = c.Height(), cw4 = W / 4, ch4 = H / 4;
    c.SetBrush(kWhite, false);
    c.SetPenColour(kBlack);
    c.Rectangle(0, 0, W, H);
    for (int i = 1; i <= 3; ++i) {
        // The middle line is drawn only across the outer columns and rows. This leaves the central
        // 2 by 2 block open for the header.
        if (i == 2) {
            c.MoveTo(0, i * ch4), c.LineTo(cw4, i * ch4);
            c.MoveTo(3 * cw4, i * ch4), c.LineTo(W, i * ch4);
            c.MoveTo(i * cw4, 0), c.LineTo(i * cw4, ch4);
            c.MoveTo(i * cw4, 3 * ch4), c.LineTo(i * cw4, H);
        } else {
            c.MoveTo(0, i * ch4), c.LineTo(W, i * ch4);
            c.MoveTo(i * cw4, 0), c.LineTo(i * cw4, H);
        }
    }
    c.SetBrush(kWhite, true);
}

// One code point per row, stepping by th_ from the last MeasureText.
void CZiDoump::DrawVertical(int x, int y, std::string_view text) {
    if (!canvas_) return;
    for (const std::string& ch : characters(text)) {
        canvas_->TextOut(x, y, ch);
        y += th_;
    }
}

void CZiDoump::DrawHeader() {
    if (!canvas_) return;
    ChartCanvas& c = *canvas_;
    const int W = c.Width(), H = c.Height(), cw4 = W / 4, ch4 = H / 4, cx = W / 2, cy = H / 2;
    c.SetBrush(kWhite, true);
    const std::string title = std::string("★") + kBrandName + "紫斗推命★";
    c.SetFont(kFont, 12);
    c.SetFontColour(kBlue);
    // The title is centred over the central block's width, just below its top edge. MeasureText
    // then switches to size 9, which sets the step for the header lines below.
    c.TextOut(cx - cw4 + (2 * cw4 - c.TextWidth(title)) / 2, ch4 + 2, title);
    const int T = c.TextHeight(title);
    MeasureText();
    c.SetFontColour(kBlack);

    const ChartMoment& m = moment_;
    const SolarDate& s = m.solar;
    auto year = [](int y) { return std::to_string(toHistoricalYear(y)); };
    std::vector<std::string> lines;
    lines.push_back(
        (mode_ == 2 ? "【" + std::to_string(flowingAge_) + "岁流年命盘】" : std::string("【先天命盘】")) +
        kBrandName + "软件");
    lines.push_back("姓名:" + request_.nameText() + ",出生地:" +
                    (request_.useTrueSolarTime
                         ? "经度" + angleText(request_.longitude) + ",纬度" + angleText(request_.latitude)
                         : std::string("经纬度未知.")));
    lines.push_back("公历:" + year(s.year) + "年" + std::to_string(s.month) + "月" + std::to_string(s.day) +
                    "日" + std::to_string(s.hour) + "时" + std::to_string(s.minute) + "分" +
                    (request_.useTrueSolarTime ? "(真太阳时)" : "(北京时间)"));
    const GanZhi y(yearGz_);
    const int lm = m.lunar.month, ld = m.lunar.day;
    lines.push_back("农历:" + y.name() + "年" + (m.isLeapMonth ? "闰" : "") +
                    (lm == 1 ? std::string("正") : CYiDate::NumeralName(lm)) + "月" + (ld <= 10 ? "初" : "") +
                    CYiDate::NumeralName(ld) + "日" + std::string(names::branches[hourGz_ % 12]) + "时");
    lines.push_back(std::string("命局:") + (yearGz_ % 2 ? "阳" : "阴") + (request_.isMale ? "男" : "女") +
                    "(" + y.name() + ")  " + std::string(kBureauNames[bureauIndex_]));
    lines.push_back("命宫：" + std::string(names::branches[LifeBranch()]) + "     命主：" +
                    std::string(kStarNames[LifeRuler()]));
    lines.push_back("身宫：" + std::string(names::branches[BodyBranch()]) + "     身主：" +
                    std::string(kStarNames[BodyRuler()]));
    if (mode_ == 2) {
        const int F = ChartYearGz();
        lines.push_back("年龄:" + std::to_string(flowingAge_) + " 流年:" + GanZhi(F).name() + "(" +
                        year(m.lunar.year + flowingAge_ - 1) + ") 流年斗君:" +
                        std::string(names::branches[mod12(F % 12 + 1 - chartMonth_ + hourCount_)]) +
                        " 小限:" + std::string(names::branches[SmallLimitBranch(flowingAge_)]));
    } else {
        lines.push_back("子年斗君：" + std::string(names::branches[DouJunBranch()]));
    }
    int ly = cy - ch4 + T + 10;
    for (const std::string& line : lines) {
        c.TextOut(cx - cw4 + 3, ly, line);
        ly += th_ + 10;
    }
}

void CZiDoump::DrawPalaces() {
    // Every mark group is cleared, even without a canvas, so a click only finds marks drawn on the
    // current picture.
    for (Txginfo& p : palaces_) p.hua = {};
    if (!canvas_) return;
    ChartCanvas& c = *canvas_;
    MeasureText();
    const int cw4 = c.Width() / 4, ch4 = c.Height() / 4, cw = cw_, th = th_;
    const auto natal = FourTransformations(yearGz_ % 10);
    const int chartYear = ChartYearGz();
    const int l0 = LayoutIndex(LifeBranch());
    for (int i = 0; i < 12; ++i) {
        // Slot i sits i steps counter-clockwise from the life palace's cell, and mod12(10 - l)
        // turns that cell back into its branch, life branch - i.
        const int l = mod12(l0 + i), b = mod12(10 - l);
        const CanvasPoint at = CellCorner(l);
        const int px = at.x, py = at.y;
        Txginfo& p = palaces_[i];
        c.SetBrush(kWhite, true);

        std::string name(kPalaceNames[i]);
        bool red = i == 0;
        // In the body palace's cell, the name keeps its first character followed by 身, and it is
        // drawn red like the life palace.
        if (b == BodyBranch()) name = characters(name)[0] + "身", red = true;
        c.SetFontColour(red ? kRed : kGreen);
        c.TextOut(px + (cw4 - c.TextWidth(name)) / 2, py + ch4 - 2 * th, name);
        const std::string range = std::to_string(p.startAge) + "-" + std::to_string(p.startAge + 9);
        c.SetFontColour(kBlack);
        c.TextOut(px + (cw4 - c.TextWidth(range)) / 2, py + ch4 - th, range);
        DrawVertical(px + 2, py + ch4 - 2 * th,
                     std::string(names::stems[p.gz % 10]) + std::string(names::branches[p.gz % 12]));
        const std::string_view stage = LifeStageName(b);
        // A one-character stage is written horizontally, half a row down, so it sits centred
        // beside the two-character stem-branch column.
        if (characters(stage).size() == 1)
            c.TextOut(px + 2 + cw, py + ch4 - 2 * th + th / 2, std::string(stage));
        else
            DrawVertical(px + 2 + cw, py + ch4 - 2 * th, stage);

        // At most 10 stars are shown, one column of width cw each. ClickAt uses the same cap, so a
        // star column index k matches the marks recorded here.
        const std::size_t shown = std::min<std::size_t>(p.stars.size(), 10);
        for (std::size_t k = 0; k < shown; ++k) {
            const StarId id = p.stars[k];
            const int x = px + 2 + static_cast<int>(k) * cw;
            c.SetFontColour(id <= kRedStars ? kRed : kPurple);
            DrawVertical(x, py + 2, kStarNames[id]);
            // Star names take rows 0 and 1, brightness row 2, and the natal mark row 3. ClickAt's
            // row tests (t <= 1, t >= 3) depend on this layout.
            if (int bright = Brightness(id, b)) {
                c.SetFontColour(kBlue);
                c.TextOut(x, py + 2 + 2 * th, std::string(kBrightnessNames[bright]));
            }
            if (int kind = huaKind(natal, id)) {
                HuaGroup& g = p.hua[0];
                // Each group holds up to four marks, and further ones are drawn but not recorded.
                if (g.count < g.marks.size())
                    g.marks[g.count++] = {static_cast<std::int16_t>(k), static_cast<std::int16_t>(kind)};
                c.SetBrush(kGreen, false);
                c.SetPenColour(kGreen);
                c.Rectangle(x, py + 2 + 3 * th, x + cw, py + 2 + 4 * th);
                c.SetFontColour(kWhite);
                c.TextOut(x, py + 2 + 3 * th, std::string(kHuaMarks[kind]));
                c.SetBrush(kWhite, true);
            }
        }
        c.SetFontColour(kBlack);
        // The three twelve-god series fill the rightmost three columns. They use the chart year,
        // so in flowing mode they follow the flowing year.
        DrawVertical(px + cw4 - cw - 2, py + ch4 - 2 * th, BoshiName(b, chartYear));
        DrawVertical(px + cw4 - 2 * cw - 2, py + ch4 - 2 * th, JiangqianName(b, chartYear));
        DrawVertical(px + cw4 - 3 * cw - 2, py + ch4 - 2 * th, SuiqianName(b, chartYear));
    }
}

void CZiDoump::DrawTriangle(int branch) {
    if (!canvas_) return;
    const int l = LayoutIndex(branch);
    // Layout offsets 4 and 8 are the branches 4 steps away each side, which form the red triangle
    // with the reference palace. The single line runs to the palace 6 steps away, the opposite
    // cell.
    const CanvasPoint p0 = Anchor(l), p1 = Anchor(l + 4), p2 = Anchor(l + 6), p3 = Anchor(l + 8);
    canvas_->SetPenColour(kRed);
    canvas_->MoveTo(p0.x, p0.y);
    canvas_->LineTo(p2.x, p2.y);
    canvas_->Polyline({p0, p1, p3, p0});
    canvas_->SetPenColour(kBlack);
}

void CZiDoump::DrawPicture(int referenceBranch) {
    // The order matters. DrawGrid rereads settings and clears the picture, DrawHeader sets cw_ and
    // th_ through MeasureText, and DrawPalaces resets every mark group. The triangle is drawn
    // last, on top.
    DrawGrid();
    DrawHeader();
    DrawPalaces();
    DrawTriangle(referenceBranch);
}

// Writes the palace names counted from the palace at branch, and marks its
// stem's transformations in the blue group.
void CZiDoump::DrawRelabel(int branch) {
    DrawPicture(branch);
    const int s0 = SlotOf(branch);
    // The marks use the clicked palace's own stem, and they go into group 1 at row 4, below the
    // natal row.
    const auto hua = FourTransformations(palaces_[s0].gz % 10);
    ChartCanvas* c = canvas_;
    // 98 is the headless height 393 divided by 4, so marks are still recorded without a canvas.
    const int ch4 = c ? c->Height() / 4 : 98;
    for (int j = 0; j < 12; ++j) {
        // Palace j counted from the clicked one lies j cells counter-clockwise, at slot s0 + j.
        // CellCorner wraps l past 11.
        const int l = LayoutIndex(branch) + j, slot = mod12(s0 + j);
        const CanvasPoint at = CellCorner(l);
        if (c) {
            c->SetFontColour(kBlue);
            DrawVertical(at.x + 2 * cw_ + 2, at.y + ch4 - 2 * th_, kPalaceNames[j]);
        }
        Txginfo& p = palaces_[slot];
        p.hua[1] = {};
        const std::size_t shown = std::min<std::size_t>(p.stars.size(), 10);
        for (std::size_t k = 0; k < shown; ++k) {
            const int kind = huaKind(hua, p.stars[k]);
            if (!kind) continue;
            HuaGroup& g = p.hua[1];
            if (g.count < g.marks.size())
                g.marks[g.count++] = {static_cast<std::int16_t>(k), static_cast<std::int16_t>(kind)};
            if (!c) continue;
            const int x = at.x + 2 + static_cast<int>(k) * cw_;
            c->SetBrush(kBlue, false);
            c->SetPenColour(kBlue);
            c->Rectangle(x, at.y + 4 * th_, x + cw_, at.y + 5 * th_);
            c->SetFontColour(kWhite);
            c->TextOut(x, at.y + 4 * th_, std::string(kHuaMarks[kind]));
            c->SetBrush(kWhite, true);
        }
    }
    if (c) c->SetPenColour(kBlack);
}

bool CZiDoump::ClickAt(int x, int y) {
    commentary_.clear();
    // The commentary is cleared first, so every rejected click leaves it empty. The central header
    // block belongs to no palace.
    if (!HasChart() || x < 0 || y < 0) return false;
    const int W = canvas_ ? canvas_->Width() : 545, H = canvas_ ? canvas_->Height() : 393;
    const int cw4 = W / 4, ch4 = H / 4;
    if (x >= cw4 && x < 3 * cw4 && y >= ch4 && y < 3 * ch4) return false;
    const int col = x / cw4, row = y / ch4;
    // The margins right of and below the grid belong to no palace.
    if (col >= 4 || row >= 4) return false;
    int branch;
    // Maps the outer ring cell (column, row) to its branch, consistently with LayoutIndex. For
    // example, the right column's second row gives (1 + 9) % 12 = 10, which is layout 0. In
    // columns 1 and 2 only rows 0 and 3 reach here.
    switch (col) {
    case 0:
        branch = 6 - row;
        break;
    case 1:
        branch = row == 0 ? 7 : 2;
        break;
    case 2:
        branch = row == 0 ? 8 : 1;
        break;
    default:
        branch = (row + 9) % 12;
        break;
    }
    const int slot = SlotOf(branch);
    ReadSettings();
    const Txginfo& p = palaces_[slot];
    const CanvasPoint at = CellCorner(LayoutIndex(branch));
    // k is the star column and t the text row within the cell, measured with the same offsets
    // DrawPalaces used.
    const int k = (x - at.x - 2) / cw_, t = (y - at.y - 2) / th_;
    const int shown = static_cast<int>(std::min<std::size_t>(p.stars.size(), 10));
    if (t <= 1 && k < shown) {
        LookupText("zdinfo", sectionKey(p.stars[k]));
        return false;
    }
    // Rows 3..5 select mark groups 0..2: natal, then flowing or relabel, then decade. A click on a
    // mark must land on a recorded star column.
    if (t >= 3 && t <= 5) {
        const HuaGroup& g = p.hua[t - 3];
        for (int i = 0; i < g.count; ++i) {
            if (g.marks[i].position != k) continue;
            LookupText("shinfo", sectionKey(p.stars[k], g.marks[i].kind));
            return false;
        }
    }
    // Clicking elsewhere in a palace relabels from it, but only on a natal chart. This is the one
    // case that redraws and returns true.
    if (mode_ != 1) return false;
    DrawRelabel(branch);
    return true;
}

void CZiDoump::LookupText(std::string_view resource, std::string_view key) {
    commentary_.clear();
    bool copying = false;
    // Copies the lines after the one equal to key, up to "[end]", each ended with '\n'. A trailing
    // '\r' is dropped so CRLF files still match. If the key is missing, the commentary stays
    // empty.
    for (std::string line : Resources::lines(resource)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!copying) {
            copying = line == key;
            continue;
        }
        if (line == "[end]") break;
        commentary_ += line;
        commentary_ += '\n';
    }
}

int CZiDoump::YearToAge(int year) const {
    if (!HasChart()) return 0;
    // Negative historical years are shifted by one because there is no year 0, giving astronomical
    // numbering. The birth lunar year is age 1: with birth year 1990, year 1990 gives 1 and 1999
    // gives 10.
    return (year < 0 ? year + 1 : year) - moment_.lunar.year + 1;
}

FlowingYear CZiDoump::Flowing(int age) const {
    FlowingYear f;
    f.age = age;
    f.yearNumber = moment_.lunar.year + age - 1;
    f.gz = floorMod(age + yearGz_ - 1, 60);
    f.branch = f.gz % 12;
    // The flowing 斗君 moves the flowing branch back by the birth month minus one and forward by the
    // hour count.
    f.douJun = mod12(f.branch + 1 - chartMonth_ + hourCount_);
    f.hua = FourTransformations(f.gz % 10);
    // Below the bureau number, the age falls before the first decade. For ages 1..5 the clamp
    // picks a fixed palace order, and ages above 5 keep the fifth.
    if (age < bureau_) {
        // The child limit: 命宫 财帛 疾厄 夫妻 福德 for ages 1 to 5.
        static constexpr std::array<int, 5> kChildSlots = {0, 4, 5, 2, 10};
        f.childLimit = true;
        f.decadeSlot = kChildSlots[std::clamp(age, 1, 5) - 1];
    } else {
        // Otherwise the last palace whose ten-year range holds the age is taken. If none holds it,
        // decadeSlot stays 0.
        for (int i = 0; i < 12; ++i)
            if (palaces_[i].startAge <= age && age < palaces_[i].startAge + 10) f.decadeSlot = i;
    }
    const int decadeGz = palaces_[f.decadeSlot].gz;
    f.decadeHua = FourTransformations(decadeGz % 10);
    // Both star sets are counted from the flowing 命宫 branch. The decade set takes the decade
    // palace's stem-branch number instead of the year's.
    FlowingStars(f.branch, f.gz, 1, f.stars);
    FlowingStars(f.branch, decadeGz, 2, f.decadeStars);
    return f;
}

bool CZiDoump::DrawFlowingChart(int age) {
    error_.clear();
    if (!HasChart()) return error_ = "请先排一个先天盘", false;
    if (age < 1 || age > 120) return error_ = "输入年龄在1-120岁,输入流年在出生年起120年间", false;
    // The natal model is recomputed from a copy of the stored request. If that fails, false is
    // returned with Prepare's error, and mode_ and flowingAge_ keep their old values.
    const ChartRequest request = request_;
    if (!Prepare(request)) return false;
    // Set before Flowing and drawing, because ChartYearGz, DrawHeader and the god series read
    // mode_ and flowingAge_. Without a canvas they are still updated.
    mode_ = 2;
    flowingAge_ = age;
    const FlowingYear f = Flowing(age);
    if (!canvas_) return true;
    DrawGrid();
    DrawHeader();
    DrawPalaces();
    DrawTriangle(f.branch);
    DrawFlowingMarks(f);
    return true;
}

void CZiDoump::DrawFlowingMarks(const FlowingYear& f) {
    // Requires a canvas, and DrawFlowingChart calls this only when one exists.
    ChartCanvas& c = *canvas_;
    const int cw4 = c.Width() / 4, ch4 = c.Height() / 4, cw = cw_, th = th_;
    const int decadeBranch = palaces_[f.decadeSlot].gz % 12;
    for (int j = 0; j < 12; ++j) {
        const int b = mod12(f.branch - j);
        const CanvasPoint at = CellCorner(LayoutIndex(b));
        // Palace j of the flowing year is j branches back from the flowing 命宫. slot maps that
        // branch to its natal marks.
        const int px = at.x, py = at.y, slot = SlotOf(b);
        c.SetBrush(kWhite, true);
        c.SetFontColour(kBlue);
        DrawVertical(px + 2 * cw + 2, py + ch4 - 2 * th, kPalaceNames[j]);
        c.SetFontColour(kMaroon);
        // The decade palace names count from the decade palace's branch in the same direction.
        DrawVertical(px + 3 * cw + 2, py + ch4 - 2 * th, kPalaceNames[mod12(decadeBranch - b)]);
        c.SetFontColour(kRed);
        DrawVertical(px + cw4 - 4 * cw - 2, py + ch4 - 2 * th, kFlowingMonths[mod12(b - f.douJun)]);

        Txginfo& p = palaces_[slot];
        // Groups 1 and 2 are replaced here: blue flowing marks on row 4, maroon decade marks on
        // row 5.
        p.hua[1] = {}, p.hua[2] = {};
        const std::size_t shown = std::min<std::size_t>(p.stars.size(), 10);
        for (std::size_t k = 0; k < shown; ++k) {
            const int x = px + 2 + static_cast<int>(k) * cw;
            const auto mark = [&](int group, int kind, int colour, int y) {
                HuaGroup& g = p.hua[group];
                if (g.count < g.marks.size())
                    g.marks[g.count++] = {static_cast<std::int16_t>(k), static_cast<std::int16_t>(kind)};
                c.SetBrush(colour, false);
                c.SetPenColour(colour);
                c.Rectangle(x, y, x + cw, y + th);
                c.SetFontColour(kWhite);
                c.TextOut(x, y, std::string(kHuaMarks[kind]));
                c.SetBrush(kWhite, true);
            };
            if (int kind = huaKind(f.hua, p.stars[k])) mark(1, kind, kBlue, py + 4 * th + 1);
            if (int kind = huaKind(f.decadeHua, p.stars[k])) mark(2, kind, kMaroon, py + 5 * th + 1);
        }
        // Flowing stars, then decade stars, are packed leftward from the rightmost column, above
        // the three god series.
        int x = px + cw4 - cw - 2;
        c.SetFontColour(kBlue);
        for (int code : f.stars[j]) {
            DrawVertical(x, py + ch4 - 4 * th - 1, "流" + std::string(kFlowingStarNames[code]));
            x -= cw;
        }
        c.SetFontColour(kMaroon);
        for (int code : f.decadeStars[j]) {
            DrawVertical(x, py + ch4 - 4 * th - 1, "运" + std::string(kFlowingStarNames[code - 50]));
            x -= cw;
        }
    }
    c.SetPenColour(kBlack);
    c.SetFontColour(kBlack);
}

} // namespace varrow
