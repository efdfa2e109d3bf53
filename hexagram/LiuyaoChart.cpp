/*
 * Builds a Liu Yao chart from a main code, a changed code and the four pillars. makeRecord places
 * a code in its palace with its 世, 应 and element, and najia gives each line a branch. computeChart
 * combines them for the main, mutual and changed hexagrams and adds relatives, beasts, hidden
 * spirits and the day's voids. lineAnalysis then reads one finished row against the month and day
 * branches.
 */
#include "hexagram/LiuyaoChart.h"

#include <algorithm>
#include <cstdio>

namespace varrow::liuyao {
namespace {

// 世 line by position in the palace: 上爻, then 初爻 .. 五爻, 游魂 四爻, 归魂 三爻.
constexpr std::array<int, 8> shiByPosition = {5, 0, 1, 2, 3, 4, 3, 2};

// The beast of 初爻 by day stem (0 癸 .. 9 壬), as an index of beastNames.
constexpr std::array<int, 10> firstBeast = {0, 1, 1, 2, 2, 3, 4, 5, 5, 0};

std::string branchName(int b) { return std::string(names::branches[std::size_t(floorMod(b, 12))]); }
std::string elementName(int e) { return std::string(names::elements[std::size_t(floorMod(e, 5))]); }

} // namespace

HexagramRecord makeRecord(const HexagramCode& code) {
    HexagramRecord r;
    r.code = code;
    const hexagram::PalacePlace p = hexagram::findPalace(code);
    r.palace = p.palace;
    r.position = p.position;
    // position 1..8 indexes from 0, so position 7 gives 3, the 四爻. 应 lies three lines on: 世 5
    // gives 应 (5 + 3) % 6 = 2.
    r.shi = shiByPosition[std::size_t(p.position - 1)];
    r.ying = (r.shi + 3) % 6;
    r.upper = code.upper();
    r.lower = code.lower();
    r.element = palaceElement[std::size_t(p.palace)];
    return r;
}

std::array<int, 6> najia(const HexagramCode& code) {
    std::array<int, 6> out{};
    const int lo = code.lower(), up = code.upper();
    // Lines 1-3 from the lower trigram's own start, lines 4-6 going on from the upper's.
    for (int i = 0; i < 6; ++i) {
        const auto t = std::size_t(i < 3 ? lo : up);
        // The upper trigram keeps counting with i from 3, not 0, so it goes on as in its pure
        // hexagram. Trigram 0 in both halves (first 1, step 1) gives 1, 3, 5, 7, 9, 11; a step of
        // -1 from 6 gives 6, 4, 2.
        out[std::size_t(i)] = floorMod(najiaFirst[t] + 2 * i * najiaStep[t], 12);
    }
    return out;
}

std::string checkCodes(std::string_view main, std::string_view changed) {
    auto m = HexagramCode::parse(main);
    auto c = HexagramCode::parse(changed);
    if (!m) return "主卦卦码应为六位，每位为1至4：" + std::string(main);
    if (!c) return "变卦卦码应为六位，每位为1至4：" + std::string(changed);
    if (!(m->changed() == *c))
        return "变卦" + std::string(changed) + "不是主卦" + std::string(main) + "的变卦";
    return {};
}

LiuyaoChart computeChart(const HexagramCode& main, const HexagramCode& changed, const FourPillars& pillars) {
    LiuyaoChart c;
    c.pillars = pillars;
    c.main = makeRecord(main);
    c.changed = makeRecord(changed);
    // The mutual hexagram: lines 5-4-3 over 4-3-2, without moving marks.
    const HexagramCode s = main.still();
    // still() comes first, so the six characters taken from it carry no moving marks. The rebuilt
    // string holds only characters of an already parsed code, which the unchecked dereference
    // relies on.
    c.mutual =
        makeRecord(*HexagramCode::parse(std::string{s.at(1), s.at(2), s.at(3), s.at(2), s.at(3), s.at(4)}));

    const std::array<int, 6> mainBranches = najia(main), changedBranches = najia(changed);
    const int elem = c.main.element;
    const int beast0 = firstBeast[std::size_t(pillars.day.stem())];
    bool carried[5] = {};
    for (int i = 0; i < 6; ++i) {
        LineRow& row = c.lines[std::size_t(i)];
        row.branch = mainBranches[std::size_t(i)];
        row.changedBranch = changedBranches[std::size_t(i)];
        row.relative = relativeOf(row.branch, elem);
        row.changedRelative = relativeOf(row.changedBranch, elem);
        row.beast = (beast0 + i) % 6;
        carried[row.relative] = true;
    }
    // Hidden spirits: each missing relative, found in the palace's pure hexagram.
    const int p = c.main.palace;
    for (int rel = 0; rel < 5; ++rel) {
        if (carried[rel]) continue;
        for (int i = 0; i < 6; ++i) {
            // Palace and trigram share an index, and a pure hexagram repeats its trigram, so one
            // first branch and one step give all six branches. Each branch has one relative, so no
            // line gets two spirits, but one missing relative can land on several lines.
            const int b = floorMod(najiaFirst[std::size_t(p)] + 2 * i * najiaStep[std::size_t(p)], 12);
            if (relativeOf(b, elem) != rel) continue;
            c.lines[std::size_t(i)].hidden = HiddenSpirit{i, b, rel};
            ++c.hiddenCount;
        }
    }
    c.voids = voidBranches(pillars.day);
    return c;
}

namespace {

// Branch numbers 1..12 with 亥 = 12, as the sets of three are written.
int number(int b) { return b == 0 ? 12 : b; }

struct Triple {
    std::array<int, 3> branches; // 1..12
    const char* words;
};
constexpr Triple kTriples[] = {
    {{3, 7, 11}, "三合火局，"}, {{12, 4, 8}, "三合木局,"},    {{6, 10, 2}, "三合金局,"},
    {{9, 1, 5}, "三合水局,"},   {{12, 1, 2}, "三会北方水,"},  {{3, 4, 5}, "三会东方木,"},
    {{6, 7, 8}, "三会南方火,"}, {{9, 10, 11}, "三会西方金,"}, {{2, 11, 8}, "恃势之刑,"},
    {{3, 6, 9}, "无恩之刑,"},
};

// The first relation of b to another branch that applies, with its words.
const char* pairRelation(int b, int other) {
    if (b == other && (b == 5 || b == 7 || b == 10 || b == 0)) return "自刑,";
    if (other == clashOf(b)) return "相冲,";
    if (other == harmonyOf(b)) return "六合,";
    if (other == harmOf(b)) return "相害,";
    if ((b == 1 && other == 4) || (b == 4 && other == 1)) return "无礼之刑,";
    return nullptr;
}

} // namespace

std::string lineAnalysis(const LiuyaoChart& chart, int line) {
    if (line < 1 || line > 6) return {};
    const LineRow& row = chart.lines[std::size_t(line - 1)];
    const int b = row.branch, c = row.changedBranch;
    const int m = chart.pillars.month.branch(), d = chart.pillars.day.branch();
    const int eb = branchElement(b), ec = branchElement(c);
    const std::string lineText = std::to_string(line) + "爻";

    std::string t = lineText + branchName(b) + elementName(eb);
    t += std::string(strengthByDifference[std::size_t(floorMod(eb - branchElement(m), 5))]) + "于月令,";
    // The stage counts from the element's 长生 branch to the day branch. For example, growth branch
    // 9 with day branch 1 gives floorMod(-8, 12) = 4, which is 帝旺.
    t += std::string(stageNames[std::size_t(floorMod(d - growthBranch[std::size_t(eb)], 12))]) + "于日辰";

    t += ",化";
    // Elements are numbered in their birth cycle, 0 水 .. 4 金. A difference of 1 means the line
    // gives birth to its change, 2 that it overcomes it, 3 that the change overcomes it, and 4
    // that the change gives birth to it.
    switch (floorMod(ec - eb, 5)) {
    case 1:
        t += "泄气";
        break;
    case 2:
        t += "耗气";
        break;
    case 3:
        t += "回头克";
        break;
    case 4:
        t += "回头生";
        break;
    default:
        if (c == b)
            t += "比和";
        else if ((eb != 3 && c - b == 1) || (eb == 3 && c - b == 3) || b == c + 9)
            t += "进神";
        else
            t += "退神";
    }
    t += ",";
    if (std::abs(c - b) == 6) t += "化六冲，";
    if (c == harmonyOf(b)) t += "化六合,";
    if (b == chart.voids[0] || b == chart.voids[1]) t += "逢空亡,";

    for (auto [other, label] : {std::pair{m, "月令"}, std::pair{d, "日辰"}})
        if (const char* words = pairRelation(b, other))
            t += branchName(b) + branchName(other) + lineText + "与" + label + words;

    // Three branches that make a set, in any order: equal sums and products.
    const int nb = number(b), nm = number(m), nd = number(d);
    // number() turns branch 0 into 12, so no product falls to zero. For example, 12, 4 and 8 in
    // any order give sum 24 and product 384, matching the second set; only the first match is
    // written.
    for (const Triple& s : kTriples) {
        const auto& x = s.branches;
        if (nb + nm + nd == x[0] + x[1] + x[2] && nb * nm * nd == x[0] * x[1] * x[2]) {
            t += branchName(b) + branchName(m) + branchName(d) + lineText + "与月令与日辰" + s.words;
            break;
        }
    }
    // Only a trailing ASCII comma becomes "。"; a text ending in a full-width comma keeps that
    // comma.
    if (!t.empty() && t.back() == ',') {
        t.pop_back();
        t += "。";
    }
    return t;
}

} // namespace varrow::liuyao
