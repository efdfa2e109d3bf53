#include "liuren/LiurenLesson.h"

namespace varrow::liuren {
namespace {

// Element of each branch 亥 子 丑 寅 卯 辰 巳 午 未 申 酉 戌 and each stem 癸 .. 壬.
constexpr std::array<int, 12> kBranchElement = {0, 0, 3, 1, 1, 3, 2, 2, 3, 4, 4, 3};
constexpr std::array<int, 10> kStemElement = {0, 1, 1, 2, 2, 3, 3, 4, 4, 0};
constexpr std::array<int, 10> kLodging = {2, 3, 5, 6, 8, 6, 8, 9, 11, 0};
constexpr std::array<int, 10> kDayNoble = {6, 2, 1, 0, 0, 2, 1, 2, 7, 6};
constexpr std::array<int, 10> kNightNoble = {4, 8, 9, 10, 10, 8, 9, 8, 3, 4};

// The punishment of each branch; the self-punishing ones (辰 午 酉 亥) map to themselves.
constexpr std::array<int, 12> kPunishment = {0, 4, 11, 6, 1, 5, 9, 7, 2, 3, 10, 8};
constexpr bool selfPunishing(int b) { return kPunishment[b] == b; }

// The post-horse of a branch by its triad: 亥卯未 巳, 申子辰 寅, 巳酉丑 亥, 寅午戌 申.
constexpr std::array<int, 4> kHorse = {6, 3, 0, 9};

constexpr bool overcomes(int a, int b) { return floorMod(b - a, 5) == 2; }

struct Candidate {
    int branch;
    int type; // 3: 下贼上 or 神克日, 2: 上克下 or 日克神
};

// What the transmission rules read of a lesson chart.
struct Context {
    const LessonChart& c;
    const Rules& rules;
    int stem, dayBranch, lodge;
    bool yang;
    std::array<bool, 4> down{}, up{}, shenKeRi{}, riKeShen{};
    bool anyKe = false, anyYao = false;

