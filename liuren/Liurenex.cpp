#include "liuren/Liurenex.h"

#include <utility>

#include "chart/QuestionHeader.h"
#include "chart/RequestMoment.h"
#include "settings/EndInfo.h"
#include "settings/Settings.h"

namespace varrow {
namespace {

using namespace liuren;

constexpr int kRed = 255;
constexpr int kBlue = 0xFF0000;

constexpr const char* kBirthYearRange = "求测人生年必须大于公元前1000年,并且没有公元0年";
constexpr int kFirstBirthYear = -998; // 999 BC, the earliest the panel accepts
constexpr int kLastBirthYear = 9999;  // the edit holds four digits

std::string branch(int b) { return std::string(names::branches[floorMod(b, 12)]); }
std::string stem(int s) { return std::string(names::stems[floorMod(s, 10)]); }

// Surface positions of a piece: code points, with "\r\n" one line break.
int positions(std::string_view utf8) {
    int n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        ++n;
    }
    return n;
}

} // namespace

int monthGeneralOf(int monthBranch, const SolarDate& clock, double clockJD, bool byNodes) {
    if (byNodes) return floorMod(3 - monthBranch, 12);
    // The Gregorian month whose first term opened this month (寅 month: February).
    int m = monthBranch - 1;
    if (m < 1) m += 12;
    int year = clock.year;
    if (m > clock.month + 6) --year; // the 子 month reached in January began last December
    if (m < clock.month - 6) ++year;
    SolarDate middle;
    CYiDate::FindSolarTerm(year, m, 2, middle);
    if (clockJD < CYiDate::ToJulianDay(middle)) m = m == 1 ? 12 : m - 1;
    return floorMod(14 - m, 12);
}

int xingNianOf(int age, bool male) {
    if (age < 1 || age > 119) return -1;
    return male ? (age + 2) % 60 : (180 - age) % 60;
}

MLiuRenEx::MLiuRenEx(ReportSink& sink) : sink_(sink) {}

// Fields a saved record or a script can carry out of range are refused with
// a message rather than charted as something else.
bool MLiuRenEx::CheckRequest() {
    const ChartRequest& r = request_;
    if (r.birthYear < kFirstBirthYear || r.birthYear > kLastBirthYear) return error_ = kBirthYearRange, false;
    if (r.zhanShi > 11) return error_ = "占时超出范围：应为子至亥之一", false;
    if (r.nobleMode > 2) return error_ = "起贵神方式超出范围：应为按卯酉时区分、白天或夜晚", false;
    if (r.otherStart > 2) return error_ = "起课方式超出范围：应为正常起课、日时起课或干上神起课", false;
    if (r.otherStart != 0) {
        const auto& a = r.otherStartArgs[r.otherStart - 1];
        if (a[0] > 59 || a[1] > 11 || a[2] > 11)
            return error_ =
                       "其它起课法的参数超出范围：占日应为六十甲子之一，占时、干上神和月将应为子至亥之一",
                   false;
    }
    return true;
}

void MLiuRenEx::DayHourGeneral(LiurenChart& c) const {
    const ChartRequest& r = request_;
    c.start = r.otherStart;
    int shift = 0;
    if (c.start == 1) {
        const auto& a = r.otherStartArgs[0];
        c.zhanRi = GanZhi(a[0]);
        c.zhanShi = a[1];
        c.monthGeneral = a[2];
        shift = c.monthGeneral - c.zhanShi;
    } else if (c.start == 2) {
        const auto& a = r.otherStartArgs[1];
        c.zhanRi = GanZhi(a[0]);
        c.zhanShi = r.zhanShi;
        c.monthGeneral = a[2];
        // The plate is set by the spirit over the day stem's lodging.
        shift = a[1] - lodging(c.zhanRi.stem());
    } else {
        c.zhanRi = c.pillars.day;
        c.zhanShi = r.zhanShi;
        c.monthGeneral =
            monthGeneralOf(c.pillars.month.branch(), c.moment.clock, c.moment.clockJD, yuejiang_ != 0);
        shift = c.monthGeneral - c.zhanShi;
    }
    c.lesson = layLesson(c.zhanRi, shift, c.zhanShi, r.nobleMode, gui157_ == 1);
}

