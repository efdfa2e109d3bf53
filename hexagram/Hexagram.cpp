/*
 * Implements the six-character hexagram code and the trigram and palace arithmetic on it. Lines
 * are stored top first, so line l sits at index 6 - l. Trigram indexes convert to and from three
 * line characters by reading yang as a set bit. palaceMember builds each palace place from flip
 * rules. findPalace inverts them through a table filled from palaceMember on first use, and nameOf
 * and codeOfName rely on it with the name table's slot order.
 */
#include "hexagram/Hexagram.h"

namespace varrow {

std::optional<HexagramCode> HexagramCode::parse(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    HexagramCode h;
    for (std::size_t i = 0; i < 6; ++i) {
        if (text[i] < '1' || text[i] > '4') return std::nullopt;
        h.c_[i] = text[i];
    }
    return h;
}

HexagramCode HexagramCode::of(int upperTrigram, int lowerTrigram) {
    HexagramCode h;
    auto u = hexagram::trigramCode(upperTrigram), l = hexagram::trigramCode(lowerTrigram);
    for (std::size_t i = 0; i < 3; ++i) {
        h.c_[i] = u[i];
        h.c_[i + 3] = l[i];
    }
    return h;
}

bool HexagramCode::hasMoving() const {
    for (char c : c_)
        if (c >= '3') return true;
    return false;
}

HexagramCode HexagramCode::changed() const {
    HexagramCode h = *this;
    for (char& c : h.c_) c = c == '3' ? '2' : c == '4' ? '1' : c;
    return h;
}

HexagramCode HexagramCode::still() const {
    HexagramCode h = *this;
    for (char& c : h.c_) c = c >= '3' ? char(c - 2) : c;
    return h;
}

HexagramCode HexagramCode::withMoving(int l) const {
    HexagramCode h = *this;
    char& c = h.c_[std::size_t(6 - l)];
    if (c <= '2') c = char(c + 2);
    return h;
}

HexagramCode HexagramCode::withFlipped(int l) const {
    HexagramCode h = *this;
    char& c = h.c_[std::size_t(6 - l)];
    // Yang of either kind becomes '2' and yin of either kind becomes '1', so flipping drops a
    // moving mark.
    c = (c == '1' || c == '3') ? '2' : '1';
    return h;
}

int HexagramCode::upper() const { return hexagram::trigramOf(c_[0], c_[1], c_[2]); }
int HexagramCode::lower() const { return hexagram::trigramOf(c_[3], c_[4], c_[5]); }

namespace hexagram {
namespace {

bool isYang(char c) { return c == '1' || c == '3'; }

// Line l's yin or yang as bit l - 1; moving marks read as still.
int lineBits(const HexagramCode& code) {
    int bits = 0;
    for (int l = 1; l <= 6; ++l) bits |= int(code.yang(l)) << (l - 1);
    return bits;
}

} // namespace

std::array<char, 3> trigramCode(int index) {
    // Index 3 (震) gives b = 4: top '2', middle '2', bottom '1'. Index 0 gives all '1' and index 7
    // all '2'.
    int b = 7 - index;
    return {b & 1 ? '1' : '2', b & 2 ? '1' : '2', b & 4 ? '1' : '2'};
}

int trigramOf(char top, char middle, char bottom) {
    // This is the inverse of trigramCode: yin, yin, yang gives 7 - 4 = 3 (震).
    return 7 - (int(isYang(top)) | int(isYang(middle)) << 1 | int(isYang(bottom)) << 2);
}

HexagramCode palaceMember(int palace, int position) {
    HexagramCode h = HexagramCode::of(palace, palace);
    // Generations flip lines 1..5 cumulatively; 游魂 flips line 4 back; 归魂
    // restores the palace's own lower trigram.
    for (int l = 1; l < position && l <= 5; ++l) h = h.withFlipped(l);
    if (position >= 7) h = h.withFlipped(4);
    if (position == 8) h = HexagramCode::of(h.upper(), palace);
    return h;
}

PalacePlace findPalace(const HexagramCode& code) {
    // The 64 members laid out once, by their six lines as bits (初爻 lowest,
    // yang set): a chart asks for three palaces, each a search otherwise.
    static const std::array<PalacePlace, 64> byLines = [] {
        // The static initializer runs once. Each of the 64 places writes the entry of its own line
        // bits.
        std::array<PalacePlace, 64> table{};
        for (int palace = 0; palace < 8; ++palace)
            for (int position = 1; position <= 8; ++position)
                table[std::size_t(lineBits(palaceMember(palace, position)))] = {palace, position};
        return table;
    }();
    // yang() reads '3' as yang and '4' as yin, so a moving code finds the same place as its still
    // form.
    return byLines[std::size_t(lineBits(code))];
}

const std::array<std::string_view, 64> names = {
    "乾为天", "天风姤",   "天山遁",   "天地否",   "风地观",   "山地剥",   "火地晋",   "火天大有", //
    "兑为泽", "泽水困",   "泽地萃",   "泽山咸",   "水山蹇",   "地山谦",   "雷山小过", "雷泽归妹", //
    "离为火", "火山旅",   "火风鼎",   "火水未济", "山水蒙",   "风水涣",   "天水讼",   "天火同人", //
    "震为雷", "雷地豫",   "雷水解",   "雷风恒",   "地风升",   "水风井",   "泽风大过", "泽雷随",   //
    "巽为风", "风天小畜", "风火家人", "风雷益",   "天雷无妄", "火雷噬嗑", "山雷颐",   "山风蛊",   //
    "坎为水", "水泽节",   "水雷屯",   "水火既济", "泽火革",   "雷火丰",   "地火明夷", "地水师",   //
    "艮为山", "山火贲",   "山天大畜", "山泽损",   "火泽睽",   "天泽履",   "风泽中孚", "风山渐",   //
    "坤为地", "地雷复",   "地泽临",   "地天泰",   "雷天大壮", "泽天夬",   "水天需",   "水地比",
};

std::string_view nameOf(const HexagramCode& code) { return names[std::size_t(findPalace(code).slot())]; }

std::optional<HexagramCode> codeOfName(std::string_view name) {
    for (int k = 0; k < 64; ++k)
        if (names[std::size_t(k)] == name) return palaceMember(k / 8, k % 8 + 1);
    return std::nullopt;
}

} // namespace hexagram
} // namespace varrow