    int above(int earth) const { return c.heaven[floorMod(earth, 12)]; }
    int under(int heaven) const { return floorMod(heaven - c.shift, 12); }
};

Context makeContext(const LessonChart& c, const Rules& rules) {
    Context x{c, rules, c.day.stem(), c.day.branch(), lodging(c.day.stem()), c.day.yang()};
    const int es = stemElement(x.stem);
    for (int i = 0; i < 4; ++i) {
        const Lesson& l = c.lessons[i];
        int eu = branchElement(l.upper);
        int el = i == 0 ? es : branchElement(l.lower);
        x.down[i] = overcomes(eu, el);
        x.up[i] = overcomes(el, eu);
        x.shenKeRi[i] = overcomes(eu, es);
        x.riKeShen[i] = overcomes(es, eu);
        x.anyKe = x.anyKe || x.down[i] || x.up[i];
        x.anyYao = x.anyYao || x.shenKeRi[i] || x.riKeShen[i];
    }
    return x;
}

// The lessons' uppers flagged in `flags`: every flagged lesson, or each upper
// once under distinctLessons.
int countUppers(const Context& x, const std::array<bool, 4>& flags, int& first) {
    std::array<int, 4> seen{};
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        if (!flags[i]) continue;
        int u = x.c.lessons[i].upper;
        bool repeat = false;
        for (int k = 0; k < n; ++k) repeat = repeat || seen[k] == u;
        if (repeat && x.rules.distinctLessons) continue;
        if (n == 0) first = u;
        seen[n++] = u;
    }
    return n;
}

// The choice among candidates: the ones sharing the day's parity (比用), then
// the depth of their position (涉害, by 孟 and 仲), then 干上 / 支上.
int choose(const Context& x, const Candidate* cand, int n, Method& method) {
    auto matches = [&](const Candidate& k) { return (k.branch % 2 == 1) == x.yang; };
    int a2 = 0, a3 = 0, b2 = 0, b3 = 0;
    for (int i = 0; i < n; ++i) {
        bool m = matches(cand[i]);
        (cand[i].type == 3 ? (m ? a3 : b3) : (m ? a2 : b2))++;
    }
    method = Method::Biyong;
    if (a2 == 1 || a3 == 1) {
        if (a2 + a3 == 1)
            for (int i = 0; i < n; ++i)
                if (matches(cand[i])) return cand[i].branch;
        if (a2 + a3 == 2)
            for (int i = 0; i < n; ++i)
                if (matches(cand[i]) && cand[i].type == 3) return cand[i].branch;
    }
    method = Method::Shehai;
    const int td = b3 >= b2 ? 3 : 2;
    const int w = td == 3 ? a3 : a2;
    const int ts = a3 >= a2 ? 3 : 2;
    const int v = ts == 3 ? b3 : b2;
    bool takeMatching = w >= v;
    if (x.rules.allWhenNoneMatch && a2 + a3 == 0) takeMatching = false;

    std::array<int, 4> group{};
    int g = 0;
    for (int i = 0; i < n; ++i)
        if (matches(cand[i]) == takeMatching) group[g++] = cand[i].branch;
    int meng = 0, zhong = 0, mengBranch = 0, zhongBranch = 0;
    for (int i = 0; i < g; ++i) {
        int pos = x.under(group[i]) % 3; // 0: 亥寅巳申, 1: 子卯午酉, 2: 丑辰未戌
        if (pos == 0) ++meng, mengBranch = group[i];
        if (pos == 1) ++zhong, zhongBranch = group[i];
    }
    if (meng == 1) return mengBranch;
    if (zhong == 1) return zhongBranch;
    if (meng == 0 && zhong == 0) return x.yang ? x.above(x.lodge) : x.above(x.dayBranch);
    return group[0];
}

// The general procedure for the first transmission.
int FirstTransmission(const Context& x, Method& method) {
    std::array<Candidate, 4> cand{};
    int n = 0;
    auto add = [&](int branch, int type) {
        for (int k = 0; k < n; ++k)
            if (cand[k].branch == branch) return;
        cand[n++] = {branch, type};
    };
    int first = 0;
    if (x.anyKe) {
        method = Method::Zeike;
        const int thieves = countUppers(x, x.up, first);
        if (thieves == 1) return first;
        if (thieves == 0 && countUppers(x, x.down, first) == 1) return first;
        const bool onlyThieves = x.rules.thievesFirst && thieves >= 2;
        for (int i = 0; i < 4; ++i)
            if (x.up[i] || (x.down[i] && !onlyThieves)) add(x.c.lessons[i].upper, x.up[i] ? 3 : 2);
        return choose(x, cand.data(), n, method);
    }
    method = Method::Yaoke;
    const int shen = countUppers(x, x.shenKeRi, first);
    if (shen == 1) return first;
    if (shen == 0 && countUppers(x, x.riKeShen, first) == 1) return first;
    const bool onlyShen = x.rules.thievesFirst && shen >= 2;
    for (int i = 0; i < 4; ++i)
        if (x.shenKeRi[i] || (x.riKeShen[i] && !onlyShen)) add(x.c.lessons[i].upper, x.shenKeRi[i] ? 3 : 2);
    if (n == 0) return x.above(x.lodge); // unreachable: the callers rule this out
    Method ignored;
    return choose(x, cand.data(), n, ignored);
}

void Transmissions(const Context& x, std::array<int, 3>& t, Method& method) {
    const LessonChart& c = x.c;
    // 返吟 and 伏吟 follow the plate itself, whichever way it was raised.
    if (c.shift == 6) {
        method = Method::Fanyin;
        if (x.anyKe) {
            Method ignored;
            t[0] = FirstTransmission(x, ignored);
            t[1] = x.above(t[0]);
            t[2] = x.above(t[1]);
        } else {
            t[0] = kHorse[x.dayBranch % 4];
            t[1] = x.above(x.dayBranch);
            t[2] = x.above(x.lodge);
        }
        return;
    }
    if (c.shift == 0) {
        method = Method::Fuyin;
        if (x.anyKe) {
            Method ignored;
            t[0] = FirstTransmission(x, ignored);
        } else {
            t[0] = x.yang ? x.above(x.lodge) : x.above(x.dayBranch);
        }
        if (!selfPunishing(t[0]))
            t[1] = kPunishment[t[0]];
        else
            t[1] = (x.anyKe || x.yang) ? x.above(x.dayBranch) : x.above(x.lodge);
        t[2] = selfPunishing(t[1]) ? (t[1] + 6) % 12 : kPunishment[t[1]];
        return;
    }
    int distinct = 0;
    std::array<int, 4> uppers{};
    for (const Lesson& l : c.lessons) {
        bool seen = false;
        for (int k = 0; k < distinct; ++k) seen = seen || uppers[k] == l.upper;
        if (!seen) uppers[distinct++] = l.upper;
    }
    const int m = x.above(x.lodge);
    if (distinct == 2 && !x.anyKe) {
        method = Method::Bazhuan;
        t[0] = x.yang ? (m + 2) % 12 : (c.lessons[3].upper + 10) % 12;
        t[1] = t[2] = m;
        return;
    }
    if (distinct == 3 && !x.anyKe && !x.anyYao) {
        method = Method::Biezhe;
        t[0] = x.yang ? x.above(lodging((x.stem + 5) % 10)) : (x.dayBranch + 4) % 12;
        t[1] = t[2] = m;
        return;
    }
    if (distinct == 4 && !x.anyKe && !x.anyYao) {
        method = Method::Maoxing;
        constexpr int you = 10; // 酉
        if (x.yang) {
            t[0] = x.above(you), t[1] = x.above(x.dayBranch), t[2] = m;
        } else {
            t[0] = x.under(you), t[1] = m, t[2] = x.above(x.dayBranch);
        }
        return;
    }
    t[0] = FirstTransmission(x, method);
    t[1] = x.above(t[0]);
    t[2] = x.above(t[1]);
}

} // namespace

