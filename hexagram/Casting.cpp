/*
 * Turns the inputs of each casting method into a CastResult. The number, character, time and
 * lifetime castings reduce their inputs to an upper number, a lower number and a total, and
 * castFromNumbers maps these to two trigrams and one moving line. The coin and hand-picked trigram
 * castings build the code line by line instead. Prompt castings answer with a CastOutcome whose
 * status tells the caller to finish, ask again or stop. The time castings need readCastMoment to
 * have filled a CastMoment first, and CoinCasting keeps its throw counter and six items between
 * calls.
 */
#include "hexagram/Casting.h"

#include "text/Gbk.h"

namespace varrow::hexagram {
namespace {

using Status = CastOutcome::Status;

// A finished casting carries a passing check, so the caller shows no box.
CastOutcome done(CastResult r) { return {Status::Done, CheckResult::pass(), std::move(r)}; }
// A refusal never carries a result. Its status decides whether the prompt reopens (AskAgain) or
// the casting ends (Stop).
CastOutcome refuse(Status s, std::string_view message, std::string_view caption, MessageIcon icon) {
    return {s, CheckResult::fail(message, caption, icon), std::nullopt};
}

// The first floor(n/2) values make the upper sum, the rest the lower one.
template <class Values> CastResult castFromHalves(const Values& v, CastingKind kind) {
    // With the five values 1,3,5,7,9, half is 2, so upper = 4, lower = 21 and total = 25. An odd
    // count puts the extra value in the lower sum.
    long upper = 0, lower = 0;
    const std::size_t half = v.size() / 2;
    for (std::size_t i = 0; i < v.size(); ++i) (i < half ? upper : lower) += v[i];
    return castFromNumbers(upper, lower, upper + lower, kind);
}

} // namespace

CastResult castFromNumbers(long upper, long lower, long total, CastingKind kind) {
    HexagramCode still = HexagramCode::of(trigramOfNumber(upper), trigramOfNumber(lower));
    const int line = movingLineOfTotal(total);
    return {still.withMoving(line), still.withFlipped(line), std::string(methodName(kind))};
}

CastResult castByCoinItems(const std::array<int, 6>& itemsTopFirst) {
    std::string code;
    // Items 0..3 become '1'..'4': one back is yang, two backs yin, three backs moving yang and
    // three faces moving yin. The & 3 keeps every character in range, so the parse below always
    // succeeds.
    for (int item : itemsTopFirst) code += char('1' + (item & 3));
    HexagramCode main = *HexagramCode::parse(code);
    return {main, main.changed(), std::string(methodName(CastingKind::Coins))};
}

int CoinCasting::throwCoins(const CoinSource& coin) {
    if (done()) return 0;
    int backs = 0;
    // Any odd value from the source counts as a back, whatever its sign.
    for (int i = 0; i < 3; ++i) backs += coin() % 2 != 0;
    // The done() check above keeps n at most 6, so throw n fills group index 6 - n.
    setThrow(throws_ + 1, backs);
    return backs;
}

void CoinCasting::setThrow(int n, int backs) {
    // Throw numbers outside 1..6 leave both the counter and the groups unchanged.
    if (n < 1 || n > 6) return;
    // A hand-set throw moves the counter to n. For example, setThrow(2, 3) sets the counter to 2
    // and stores item 2 at index 4 (二爻).
    throws_ = n;
    // Throw 1 is 初爻, the last group; an item is backs - 1, three faces the last item.
    items_[std::size_t(6 - n)] = (backs > 0 ? backs : 4) - 1;
}

std::string CoinCasting::throwCaption() const {
    // The caption counts from 1, so after two throws it reads 第3次摇.
    return done() ? std::string("布卦") : "第" + std::to_string(throws_ + 1) + "次摇";
}

CastResult castByTrigrams(int upper, int lower, const std::array<bool, 6>& movingBottomFirst) {
    // changed starts as the still code, so each checked line is flipped exactly once, and an
    // unchecked line is the same in both codes.
    HexagramCode main = HexagramCode::of(upper, lower), changed = main;
    for (int i = 0; i < 6; ++i)
        if (movingBottomFirst[std::size_t(i)]) {
            main = main.withMoving(i + 1);
            changed = changed.withFlipped(i + 1);
        }
    return {main, changed, std::string(methodName(CastingKind::Other))};
}

CastOutcome castByNumber(std::string_view digits) {
    // The default outcome has status Stop and no result, so an empty answer ends the casting
    // without a box.
    if (digits.empty()) return {};
    const std::size_t n = Gbk::byteLength(digits);
    if (n < 2 || n > 20)
        return refuse(Status::AskAgain, "数字个数为 2至 20个！", "个数不对", MessageIcon::Warning);
    std::string values;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return refuse(Status::AskAgain, "应该输入数字！", "数字", MessageIcon::Warning);
        // Digit values 0..9 are stored, not the characters, so the halves sum numbers.
        values += char(c - '0');
    }
    return done(castFromHalves(values, CastingKind::Number));
}

