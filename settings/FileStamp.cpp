#include "settings/FileStamp.h"

#include <chrono>

namespace varrow {

FileStamp FileStamp::of(const std::filesystem::path& path) {
    FileStamp s;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        // Whatever replaces a missing file changes exists.
        s.settled = !std::filesystem::exists(status);
        return s;
    }
    s.modified = std::filesystem::last_write_time(path, ec);
    if (ec) return s;
    s.size = std::filesystem::file_size(path, ec);
    if (ec) return s;
    s.exists = true;
    s.settled = std::filesystem::file_time_type::clock::now() - s.modified > std::chrono::seconds(2);
    return s;
}

} // namespace varrow
