#include "jinkoujue/Jinkoujuemp.h"

#include "chart/QuestionHeader.h"
#include "chart/RequestMoment.h"
#include "settings/EndInfo.h"
#include "settings/Settings.h"
#include "text/Gbk.h"

namespace varrow {
namespace {

constexpr int kRed = 255;
constexpr int kBlue = 0xFF0000;

// Each lesson line is padded to this many bytes before its stars. The longest
// head, a used 贵神 or 将神 ("贵神：甲子(贵人) 用"), is 19 bytes, so a blank
// always parts it from the element.
constexpr std::size_t kLessonColumn = 20;

constexpr const char* kLessonTitle = "金口诀课式:";

// Length of a piece in surface positions (code points).
int positions(std::string_view utf8) {
    int n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The element the four great voids name for the decade of the day.
const char* greatVoid(GanZhi day) {
    switch ((day.ordinal() - 1) / 10) {
    case 0: // 甲子
    case 3: // 甲午
        return "(水)";
    case 2: // 甲申
    case 5: // 甲寅
        return "(金)";
    default:
        return "(无)";
    }
}

std::string branchName(int b) { return std::string(names::branches[floorMod(b, 12)]); }

} // namespace

CJinKouJuemp::CJinKouJuemp(ReportSink& sink) : sink_(sink) {}

int CJinKouJuemp::MonthGeneral(const ChartMoment& m, const FourPillars& pillars, bool byMidTerm) {
    if (!byMidTerm) return jkj::monthGeneralOfBranch(pillars.month.branch());
    SolarDate midTerm;
    CYiDate::FindSolarTerm(m.clock.year, m.clock.month, 2, midTerm);
    return jkj::monthGeneralByMidTerm(m.clock.month, m.clockJD >= CYiDate::ToJulianDay(midTerm));
}

bool CJinKouJuemp::MakeChart(const ChartRequest& request) {
    error_.clear();
    // A record or a script may hand over any byte; only the twelve branches
    // and the three noble choices are charts.
    if (request.diFen > 11) return error_ = "地分无效，应为子至亥十二支之一", false;
    if (request.nobleMode > 2)
        return error_ = "贵神选择无效，应为0（按卯、酉时区分）、1（起白天贵神）或2（起夜晚贵神）", false;

    ChartMoment moment;
    if (!resolveRequestMoment(request, MomentVariant::Question, moment, error_)) return false;
    const IniFile settings = openChartSettings(programDir_);
    const bool byMidTerm = settings.get(setini::jkjYuejiang) != 0;

    request_ = request;
    moment_ = moment;
    const FourPillars pillars =
        CYiDate::Pillars(moment_.clock, moment_.clockJD, moment_.solar, false).pillars;
    lesson_ = jkj::computeLesson(pillars, MonthGeneral(moment_, pillars, byMidTerm), request_.diFen,
                                 request_.nobleMode);
    closing_ = closingText(programDir_, settings);
    reportBuilt_ = false;
    if (request_.writeReport) Render();
    return true;
}

const std::string& CJinKouJuemp::Report() const {
    if (!reportBuilt_) {
        report_ = BuildReport(closing_);
        reportBuilt_ = true;
    }
    return report_;
}

std::string CJinKouJuemp::BuildReport(const std::string& closing) const {
    const FourPillars& p = lesson_.pillars;
    std::string r = brandLine();
    r += "求测人：" + request_.nameText() + "   预测地:" + placeText(request_);
    r += "占问事宜：" + request_.questionText() + "\n";
    r += "起课公历：" + solarMomentText(moment_.solar, request_.useTrueSolarTime);
    r += "起课农历：" + lunarMomentText(p.year, moment_.lunar, moment_.isLeapMonth, p.hour.branch()) + "\n";
    r += "干支:" + p.year.name() + "年  " + p.month.name() + "月  " + p.day.name() + "日  " + p.hour.name() +
         "时。\n";
    r += "月将:" + branchName(lesson_.monthGeneral) + "  日空(" + voidText(p.day) + ")  四大空亡" +
         greatVoid(p.day) + "\n\n";
    r += std::string(kLessonTitle) + "\n\n";

    const std::string lines[4] = {
        std::string(names::stems[lesson_.renYuan]),
        lesson_.guiShen.name() + "(" + std::string(jkj::kGenerals[lesson_.guiGeneral]) + ")",
        lesson_.jiangShen.name() + "(" + std::string(jkj::kMonthGeneralNames[lesson_.jiangShen.branch()]) +
            ")",
        branchName(lesson_.diFen),
    };
    for (int k = 0; k < 4; ++k) {
        std::string head = std::string(jkj::kPositionLabels[k]) + "：" + lines[k];
        if (lesson_.used == k) head += " 用";
        r += Gbk::padRight(head, kLessonColumn) + jkj::StarLine(lesson_, k);
    }
    return r + closing;
}

// The whole text goes in at once; then the lesson title turns blue and each
// position's label with its colon red.
void CJinKouJuemp::Render() {
    ReportSink& s = sink_;
    s.Clear();
    s.SetDefaultStyle(s.BaseFontSize(), 0, false);
    s.SetText(Report());
    const int T = s.TextLength();
    // The title is looked for after the header's first lines, and with the
    // blank line before it, so a question that names it is never taken.
    const std::string marker = std::string("\n\n") + kLessonTitle + "\n";
    int at = s.FindText(marker, 90, T - 90);
    if (at < 0) at = s.FindText(marker, 0, T);
    if (at >= 0) {
        at += 2;
        s.Select(at, positions(kLessonTitle));
        s.SetSelectionColour(kBlue);
        for (std::string_view label : jkj::kPositionLabels) {
            const std::string piece = std::string(label) + "：";
            const int hit = s.FindText(piece, at, T - at);
            if (hit < 0) break;
            s.Select(hit, positions(piece));
            s.SetSelectionColour(kRed);
            at = hit;
        }
    }
    s.Home();
}

} // namespace varrow
