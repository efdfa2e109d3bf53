/*
 * Lays out a Zi Wei natal chart from a request. Prepare resolves the moment, then ComputePillars,
 * ComputeLifeBodyBureau and PlaceStars run in that order, each reading the month, hour, palace
 * pairs or bureau that the step before it stored. Branches are numbered 亥 0, 子 1 through 戌 11, and
 * a star's branch becomes a palace slot counted backward from the life palace, which is slot 0.
 * The remaining methods answer questions on the committed chart: transformations by stem, life
 * stages, small limits, brightness, the god rings and flowing stars.
 */
#include "purplestar/Zidoump.h"

#include "calendar/GanZhi.h"
#include "chart/RequestMoment.h"

namespace varrow {

using namespace ziwei;

namespace {

constexpr int kZi = 1, kChou = 2, kYin = 3, kMao = 4, kChen = 5, kSi = 6, kWu = 7, kWei = 8, kShen = 9,
              kYou = 10, kXu = 11, kHai = 0;

constexpr int mod12(int a) { return floorMod(a, 12); }
// Stem 1..10 with 癸 as 10.
constexpr int stemOneToTen(int gz) { return gz % 10 == 0 ? 10 : gz % 10; }
constexpr int pairOf(int stem, int branch) { return GanZhi::of(stem, branch).value(); }
// Branch groups of three (寅午戌 3, 申子辰 1, 巳酉丑 2, 亥卯未 0) fall out of b mod 4.
constexpr int triad(int branch) { return branch % 4; }

// 禄存 of a year number: the stems pair up (甲乙 寅卯, 丙戊 巳, 丁己 午, 庚辛
// 申酉, 壬癸 亥子), the yin stem one branch after the yang one.
int luCunBranch(int yearGz) {
    // Examples: 甲 gives x 1 and branch 3 (寅), and 乙 adds one for 卯. 戊 folds to x 3 like 丙 (巳). 壬
    // folds to x 7, giving 12, which reduces to 0 (亥).
    int x = stemOneToTen(yearGz);
    if (x % 2 == 0) --x;
    if (x >= 5) x -= 2;
    return mod12(3 * ((x - 1) / 2) + 3 + (yearGz % 2 == 0 ? 1 : 0));
}

// 天马 and 天巫 count four groups by a month (or year key) mod 4.
constexpr std::array<int, 4> kTianMaByKey = {kHai, kShen, kSi, kYin};
constexpr std::array<int, 4> kTianWuByMonth = {kHai, kSi, kShen, kYin};

} // namespace

CZiDoump::CZiDoump(ChartCanvas* canvas) : canvas_(canvas) {
    for (Txginfo& p : palaces_) p.stars.reserve(16);
}

bool CZiDoump::DrawNatalChart(const ChartRequest& request) {
    if (!Prepare(request)) return false;
    mode_ = 1;
    if (canvas_) DrawPicture(LifeBranch());
    return true;
}

bool CZiDoump::Prepare(const ChartRequest& request) {
    error_.clear();
    ZiweiSettings settings = readZiweiSettings(programDir_);
    // The request is copied so the stored useTrueSolarTime_ overrides the caller's flag. If
    // resolving fails, request_, moment_ and settings_ still hold the previous chart.
    ChartRequest asked = request;
    asked.useTrueSolarTime = useTrueSolarTime_;
    ChartMoment moment;
    if (!resolveRequestMoment(asked, MomentVariant::PurpleStar, moment, error_)) return false;

    // Nothing below can fail: the chart is committed from here on.
    request_ = asked;
    moment_ = moment;
    settings_ = settings;
    mode_ = 1;
    ComputePillars();
    ComputeLifeBodyBureau();
    PlaceStars();
    return true;
}

void CZiDoump::ReadSettings() { settings_ = readZiweiSettings(programDir_); }

void CZiDoump::ComputePillars() {
    const LunarDate& lunar = moment_.lunar;
    // Example: lunar year 1984 gives 2881 % 60 = 1, the value of 甲子.
    yearGz_ = floorMod(lunar.year + 897, 60);

    int m = lunar.month;
    if (moment_.isLeapMonth) {
        // A leap month counts as the next month when run is 0, or when run is 2 from its sixteenth
        // day on. Otherwise it counts as the month it repeats. A leap twelfth month moved this way
        // wraps to month 1.
        if (settings_.run == 0 || (settings_.run == 2 && lunar.day >= 16)) ++m;
    }
    if (m > 12) m = 1;
    chartMonth_ = m;

    // Month 1 is 寅; the stem by the five-tiger rule from the year stem.
    int c = (m + 1) % 12;
    // c runs 2..13 for months 1..12, so (c + 1) % 12 gives 寅 (3) for month 1 and 丑 (2) for month
    // 12. In a 甲 year, month 1's stem is (2 + 2 - 1) % 10 = 3, which is 丙.
    if (c <= 1) c += 12;
    monthGz_ = pairOf((c + 2 * (yearGz_ % 10) - 1) % 10, (c + 1) % 12);

    // A birth at 23:xx belongs to the next day's 子 hour.
    const int hour = moment_.solar.hour;
    dayGz_ = CYiDate::DayPillar(moment_.solar).value();
    if (hour == 23) dayGz_ = (dayGz_ + 1) % 60;
    // Odd clock hours round up to the next even hour. For example, 13:xx gives 14, hourCount_ 7
    // and branch 8 (未), while 23:xx gives 0 (子).
    int H = hour % 2 == 1 ? (hour + 1) % 24 : hour;
    hourCount_ = H / 2;
    // Treating 癸 as 5 gives the same 2 * d mod 10 as 10 would. On a 甲 day, the 子 hour's stem is (2
    // + 0 - 1) % 10 = 1, which is 甲.
    int d = dayGz_ % 10 == 0 ? 5 : dayGz_ % 10;
    hourGz_ = pairOf((2 * d + hourCount_ - 1) % 10, (hourCount_ + 1) % 12);
}

int CZiDoump::PalaceStem(int branch) const {
    int s = stemOneToTen(yearGz_);
    if (s > 5) s -= 5;
    // In a 甲 year s is 1, so 寅 gets (3 + 0) % 10 = 3 (丙). Folding s maps 己..癸 onto 甲..戊, which
    // give the same start stem.
    int o = branch >= 3 ? branch - 3 : branch + 9; // steps forward from 寅
    return ((2 * s + 1) % 10 + o) % 10;
}

void CZiDoump::ComputeLifeBodyBureau() {
    const int m = chartMonth_;
    const int H = hourCount_ + 1; // 子 = 1 .. 亥 = 12
    // Month 1 at the 子 hour puts both life and body at 3 (寅). Each later hour moves life one
    // branch back and body one branch forward.
    int life = mod12(m + 3 - H);
    int body = mod12(m + H + 1);
    lifeGz_ = pairOf(PalaceStem(life), life);
    bodyGz_ = pairOf(PalaceStem(body), body);

    // v is the stem pair number, 1..5 (甲乙 1 .. 壬癸 5), and w comes from the branch group. For
    // example, a 丙寅 life palace gives v 2, w 2 and bureauIndex_ 2.
    int v = (stemOneToTen(lifeGz_) + 1) / 2;
    int w = 0;
    switch (life) {
    case kZi:
    case kChou:
    case kWu:
    case 8:
        w = 1;
        break; // 子丑午未
    case kYin:
    case kMao:
    case 9:
    case kYou:
        w = 2;
        break; // 寅卯申酉
    default:
        w = 3;
        break; // 辰巳戌亥
    }
    bureauIndex_ = (v + w - 2) % 5;
    bureau_ = kBureauNumbers[bureauIndex_];
}

int CZiDoump::DouJunBranch() const { return mod12(2 - chartMonth_ + hourCount_); }

// Slot i lies i branches back from the life palace, which is the order PlaceStars uses for gz and
// startAge.
int CZiDoump::SlotOf(int branch) const { return mod12(LifeBranch() - branch); }

// Reducing the branch here lets PlaceStars store unreduced offsets such as Z - 8 or F + 10.
void CZiDoump::AddStar(int branch, StarId id) { palaces_[SlotOf(mod12(branch))].stars.push_back(id); }

void CZiDoump::PlaceStars() {
    for (Txginfo& p : palaces_) {
        p.stars.clear();
        p.hua = {};
    }
    std::array<int, kStarCount + 1> at{};
    const int D = moment_.lunar.day, B = bureau_;
    const int life = LifeBranch(), body = BodyBranch();
    const int yb = yearGz_ % 12, y = mod12(yb - 1), h = hourCount_, m = chartMonth_;
    const int stem = yearGz_ % 10;
    const bool yin = yearGz_ % 2 == 0;

    // 紫微 by the lunar day and the bureau, then the two series.
    int p;
    // When D is not a multiple of B, r is the number of days borrowed to reach the next multiple.
    // For example, B 3 and D 4 give q 1, r 2, p 4, so Z = mod12(18) = 6 (巳). B 2 and D 1 give r 1,
    // p 0 and Z 2 (丑).
    if (D % B == 0) {
        p = D / B;
    } else {
        int q = D / B, r = B * (q + 1) - D;
        p = r % 2 == 0 ? q + 1 + r : q + 1 - r;
    }
    const int Z = mod12(p + 14);
    at[star::ZiWei] = Z;
    at[star::TianJi] = Z - 1;
    at[star::TaiYang] = Z - 3;
    at[star::WuQu] = Z - 4;
    at[star::TianTong] = Z - 5;
    at[star::LianZhen] = Z - 8;
    // F mirrors Z, so Z 6 (巳) gives F 0 (亥).
    const int F = mod12(6 - Z);
    at[star::TianFu] = F;
    at[star::TaiYin] = F + 1;
    at[star::TanLang] = F + 2;
    at[star::JuMen] = F + 3;
    at[star::TianXiang] = F + 4;
    at[star::TianLiang] = F + 5;
    at[star::QiSha] = F + 6;
    at[star::PoJun] = F + 10;

    // By the year stem.
    const int L = luCunBranch(yearGz_);
    at[star::LuCun] = L;
    at[star::QingYang] = L + 1;
    at[star::TuoLuo] = L - 1;
    at[star::TianKui] = kTianKui[stem];
    at[star::TianYue] = kTianYue[stem];
    at[star::TianGuan] = kTianGuan[stem];
    at[star::TianFuBlessing] = kTianFuBlessing[stem];
    at[star::JieKong] = kJieKong[stem];
    at[star::TianChu] = kTianChu[stem];

    // By the year branch.
    static constexpr std::array<int, 4> kFireStart = {kYou, kYin, kMao, kChou};
    static constexpr std::array<int, 4> kBellStart = {kXu, kXu, kXu, kMao};
    at[star::HuoXing] = kFireStart[triad(yb)] + h;
    at[star::LingXing] = kBellStart[triad(yb)] + h;
    // y counts the year branch from 子 as 0. A 子 year therefore puts 红鸾 at 卯 and 天喜 six branches
    // on, at 酉.
    at[star::HongLuan] = kMao - y;
    at[star::TianXi] = kMao - y + 6;
    at[star::TianKu] = kWu - y;
    at[star::TianXu] = kWu + y;
    at[star::LongChi] = kChen + y;
    at[star::FengGe] = kXu - y;
    static constexpr std::array<int, 4> kGuChen = {kYin, kSi, kShen, kHai};
    static constexpr std::array<int, 4> kGuaSu = {kXu, kChou, kChen, kWei};
    // yb / 3 groups the year branches 亥子丑, 寅卯辰, 巳午未 and 申酉戌 as 0..3.
    at[star::GuChen] = kGuChen[yb / 3];
    at[star::GuaSu] = kGuaSu[yb / 3];
    at[star::FeiLian] = kFeiLian[y];
    static constexpr std::array<int, 3> kPoSui = {kYou, kSi, kChou}; // 寅申巳亥, 子午卯酉, 辰戌丑未
    at[star::PoSui] = kPoSui[yb % 3];
    at[star::TianCai] = life + y;
    at[star::TianShou] = body + y;
    const int n = yearGz_ == 0 ? 60 : yearGz_;
    // (n - 1) / 10 is the decade of the sixty that holds the year, and 甲子..癸酉 give 11 (戌). A yin
    // year adds one to land on the pair's other branch, 12, which reduces to 0 (亥).
    at[star::XunKong] = 11 - 2 * ((n - 1) / 10) + (yin ? 1 : 0);
    at[star::DaHao] = kDaHao[y];
    at[star::TianKong] = yb + 1;

    // By the month, the hour and the day.
    at[star::ZuoFu] = kChen + (m - 1);
    at[star::YouBi] = kXu - (m - 1);
    at[star::TianYao] = kChou + (m - 1);
    at[star::TianXing] = kYou + (m - 1);
    if (settings_.tm == 1) {
        int key = yb - 2;
        // With tm set to 1, the key comes from the year branch. For example, 寅 (3) gives key 1 and
        // 申, and 子 (1) gives key 11 and 寅.
        if (key < 1) key += 12;
        at[star::TianMa] = kTianMaByKey[key % 4];
    } else {
        at[star::TianMa] = kTianMaByKey[m % 4];
    }
    // Months pair up: 1 and 2 give 申, 3 and 4 give 戌, and so on, wrapping past 亥 as AddStar
    // reduces.
    at[star::JieShen] = kShen + 2 * ((m - 1) / 2);
    at[star::TianWu] = kTianWuByMonth[m % 4];
    at[star::TianYueMonth] = kTianYueMonth[m - 1];
    at[star::YinSha] = kYinSha[(m - 1) % 6];
    at[star::WenChang] = kXu - h;
    at[star::WenQu] = kChen + h;
    at[star::DiJie] = kHai + h;
    at[star::DiKong] = kHai - h;
    at[star::TaiFu] = kWu + h;
    at[star::FengGao] = kYin + h;
    at[star::SanTai] = at[star::ZuoFu] + (D - 1);
    at[star::BaZuo] = at[star::YouBi] - (D - 1);
    at[star::EnGuang] = at[star::WenChang] + (D - 2);
    at[star::TianGui] = at[star::WenQu] + (D - 2);
    // Because slots are counted backward, life + 5 lands in slot 7 and life + 7 lands in slot 5.
    at[star::TianShang] = life + 5; // the 仆役 palace
    at[star::TianShi] = life + 7;   // the 疾厄 palace

    // Index 0 of at is never used, and each id from 1 to kStarCount is placed once.
    for (int id = 1; id <= kStarCount; ++id) AddStar(at[id], static_cast<StarId>(id));

    // Stem-branch pairs, and the ten-year limits from the life palace at the
    // bureau number.
    palaces_[0].gz = static_cast<std::int16_t>(lifeGz_);
    palaces_[0].startAge = static_cast<std::int16_t>(B);
    const bool forward = Forward();
    for (int i = 1; i < 12; ++i) {
        int b = mod12(life - i);
        palaces_[i].gz = static_cast<std::int16_t>(pairOf(PalaceStem(b), b));
        // Going forward, slot 11 (the branch after life) starts at B + 10 and slot 1 at B + 110.
        // Going backward, slot 1 starts at B + 10. For example, with B 3 going forward, slot 11
        // starts at 13.
        palaces_[i].startAge = static_cast<std::int16_t>(B + 10 * (forward ? 12 - i : i));
    }
}

std::array<StarId, 4> CZiDoump::FourTransformations(int stem) const {
    std::array<StarId, 4> t = kFourTransformations[floorMod(stem, 10)];
    // Settings tg5, tg7 and tg9 replace the third entry of the table row for 戊, 庚 and 壬, and for 庚
    // the fourth entry as well.
    switch (floorMod(stem, 10)) {
    case 5: // 戊
        if (settings_.tg5 != 0) t[2] = star::TaiYang;
        break;
    case 7: // 庚
        if (settings_.tg7 == 1) t[2] = star::TaiYin, t[3] = star::TianTong;
        if (settings_.tg7 == 2) t[2] = star::TianFu, t[3] = star::TianTong;
        break;
    case 9: // 壬
        if (settings_.tg9 != 0) t[2] = star::TianFu;
        break;
    default:
        break;
    }
    return t;
}

std::string_view CZiDoump::LifeStageName(int branch) const {
    int start = 0;
    // The stage list starts at a branch chosen by the bureau number: 2 and 5 start at 申, 3 at 亥, 4
    // at 巳, and any other number at 寅. It is then counted in the direction Forward() gives.
    switch (bureau_) {
    case 2:
    case 5:
        start = 9;
        break; // 申
    case 3:
        start = kHai;
        break;
    case 4:
        start = kSi;
        break;
    default:
        start = kYin;
        break; // 6
    }
    return kLifeStages[Forward() ? mod12(branch - start) : mod12(start - branch)];
}

int CZiDoump::SmallLimitBranch(int age) const {
    static constexpr std::array<int, 4> kStart = {kChou, kXu, kWei, kChen}; // 亥卯未, 申子辰, 巳酉丑, 寅午戌
    int start = kStart[triad(yearGz_ % 12)];
    // Age 1 is the start branch itself. For example, a 寅 year starts at 辰 (5); a man aged 3 is at
    // 午 (7) and a woman aged 3 at 寅 (3).
    int step = floorMod(age - 1, 12);
    return mod12(request_.isMale ? start + step : start - step);
}

int CZiDoump::Brightness(int id, int branch) {
    if (id < 1 || id > kBrightStars) return 0;
    // Ids outside 1..kBrightStars score 0. Columns start at 子, hence branch - 1, and each row
    // character is a digit read as its number.
    return kBrightnessRows[id][mod12(branch - 1)] - '0';
}

std::string_view CZiDoump::BoshiName(int branch, int yearGz) const {
    int L = luCunBranch(yearGz);
    // This ring starts at the 禄存 branch of yearGz and runs in Forward()'s direction. The next ring
    // always runs forward from its group's start, and the last runs forward from the year branch.
    return kBoshiGods[Forward() ? mod12(branch - L) : mod12(L - branch)];
}

std::string_view CZiDoump::JiangqianName(int branch, int yearGz) const {
    static constexpr std::array<int, 4> kStart = {kMao, kZi, kYou, kWu}; // 亥卯未, 申子辰, 巳酉丑, 寅午戌
    return kJiangqianGods[mod12(branch - kStart[triad(floorMod(yearGz, 60) % 12)])];
}

std::string_view CZiDoump::SuiqianName(int branch, int yearGz) const {
    return kSuiqianGods[mod12(branch - floorMod(yearGz, 60) % 12)];
}

void CZiDoump::FlowingStars(int R, int G, int kind, std::array<std::vector<int>, 12>& lists) const {
    for (auto& l : lists) l.clear();
    // The lists use SlotOf's slot order, with R in place of the life branch. Kind 2 offsets every
    // code by 50, and only kind 1 adds codes 8 and 9 from the year branch.
    const int add = kind == 2 ? 50 : 0;
    auto put = [&](int branch, int code) { lists[mod12(R - branch)].push_back(code + add); };
    G = floorMod(G, 60);
    const int s = G % 10;
    put(kTianKui[s], 1);
    put(kTianYue[s], 2);
    const int L = luCunBranch(G);
    put(L, 3);
    put(L + 1, 4);
    put(L - 1, 5);
    // 文昌 and 文曲 of the flowing stem skip the 丑 辰 未 戌 branches.
    const int c = s == 0 ? 9 : s - 1; // 甲 0 .. 癸 9
    int h = mod12(c + 6);
    // floorMod(h - 2, 3) == 0 picks 丑 辰 未 戌 (2, 5, 8, 11). For example, for 丙 (c 2) code 6 moves
    // from 未 on to 申, and code 7 moves from 10 - 2 = 8 (未) back to 午.
    if (floorMod(h - 2, 3) == 0) h = mod12(h + 1);
    put(h, 6);
    h = mod12(10 - c);
    if (floorMod(h - 2, 3) == 0) h = mod12(h - 1);
    put(h, 7);
    if (kind == 1) {
        const int y = mod12(G % 12 - 1);
        put(kMao - y, 8);
        put(kMao - y + 6, 9);
    }
}

} // namespace varrow
