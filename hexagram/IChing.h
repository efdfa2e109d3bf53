// The I Ching texts of one hexagram as the chart and the browser read them:
// numbered strings, hexagram k (palace order) at 100 + 7k (judgment, "t",
// the 彖 commentary, "x", the 象 commentary) and 101 + 7k .. 106 + 7k (the
// lines from 初爻: text, "x", its 象), the plain renderings at 1600/1700/1800 + k,
// 用九 at 51 and 用六 at 52. A missing text or marker reads as empty.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace varrow::iching {

struct Judgment {
    std::string judgment, tuan, xiang;
};
struct LineText {
    std::string text, xiang;
};

// Splits at the first "t" and the first "x"; a "t" after the "x" belongs to
// the 象 and leaves the 彖 empty (UTF-8 never holds an ASCII byte inside a
// character, so the search cannot hit half a character).
Judgment splitJudgment(std::string_view s);
LineText splitLine(std::string_view s);

Judgment judgment(int k);
LineText line(int k, int lineFromBottom); // 1 初爻 .. 6 上爻
std::string plainClassic(int k);          // 【古经】
std::string plainTuan(int k);             // 【彖传】
std::string plainXiang(int k);            // 【象传】
LineText extraLine(int palace);           // 用九 (乾, 0) or 用六 (坤, 7); empty otherwise

// "初九", "九二", "六五", "上六": 九 for a yang line.
std::string lineTitle(int lineFromBottom, bool yang);

// The palace slot k of a hexagram named in full (天风姤), by its own name
// (姤, 大有, 乾) or by a six-line code (moving marks read as still); -1 when
// it names none.
int findHexagram(std::string_view nameOrCode);

// The classical text of hexagram k as the browser shows it: "※" name and
// judgment with its 彖 and 象, then "★" and each line from 初爻 with its 象,
// then 用九 or 用六 for 乾 and 坤.
std::string browserText(int k);

} // namespace varrow::iching
