#include "hexagram/Liuyaomp.h"

#include "chart/QuestionHeader.h"
#include "chart/RequestMoment.h"
#include "hexagram/IChing.h"
#include "settings/EndInfo.h"
#include "settings/Settings.h"
#include "text/Gbk.h"

namespace varrow {
namespace {

using namespace liuyao;

constexpr int kRed = 255;
constexpr int kBlue = 0xFF0000;

// Line glyphs by line character '1'..'4': the chart rows (8 bytes each) and
// the side-by-side block (12 bytes each).
constexpr std::array<std::string_view, 4> kRowGlyphs = {"━━━  ", "━　━  ", "━━━○", "━　━×"};
constexpr std::array<std::string_view, 4> kBlockGlyphs = {"▅▅▅▅▅  ", "▅▅　▅▅  ", "▅▅▅▅▅○", "▅▅　▅▅×"};

std::string_view rowGlyph(char c) { return kRowGlyphs[std::size_t(c - '1')]; }
std::string_view blockGlyph(char c) { return kBlockGlyphs[std::size_t(c - '1')]; }

std::string branchName(int b) { return std::string(names::branches[std::size_t(floorMod(b, 12))]); }
std::string palaceName(int p) { return std::string(hexagram::trigramNames[std::size_t(p)]); }

// Surface positions of a text: code points, "\r\n" counting as one.
int positionsOf(std::string_view utf8) {
    int n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        ++n;
    }
    return n;
}

// Paragraph breaks in a text: "\n", "\r\n" and a lone "\r" each end one.
int breaksIn(std::string_view utf8) {
    int n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (utf8[i] == '\n' || (utf8[i] == '\r' && (i + 1 == utf8.size() || utf8[i + 1] != '\n'))) ++n;
    return n;
}

// "妻财寅木": the relative, the branch and its element.
std::string lineCell(int relative, int branch) {
    std::string s(relativeNames[std::size_t(relative)]);
    s += names::branches[std::size_t(floorMod(branch, 12))];
    s += names::elements[std::size_t(branchElement(branch))];
    return s;
}

} // namespace

CLiuYaomp::CLiuYaomp(ReportSink& sink) : sink_(sink) {}

bool CLiuYaomp::MakeChart(const ChartRequest& request) {
    error_.clear();
    // Codes can come from the command line or a damaged record: check both.
    if (std::string e = checkCodes(request.primaryLinesText(), request.changedLinesText()); !e.empty())
        return error_ = e, false;
    ChartMoment moment;
    if (!resolveRequestMoment(request, MomentVariant::Question, moment, error_)) return false;

    request_ = request;
    moment_ = moment;
    const IniFile settings = openChartSettings(programDir_);
    // Year by 立春 and month by 节 of the clock time; day and hour from the
    // chart time, the day moving on at 23:00.
    const FourPillars pillars =
        CYiDate::Pillars(moment_.clock, moment_.clockJD, moment_.solar, false).pillars;
    chart_ = computeChart(*HexagramCode::parse(request_.primaryLinesText()),
                          *HexagramCode::parse(request_.changedLinesText()), pillars);
    yearPillar_ = pillars.year.value();
    closing_ = closingText(programDir_, settings);
    reportBuilt_ = false;
    if (request_.writeReport) ShowReport();
    return true;
}

const std::string& CLiuYaomp::Report() const {
    if (!reportBuilt_) BuildReport();
    return report_;
}

