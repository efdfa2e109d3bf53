#include "hexagram/IChing.h"

#include "resources/Resources.h"

namespace varrow::iching {

Judgment splitJudgment(std::string_view s) {
    // The first "x" ends the 彖 part whatever comes after it: a "t" behind it
    // is text of the 象, and the 彖 is then missing.
    const std::size_t x = s.find('x');
    std::size_t t = s.find('t');
    if (t > x) t = std::string_view::npos;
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

} // namespace varrow::iching
