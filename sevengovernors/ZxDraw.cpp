// The wheel of the star-fate chart: rings, palaces with their limit ticks,
// mansions, bodies in their slot grid, symbolic stars, the text blocks, and
// the hover hints. Screen angles are degrees growing clockwise (y points
// down); a longitude λ sits at 30 - λ.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calendar/GanZhi.h"
#include "chart/DateText.h"
#include "chart/QuestionHeader.h"
#include "sevengovernors/ZxTables.h"
#include "sevengovernors/Zxchina.h"

namespace varrow {
namespace {

using namespace xming;

// The wheel's centre and outer radius in pixels; every ring is a fraction of kRadius.
constexpr int kCx = 227, kCy = 227, kRadius = 225;
// Colours pack red in the low byte and blue in the third byte, so 255 is red and 0xFF0000 is blue.
constexpr int kBlack = 0, kRed = 255, kBlue = 0xFF0000, kGreen = 128 << 8, kGold = 228 | (187 << 8);
constexpr double kPi = 3.14159265358979323846;

// The pixel radius of a fraction of the wheel (the epsilon keeps 0.8 · 225 at 180).
int radius(double fraction) { return static_cast<int>(fraction * kRadius + 1e-9); }

CanvasPoint pointAt(double theta, double fraction) {
    // The radius is truncated to whole pixels first, and the resulting coordinates are truncated
    // again.
    double r = radius(fraction), a = theta * kPi / 180;
    return {static_cast<int>(kCx + r * std::cos(a)), static_cast<int>(kCy + r * std::sin(a))};
}

// The screen angle of a longitude, in [0, 360).
double screenAngle(double longitude) { return norm360(30 - longitude); }

// Start of the sector of sign branch x (亥 = 0).
int sectorStart(int branch) { return 30 * ((branch + 1) % 12); }

// Sun and Moon are red, 水 to 土 blue, 罗 计 气 孛 green, and the three outer planets gold.
int bodyColour(int body) { return body < 2 ? kRed : body < 7 ? kBlue : body < 11 ? kGreen : kGold; }

// Two digits with a leading zero; values above 99 print in full.
std::string fmt2(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// "角05卯12": mansion, degree in the mansion, sign branch, whole degree in the sign.
std::string placeText(const PointPlace& p) {
    // The sign part is the whole degree of the longitude inside its sign.
    return std::string(kMansionNames[p.mansion.index]) + fmt2(p.mansion.degree) +
           std::string(names::branches[p.sign]) +
           fmt2(static_cast<int>(std::floor(std::fmod(p.longitude, 30.0))));
}

// The characters of a UTF-8 text, one string each.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The byte count comes from the lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four.
        std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// What each palace stands for, from 命.
constexpr std::array<const char*, 12> kPalaceMeanings = {"代表容貌、才能、性格",
                                                         "代表对钱财的经营能力,和拥有情形",
                                                         "代表兄弟姐妹的感情多少,以及对外之竟争力",
                                                         "代表财产、祖业,以及储蓄积存的能力",
                                                         "代表儿女子嗣,以及对异性的关系",
                                                         "代表下属,以及统御能力,别人的向心力",
                                                         "代表配偶的品质,以及夫妻相处的情形",
                                                         "代表疾病之部位、种类,以及灾祸、抵抗力",
                                                         "代表旅游运,以及对外的交际能力、公共关系",
                                                         "代表职业,以及上司,并代表一个人威权、地位",
                                                         "代表享受、嗜好、兴趣、娱乐之性向和程度",
                                                         "代表品格、行为,父母的品质,以及意愿,自我表现力"};

} // namespace

namespace xming {

// Each 30° sector offers three rows of slots. A body takes the slot that matches its degree in the
// first row with room, or the nearest free slot in that row.
SlotPlace takeSlot(SlotGrid& grid, double theta) {
    SlotPlace out;
    int C = static_cast<int>(theta / 30);
    if (C >= 12 || C < 0) C = 0, theta = 0; // an angle of 360 belongs to the first sector
    // Whole degrees into the sector, 0..29.
    const int degree = static_cast<int>(theta - 30 * C);
    for (int r = 0; r < 3; ++r) {
        // With n slots each slot spans 30 / n degrees in integer steps. With 5 slots, degree 14
        // gives slot 2. With 7 slots, 30 / 7 is 4, so degrees 28 and 29 give 7, which is held at
        // 6.
        const int n = grid.capacity[r];
        auto& taken = grid.taken[C][r];
        // A body late in its sector stays in the row's last slot.
        int slot = std::min(degree / (30 / n), n - 1);
        if (taken[slot]) {
            // The nearest free slot, the higher one first.
            int up = slot, down = slot, found = -1;
            // The search alternates up then down, one step each way per pass, until both ends of
            // the row are reached.
            while (found < 0 && (up < n - 1 || down > 0)) {
                if (up < n - 1 && !taken[++up])
                    found = up;
                else if (down > 0 && !taken[--down])
                    found = down;
            }
            // A full row sends the body to the next row; if all three rows are full, placed stays
            // false.
            if (found < 0) continue;
            slot = found;
        }
        taken[slot] = true;
        out.placed = true;
        out.sector = C, out.row = r, out.slot = slot;
        // The angle is the slot's centre: 5 slots, slot 2 in sector 3 give 12 + 90 + 3 = 105°.
        out.angle = 30.0 / n * slot + 30 * C + 15.0 / n;
        return out;
    }
    return out;
}

} // namespace xming

// Draws a radial segment at screen angle theta between two fractions of the radius.
void CZxChina::Line(double theta, double from, double to) {
    CanvasPoint a = pointAt(theta, from), b = pointAt(theta, to);
    canvas_->MoveTo(a.x, a.y);
    canvas_->LineTo(b.x, b.y);
}

void CZxChina::CentreText(double theta, double fraction, const std::string& text) {
    CanvasPoint p = pointAt(theta, fraction);
    // Centring uses th_, which DrawBackground measures, so DrawBackground must run before any text
    // is drawn.
    canvas_->TextOut(p.x - canvas_->TextWidth(text) / 2, p.y - th_ / 2, text);
}

// z is signed hours. 0 and 12 have their own names; the others read east or west with the numeral
// of |z|.
std::string CZxChina::ZoneText(int z) const {
    if (z == 0) return "零时区";
    if (z == 12) return "中十二区";
    return std::string(z > 0 ? "东" : "西") + CYiDate::NumeralName(std::abs(z)) + "区";
}

void CZxChina::DrawNatal() {
    // The background clears the canvas and sets the font and metrics that the later steps use;
    // DrawBodies also draws the symbolic stars.
    DrawBackground();
    DrawPalaceRing();
    DrawMansionRing();
    DrawBodies();
    DrawHeader(place_);
}

void CZxChina::DrawBackground() {
    const int bk = chart_.settings.bkcolor;
    canvas_->SetPenColour(kBlack);
    canvas_->SetBrush(bk, false);
    canvas_->Rectangle(0, 0, canvas_->Width(), canvas_->Height());
    canvas_->SetFont("宋体", 9);
    canvas_->SetFontColour(kBlack);
    cw_ = canvas_->TextWidth("字");
    th_ = canvas_->TextHeight("字");
    std::vector<double> circles = {1.0, 0.85, 0.8, 0.7, 0.3, 0.2, 0.1};
    // Mode 1 adds the 0.52 circle, which is the base the flowing bodies are drawn from.
    if (mode_ == 1) circles.insert(circles.begin() + 4, 0.52);
    for (double f : circles) {
        int r = radius(f);
        canvas_->Ellipse(kCx - r, kCy - r, kCx + r, kCy + r);
    }
    for (int theta = 0; theta < 360; theta += 30) {
        Line(theta, 0.1, 0.7);
        Line(theta, 0.85, 1.0);
    }
    // Screen sector k holds branch (11 + k) mod 12, so 0°-30° is 戌, just as longitudes 0°-30° are.
    for (int k = 0; k < 12; ++k) CentreText(30 * k + 15, 0.15, std::string(names::branches[(11 + k) % 12]));
}

void CZxChina::DrawPalaceRing() {
    const int A = chart_.firstLimitAge;
    // p is the clockwise end of the current palace, and each next palace takes the 30° before it.
    // Example: L = 11 (戌) gives p = 30, which is the sector 0°-30°.
    double p = norm360(30 - 30 * (11 - chart_.lifeBranch)); // end of the life sector
    for (int q = 0; q < 12; ++q) {
        const int colour = q == 0 ? kRed : kBlack;
        canvas_->SetFontColour(colour);
        canvas_->SetPenColour(colour);
        const std::string name(chart_.palaceName(q));
        if (q == 1) {
            // 财 begins past the last limit: no ticks, no age.
            CentreText(p - 15, 0.25, name);
        } else {
            // k ticks split the 30° sector into k equal parts with k + 1 lines. 命 uses the
            // first-limit age; the other palaces use the difference of neighbouring kLimitOffsets.
            int k = q == 0 ? A : kLimitOffsets[q - 1] - kLimitOffsets[q];
            for (int m = 0; m <= k; ++m) Line(p - 30.0 / k * m, 0.8, 0.85);
            CentreText(p - 7.5, 0.25, name);
            CentreText(p - 22.5, 0.25, fmt2(chart_.palaceStartAge[q]));
        }
        p = norm360(p - 30);
    }
}

void CZxChina::DrawMansionRing() {
    canvas_->SetFontColour(kBlack);
    canvas_->SetPenColour(kBlack);
    // Starting at 轸's screen angle, each mansion draws its start line and centred name, then steps
    // back by its width. The widths sum to 360, so the ring closes.
    double p = norm360(30 - chart_.mansionOrigin);
    for (int i = 0; i < 28; ++i) {
        Line(p, 0.7, 0.8);
        CentreText(p - kMansionWidths[i] / 2, 0.75, std::string(kMansionNames[i]));
        p = norm360(p - kMansionWidths[i]);
    }
}

void CZxChina::PlaceBody(SlotGrid& grid, double base, double longitude, const std::string& name) {
    const double theta = screenAngle(longitude);
    SlotPlace s = takeSlot(grid, theta);
    if (!s.placed) return;
    // A leader line runs from the true angle on the base circle to the slot angle at base minus
    // the row's inset, where the label is centred. An unplaced body is not drawn.
    const double end = base - grid.inset[s.row];
    CanvasPoint a = pointAt(theta, base), b = pointAt(s.angle, end);
    canvas_->MoveTo(a.x, a.y);
    canvas_->LineTo(b.x, b.y);
    CentreText(s.angle, end, name);
}

void CZxChina::DrawBodies() {
    canvas_->SetPenColour(kRed);
    canvas_->SetFontColour(kRed);
    // The life degree gets a red tick in the mansion ring, and its mansion and degree are written
    // at the centre.
    Line(screenAngle(chart_.lifeDegree.longitude), 0.7, 0.8);
    const PointPlace& life = chart_.lifeDegree;
    std::string centre = "命" + std::string(kMansionNames[life.mansion.index]) + fmt2(life.mansion.degree);
    canvas_->TextOut(kCx - canvas_->TextWidth(centre) / 2, kCy - th_ / 2, centre);

    // Rows of 5, 5 and 3 slots, 13 per sector, set 0.08, 0.15 and 0.25 inside the 0.7 circle.
    SlotGrid grid{{5, 5, 3}, {0.08, 0.15, 0.25}};
    for (int i = 0; i < kBodyCount; ++i) {
        canvas_->SetFontColour(bodyColour(i));
        PlaceBody(grid, 0.7, chart_.bodies[i].longitude, std::string(kBodyShort[i]));
    }
    // Clearing the counters makes the symbolic stars start at each sector's first column.
    columns_.fill(0);
    DrawSymbolicStars();
}

void CZxChina::DrawSymbolicStars() {
    const std::vector<SymbolicStar>& stars = chart_.stars;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // The first twelve stars, the life stages, are drawn in gold.
        canvas_->SetFontColour(i < 12 ? kGold : kBlack);
        PutSectorText(stars[i].branch, std::string(stars[i].name));
    }
}

void CZxChina::PutSectorText(int branch, const std::string& text) {
    // A sector holds six columns, and any further stars for that branch are dropped.
    if (columns_[branch] >= 6) return;
    const int j = columns_[branch]++;
    // Columns are 5° wide and start 2.5° into the sector: column 0 sits at +2.5°, column 5 at
    // +27.5°.
    const double theta = sectorStart(branch) + 5 * j + 2.5;
    const double step = (1.0 - 0.85 - 0.035) / 2;
    double f = 0.85 + 0.035;
    // Characters stack outward from 0.885 in steps of 0.0575, so the second sits at 0.9425 and a
    // third on the outer circle.
    for (const std::string& ch : characters(text)) {
        CentreText(theta, f, ch);
        f += step;
    }
}

void CZxChina::DrawHeader(const std::string& place) {
    const XmingChart& c = chart_;
    const FourPillars& pl = c.pillars;
    // Top left: title and which chart (no web address: we have none to give).
    canvas_->SetFont("宋体", 11);
    canvas_->SetFontColour(kRed);
    canvas_->TextOut(4, 4, std::string(kBrandName) + "中国星命");
    const int g = static_cast<int>(4 + 1.5 * th_);
    canvas_->SetFontColour(kBlack);
    canvas_->TextOut(4, g + 2 * th_, mode_ == 1 ? "流年盘" : "本命盘");
    canvas_->SetFont("宋体", 9);

    // Bottom left: style, zone, place, the two dates.
    int y = kCy + kRadius - 3 * th_;
    canvas_->TextOut(4, y, c.settings.equatorial() ? "星图:赤道制" : "星图:黄道制");
    canvas_->TextOut(4, y + th_ + 2, "时区:" + ZoneText(c.zone));
    y += 2 * th_ + 5;
    char buf[96];
    // Negative coordinates print as west or south with their absolute value.
    std::snprintf(buf, sizeof buf, "%s%0.2f %s%0.2f",
                  c.longitude < 0 ? "西经:" : "东经:", std::fabs(c.longitude),
                  c.latitude < 0 ? "南纬:" : "北纬:", std::fabs(c.latitude));
    canvas_->TextOut(4, y, buf);
    canvas_->TextOut(4, y + th_ + 3, "地名:" + place);
    y += 2 * th_ + 5;
    const SolarDate& t = c.trueSolar;
    std::snprintf(buf, sizeof buf, "公历:%d年%d月%d日%d时%d分(真太阳时)", t.year, t.month, t.day, t.hour,
                  t.minute);
    canvas_->TextOut(4, y, buf);
    canvas_->TextOut(4, y + th_ + 3,
                     "农历:" + pl.year.name() + "年" + lunarDateText(c.lunar, c.leapMonth) + " " +
                         std::string(pl.hour.branchName()) + "时");

    // Top right: name, pillars, void branches.
    const int x = static_cast<int>(kCx + 168.75);
    canvas_->TextOut(x, 4, "姓名:" + request_.nameText());
    canvas_->TextOut(x, th_ + 6,
                     std::string(c.male ? "乾造:" : "坤造:") + pl.year.name() + "(" +
                         std::string(kNayinElements[c.nayin]) + ") " + pl.month.name() + "  " +
                         pl.day.name() + "  " + pl.hour.name());
    std::string voids = "空亡:";
    int k = 0;
    // Yang pillars show the first void branch and the others the second; extra spaces follow the
    // year pillar.
    for (GanZhi p : {pl.year, pl.month, pl.day, pl.hour}) {
        auto v = voidBranches(p);
        voids += "(" + std::string(names::branches[p.yang() ? v[0] : v[1]]) + ") ";
        if (k++ == 0) voids += "    ";
    }
    canvas_->TextOut(x, 2 * th_ + 8, voids);

    // The life and body palaces in red, the favour line in blue.
    auto lords = [](const PointPlace& p) {
        return "度主:" + std::string(kShort[mansionLord(p.mansion.index)]) +
               " 宫主:" + std::string(kShort[kSignLord[p.sign]]);
    };
    canvas_->SetFontColour(kRed);
    canvas_->TextOut(x + 5, 3 * th_ + 20, "命宫:" + placeText(c.lifeDegree) + " " + lords(c.lifeDegree));
    canvas_->TextOut(x + 5, 4 * th_ + 22, "身宫:" + placeText(c.bodyPalace) + " " + lords(c.bodyPalace));
    canvas_->SetFontColour(kBlue);
    canvas_->TextOut(x + 15, 5 * th_ + 24, c.favour);

    // Right column: every body's place and dignities, then the two angles.
    const int xr = kCx + 226;
    y = 7 * th_ + 27;
    // Rows show dignity marks only for bodies 0..10.
    for (int i = 0; i < kBodyCount; ++i, y += th_ + 3)
        canvas_->TextOut(xr, y,
                         std::string(kBodyShort[i]) + ":" + placeText(c.bodies[i]) + " " +
                             (i < 11 ? c.dignities[i] : std::string()));
    canvas_->TextOut(xr, y, "浮:" + placeText(c.ascendant) + " ");
    canvas_->TextOut(xr, y + th_ + 3, "顶:" + placeText(c.midheaven) + " ");

    // Bottom: three header stars, then the others as vertical columns.
    const int H = canvas_->Height();
    // The first three text stars get their own lines; textStars puts 寿元, 科甲 and 赦文 first.
    for (int i = 0; i < 3; ++i)
        canvas_->TextOut(kCx + 2, H - 4 * th_ + 2 + i * (th_ + 2),
                         std::string(c.textStars[i].name) + ":" + std::string(c.textStars[i].value));
    int cx = kCx + 2 + 4 * cw_ + 5;
    for (std::size_t i = 3; i < c.textStars.size(); ++i, cx += cw_ + 2) {
        double cy = H + 5 - 5 * th_;
        int n = 0;
        for (const std::string& ch :
             characters(std::string(c.textStars[i].name) + std::string(c.textStars[i].value))) {
            canvas_->TextOut(cx, static_cast<int>(cy), ch);
            // After the second character the step is one and a half lines; otherwise it is one
            // line.
            cy += ++n == 2 ? 1.5 * th_ : th_;
        }
    }
}

void CZxChina::DrawFlowing(const std::string& place) {
    DrawBackground();
    DrawPalaceRing();
    DrawMansionRing();
    DrawBodies();
    DrawHeader(place);

    // The flowing bodies in the inner band, in their own grid.
    canvas_->SetPenColour(kRed);
    // A fresh grid of 3, 3 and 7 slots means natal bodies never block flowing ones, and the base
    // is the 0.52 circle.
    SlotGrid grid{{3, 3, 7}, {0.08, 0.15, 0.25}};
    for (int i = 0; i < kBodyCount; ++i) {
        canvas_->SetFontColour(bodyColour(i));
        PlaceBody(grid, 0.52, flowing_.bodies[i].longitude, std::string(kBodyShort[i]));
    }
    // The flowing year's stars start again at the first column, over the natal ones.
    columns_.fill(0);
    for (std::size_t i = 0; i < flowing_.stars.size(); ++i) {
        canvas_->SetFontColour(i < 12 ? kGold : kBlack);
        PutSectorText(flowing_.stars[i].branch, std::string(flowing_.stars[i].name));
    }
    DrawFlowingText();
}

void CZxChina::DrawFlowingText() {
    const FlowingChart& f = flowing_;
    const LimitSpan& s = f.span;
    canvas_->SetFontColour(kGreen);
    canvas_->SetPenColour(kGreen);
    const int x = static_cast<int>(kCx + 175);
    int y = 12 * th_ + kCy;
    char buf[64];
    std::snprintf(buf, sizeof buf, " %d:%d ", f.moment.hour, f.moment.minute);
    // The zone index is turned into signed hours before it is named.
    canvas_->TextOut(x, y, "流盘:" + formatDate(f.moment) + buf + ZoneText(zoneHours(f.zoneIndex)));
    y += th_ + 2;
    std::snprintf(buf, sizeof buf, "%d岁[内盘]", f.age);
    // The year pillar is followed by the transform-row body of its stem.
    canvas_->TextOut(x, y,
                     f.yearPillar.name() + "(" + std::string(kShort[kTransformRow[f.yearPillar.stem()]]) +
                         ")  " + buf);
    y += th_ + 2;
    const double origin = chart_.mansionOrigin;
    // The span's ends are placed with the stored mansion origin and no conversion.
    canvas_->TextOut(x, y,
                     "行限:" + placeText(placeOf(s.from, 0, origin, false)) + "--" +
                         placeText(placeOf(s.to, 0, origin, false)) + " ");
    // The tick sits 15 / years degrees of longitude before the span's start, half of 30 / years:
    // with 10 years it is 1.5° back.
    Line(screenAngle(s.from - 15.0 / s.years), 0.7, 0.85);
}

std::string CZxChina::HintAt(int x, int y) const {
    // In mode 255 every hint is a single space, the same as outside the rings.
    if (mode_ == 255) return " ";
    // The pointer becomes a distance and a screen angle from the wheel's centre.
    const double dx = x - kCx, dy = y - kCy;
    const double t = std::hypot(dx, dy);
    const double theta = norm360(std::atan2(dy, dx) * 180 / kPi);
    // Uses the same sector-to-branch rule as the labels: 15° gives 戌 (11).
    const int branch = (static_cast<int>(theta / 30) % 12 + 11) % 12;
    // Between 0.1 and 0.2 of the radius the hint is the sign lord.
    if (t >= 0.1 * kRadius && t < 0.2 * kRadius) return "宫主:" + std::string(kShort[kSignLord[branch]]);
    // Between 0.2 and 0.3 the hint is the meaning of the palace at that branch, index (L - branch)
    // mod 12.
    if (t >= 0.2 * kRadius && t < 0.3 * kRadius)
        return kPalaceMeanings[floorMod(chart_.lifeBranch - branch, 12)];
    if (t >= 0.7 * kRadius && t < 0.8 * kRadius) {
        // In the mansion ring the screen angle is turned back to a longitude, 30 - theta, to find
        // the mansion.
        MansionPlace m = mansionOf(norm360(30 - theta), chart_.mansionOrigin);
        return "度主:" + std::string(kShort[mansionLord(m.index)]);
    }
    return " ";
}

} // namespace varrow