void CLiuYaomp::BuildReport() const {
    reportBuilt_ = true;
    std::string& t = report_;
    t.clear();
    const ChartRequest& r = request_;
    const LiuyaoChart& c = chart_;
    const bool trueSolar = r.useTrueSolarTime;

    // The program's name; no web address is printed, as none is ours to give.
    t += std::string("★排盘:") + kBrandName + "周易软件。\r\n";
    t += "求测人：" + r.nameText() + "   预测地:" + placeText(r);
    t += "起卦方式：" + r.castMethodText() + "   占问事宜：" + r.questionText() + "\n";
    t += "起卦公历：" + solarMomentText(moment_.solar, trueSolar);
    t += "起卦农历：" +
         lunarMomentText(c.pillars.year, moment_.lunar, moment_.isLeapMonth, c.pillars.hour.branch()) + "\n";

    pillarLinePosition_ = positionsOf(t);
    t += "干支：";
    const std::pair<GanZhi, const char*> cols[] = {
        {c.pillars.year, "年"}, {c.pillars.month, "月"}, {c.pillars.day, "日"}, {c.pillars.hour, "时"}};
    for (const auto& [g, unit] : cols)
        t += Gbk::padLeft(g.stemName(), 4) + std::string(g.branchName()) + unit;
    t += "\n\n";

    const int pos = c.main.position;
    t += "主变卦    " + std::string(c.main.name()) + "(" + palaceName(c.main.palace) + "宫" +
         (pos == 7   ? "-游魂)"
          : pos == 8 ? "-归魂)"
                     : ")") +
         "  之  " + std::string(c.changed.name()) + "(" + palaceName(c.changed.palace) + "宫)" +
         "  [空亡:" + branchName(c.voids[0]) + "、" + branchName(c.voids[1]) + "]\n\n";

    // The six rows, 上爻 first; each row's paragraph is kept for the hints.
    int paragraph = breaksIn(t);
    for (int l = 6; l >= 1; --l) {
        const LineRow& row = c.lines[std::size_t(l - 1)];
        const int i = l - 1;
        rowParagraph_[std::size_t(i)] = paragraph;
        std::string s(beastNames[std::size_t(row.beast)]);
        if (row.hidden) {
            s += ' ';
            s += lineCell(row.hidden->relative, row.hidden->branch);
            s += ' ';
        } else {
            s.append(c.hiddenCount > 0 ? 10 : 4, ' ');
        }
        s += rowGlyph(c.main.code.line(l));
        s += lineCell(row.relative, row.branch);
        s += i == c.main.shi ? " 世   " : i == c.main.ying ? " 应   " : "      ";
        s += rowGlyph(c.changed.code.line(l));
        s += lineCell(row.changedRelative, row.changedBranch);
        s += i == c.changed.shi ? " 世 " : i == c.changed.ying ? " 应 " : "    ";
        t += s + "\n\n";
        paragraph += 2;
    }

    // Main, mutual and changed side by side.
    t += "\r\n  " + Gbk::padRight(c.main.name(), 14) + Gbk::padRight(c.mutual.name(), 14) +
         Gbk::padRight(c.changed.name(), 14);
    t += "\r\n  【主卦】      【互卦】      【变卦】\r\n";
    for (int l = 6; l >= 1; --l)
        t += "  " + std::string(blockGlyph(c.main.code.line(l))) + "  " +
             std::string(blockGlyph(c.mutual.code.line(l))) + "  " +
             std::string(blockGlyph(c.changed.code.line(l))) + "\r\n";
    t += "\r\n";

    // The classical texts of the main hexagram, then their plain renderings.
    const int k = 8 * c.main.palace + c.main.position - 1;
    const iching::Judgment j = iching::judgment(k);
    t += "\n易经卦爻辞(原文)：\n";
    t += "◆" + std::string(c.main.name()) + ":" + j.judgment + "\n  " + j.tuan + "\n" + "  " + j.xiang + "\n";
    for (int l = 1; l <= 6; ++l) {
        const iching::LineText line = iching::line(k, l);
        t += "◇" + iching::lineTitle(l, c.main.code.yang(l)) + ":" + line.text + "\n  " + line.xiang + "\n";
    }
    t += "\n易经卦爻辞(白话)：\n";
    t += "【古经】" + iching::plainClassic(k) + "\r\n\r\n";
    t += "【彖传】" + iching::plainTuan(k) + "\r\n\r\n";
    t += "【象传】" + iching::plainXiang(k) + "\r\n\r\n";

    t += closing_;
}

// The whole text goes in at once; then the marker pieces are found from where
// the report put them and restyled.
void CLiuYaomp::ShowReport() {
    ReportSink& s = sink_;
    s.Clear();
    s.SetDefaultStyle(s.BaseFontSize(), 0, false);
    s.SetText(Report());
    const int T = s.TextLength();

    // The pillar line in blue.
    const int p = s.FindText("干支", pillarLinePosition_, T);
    if (p < 0) return s.Home();
    const int eol = s.FindText("\n", p, T);
    s.Select(p, (eol < 0 ? T : eol) - p);
    s.SetSelectionColour(kBlue);

    // From 主变卦 to the closing "]" of the void branches, in red.
    const int q = s.FindText("主变卦", p, T);
    if (q < 0) return s.Home();
    if (const int e = s.FindText("]", q, T); e >= 0) {
        s.Select(q, e - q + 1);
        s.SetSelectionColour(kRed);
    }

    // The I Ching texts and all after them two points smaller, with blue bold headings.
    const int x = s.FindText("易经卦爻辞", q, T);
    if (x < 0) return s.Home();
    s.Select(x, T);
    s.SetSelectionSize(s.BaseFontSize() - 2);
    const std::string first = "易经卦爻辞(原文)：", second = "易经卦爻辞(白话)：";
    const int h1 = s.FindText(first, std::max(0, x - 50), T);
    if (h1 >= 0) {
        s.Select(h1, positionsOf(first));
        s.SetSelectionColour(kBlue);
        s.SetSelectionBold(true);
        if (const int h2 = s.FindText(second, h1 + 10, T); h2 >= 0) {
            s.Select(h2, positionsOf(second));
            s.SetSelectionColour(kBlue);
            s.SetSelectionBold(true);
        }
    }
    s.Home();
}

std::string CLiuYaomp::LineHint(int paragraph) const {
    if (!hasChart()) return {};
    Report();
    for (int l = 1; l <= 6; ++l)
        if (rowParagraph_[std::size_t(l - 1)] == paragraph) return lineAnalysis(chart_, l);
    return {};
}

} // namespace varrow
