// The hexagram model every casting and the Liu Yao chart share: the six-line
// code, the eight trigrams, the sixty-four names in palace order and the
// names of the casting methods.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace varrow {

// Six line characters, top line (上爻) first: '1' yang, '2' yin, '3' moving
// yang (old yang), '4' moving yin (old yin).
class HexagramCode {
public:
    // 乾 over 乾, the plain default.
    constexpr HexagramCode() = default;
    // Exactly six characters '1'..'4', else nothing.
    static std::optional<HexagramCode> parse(std::string_view text);
    // The still hexagram of an upper and a lower trigram index.
    static HexagramCode of(int upperTrigram, int lowerTrigram);

    // Character i, 0 = top line.
    constexpr char at(int i) const { return c_[static_cast<std::size_t>(i)]; }
    // Line 1 (初爻) .. 6 (上爻).
    constexpr char line(int l) const { return at(6 - l); }
    constexpr bool yang(int l) const { return line(l) == '1' || line(l) == '3'; }
    constexpr bool moving(int l) const { return line(l) >= '3'; }
    bool hasMoving() const;

    // Each moving line turned into its opposite still line ('3' -> '2', '4' -> '1').
    HexagramCode changed() const;
    // Moving marks dropped ('3' -> '1', '4' -> '2').
    HexagramCode still() const;
    // Line l made moving: '1' -> '3', '2' -> '4' (a moving line stays).
    HexagramCode withMoving(int l) const;
    // Line l turned into the other still line.
    HexagramCode withFlipped(int l) const;

    // Trigram indexes of the upper (characters 0-2) and lower (3-5) halves.
    int upper() const;
    int lower() const;

    std::string text() const { return std::string(c_.data(), 6); }
    friend constexpr bool operator==(const HexagramCode&, const HexagramCode&) = default;

private:
    std::array<char, 6> c_ = {'1', '1', '1', '1', '1', '1'};
};

namespace hexagram {

// Trigrams by index in the Earlier-Heaven order (number = index + 1).
inline constexpr std::array<std::string_view, 8> trigramNames = {"乾", "兑", "离", "震",
                                                                 "巽", "坎", "艮", "坤"};
inline constexpr std::array<std::string_view, 8> trigramNatures = {"天", "泽", "火", "雷",
                                                                   "风", "水", "山", "地"};

// The three characters of a trigram, top first: b = 7 - index, top line is
// bit 0, middle bit 1, bottom bit 2; a set bit is yang.
std::array<char, 3> trigramCode(int index);
// The trigram of three line characters, top first (moving read as still).
int trigramOf(char top, char middle, char bottom);

// A number to a trigram by n mod 8: remainder r >= 1 is index r - 1, 0 is 坤.
constexpr int trigramOfNumber(long n) {
    int r = static_cast<int>(((n % 8) + 8) % 8);
    return r == 0 ? 7 : r - 1;
}
// The moving line of a total: t mod 6, 0 read as 6; 1 = 初爻.
constexpr int movingLineOfTotal(long t) {
    int m = static_cast<int>(((t % 6) + 6) % 6);
    return m == 0 ? 6 : m;
}

// Where a hexagram stands among the eight palaces.
struct PalacePlace {
    int palace = 0;   // trigram index of the palace
    int position = 1; // 1 pure, 2..6 first to fifth generation, 7 游魂, 8 归魂
    int slot() const { return 8 * palace + position - 1; }
};
// The palace of a code (moving marks read as still): the eight palaces of
// eight members each hold every code once.
PalacePlace findPalace(const HexagramCode& code);
// The code at a place of a palace.
HexagramCode palaceMember(int palace, int position);

// The sixty-four names, slot k = 8 * palace + (position - 1).
extern const std::array<std::string_view, 64> names;
// The name of a still code (moving marks ignored), by its palace slot.
std::string_view nameOf(const HexagramCode& code);
// The code of a name, or nothing.
std::optional<HexagramCode> codeOfName(std::string_view name);

// The six ways of casting, in the order of the method-name table.
enum class CastingKind { Coins = 0, Time, Lifetime, Number, Hanzi, Other };
inline constexpr std::array<std::string_view, 6> methodNames = {"铜钱摇卦", "时间起卦", "终身卦",
                                                                "数字起卦", "汉字起卦", "其它方式"};
constexpr std::string_view methodName(CastingKind k) { return methodNames[static_cast<std::size_t>(k)]; }

} // namespace hexagram
} // namespace varrow
