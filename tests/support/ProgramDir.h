// A program directory of a test's own, with the files a test writes into it
// (GBK on disk, as the program keeps them), removed at the end.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

#include "text/Gbk.h"

namespace varrow::test {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class ProgramDir {
public:
    explicit ProgramDir(const std::string& prefix) {
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(dir_ / "dat");
    }
    ~ProgramDir() { std::filesystem::remove_all(dir_); }
    ProgramDir(const ProgramDir&) = delete;
    ProgramDir& operator=(const ProgramDir&) = delete;
    void write(const char* relative, std::string_view utf8) const {
        std::ofstream(dir_ / relative, std::ios::binary) << Gbk::fromUtf8(utf8);
    }
    std::string path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

} // namespace varrow::test
