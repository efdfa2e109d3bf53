/*
 * Drives one Qi Men chart at a time. Run resolves the moment, reads the setting that chooses
 * split-patch or over-connect, computes the four pillars, takes the bureau (forced, split-patch or
 * table), lays out the plates and keeps the request, chart and closing text. Report builds the
 * report text only when asked and caches it until the next successful Run; ShowReport puts that
 * text into the sink and colours the dun line, the duty line and two pieces of the grid. Every
 * failure returns before request_ and chart_ are changed, leaving the reason in error_.
 */
#include "qimen/Qimenmp.h"

#include "chart/QuestionHeader.h"
#include "chart/RequestMoment.h"
#include "settings/EndInfo.h"
#include "settings/Settings.h"

namespace varrow {
namespace {

constexpr int kRed = 255;
constexpr int kBlue = 0xFF0000;
constexpr const char* kBadBureau = "手工定局只能是阴遁或阳遁的一局到九局。";

} // namespace

CQiMenmp::CQiMenmp(ReportSink& sink) : sink_(sink) {}

bool CQiMenmp::MakeChart(const ChartRequest& request) { return Run(request, nullptr); }

bool CQiMenmp::MakeChartWithBureau(const ChartRequest& request, bool yang, int bureau) {
    // The range check comes before any other work, so a bad bureau changes only error_.
    if (bureau < 1 || bureau > 9) {
        error_ = kBadBureau;
        return false;
    }
    // forced lives on this stack frame; Run reads it only during the call.
    const qimen::Bureau forced{yang, bureau};
    return Run(request, &forced);
}

bool CQiMenmp::Run(const ChartRequest& request, const qimen::Bureau* forced) {
    error_.clear();
    qimen::QiMenChart c;
    if (!resolveRequestMoment(request, MomentVariant::Question, c.moment, error_)) return false;

    const IniFile set = openChartSettings(programDir_);
    // A setting value of 0 selects split-patch; any other value, including one that is absent but
    // reads back non-zero, selects over-connect.
    c.method = set.get(setini::qimenQiju) == 0 ? qimen::Method::SplitPatch : qimen::Method::OverConnect;
    const ChartMoment& m = c.moment;
    c.pillars = CYiDate::Pillars(m.clock, m.clockJD, m.solar, false).pillars;

    qimen::Bureau bureau;
    // A forced bureau still keeps the method for the report header, but term and yuan stay at
    // their defaults.
    if (forced) {
        c.forced = true;
        bureau = *forced;
    } else if (c.method == qimen::Method::SplitPatch) {
        qimen::SplitPatch sp = qimen::splitPatchBureau(m.clockJD, m.clock.year, c.pillars);
        bureau = sp.bureau;
        c.term = sp.term;
        c.yuan = sp.yuan;
    } else {
        // The table counts calendar days: 23:xx stays on its own date here.
        if (!qimen::tableBureau(m.solar, bureau, error_)) return false;
        c.yuan = qimen::yuanOf(CYiDate::DayPillar(m.solar));
    }

    // The members are assigned only here, after every step that can fail, so a failed run leaves
    // the previous chart and report intact.
    request_ = request;
    chart_ = c;
    LayOut(bureau.yang, bureau.number);
    closing_ = closingText(programDir_, set);
    // Clearing the flag invalidates the cached report; Report rebuilds it on first use.
    reportBuilt_ = false;
    if (request_.writeReport) ShowReport();
    return true;
}

const std::string& CQiMenmp::Report() const {
    // Report is const but fills the mutable cache, so several calls after one chart build the text
    // only once.
    if (!reportBuilt_) {
        const qimen::ReportHeader header{request_.nameText(), placeText(request_), request_.questionText(),
                                         request_.useTrueSolarTime};
        report_ = qimen::buildQimenReport(chart_, header, closing_);
        reportBuilt_ = true;
    }
    return report_;
}

void CQiMenmp::LayOut(bool yang, int bureau) {
    chart_.plates = qimen::LayOut(yang, bureau, chart_.pillars.hour);
    // For example "休门" when the duty door's home is 坎; ShowReport searches the grid for this text.
    dutyDoorText_ = std::string(qimen::kDoors[chart_.plates.dutyDoor]) + "门";
}

// The text goes in at once; then the dun line and the duty line are coloured,
// and in the grid the 直符 deity and the duty door. Each selection covers the
// piece it names, to the end of its line.
void CQiMenmp::ShowReport() {
    ReportSink& s = sink_;
    s.Clear();
    s.SetDefaultStyle(s.BaseFontSize(), 0, false);
    s.SetText(Report());
    // colourLine selects from at up to the next "\n", or to the end of the text, colours that
    // selection, and returns the start of the following line.
    const int T = s.TextLength();
    auto colourLine = [&](int at, int colour) {
        int end = s.FindText("\n", at, T - at);
        s.Select(at, (end >= 0 ? end : T) - at);
        s.SetSelectionColour(colour);
        return end >= 0 ? end + 1 : T;
    };
    // The search is for the newline before "※" so that only a line starting with it matches;
    // without it nothing is coloured.
    int dun = s.FindText("\n※", 0, T);
    if (dun < 0) return s.Home();
    int duty = s.FindText("\n★", dun + 1, T - dun - 1);
    colourLine(dun + 1, kBlue);
    if (duty < 0) return s.Home();
    // grid is the start of the line after the duty line, so the two searches below skip the header
    // and find only the first match in the grid; each selection covers two characters.
    const int grid = colourLine(duty + 1, kRed);
    if (int f = s.FindText("直符", grid, T - grid); f >= 0) {
        s.Select(f, 2);
        s.SetSelectionColour(kRed);
    }
    if (int d = s.FindText(dutyDoorText_, grid, T - grid); d >= 0) {
        s.Select(d, 2);
        s.SetSelectionColour(kRed);
    }
    s.Home();
}

} // namespace varrow
