// What tells a settings file changed without reading it: whether it exists,
// its modification time and its size.
#pragma once

#include <cstdint>
#include <filesystem>

namespace varrow {

struct FileStamp {
    bool exists = false;
    std::int64_t modified = 0; // nanoseconds since 1970
    std::uintmax_t size = 0;
    // False when the file was modified so shortly before it was looked at
    // that a second change could keep the same time (file systems keep
    // times in steps of up to two seconds): such a stamp is never trusted.
    bool settled = false;

    static FileStamp of(const std::filesystem::path& path);
    // True when a copy parsed at this stamp still holds for now.
    bool unchanged(const FileStamp& now) const {
        return settled && exists == now.exists && modified == now.modified && size == now.size;
    }
};

} // namespace varrow