CastOutcome castByHanzi(std::string_view text, const StrokeLookup& strokes) {
    if (text.empty()) return {};
    // Stepping two bytes at a time, an ASCII byte at a lead position or an odd byte count is
    // refused.
    const std::string gbk = Gbk::fromUtf8(text);
    // Every byte must belong to a double-byte character.
    for (std::size_t i = 0; i < gbk.size(); i += 2)
        if (static_cast<unsigned char>(gbk[i]) < 0x81 || i + 1 >= gbk.size())
            return refuse(Status::AskAgain, "必须输入汉字", "错误", MessageIcon::Warning);
    // 4 to 20 bytes are 2 to 10 two-byte characters.
    if (gbk.size() < 4 || gbk.size() > 20)
        return refuse(Status::AskAgain, "汉字个数为2-10个", "错误", MessageIcon::Warning);
    std::vector<long> counts;
    for (std::size_t i = 0; i < gbk.size(); i += 2) {
        const std::string character = Gbk::toUtf8(gbk.substr(i, 2));
        // Without a lookup every count is 0, so the casting stops at the first character.
        const int n = strokes ? strokes(character) : 0;
        // An unknown count ends the casting with an information box (Stop) rather than reopening
        // the prompt.
        if (n <= 0)
            return refuse(Status::Stop, "找不到“" + character + "”这个汉字的笔划数", "找不到",
                          MessageIcon::Information);
        counts.push_back(n);
    }
    return done(castFromHalves(counts, CastingKind::Hanzi));
}

bool readCastMoment(const CastDateInput& in, CastMoment& out, CheckResult& check) {
    constexpr const char* kOutOfRange = "时间越界，年份在1900-2100之间";
    auto inRange = [](int y) { return y >= 1900 && y <= 2100; };
    // The entered year is checked before any conversion. Only this refusal names a control
    // (EdtYear).
    if (!inRange(in.year)) {
        check = CheckResult::fail("起卦年份在 1900-2100之间,请重新输入！", "时间错误", MessageIcon::Error,
                                  "EdtYear");
        return false;
    }
    SolarDate d;
    if (in.isLunar) {
        LunarDate l;
        l.year = std::int16_t(in.year), l.month = std::int16_t(in.month), l.day = std::int16_t(in.day);
        std::string message;
        // The converter's own message is shown on failure. The solar year it yields is then
        // checked against the same range.
        if (!CYiDate::LunarToSolar(l, in.isLeapMonth, d, message)) {
            check = CheckResult::fail(message, "错误", MessageIcon::Error);
            return false;
        }
        if (!inRange(d.year)) {
            check = CheckResult::fail(kOutOfRange, "错误", MessageIcon::Error);
            return false;
        }
    } else {
        d.year = std::int16_t(in.year), d.month = std::int16_t(in.month), d.day = std::int16_t(in.day);
        if (!CYiDate::IsValidSolar(d)) {
            check = CheckResult::fail("不存在这个日期", "错误", MessageIcon::Error);
            return false;
        }
    }
    d.hour = std::int16_t(in.hour), d.minute = std::int16_t(in.minute);
    // From 23:00 the lunar day is the next day's.
    SolarDate next = d;
    // Only next is advanced. For example, 2100-12-31 23:00 puts next in 2101, and the moment is
    // refused.
    if (d.hour == 23) CYiDate::NextDay(next);
    if (!inRange(next.year)) {
        check = CheckResult::fail(kOutOfRange, "错误", MessageIcon::Error);
        return false;
    }
    // Year by 立春 and month by 节: the pillar rules on the moment as it is.
    const PillarResult p = CYiDate::Pillars(d, CYiDate::ToJulianDay(d), d, false);
    // The pillars use d while the lunar day uses next, so a 23:30 moment keeps its year and month
    // but takes the following lunar day.
    LunarDate lunar;
    CYiDate::SolarToLunar(next, lunar);
    out.date = d;
    out.y60 = p.pillars.year.ordinal();
    // A branch value of 3 gives month 1 and 2 gives month 12. floorMod keeps the difference from
    // going negative.
    out.month = floorMod(p.pillars.month.branch() - 3, 12) + 1; // 寅 = 1
    out.lunarDay = lunar.day;
    // Odd hours round up to the next even hour, with 23 wrapping to 0, then halve. So 23 and 0
    // give 1, 1 and 2 give 2, and 21 and 22 give 12.
    out.hour = (((d.hour % 2) ? (d.hour + 1) % 24 : d.hour) / 2) + 1;
    check = CheckResult::pass();
    return true;
}

