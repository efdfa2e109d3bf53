#include "cli/RequestOptions.h"

#include <ctime>
#include <vector>

#include "chart/InputRules.h"
#include "cli/ChartOptions.h"

namespace varrow::cli {
namespace {

// A small unsigned option, or the default when absent; false when malformed.
bool readSmall(const Options& o, std::string_view name, long lo, long hi, long& value, std::string& error) {
    auto text = o.value(name);
    if (!text) return true;
    auto v = parseInteger(*text);
    if (!v || *v < lo || *v > hi) {
        error = std::string(name) + " 取值应在 " + std::to_string(lo) + " 到 " + std::to_string(hi) + " 之间";
        return false;
    }
    value = *v;
    return true;
}

// --- Da Liu Ren: the hour as a branch, and the two special starts ---------

// A branch by name (子 .. 亥) as the CboZhanShi index (子 = 0), or -1.
int branchPickerIndex(std::string_view text) {
    static constexpr std::string_view order[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                                   "午", "未", "申", "酉", "戌", "亥"};
    for (int i = 0; i < 12; ++i)
        if (text == order[i] || (text.size() == 6 && text.substr(3) == "时" && text.substr(0, 3) == order[i]))
            return i;
    return -1;
}

// --zhanShi as a picker index 0..11 or a branch name (子, 子时).
bool readZhanShi(const Options& o, long& index, std::string& error) {
    auto text = o.value("--zhanShi");
    if (!text) return true;
    if (int b = branchPickerIndex(*text); b >= 0) return index = b, true;
    return readSmall(o, "--zhanShi", 0, 11, index, error);
}

// --start 0|1|2 and --startArgs DAY,X,GENERAL: start 1 takes 占日, 占时, 月将;
// start 2 占日, 干上神, 月将 (甲子,子,亥). Each value is stored as the
// other-start dialog stores its picks.
bool readStart(const Options& o, ChartRequest& r, std::string& error) {
    long start = 0;
    if (!readSmall(o, "--start", 0, 2, start, error)) return false;
    r.otherStart = static_cast<std::uint8_t>(start);
    auto args = o.value("--startArgs");
    if (start == 0) return args ? (error = "--startArgs 只用于 --start 1 或 2", false) : true;
    if (!args)
        return error =
                   "--start 1 需要 --startArgs 占日,占时,月将；--start 2 需要 --startArgs 占日,干上神,月将",
               false;
    std::vector<std::string_view> parts;
    for (std::string_view rest = *args;;) {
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
    auto& slot = r.otherStartArgs[start - 1];
    slot[0] = static_cast<std::uint8_t>(day);
    slot[1] = zhanShiFrom(x);
    slot[2] = zhanShiFrom(general);
    return true;
}

} // namespace

bool readRequest(const Options& o, ChartKind kind, ChartRequest& r, std::string& error) {
    // The common part, as every chart command reads it.
    if (!readChartRequest(o, r, error)) return false;
    if (kind == ChartKind::Liuren) r.setName(latinLower(r.nameText()));

    // The kind's own fields.
    long noble = 0, zhanShi = -1;
    if (!readSmall(o, "--nobleMode", 0, 2, noble, error) || !readZhanShi(o, zhanShi, error)) return false;
    r.nobleMode = static_cast<std::uint8_t>(noble);
    r.zhanShi = zhanShiFrom(zhanShi >= 0 ? int(zhanShi) : hourBranchIndex(r.hour));
    if (auto diFen = o.value("--diFen")) r.diFen = diFenFrom(*diFen, 0);
    if (!isBirthKind(kind)) {
        std::string question = o.value("--question").value_or("关心的事情。");
        if (CheckResult c = checkQuestion(question); !c.ok) return error = c.message, false;
        r.setQuestion(question);
    }
    if (auto by = o.value("--birthYear")) {
        if (CheckResult c = readBirthYear(*by, r.birthYear); !c.ok) return error = c.message, false;
    }
    if (kind == ChartKind::Liuren && !readStart(o, r, error)) return false;
    if (auto v = o.value("--castMethod")) r.setCastMethod(*v);
    if (auto v = o.value("--primaryLines")) r.setPrimaryLines(*v);
    if (auto v = o.value("--changedLines")) r.setChangedLines(*v);
    return true;
}

} // namespace varrow::cli
