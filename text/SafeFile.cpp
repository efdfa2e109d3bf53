/*
 * Opens files only when they are regular files, and writes files through a hidden temporary in the
 * target's folder that commit renames over the target. A reader therefore sees either the old
 * content or the new. SafeOutput is used as open, then any number of writes, then commit; the
 * first write error sticks and commit reports it, and the destructor discards an uncommitted
 * temporary. errno values become short user-facing reasons, with strerror for the rest.
 */
#include "text/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace varrow {
namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "不是普通文件，而是一个目录";
    if (S_ISFIFO(mode)) return "不是普通文件，而是一个管道";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "不是普通文件，而是一个设备";
    if (S_ISSOCK(mode)) return "不是普通文件，而是一个套接字";
    return "不是普通文件";
}

int openFlags(const char* mode) {
    std::string_view m(mode);
    bool plus = m.find('+') != std::string_view::npos;
    // Chooses flags by the mode's first letter; anything but 'w' or 'a' opens for reading. mode
    // must not be empty.
    if (m.front() == 'w') return (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    if (m.front() == 'a') return (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    return plus ? O_RDWR : O_RDONLY;
}

// The permissions a new file gets from the process's umask, read without changing it.
mode_t newFileMode() {
    // 022 is used when the status file cannot be read. With a umask of 027 the result is 0666 &
    // ~027 = 0640.
    mode_t mask = 022;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "Umask:", 6) == 0)
                mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
        std::fclose(f);
    }
    return 0666 & ~mask;
}

} // namespace

std::string fileErrorReason(int err) {
    switch (err) {
    case ENOSPC:
        return "磁盘已满";
    case EDQUOT:
        return "超出磁盘配额";
    case EFBIG:
        return "文件超出允许的大小";
    case EACCES:
    case EPERM:
        return "没有权限";
    case EROFS:
        return "文件系统是只读的";
    case EISDIR:
        return "这是一个目录";
    case ENOTDIR:
        return "路径中有一项不是目录";
    case ENOENT:
        return "文件或目录不存在";
    case ELOOP:
        return "符号链接循环";
    case EIO:
        return "输入输出错误";
    case ENAMETOOLONG:
        return "路径太长";
    case EMFILE:
    case ENFILE:
        return "打开的文件太多";
    default:
        return std::strerror(err);
    }
}

std::string fileErrorText(const fs::path& path, int err) {
    return path.string() + "：" + fileErrorReason(err);
}

std::FILE* openRegularFile(const fs::path& path, const char* mode, std::string& reason) {
    // Non-blocking, so that a FIFO neither waits for a writer nor is read.
    int fd = ::open(path.c_str(), openFlags(mode) | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = fileErrorReason(errno);
        return nullptr;
    }
    struct stat st;
    // The type is checked with fstat on the descriptor already open, not on the path.
    if (fstat(fd, &st) != 0) {
        reason = fileErrorReason(errno);
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = kindOf(st.st_mode);
        ::close(fd);
        return nullptr;
    }
    // Blocking mode is restored for the ordinary reads and writes that follow.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Creation and truncation already happened through the open flags, so a 'w' mode reaches
    // fdopen as a mode with the same access.
    std::FILE* f = fdopen(fd, mode[0] == 'w' ? (std::strchr(mode, '+') ? "r+b" : "wb") : mode);
    if (!f) {
        reason = fileErrorReason(errno);
        ::close(fd);
    }
    return f;
}

SafeOutput::~SafeOutput() { discard(); }

bool SafeOutput::failWith(std::string& error, const fs::path& path, int err) {
    cause_ = fileErrorReason(err);
    error = "无法写入文件 " + path.string() + "：" + cause_;
    return false;
}

