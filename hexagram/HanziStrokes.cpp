#include "hexagram/HanziStrokes.h"

#include <cstdint>
#include <fstream>

#include "text/Gbk.h"

namespace varrow {

int hanziStrokeIndex(unsigned char lead, unsigned char trail) {
    if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return -1;
    // Row 16 (B0) is the first of level one; 94 characters a row.
    return ((lead - 0xA0) - 16) * 94 + (trail - 0xA0) - 1;
}

int HanziStrokeCount(const std::filesystem::path& programDir, std::string_view utf8Character) {
    const std::string gbk = Gbk::fromUtf8(utf8Character);
    if (gbk.size() != 2) return 0;
    const int index =
        hanziStrokeIndex(static_cast<unsigned char>(gbk[0]), static_cast<unsigned char>(gbk[1]));
    if (index < 0) return 0;
    std::ifstream f(programDir / "dat" / "hzlen.dat", std::ios::binary);
    if (!f.seekg(std::streamoff(index) * 4 + 2)) return 0;
    unsigned char b[2];
    if (!f.read(reinterpret_cast<char*>(b), 2)) return 0;
    const auto count = static_cast<std::int16_t>(b[0] | b[1] << 8);
    // A damaged file must not give a negative sum.
    return count > 0 ? count : 0;
}

} // namespace varrow
