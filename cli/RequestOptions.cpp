#include "cli/RequestOptions.h"

#include <vector>

#include "calendar/GanZhi.h"
#include "chart/InputRules.h"
#include "cli/CastOptions.h"
#include "cli/ChartOptions.h"
#include "cli/Commands.h"
#include "hexagram/Hexagram.h"
#include "hexagram/LiuyaoChart.h"
#include "jinkoujue/JkjInput.h"

namespace varrow::cli {
namespace {

// One kind option: its name, meaning and default, and how its text sets the
// request. A flag (empty value name) is applied with an empty text.
struct KindOption {
    OptionSpec described;
    bool (*apply)(const std::string& text, ChartRequest& request, std::string& error);
};

// A small integer option, or false with a message naming the value.
bool readSmall(std::string_view name, const std::string& text, long lo, long hi, long& value,
               std::string& error) {
    auto v = parseInteger(text);
    if (!v || *v < lo || *v > hi) {
        error = std::string(name) + " 取值应在 " + std::to_string(lo) + " 到 " + std::to_string(hi) +
                " 之间: " + text;
        return false;
    }
    value = *v;
    return true;
}

// A branch by name (子 .. 亥, or 子时 ..) as the CboZhanShi index (子 = 0), or -1.
int branchPickerIndex(std::string_view text) {
    static constexpr std::string_view order[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                                   "午", "未", "申", "酉", "戌", "亥"};
    for (int i = 0; i < 12; ++i)
        if (text == order[i] || (text.size() == 6 && text.substr(3) == "时" && text.substr(0, 3) == order[i]))
            return i;
    return -1;
}

// --startArgs DAY,X,GENERAL for the start already read: start 1 takes 占日,
// 占时, 月将; start 2 占日, 干上神, 月将 (甲子,子,亥). Each value is stored as the
// other-start dialog stores its picks.
bool readStartArgs(const std::string& text, ChartRequest& r, std::string& error) {
    if (r.otherStart == 0) return error = "--startArgs 只用于 --start 1 或 2", false;
    std::vector<std::string_view> parts;
    for (std::string_view rest = text;;) {
        std::size_t comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    int day = -1, x = -1, general = -1;
    if (parts.size() == 3) {
        for (int n = 0; n < 60; ++n)
            if (GanZhi(n).name() == parts[0]) day = n;
        x = branchPickerIndex(parts[1]);
        general = branchPickerIndex(parts[2]);
    }
    if (day < 0 || x < 0 || general < 0)
        return error = "--startArgs 应为 占日,地支,地支，例如 甲子,子,亥", false;
    auto& slot = r.otherStartArgs[r.otherStart - 1];
    slot[0] = static_cast<std::uint8_t>(day);
    slot[1] = zhanShiFrom(x);
    slot[2] = zhanShiFrom(general);
    return true;
}

// The casting options are read together by castFromOptions after the rows.
bool readByCasting(const std::string&, ChartRequest&, std::string&) { return true; }

// The hexagram of a Liu Yao request: cast by --method, or the codes given,
// checked in full (the request's fields would cut a long code to six);
// without --changedLines the changed hexagram follows from the main one.
bool readHexagram(const Options& o, ChartRequest& r, std::string& error) {
    if (o.value("--method")) {
        CastResult cast;
        if (!castFromOptions(o, cast, error)) return false;
        r.setCastMethod(cast.method);
        r.setPrimaryLines(cast.main.text());
        r.setChangedLines(cast.changed.text());
        return true;
    }
    if (auto v = o.value("--primaryLines")) {
        auto code = HexagramCode::parse(*v);
        std::string changed = o.value("--changedLines").value_or(code ? code->changed().text() : "");
        if (std::string e = liuyao::checkCodes(*v, changed); !e.empty()) return error = e, false;
        r.setPrimaryLines(*v);
        r.setChangedLines(changed);
    } else if (auto c = o.value("--changedLines")) {
        if (std::string e = liuyao::checkCodes(r.primaryLinesText(), *c); !e.empty()) return error = e, false;
        r.setChangedLines(*c);
    }
    return true;
}

// The kind options, applied in this order after the common ones. To add one:
// a row here (name, value name, meaning with its default, and what it sets).
const KindOption kKindOptions[] = {
    {{"--nobleMode", "0..2",
      "金口诀, 大六壬: 起贵神方式, 0 按卯,酉时区分, 1 起白天贵神, 2 起夜晚贵神. Default: 0"},
     [](const std::string& t, ChartRequest& r, std::string& e) {
         long v = 0;
         if (!readSmall("--nobleMode", t, 0, 2, v, e)) return false;
         r.nobleMode = static_cast<std::uint8_t>(v);
         return true;
     }},
    {{"--zhanShi", "0..11|BRANCH",
      "大六壬: 占时 as the picker index, 子 0 ... 亥 11, or a branch (子, 子时). Default: the branch of "
      "--time"},
     [](const std::string& t, ChartRequest& r, std::string& e) {
         long v = branchPickerIndex(t);
         if (v < 0 && !readSmall("--zhanShi", t, 0, 11, v, e)) return false;
         r.zhanShi = zhanShiFrom(int(v));
         return true;
     }},
    {{"--method", "METHOD",
      "八卦六爻: cast first by coins, number, hanzi, time, lifetime or manual, as varrow-cli cast does. "
      "Default: the codes given"},
     readByCasting},
    {{"--lines", "CODE", "八卦六爻, coins: the six throws, top line first, 1..4. Default: random throws"},
     readByCasting},
    {{"--seed", "N", "八卦六爻, coins: seed of the random throws. Default: a fresh one"}, readByCasting},
    {{"--digits", "DIGITS", "八卦六爻, number: the digits. Default: none"}, readByCasting},
    {{"--chars", "TEXT", "八卦六爻, hanzi: the characters (strokes from dat/hzlen.dat). Default: none"},
     readByCasting},
    {{"--extra", "NUMBER|CHARACTER",
      "八卦六爻, time: a number or a character added to the moment. Default: none"},
     readByCasting},
    {{"--byBranch", "", "八卦六爻, lifetime: by the year's branch instead of its stem. Default: off"},
     readByCasting},
    {{"--upper", "N", "八卦六爻, manual: upper trigram, 1..8, 乾..坤 or 天..地. Default: none"},
     readByCasting},
    {{"--lower", "N", "八卦六爻, manual: lower trigram. Default: none"}, readByCasting},
    {{"--moving", "LINES", "八卦六爻, manual: moving lines, 1..6 from the bottom (1,6). Default: none"},
     readByCasting},
    {{"--bureau", "yinN|yangN",
      "奇门遁甲: force the bureau, yin1..yin9 or yang1..yang9, as a row of the tab's list. Default: by the "
      "moment"},
     [](const std::string& b, ChartRequest& r, std::string& e) {
         const bool yang = b.rfind("yang", 0) == 0;
         const std::size_t digit = yang ? 4 : 3;
         if ((!yang && b.rfind("yin", 0) != 0) || b.size() != digit + 1 || b[digit] < '1' || b[digit] > '9')
             return e = "--bureau 应为 yin1..yin9 或 yang1..yang9", false;
         r.qimenBureau = std::int16_t((yang ? 10 : 0) + (b[digit] - '0'));
         return true;
     }},
    {{"--start", "0|1|2",
      "大六壬: 0 the usual start, 1 by 占日 and 占时, 2 by the spirit over the stem. Default: 0"},
     [](const std::string& t, ChartRequest& r, std::string& e) {
         long v = 0;
         if (!readSmall("--start", t, 0, 2, v, e)) return false;
         r.otherStart = static_cast<std::uint8_t>(v);
         return true;
     }},
    {{"--startArgs", "DAY,X,GENERAL",
      "大六壬, with --start 1: 占日,占时,月将; with --start 2: 占日,干上神,月将 (甲子,子,亥). Default: none"},
     readStartArgs},
    {{"--diFen", "N|ITEM",
      "金口诀: 地分, a number n > 0 (the item (n-1) mod 12), a branch (午) or an item as the picker shows it "
      "(午,马,正南). Default: 子"},
     [](const std::string& t, ChartRequest& r, std::string& e) {
         auto branch = jkj::diFenOption(t);
         if (!branch) return e = "--diFen 应为正整数、地支(如 午)或选项(如 午,马,正南)", false;
         r.diFen = *branch;
         return true;
     }},
    {{"--birthYear", "YEAR", "大六壬: 求测人生年, historical, above -1000, no year 0. Default: 1978"},
     [](const std::string& t, ChartRequest& r, std::string& e) {
         CheckResult c = readBirthYear(t, r.birthYear);
         return c.ok || (e = c.message, false);
     }},
    {{"--castMethod", "TEXT", "八卦六爻: name of the casting method (铜钱摇卦 ...). Default: 其它方式"},
     [](const std::string& t, ChartRequest& r, std::string&) {
         r.setCastMethod(t);
         return true;
     }},
    {{"--primaryLines", "CODE",
      "八卦六爻: the cast hexagram, six digits from the top line: 1 yang, 2 yin, 3 moving yang, 4 moving "
      "yin. Default: 222131"},
     [](const std::string& t, ChartRequest& r, std::string&) {
         r.setPrimaryLines(t);
         return true;
     }},
    {{"--changedLines", "CODE", "八卦六爻: the changed hexagram, the same digits. Default: 222121"},
     [](const std::string& t, ChartRequest& r, std::string&) {
         r.setChangedLines(t);
         return true;
     }},
};

const std::vector<OptionSpec>& kindOptionSpecs() {
    static const std::vector<OptionSpec> specs = [] {
        std::vector<OptionSpec> v;
        for (const KindOption& k : kKindOptions) v.push_back(k.described);
        return v;
    }();
    return specs;
}

} // namespace

OptionList kindOptions() { return kindOptionSpecs(); }

// The options of varrow-cli cast: the casting rows of the kind options.
OptionList castOptions() {
    static const std::vector<OptionSpec> specs = [] {
        std::vector<OptionSpec> v;
        for (const KindOption& k : kKindOptions)
            if (k.apply == readByCasting) v.push_back(k.described);
        return v;
    }();
    return specs;
}

bool readRequest(const Options& o, ChartKind kind, ChartRequest& r, std::string& error,
                 std::vector<std::string>& notes) {
    // The common part, as every chart command reads it.
    if (!readChartRequest(o, r, error, notes)) return false;
    if (kind == ChartKind::Liuren) r.setName(latinLower(r.nameText()));
    if (!isBirthKind(kind)) {
        std::string question = o.value("--question").value_or("关心的事情。");
        if (CheckResult c = checkQuestion(question); !c.ok) return error = c.message, false;
        r.setQuestion(question);
    }

    // The kind's own fields, after the defaults that hang on the common ones.
    r.nobleMode = 0;
    r.zhanShi = zhanShiFrom(hourBranchIndex(r.hour));
    r.diFen = diFenFrom("", 0);
    for (const KindOption& k : kKindOptions) {
        const std::string name(k.described.name);
        std::optional<std::string> text = k.described.valueName.empty()
                                              ? (o.flag(name) ? std::optional<std::string>("") : std::nullopt)
                                              : o.value(name);
        if (text && !k.apply(*text, r, error)) return false;
    }
    if (kind == ChartKind::Liuyao && !readHexagram(o, r, error)) return false;
    if (r.otherStart != 0 && !o.value("--startArgs"))
        return error =
                   "--start 1 需要 --startArgs 占日,占时,月将；--start 2 需要 --startArgs 占日,干上神,月将",
               false;
    return true;
}

} // namespace varrow::cli