void SafeOutput::discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool SafeOutput::open(const fs::path& path, std::string& error) {
    discard();
    error_ = 0;
    direct_ = false;
    replacing_ = false;
    target_ = path;
    struct stat st;
    // stat follows links, so exists and st describe the file a link names.
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        return failWith(error, path, EISDIR);
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe cannot be replaced: write to it as it is.
        direct_ = true;
        // direct_ makes commit skip the rename.
        file_ = std::fopen(path.c_str(), "wb");
        return file_ ? true : failWith(error, path, errno);
    }
    // Through a symbolic link the file it names is replaced, not the link.
    std::error_code ec;
    // Resolving the link lets the rename replace the file it names; if resolving fails, the path
    // itself stays the target.
    if (exists && fs::is_symlink(path, ec)) target_ = fs::canonical(path, ec);
    if (ec) target_ = path;
    static std::atomic<unsigned> serial{0};
    fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
        // The temporary sits beside the target, so the rename stays within one folder. Target
        // /d/a.txt with pid 42 and serial 3 gives /d/.a.txt.42-3.tmp.
        fs::path temp = folder / ("." + target_.filename().string() + "." + std::to_string(getpid()) + "-" +
                                  std::to_string(serial++) + ".tmp");
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // O_EXCL never reuses an existing file. A taken name moves on to the next serial, up to
        // 100 tries, after which EEXIST is reported.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return failWith(error, path, errno);
        // The new file keeps the old one's permissions, or gets the usual ones.
        fchmod(fd, exists ? (st.st_mode & 07777) : newFileMode());
        replacing_ = exists;
        temp_ = temp;
        file_ = fdopen(fd, "wb");
        if (!file_) {
            int err = errno;
            ::close(fd);
            // file_ is null here, so discard only removes the temporary.
            discard();
            return failWith(error, path, err);
        }
    }
    return file_ ? true : failWith(error, path, EEXIST);
}

bool SafeOutput::write(std::string_view bytes) {
    if (!file_) return false;
    if (error_ == 0 && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        error_ = errno ? errno : EIO;
    return error_ == 0;
}

bool SafeOutput::commit(std::string& error) {
    if (!file_) return failWith(error, target_, EBADF);
    int err = error_;
    // Cleared so that a flush failure which sets no errno is reported as EIO.
    errno = 0;
    if (err == 0 && (std::fflush(file_) != 0 || std::ferror(file_))) err = errno ? errno : EIO;
    // Synced before it replaces an old content, so that a crash leaves the old
    // file or the new one; a file new to its folder puts nothing at stake.
    if (err == 0 && replacing_ && fsync(fileno(file_)) != 0) err = errno;
    std::FILE* f = file_;
    // Cleared before closing, so discard on failure does not close the stream again.
    file_ = nullptr;
    if (std::fclose(f) != 0 && err == 0) err = errno;
    if (err == 0 && !direct_ && std::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
    if (err != 0) {
        discard();
        return failWith(error, target_, err);
    }
    // The temporary now carries the target's name, so the destructor must not remove it.
    temp_.clear();
    return true;
}

bool writeFileSafely(const fs::path& path, std::string_view bytes, std::string& error) {
    SafeOutput out;
    if (!out.open(path, error)) return false;
    // The result is not needed here: a held write error makes the commit fail.
    out.write(bytes);
    return out.commit(error);
}

bool copyFileSafely(const fs::path& from, const fs::path& to, std::string& error, std::string* cause) {
    std::string reason;
    std::FILE* in = openRegularFile(from, "rb", reason);
    if (!in) {
        error = "无法读取文件 " + from.string() + "：" + reason;
        if (cause) *cause = reason;
        return false;
    }
    SafeOutput out;
    if (!out.open(to, error)) {
        if (cause) *cause = out.cause();
        std::fclose(in);
        return false;
    }
    char buf[1 << 16];
    std::size_t n;
    bool ok = true;
    while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = out.write(std::string_view(buf, n));
    int readErr = std::ferror(in) ? (errno ? errno : EIO) : 0;
    std::fclose(in);
    // A read error is reported only when every write succeeded. Returning here drops the temporary
    // through the destructor.
    if (ok && readErr) {
        error = "无法读取文件 " + fileErrorText(from, readErr);
        if (cause) *cause = fileErrorReason(readErr);
        return false;
    }
    // A failed write is reported by the commit, which then drops the copy.
    if (out.commit(error)) return true;
    if (cause) *cause = out.cause();
    return false;
}

} // namespace varrow
