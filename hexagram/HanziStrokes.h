// Stroke counts of Chinese characters from dat/hzlen.dat: 6768 records of
// four bytes, one per GB2312 character from B0A1 to F7FE in code order;
// bytes 0-1 hold the GB code, bytes 2-3 the count (little-endian, signed),
// counted on the traditional form.
#pragma once

#include <filesystem>
#include <string_view>

namespace varrow {

inline constexpr int kHanziStrokeRecords = 6768;

// The record index of a GBK character, or -1 when it is not a GB2312 level
// one or two character (lead B0..F7, trail A1..FE). Other GBK characters
// would otherwise land on an unrelated slot.
int hanziStrokeIndex(unsigned char lead, unsigned char trail);

// The stroke count of one character (UTF-8, one character); 0 when it is not
// exactly one GB2312 character, when the file is missing or short, or when
// the record holds no positive count. The file is read afresh on each call.
int HanziStrokeCount(const std::filesystem::path& programDir, std::string_view utf8Character);

} // namespace varrow
