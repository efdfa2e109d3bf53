/*
 * Turns numbered resource strings into the I Ching texts of a hexagram in palace order. judgment,
 * line, extraLine and the plain* functions only compute a resource number. splitJudgment and
 * splitLine cut a string at its first ASCII "t" and "x". findHexagram maps a name or code to a
 * slot. browserText joins the judgment, the six lines with their lineTitle and, for two slots, the
 * extra line.
 */
#include "hexagram/IChing.h"

#include "hexagram/Hexagram.h"
#include "resources/Resources.h"

namespace varrow::iching {

Judgment splitJudgment(std::string_view s) {
    // The first "x" ends the 彖 part whatever comes after it: a "t" behind it
    // is text of the 象, and the 彖 is then missing.
    const std::size_t x = s.find('x');
    std::size_t t = s.find('t');
    if (t > x) t = std::string_view::npos;
    // end1 is the earlier marker; with neither marker present it is npos, and the judgment takes
    // the whole string. For example "AtBxC" has t = 1 and x = 3, giving judgment "A", 彖 "B" and 象
    // "C".
    const std::size_t end1 = std::min(t, x);
    Judgment j;
    j.judgment = std::string(s.substr(0, end1));
    if (t != std::string_view::npos)
        j.tuan = std::string(s.substr(t + 1, x == std::string_view::npos ? x : x - t - 1));
    if (x != std::string_view::npos) j.xiang = std::string(s.substr(x + 1));
    return j;
}

LineText splitLine(std::string_view s) {
    const std::size_t x = s.find('x');
    LineText l;
    l.text = std::string(s.substr(0, x));
    if (x != std::string_view::npos) l.xiang = std::string(s.substr(x + 1));
    return l;
}

// For example, hexagram 3 reads string 121 for its judgment and strings 122..127 for its lines.
Judgment judgment(int k) { return splitJudgment(Resources::string(100 + 7 * k)); }
LineText line(int k, int lineFromBottom) {
    return splitLine(Resources::string(100 + 7 * k + lineFromBottom));
}
std::string plainClassic(int k) { return std::string(Resources::string(1600 + k)); }
std::string plainTuan(int k) { return std::string(Resources::string(1700 + k)); }
std::string plainXiang(int k) { return std::string(Resources::string(1800 + k)); }

LineText extraLine(int palace) {
    if (palace == 0) return splitLine(Resources::string(51));
    if (palace == 7) return splitLine(Resources::string(52));
    return {};
}

std::string lineTitle(int lineFromBottom, bool yang) {
    static constexpr std::array<std::string_view, 6> positions = {"初", "二", "三", "四", "五", "上"};
    const std::string pos(positions[std::size_t(lineFromBottom - 1)]);
    const std::string num = yang ? "九" : "六";
    return lineFromBottom == 1 || lineFromBottom == 6 ? pos + num : num + pos;
}

int findHexagram(std::string_view nameOrCode) {
    // A code is tried before any name; still() drops moving marks, so a moving code finds the same
    // slot as its still form.
    if (auto code = HexagramCode::parse(nameOrCode)) return hexagram::findPalace(code->still()).slot();
    for (int k = 0; k < 64; ++k) {
        const std::string_view n = hexagram::names[std::size_t(k)];
        // A pure hexagram goes by its first character, the others by what
        // follows the two trigram natures.
        const std::string_view own = k % 8 == 0 ? n.substr(0, 3) : n.substr(6);
        if (nameOrCode == n || nameOrCode == own) return k;
    }
    return -1;
}

std::string browserText(int k) {
    const std::string_view name = hexagram::names[std::size_t(k)];
    // k / 8 gives the palace and k % 8 + 1 the position, so k = 9 is palace 1, position 2. Its
    // lines decide 九 or 六 in each title.
    const HexagramCode code = hexagram::palaceMember(k / 8, k % 8 + 1);
    const Judgment j = judgment(k);
    std::string t =
        "\n※" + std::string(name) + ":" + j.judgment + "\n  " + j.tuan + "\n" + "  " + j.xiang + "\n\n";
    for (int l = 1; l <= 6; ++l) {
        const LineText lt = line(k, l);
        t += "★" + lineTitle(l, code.yang(l)) + ":" + lt.text + "\n  " + lt.xiang + "\n\n";
    }
    if (k == 0 || k == 56) {
        const LineText extra = extraLine(k / 8);
        t += "★" + extra.text + "\n  " + extra.xiang;
    }
    return t;
}

} // namespace varrow::iching
