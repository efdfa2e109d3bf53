#include "settings/FileStamp.h"

#include <cerrno>
#include <chrono>
#include <sys/stat.h>

namespace varrow {

FileStamp FileStamp::of(const std::filesystem::path& path) {
    // One stat call: this runs for every chart.
    FileStamp s;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Whatever replaces a missing file changes exists.
        s.settled = errno == ENOENT || errno == ENOTDIR;
        return s;
    }
    if (!S_ISREG(st.st_mode)) return s;
    using namespace std::chrono;
    const auto since = seconds(st.st_mtim.tv_sec) + nanoseconds(st.st_mtim.tv_nsec);
    s.modified = duration_cast<nanoseconds>(since).count();
    s.size = static_cast<std::uintmax_t>(st.st_size);
    s.exists = true;
    s.settled = system_clock::now().time_since_epoch() - since > seconds(2);
    return s;
}

} // namespace varrow
