// iching: the texts of one hexagram, as the browser shows them or as JSON.
#include <nlohmann/json.hpp>

#include "cli/CliUtil.h"
#include "cli/Commands.h"
#include "hexagram/Hexagram.h"
#include "hexagram/IChing.h"

namespace varrow::cli {

namespace {
constexpr OptionSpec kIChing[] = {{"--json", "", "Print the texts as one JSON object. Default: text"}};
} // namespace

OptionList ichingOptions() { return kIChing; }

int cmdIChing(const Options& o) {
    const std::string& word = o.positional().at(0);
    // Takes a name or a six-digit code; a negative index means no hexagram.
    const int k = iching::findHexagram(word);
    if (k < 0) return fail("没有这个卦：" + word + "（应为卦名如 天风姤 或 姤，或六位卦码如 111112）");
    const std::string name(hexagram::names[std::size_t(k)]);
    // The index splits into palace k / 8 and member k % 8 + 1: k = 9 is palace 1, member 2.
    const HexagramCode code = hexagram::palaceMember(k / 8, k % 8 + 1);
    const iching::Judgment j = iching::judgment(k);

    if (o.flag("--json")) {
        nlohmann::ordered_json lines = nlohmann::ordered_json::array();
        for (int l = 1; l <= 6; ++l) {
            const iching::LineText lt = iching::line(k, l);
            lines.push_back(
                {{"title", iching::lineTitle(l, code.yang(l))}, {"text", lt.text}, {"xiang", lt.xiang}});
        }
        nlohmann::ordered_json js{{"name", name},
                                  {"code", code.text()},
                                  {"judgment", j.judgment},
                                  {"tuan", j.tuan},
                                  {"xiang", j.xiang},
                                  {"lines", lines},
                                  {"plainClassic", iching::plainClassic(k)},
                                  {"plainTuan", iching::plainTuan(k)},
                                  {"plainXiang", iching::plainXiang(k)}};
        // Only indexes 0 and 56 carry an extra line, looked up by palace 0 and 7.
        if (k == 0 || k == 56) {
            const iching::LineText extra = iching::extraLine(k / 8);
            js["extra"] = {{"text", extra.text}, {"xiang", extra.xiang}};
        }
        out(js.dump() + "\n");
        return 0;
    }

    std::string t = name + "\n";
    // One row per character of the code, in the code's order: '1' draws a solid line, anything
    // else a broken one.
    for (int i = 0; i < 6; ++i) t += code.at(i) == '1' ? "━━━\n" : "━　━\n";
    t += iching::browserText(k);
    // Makes the browser text end in a blank line, adding one or two newlines as needed.
    if (!t.ends_with("\n\n")) t += t.ends_with("\n") ? "\n" : "\n\n";
    t += "【古经】" + iching::plainClassic(k) + "\n\n";
    t += "【彖传】" + iching::plainTuan(k) + "\n\n";
    t += "【象传】" + iching::plainXiang(k) + "\n";
    out(t);
    return 0;
}

} // namespace varrow::cli