CastOutcome castByTime(const CastMoment& m, ExtraKind extra, std::string_view extraText,
                       const StrokeLookup& strokes) {
    long x = 0;
    if (extra == ExtraKind::Number) {
        auto v = parseInteger(extraText);
        // Text that does not parse, or a value of zero or below, reopens the dialog and names
        // EdtNum.
        if (!v || *v <= 0)
            return {Status::AskAgain,
                    CheckResult::fail("请输入1至999之间的数", "时间起卦法", MessageIcon::Warning, "EdtNum"),
                    std::nullopt};
        x = *v;
    } else if (extra == ExtraKind::Hanzi) {
        const std::string gbk = Gbk::fromUtf8(extraText);
        // One character means exactly two GBK bytes, with the lead at least 0x81 and the trail at
        // least 0x40.
        if (gbk.size() != 2)
            return {Status::AskAgain,
                    CheckResult::fail("请输入一个汉字。", "时间起卦法", MessageIcon::Warning, "EdtHz"),
                    std::nullopt};
        if (static_cast<unsigned char>(gbk[0]) < 0x81 || static_cast<unsigned char>(gbk[1]) < 0x40)
            return {Status::AskAgain,
                    CheckResult::fail("请输入一个汉字。", "无效", MessageIcon::Warning, "EdtHz"),
                    std::nullopt};
        x = strokes ? strokes(extraText) : 0;
        // Unlike castByHanzi, an unknown count here reopens the dialog (AskAgain) instead of
        // stopping.
        if (x <= 0)
            return {Status::AskAgain,
                    CheckResult::fail("找不到“" + std::string(extraText) + "”这个汉字的笔划", "找不到",
                                      MessageIcon::Information, "EdtHz"),
                    std::nullopt};
    }
    const long yb = m.y60 % 12 == 0 ? 12 : m.y60 % 12;
    const long base = yb + m.month + m.lunarDay;
    // The lower number and the total are the same sum, so the extra value shifts both the lower
    // trigram and the moving line.
    return done(castFromNumbers(base, base + m.hour + x, base + m.hour + x, CastingKind::Time));
}

CastResult castLifetime(const CastMoment& m, bool byBranch) {
    const int mod = byBranch ? 12 : 10;
    // The year reduces mod 10 by stem or mod 12 by branch, with 0 read as the modulus. For
    // example, y60 41 gives 1 by stem and 5 by branch.
    const long yn = m.y60 % mod == 0 ? mod : m.y60 % mod;
    const long base = yn + m.month + m.lunarDay;
    return castFromNumbers(base, base + m.hour, base + m.hour, CastingKind::Lifetime);
}

} // namespace varrow::hexagram
