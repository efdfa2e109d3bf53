// The traditional tables of the Seven Governors chart: lords of signs and
// mansions, dignities, palace names and limits, and the symbolic stars.
// Branches are numbered 亥 = 0, 子 = 1 .. 戌 = 11; stems 癸 = 0, 甲 = 1 .. 壬 = 9.
#pragma once

#include <array>
#include <string_view>

namespace varrow::xming {

// Body slots 0..10 as the tables name them.
enum Body { Sun = 0, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Rahu, Ketu, Ziqi, Yuebei };

// Lord of each sign branch (亥 .. 戌): 木 土 土 木 火 金 水 日 月 水 金 火.
inline constexpr std::array<int, 12> kSignLord = {Jupiter, Saturn, Saturn, Jupiter, Mars,  Venus,
                                                  Mercury, Sun,    Moon,   Mercury, Venus, Mars};

// Lord of mansion i (轸 = 0): 木 金 土 日 月 火 水 repeating from 角.
constexpr int mansionLord(int mansion) {
    constexpr std::array<int, 7> cycle = {Jupiter, Venus, Saturn, Sun, Moon, Mars, Mercury};
    return cycle[((mansion + 27) % 28) % 7];
}

// Twelve palaces from 命, at branches L, L - 1, ... (growing longitude).
inline constexpr std::array<std::string_view, 12> kPalacesMale = {"命", "财", "兄", "田", "男", "奴",
                                                                  "妻", "疾", "迁", "官", "福", "相"};
inline constexpr std::array<std::string_view, 12> kPalacesFemale = {"命", "财", "姐", "田", "男", "奴",
                                                                    "夫", "疾", "迁", "官", "福", "相"};
// Palaces 1..11 begin at the first-limit age plus these years.
inline constexpr std::array<int, 12> kLimitOffsets = {0, 79, 74, 70, 66, 62, 51, 44, 36, 21, 10, 0};

// Dignities of bodies 0..10 as branch sets (bit b for branch b).
constexpr unsigned bits(std::initializer_list<int> branches) {
    unsigned m = 0;
    for (int b : branches) m |= 1u << b;
    return m;
}
enum Branch { Hai = 0, Zi, Chou, Yin, Mao, Chen, Si, Wu, Wei, Shen, You, Xu };
struct DignityRow {
    unsigned miao, wang, xi, le; // 庙 旺 喜 乐
};
inline constexpr std::array<DignityRow, 11> kDignities = {{
    {bits({Wu}), bits({Xu, Si}), bits({Yin}), bits({Wu, Chen})},         // 日
    {bits({Xu}), bits({You}), bits({Hai}), bits({Wei})},                 // 月
    {bits({Wu}), bits({Shen, Zi, Si}), bits({Chen}), bits({Si, Shen})},  // 水
    {bits({You, Chen}), bits({Hai, Wu}), bits({Si}), bits({Chen, You})}, // 金
    {bits({Mao}), bits({Chou}), bits({Chou, Shen}), bits({Mao, Xu})},    // 火
    {bits({Hai}), bits({Wei}), bits({Wei}), bits({Yin, Hai})},           // 木
    {bits({Zi, Chou}), bits({Mao, Chen}), bits({Wu}), bits({Chou, Zi})}, // 土
    {bits({Yin, Wu}), bits({Mao}), bits({Xu}), 0},                       // 罗
    {bits({Hai, Si}), bits({Yin, Mao, Xu}), bits({Zi}), bits({Mao})},    // 计
    {bits({Shen}), bits({Hai, Chou}), bits({Xu}), 0},                    // 气
    {bits({Wei}), bits({Yin, Si}), bits({Mao, Hai}), bits({You, Zi})},   // 孛
}};

// The five elements in the order of the nayin index: 0 土, 1 金, 2 水, 3 木, 4 火.
inline constexpr std::array<std::string_view, 5> kNayinElements = {"土", "金", "水", "木", "火"};

// Short names of bodies 0..10, as the header stars are written.
inline constexpr std::array<std::string_view, 11> kShort = {"日", "月", "水", "金", "火", "木",
                                                            "土", "罗", "计", "气", "孛"};

// --- symbolic stars of the outer ring ---
inline constexpr std::array<std::string_view, 12> kLifeStages = {
    "长生", "沐浴", "冠带", "临官", "帝旺", "衰", "病", "死", "墓", "绝", "胎", "养"};
// 长生 by nayin element 土 金 水 木 火: 申 巳 申 亥 寅.
inline constexpr std::array<int, 5> kLifeStageStart = {Shen, Si, Shen, Hai, Yin};
inline constexpr std::array<std::string_view, 12> kYearGods = {
    "太岁", "天空", "丧门", "贯索", "五鬼", "月德", "岁破", "天厄", "白虎", "天德", "天狗", "病符"};
// By the year branch 亥 .. 戌.
inline constexpr std::array<int, 12> kFeiLian = {Chou, Shen, You, Xu, Si, Wu, Wei, Yin, Mao, Chen, Hai, Zi};
inline constexpr std::array<int, 12> kSanXing = {Hai, Mao, Xu, Si, Wu, Chen, Shen, Wu, Chou, Yin, You, Wei};
// By the year branch mod 4.
inline constexpr std::array<int, 4> kXianChi = {Zi, You, Wu, Mao};
inline constexpr std::array<int, 4> kHuangFan = {Xu, Chen, Chou, Wei};
inline constexpr std::array<int, 4> kBaoWei = {Chou, Xu, Wei, Chen};

// By the year stem, columns 甲 乙 丙 丁 戊 己 庚 辛 壬 癸.
struct StemStar {
    std::string_view name;
    std::array<int, 10> branch;
};
inline constexpr std::array<StemStar, 8> kStemStars = {{
    {"禄勋", {Yin, Mao, Si, Wu, Si, Wu, Shen, You, Hai, Zi}},
    {"阳刃", {Mao, Chen, Wu, Wei, Wu, Wei, You, Xu, Zi, Chou}},
    {"飞刃", {You, Xu, Zi, Chou, Zi, Chou, Mao, Chen, Wu, Wei}},
    {"国印", {Xu, Hai, Chou, Yin, Chou, Yin, Chen, Si, Wei, Shen}},
    {"天乙", {Wei, Shen, You, Hai, Chou, Zi, Chou, Yin, Mao, Si}},
    {"玉堂", {Chou, Zi, Hai, You, Wei, Shen, Wei, Wu, Si, Mao}},
    {"文昌", {Si, Wu, Shen, You, Shen, You, Hai, Xu, Yin, Mao}},
    {"天厨", {Si, Wu, Zi, Si, Wu, Shen, Yin, Wu, You, Hai}},
}};

// --- text stars of the header (values are bodies 0..10) ---
// By the life branch 亥 .. 戌.
inline constexpr std::array<int, 12> kKeJia = {Mercury, Sun,    Moon,   Mercury, Venus, Mars,
                                               Jupiter, Saturn, Saturn, Jupiter, Mars,  Venus};
inline constexpr std::array<int, 12> kSheWen = {Mercury, Mars,    Mars,    Mercury, Jupiter, Saturn,
                                                Venus,   Jupiter, Mercury, Venus,   Saturn,  Jupiter};
// Transformed bodies: row by stem 癸 甲 乙 丙 丁 戊 己 庚 辛 壬.
inline constexpr std::array<int, 10> kTransformRow = {Rahu,   Mars, Yuebei,  Jupiter, Venus,
                                                      Saturn, Moon, Mercury, Ziqi,    Ketu};
struct TransformStar {
    std::string_view name;
    int offset; // into kTransformRow from the year stem
};
inline constexpr std::array<TransformStar, 8> kTransformStars = {
    {{"天禄", 0}, {"天贵", 5}, {"天印", 7}, {"天权", 9}, {"天暗", 1}, {"天耗", 3}, {"天刑", 6}, {"天囚", 8}}};
// By the year stem, rows 癸 甲 乙 丙 丁 戊 己 庚 辛 壬.
struct TableStar {
    std::string_view name;
    std::array<int, 12> body; // 10 used for stems, 12 for branches
};
inline constexpr std::array<TableStar, 5> kStemTextStars = {{
    {"伤官", {Yuebei, Venus, Jupiter, Moon, Saturn, Ziqi, Mercury, Rahu, Ketu, Mars}},
    {"禄元", {Saturn, Jupiter, Mars, Mercury, Sun, Mercury, Sun, Mercury, Venus, Jupiter}},
    {"催官", {Ketu, Venus, Mercury, Sun, Rahu, Jupiter, Ziqi, Yuebei, Saturn, Moon}},
    {"禄神", {Moon, Jupiter, Jupiter, Ketu, Rahu, Saturn, Mars, Venus, Ziqi, Sun}},
    {"喜神", {Mars, Rahu, Ketu, Ziqi, Mercury, Moon, Saturn, Venus, Jupiter, Yuebei}},
}};
// By the year branch, rows 亥 子 丑 寅 卯 辰 巳 午 未 申 酉 戌.
inline constexpr std::array<TableStar, 6> kBranchTextStars = {{
    {"爵星", {Mercury, Saturn, Mercury, Jupiter, Ziqi, Yuebei, Jupiter, Mercury, Mars, Mars, Venus, Venus}},
    {"天马", {Jupiter, Mars, Ketu, Mercury, Jupiter, Mars, Ketu, Mercury, Jupiter, Mars, Ketu, Mercury}},
    {"地驿", {Mars, Jupiter, Mercury, Venus, Mars, Jupiter, Mercury, Venus, Mars, Jupiter, Mercury, Venus}},
    {"血支", {Mars, Jupiter, Saturn, Saturn, Jupiter, Mars, Venus, Mercury, Sun, Moon, Mercury, Venus}},
    {"血忌", {Jupiter, Sun, Saturn, Saturn, Moon, Jupiter, Mercury, Mars, Venus, Venus, Mars, Mercury}},
    {"产星", {Mars, Venus, Mercury, Jupiter, Mars, Venus, Mercury, Jupiter, Mars, Venus, Mercury, Jupiter}},
}};

} // namespace varrow::xming
