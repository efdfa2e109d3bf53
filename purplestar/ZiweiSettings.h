// The school options a Purple Star chart reads afresh at each drawing, from
// section ziwei of dat/set.ini. A missing file or key, or a value outside a
// key's choices, reads as choice 0, so no star is ever left unplaced.
#pragma once

#include <string>

namespace varrow::ziwei {

struct ZiweiSettings {
    int tg5 = 0; // 戊 化科: 0 右弼, 1 太阳
    int tg7 = 0; // 庚 化科/化忌: 0 天同/太阴, 1 太阴/天同, 2 天府/天同
    int tg9 = 0; // 壬 化科: 0 左辅, 1 天府
    int tm = 0;  // 天马: 0 by birth month, 1 by year branch
    int run = 0; // a leap month counts as: 0 the next month, 1 its own month, 2 split at day 16

    friend bool operator==(const ZiweiSettings&, const ZiweiSettings&) = default;
};

ZiweiSettings readZiweiSettings(const std::string& programDir);

} // namespace varrow::ziwei