bool MLiuRenEx::MakeChart(const ChartRequest& request) {
    // A failure keeps the last chart whole, its request too: its report may
    // still be built from them.
    ChartRequest last = std::exchange(request_, request);
    auto fail = [&] {
        request_ = std::move(last);
        return false;
    };
    error_.clear();
    if (!CheckRequest()) return fail();
    IniFile set = openChartSettings(programDir_);
    gui157_ = set.get(setini::dlrGui157);
    yuejiang_ = set.get(setini::dlrYuejiang);

    LiurenChart c;
    if (!resolveRequestMoment(request_, MomentVariant::Question, c.moment, error_)) return fail();
    c.pillars = CYiDate::Pillars(c.moment.clock, c.moment.clockJD, c.moment.solar, false).pillars;

    // The asker's birth-year pillar and the pillar of the year of age.
    c.nianMing = CYiDate::YearPillar(request_.birthYear);
    int year = c.moment.solar.year;
    if (c.pillars.year != CYiDate::YearPillar(year)) --year;
    c.age = year - request_.birthYear + 1;
    c.xingNian = xingNianOf(c.age, request_.isMale);

    DayHourGeneral(c);
    chart_ = c;
    closing_ = closingText(programDir_, set);
    reportBuilt_ = false;
    if (request_.writeReport) Render();
    return true;
}

const std::string& MLiuRenEx::Report() const {
    if (!reportBuilt_) BuildReport();
    return report_;
}

void MLiuRenEx::BuildReport() const {
    const LiurenChart& c = chart_;
    const ChartRequest& r = request_;
    const LessonChart& l = c.lesson;
    std::string s = brandLine();
    s += "求测人：" + r.nameText() + "(年命:" + c.nianMing.name();
    s += c.xingNian >= 0 ? "、行年:" + GanZhi(c.xingNian).name() + ")，" : std::string(")，");
    s += "预测地:" + placeText(r);
    s += "占问事宜：" + r.questionText() + "\n";
    s += "起课公历：" + solarMomentText(c.moment.solar, r.useTrueSolarTime);
    s += "起课农历：" +
         lunarMomentText(c.pillars.year, c.moment.lunar, c.moment.isLeapMonth, c.pillars.hour.branch()) +
         "\n";
    s += "干支：" + c.pillars.year.name() + "年  " + c.pillars.month.name() + "月  " + c.pillars.day.name() +
         "日  " + c.pillars.hour.name() + "时。\n";

    redStart_ = positions(s) + 4;
    std::string general = "月将:" + branch(c.monthGeneral) + "    占时:" + c.zhanRi.name() + "日" +
                          branch(c.zhanShi) + "时   (空亡:" + voidText(c.zhanRi) + ")。";
    redLength_ = positions(general);
    s += "    " + general + "\n";

    s += "\n";
    titleStart_ = positions(s);
    titleLength_ = positions("大六壬课盘:");
    s += "大六壬课盘:\n\n";
    for (int i = 0; i < 3; ++i) {
        const Transmission& t = l.transmissions[i];
        s += "      " + std::string(kRelatives[t.relative]);
        s += t.isVoid ? " " + branch(t.branch) + "空 " : " " + stem(t.stem) + branch(t.branch) + " ";
        s += std::string(kGeneralShort[t.general]) + (i == 0 ? " 初传" : "") + "\n";
    }

    s += "\n";
    std::string generals = "    ", uppers = "    ", lowers = "    ";
    for (int i = 3; i >= 0; --i) {
        const Lesson& k = l.lessons[i];
        generals += std::string(kGeneralShort[k.general]) + "  ";
        uppers += branch(k.upper) + "  ";
        lowers += (i == 0 ? stem(k.lower) : branch(k.lower)) + "  ";
    }
    s += generals + "\n" + uppers + "\n" + lowers + "\n";

    // The plate as a square, earth positions clockwise from 巳 at the top left.
    auto gen = [&](int earth) { return std::string(kGeneralShort[l.general[earth]]); };
    auto sky = [&](int earth) { return branch(l.heaven[earth]); };
    s += "\n";
    std::string top1 = "    ", top2 = "    ", bottom1 = "    ", bottom2 = "    ";
    for (int earth : {6, 7, 8, 9}) top1 += gen(earth) + "  ", top2 += sky(earth) + "  ";
    for (int earth : {3, 2, 1, 0}) bottom1 += sky(earth) + "  ", bottom2 += gen(earth) + "  ";
    s += top1 + "\n" + top2 + "\n";
    s += "  " + gen(5) + sky(5) + "          " + sky(10) + gen(10) + "\n";
    s += "  " + gen(4) + sky(4) + "          " + sky(11) + gen(11) + "\n";
    s += bottom1 + "\n" + bottom2 + "\n";
    s += closing_;
    report_ = std::move(s);
    reportBuilt_ = true;
}

// The whole text goes in at once; then the month-general line turns red and
// the title blue and bold. The title is styled as the piece it names.
void MLiuRenEx::Render() {
    ReportSink& s = sink_;
    s.Clear();
    s.SetDefaultStyle(s.BaseFontSize(), 0, false);
    s.SetText(Report());
    s.Select(redStart_, redLength_);
    s.SetSelectionColour(kRed);
    s.Select(titleStart_, titleLength_);
    s.SetSelectionColour(kBlue);
    s.SetSelectionBold(true);
    s.Home();
}

} // namespace varrow
