// The names and fixed tables of the Purple Star chart. Branch positions use
// the shared numbering (亥 = 0, 子 = 1 .. 戌 = 11); tables by stem hold 癸 in
// slot 0 like every stem-indexed table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace varrow::ziwei {

using StarId = std::uint8_t;
// kStarNames has kStarCount + 1 entries, so star ids 1..61 index it directly.
inline constexpr int kStarCount = 61;
// Stars 1..25 are the major and assisting stars (drawn red), 1..32 have
// brightness rows.
inline constexpr int kRedStars = 25;
// Only ids 1..32, ending at 天虚, have a row in kBrightnessRows; higher ids must not index it.
inline constexpr int kBrightStars = 32;

// Slot 0 holds no star.
inline constexpr std::array<std::string_view, kStarCount + 1> kStarNames = {
    "",     "紫微", "天机", "太阳", "武曲", "天同", "廉贞", "天府", "太阴", "贪狼", "巨门", "天相", "天梁",
    "七杀", "破军", "禄存", "擎羊", "陀罗", "火星", "铃星", "左辅", "右弼", "文昌", "文曲", "天魁", "天钺",
    "天马", "地劫", "地空", "红鸾", "天姚", "天哭", "天虚", "天喜", "台辅", "封诰", "解神", "天巫", "天月",
    "阴煞", "三台", "八座", "恩光", "天贵", "天官", "天福", "龙池", "凤阁", "孤辰", "寡宿", "蜚廉", "破碎",
    "天才", "天寿", "截空", "天伤", "天使", "旬空", "天刑", "大耗", "天空", "天厨"};

namespace star {
// Ids follow the order of kStarNames from 1, keeping 0 for no star. For example, TianKui is 24 and
// TianYue is 25, the last of the red stars.
enum : StarId {
    ZiWei = 1,
    TianJi,
    TaiYang,
    WuQu,
    TianTong,
    LianZhen,
    TianFu,
    TaiYin,
    TanLang,
    JuMen,
    TianXiang,
    TianLiang,
    QiSha,
    PoJun,
    LuCun,
    QingYang,
    TuoLuo,
    HuoXing,
    LingXing,
    ZuoFu,
    YouBi,
    WenChang,
    WenQu,
    TianKui,
    TianYue,
    TianMa,
    DiJie,
    DiKong,
    HongLuan,
    TianYao,
    TianKu,
    TianXu,
    TianXi,
    TaiFu,
    FengGao,
    JieShen,
    TianWu,
    // The month-based 天月 at 38, kept apart from TianYue at 25.
    TianYueMonth,
    YinSha,
    SanTai,
    BaZuo,
    EnGuang,
    TianGui,
    TianGuan,
    // The 天福 at 45, kept apart from TianFu (天府) at 7.
    TianFuBlessing,
    LongChi,
    FengGe,
    GuChen,
    GuaSu,
    FeiLian,
    PoSui,
    TianCai,
    TianShou,
    JieKong,
    TianShang,
    TianShi,
    XunKong,
    TianXing,
    DaHao,
    TianKong,
    // TianChu is 61, equal to kStarCount, so the enum and the name table end together.
    TianChu
};
} // namespace star

// Palace slot i lies i branches backward from the life palace.
inline constexpr std::array<std::string_view, 12> kPalaceNames = {
    "命宫", "兄弟", "夫妻", "子女", "财帛", "疾厄", "迁移", "仆役", "官禄", "田宅", "福德", "父母"};

// The bureau by (stem value + branch value - 2) mod 5, and its number.
inline constexpr std::array<std::string_view, 5> kBureauNames = {"金四局", "水二局", "火六局", "土五局",
                                                                 "木三局"};
// Shares its index with kBureauNames. For example, stem value 3 and branch value 4 give (3 + 4 -
// 2) mod 5 = 0, which is 金四局 with number 4.
inline constexpr std::array<int, 5> kBureauNumbers = {4, 2, 6, 5, 3};

// 命主 by life branch, 身主 by birth-year branch.
inline constexpr std::array<StarId, 12> kLifeRuler = {star::JuMen, star::TanLang,  star::JuMen, star::LuCun,
                                                      star::WenQu, star::LianZhen, star::WuQu,  star::PoJun,
                                                      star::WuQu,  star::LianZhen, star::WenQu, star::LuCun};
// The six rulers repeat, so two birth-year branches six apart share a body ruler.
inline constexpr std::array<StarId, 12> kBodyRuler = {
    star::TianJi, star::HuoXing, star::TianXiang, star::TianLiang, star::TianTong, star::WenChang,
    star::TianJi, star::HuoXing, star::TianXiang, star::TianLiang, star::TianTong, star::WenChang};