std::string_view methodName(Method m) {
    constexpr std::array<std::string_view, 9> names = {"贼克", "比用", "涉害", "遥克", "昴星",
                                                       "别责", "八专", "伏吟", "返吟"};
    return names[static_cast<int>(m)];
}

int branchElement(int branch) { return kBranchElement[floorMod(branch, 12)]; }
int stemElement(int stem) { return kStemElement[floorMod(stem, 10)]; }
int lodging(int stem) { return kLodging[floorMod(stem, 10)]; }

int nobleBranch(int stem, bool day, bool gui157) {
    stem = floorMod(stem, 10);
    if (gui157 && stem == 1) return day ? 8 : 2; // 甲: 未 by day, 丑 by night
    return day ? kDayNoble[stem] : kNightNoble[stem];
}

bool dayNobleFor(int nobleMode, int zhanShi) {
    if (nobleMode == 1) return true;
    if (nobleMode == 2) return false;
    int b = floorMod(zhanShi, 12);
    return b >= 4 && b <= 9; // 卯 .. 申
}

namespace {

// The heaven plate and the twelve generals standing on it.
void Plate(LessonChart& c, int nobleMode, int zhanShi, bool gui157) {
    for (int i = 0; i < 12; ++i) c.heaven[i] = (i + c.shift) % 12;
    // The generals run from the noble: forward when it stands on 亥 .. 辰, back on 巳 .. 戌.
    c.dayNoble = dayNobleFor(nobleMode, zhanShi);
    c.noble = nobleBranch(c.day.stem(), c.dayNoble, gui157);
    const int at = floorMod(c.noble - c.shift, 12);
    const int dir = at <= 5 ? 1 : -1;
    for (int i = 0; i < 12; ++i) c.general[i] = floorMod(dir * (i - at), 12);
}

// The four lessons: the stem (on its lodging) and the branch, each with the
// spirit over it and the spirit over that.
void Lessons(LessonChart& c) {
    auto lesson = [&](int lower, int earth) { return Lesson{c.heaven[earth], lower, c.general[earth]}; };
    c.lessons[0] = lesson(c.day.stem(), lodging(c.day.stem()));
    c.lessons[1] = lesson(c.lessons[0].upper, c.lessons[0].upper);
    c.lessons[2] = lesson(c.day.branch(), c.day.branch());
    c.lessons[3] = lesson(c.lessons[2].upper, c.lessons[2].upper);
}

} // namespace

LessonChart layLesson(GanZhi day, int shift, int zhanShi, int nobleMode, bool gui157, const Rules& rules) {
    LessonChart c;
    c.day = day;
    c.shift = floorMod(shift, 12);
    Plate(c, nobleMode, zhanShi, gui157);
    Lessons(c);
    std::array<int, 3> t{};
    Transmissions(makeContext(c, rules), t, c.method);

    // Stems by the decade of the day; the two branches past its end are void.
    const int k = (day.ordinal() - 1) / 10;
    const int opening = floorMod(13 - 2 * k, 12);
    for (int i = 0; i < 3; ++i) {
        Transmission& tr = c.transmissions[i];
        tr.branch = t[i];
        tr.general = c.general[floorMod(t[i] - c.shift, 12)];
        tr.relative = floorMod(branchElement(t[i]) - stemElement(day.stem()), 5);
        const int o = floorMod(t[i] - opening, 12);
        tr.isVoid = o >= 10;
        tr.stem = tr.isVoid ? -1 : (o + 1) % 10;
    }
    return c;
}

} // namespace varrow::liuren
