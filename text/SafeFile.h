// Files as a careful program handles them: every output goes to a temporary
// file in the same folder and replaces the old file only once it is complete,
// inputs are opened only when they are regular files (a FIFO or a device
// would hang or stream forever), and failures say what went wrong in words.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace varrow {

// The reason of an errno value in the user's words ("磁盘已满" for ENOSPC).
std::string fileErrorReason(int err);
// "PATH：reason".
std::string fileErrorText(const std::filesystem::path& path, int err);

// Opens a regular file with an fopen mode ("rb", "r+b", "w+b"). Anything else
// in its place (a folder, a FIFO, a device) is refused without blocking.
// On failure returns null and sets reason.
std::FILE* openRegularFile(const std::filesystem::path& path, const char* mode, std::string& reason);

// A new content for path, built through stream() and put in place by commit().
// A path that names a device or a FIFO (/dev/stdout, a pipe) is written
// directly, since it cannot be replaced. Dropped without commit(), the old
// file stays as it was and the temporary file goes.
class SafeOutput {
public:
    SafeOutput() = default;
    ~SafeOutput();
    SafeOutput(const SafeOutput&) = delete;
    SafeOutput& operator=(const SafeOutput&) = delete;

    bool open(const std::filesystem::path& path, std::string& error);
    std::FILE* stream() const { return file_; }
    bool write(std::string_view bytes);
    // Flushes, syncs and renames over the target; false (with error) when any
    // write since open failed.
    bool commit(std::string& error);
    // The reason of the last failure alone ("磁盘已满").
    const std::string& cause() const { return cause_; }

private:
    void discard();
    bool failWith(std::string& error, const std::filesystem::path& path, int err);
    std::filesystem::path target_, temp_;
    std::FILE* file_ = nullptr;
    int error_ = 0;
    bool direct_ = false;
    bool replacing_ = false;
    std::string cause_;
};

// Writes bytes to path through SafeOutput.
bool writeFileSafely(const std::filesystem::path& path, std::string_view bytes, std::string& error);
// Copies a regular file through SafeOutput; a source that is not a regular
// file is refused. cause, when given, receives the reason alone.
bool copyFileSafely(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error,
                    std::string* cause = nullptr);

} // namespace varrow