// Stars by year stem (癸 first).
inline constexpr std::array<int, 10> kTianKui = {4, 2, 1, 0, 0, 2, 1, 2, 7, 4};
// Like kTianKui above and the tables below it, every value lies in 0..11, and the row is picked by
// the year stem with 癸 at 0, so a 甲 year reads slot 1.
inline constexpr std::array<int, 10> kTianYue = {6, 8, 9, 10, 10, 8, 9, 8, 3, 6};
inline constexpr std::array<int, 10> kTianGuan = {7, 8, 5, 6, 3, 4, 10, 0, 10, 11};
inline constexpr std::array<int, 10> kTianFuBlessing = {6, 10, 9, 1, 0, 4, 3, 7, 6, 7};
inline constexpr std::array<int, 10> kJieKong = {2, 9, 7, 5, 3, 1, 10, 8, 6, 4};
inline constexpr std::array<int, 10> kTianChu = {0, 6, 7, 1, 6, 7, 9, 3, 7, 10};

// Stars by year count (子 = 0).
inline constexpr std::array<int, 12> kFeiLian = {9, 10, 11, 6, 7, 8, 3, 4, 5, 0, 1, 2};
// 大耗: the 亥 year keeps its star in 亥.
inline constexpr std::array<int, 12> kDaHao = {8, 7, 10, 9, 0, 11, 2, 1, 4, 3, 6, 0};

// Stars by the chart month 1..12 (index m - 1).
inline constexpr std::array<int, 12> kTianYueMonth = {11, 6, 5, 3, 8, 4, 0, 8, 3, 7, 11, 3};
inline constexpr std::array<int, 6> kYinSha = {3, 1, 11, 9, 7, 5};

// The four transformations 禄 权 科 忌 by stem (癸 first), before the
// school options of 戊, 庚 and 壬.
inline constexpr std::array<std::array<StarId, 4>, 10> kFourTransformations = {{
    {star::PoJun, star::JuMen, star::TaiYin, star::TanLang},        // 癸
    {star::LianZhen, star::PoJun, star::WuQu, star::TaiYang},       // 甲
    {star::TianJi, star::TianLiang, star::ZiWei, star::TaiYin},     // 乙
    {star::TianTong, star::TianJi, star::WenChang, star::LianZhen}, // 丙
    {star::TaiYin, star::TianTong, star::TianJi, star::JuMen},      // 丁
    {star::TanLang, star::TaiYin, star::YouBi, star::TianJi},       // 戊
    {star::WuQu, star::TanLang, star::TianLiang, star::WenQu},      // 己
    {star::TaiYang, star::WuQu, star::TianTong, star::TaiYin},      // 庚
    {star::JuMen, star::TaiYang, star::WenQu, star::WenChang},      // 辛
    {star::TianLiang, star::ZiWei, star::ZuoFu, star::WuQu},        // 壬
}};
// Index 0 is the empty mark for no transformation; 1..4 follow the column order of
// kFourTransformations.
inline constexpr std::string_view kHuaMarks[5] = {"", "禄", "权", "科", "忌"};

// Brightness of stars 1..32, one digit per branch from 子 to 亥:
// 1 庙, 2 旺, 3 闲, 4 平, 5 陷, 0 nothing.
inline constexpr std::array<std::string_view, kBrightStars + 1> kBrightnessRows = {"",
                                                                                   "411252112432",
                                                                                   "152214154214",
                                                                                   "552114143355",
                                                                                   "213514214214",
                                                                                   "253141552441",
                                                                                   "421325411425",
                                                                                   "111414214512",
                                                                                   "113535544221",
                                                                                   "214215211415",
                                                                                   "221144251122",
                                                                                   "111524231534",
                                                                                   "121125125225",
                                                                                   "211524221314",
                                                                                   "125223115524",
                                                                                   "201201201201",
                                                                                   "510510410510",
                                                                                   "015015015015",
                                                                                   "421432135514",
                                                                                   "551122122511",
                                                                                   "211514214513",
                                                                                   "112514213514",
                                                                                   "215425142154",
                                                                                   "114211524152",
                                                                                   "220100100002",
                                                                                   "002002021100",
                                                                                   "002004002004",
                                                                                   "455451141155",
                                                                                   "554453141442",
                                                                                   "152112251251",
                                                                                   "542154425115",
                                                                                   "414142541344",
                                                                                   "512152451254"};
// Indexed by the brightness digit; 0 gives the empty name.
inline constexpr std::array<std::string_view, 6> kBrightnessNames = {"", "庙", "旺", "闲", "平", "陷"};

inline constexpr std::array<std::string_view, 12> kLifeStages = {
    "长生", "沐浴", "冠带", "临官", "帝旺", "衰", "病", "死", "墓", "绝", "胎", "养"};
inline constexpr std::array<std::string_view, 12> kBoshiGods = {
    "博士", "力士", "青龙", "小耗", "将军", "奏书", "飞廉", "喜神", "病符", "大耗", "伏兵", "官府"};
inline constexpr std::array<std::string_view, 12> kJiangqianGods = {
    "将星", "攀鞍", "岁驿", "息神", "华盖", "劫煞", "灾煞", "天煞", "指背", "咸池", "月煞", "亡神"};
inline constexpr std::array<std::string_view, 12> kSuiqianGods = {
    "岁建", "晦气", "丧门", "贯索", "官符", "小耗", "大耗", "龙德", "白虎", "天德", "吊客", "病符"};

} // namespace varrow::ziwei
