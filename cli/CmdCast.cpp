// cast: one hexagram by any of the six ways, printed as json.
#include <random>

#include <nlohmann/json.hpp>

#include "chart/ChartRequest.h"
#include "cli/CastOptions.h"
#include "cli/ChartOptions.h"
#include "cli/Commands.h"
#include "hexagram/HanziStrokes.h"

namespace varrow::cli {
namespace {

using namespace hexagram;

// A trigram as 1..8, its name (乾) or its nature (天).
int trigramArg(const std::string& s) {
    // Numbers 1-8 give indexes 0-7 ("3" gives 2). Otherwise the text must match a trigram's name
    // or nature exactly, and -1 means no match.
    if (auto n = parseInt(s); n && *n >= 1 && *n <= 8) return *n - 1;
    for (int i = 0; i < 8; ++i)
        if (trigramNames[std::size_t(i)] == s || trigramNatures[std::size_t(i)] == s) return i;
    return -1;
}

// An outcome with no result whose check still passed fails with a generic message.
bool fromOutcome(const CastOutcome& o, CastResult& result, std::string& error) {
    if (o.result) return result = *o.result, true;
    error = o.check.ok ? "没有起卦" : o.check.message;
    return false;
}

// Reads the same request options as the chart commands; the notes they produce are dropped here.
bool castMoment(const Options& o, CastMoment& m, std::string& error) {
    ChartRequest r;
    std::vector<std::string> notes;
    if (!readChartRequest(o, r, error, notes)) return false;
    CheckResult check;
    if (!readCastMoment({r.year, r.month, r.day, r.hour, r.minute, r.isLunar, r.isLeapMonth}, m, check))
        return error = check.message, false;
    return true;
}

} // namespace

bool castFromOptions(const Options& o, CastResult& result, std::string& error) {
    const std::string method = o.value("--method").value_or("");
    const std::string home = programDir(o);
    // Stroke counts are looked up under the program directory. The lambda holds home by reference,
    // so strokes must not outlive this call.
    StrokeLookup strokes = [&home](std::string_view c) { return HanziStrokeCount(home, c); };

    if (method == "coins") {
        if (auto lines = o.value("--lines")) {
            // Six digits 1 to 4, top line first; each digit becomes an item 0 to 3.
            auto code = HexagramCode::parse(*lines);
            if (!code) return error = "--lines 应为六位，每位为1至4（上爻在前）", false;
            std::array<int, 6> items{};
            for (int i = 0; i < 6; ++i) items[std::size_t(i)] = code->at(i) - '1';
            result = castByCoinItems(items);
            return true;
        }
        // --seed makes the throws repeatable, and an unparsable seed counts as 0. Without it the
        // seed comes from random_device.
        std::mt19937 gen(o.value("--seed") ? unsigned(parseInt(*o.value("--seed")).value_or(0))
                                           : std::random_device{}());
        CoinCasting c;
        while (!c.done()) c.throwCoins([&gen] { return int(gen() & 1); });
        result = c.result();
        return true;
    }
    if (method == "number") return fromOutcome(castByNumber(o.value("--digits").value_or("")), result, error);
    if (method == "hanzi")
        return fromOutcome(castByHanzi(o.value("--chars").value_or(""), strokes), result, error);
    if (method == "time" || method == "lifetime") {
        CastMoment m;
        if (!castMoment(o, m, error)) return false;
        if (method == "lifetime") return result = castLifetime(m, o.flag("--byBranch")), true;
        const std::string extra = o.value("--extra").value_or("");
        // Only the first character decides. Empty means None, a first character other than '-' or
        // a digit means Hanzi, and anything else means Number, so "12a" counts as Number.
        ExtraKind kind = extra.empty()                                 ? ExtraKind::None
                         : extra.find_first_not_of("-0123456789") == 0 ? ExtraKind::Hanzi
                                                                       : ExtraKind::Number;
        return fromOutcome(castByTime(m, kind, extra, strokes), result, error);
    }
    if (method == "manual") {
        const int upper = trigramArg(o.value("--upper").value_or("")),
                  lower = trigramArg(o.value("--lower").value_or(""));
        if (upper < 0 || lower < 0) return error = "--upper 与 --lower 应为 1-8 或 乾兑离震巽坎艮坤", false;
        std::array<bool, 6> moving{};
        // Commas and spaces are skipped, and each digit 1-6 marks that line; "1,6" marks the first
        // and sixth, and repeats change nothing.
        for (char ch : o.value("--moving").value_or("")) {
            if (ch == ',' || ch == ' ') continue;
            if (ch < '1' || ch > '6') return error = "--moving 应为 1 至 6 的爻位，如 1,6", false;
            moving[std::size_t(ch - '1')] = true;
        }
        result = castByTrigrams(upper, lower, moving);
        return true;
    }
    error = "--method 应为 coins|number|hanzi|time|lifetime|manual";
    return false;
}

int cmdCast(const Options& o) {
    setGbkOutput(o.flag("--gbk"));
    CastResult r;
    std::string error;
    if (!castFromOptions(o, r, error)) return fail(error);
    nlohmann::ordered_json j{{"method", r.method},
                             {"main", r.main.text()},
                             {"changed", r.changed.text()},
                             {"mainName", nameOf(r.main)},
                             {"changedName", nameOf(r.changed)}};
    out(j.dump() + "\n");
    return 0;
}

} // namespace varrow::cli
