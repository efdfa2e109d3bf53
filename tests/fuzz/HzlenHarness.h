// The stroke table as a user's file: the first two bytes of an input pick a
// GBK character, the rest becomes dat/hzlen.dat. Shared by the fuzz target
// and the corpus replay.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "hexagram/Casting.h"
#include "hexagram/HanziStrokes.h"
#include "text/Gbk.h"

namespace varrow::fuzz {

inline void hzlenInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return;
    namespace fs = std::filesystem;
    static const fs::path home =
        fs::temp_directory_path() / ("varrow-fuzz-hzlen-" + std::to_string(getpid()));
    fs::create_directories(home / "dat");
    {
        std::ofstream f(home / "dat" / "hzlen.dat", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data + 2), std::streamsize(size - 2));
    }
    const std::string character = Gbk::toUtf8(std::string(reinterpret_cast<const char*>(data), 2));
    const int n = HanziStrokeCount(home, character);
    if (n < 0 || n > 32767) std::abort();
    // A casting over the same file never fails other than by its messages.
    StrokeLookup lookup = [](std::string_view c) { return HanziStrokeCount(home, c); };
    CastOutcome o = hexagram::castByHanzi(character + character, lookup);
    if (o.result && (n <= 0 || !HexagramCode::parse(o.result->main.text()))) std::abort();
}

} // namespace varrow::fuzz
