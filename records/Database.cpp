/*
 * Keeps fixed-size records of one chart kind in numbered data files under home/dat, kSlotsPerFile
 * slots per file. File 0 starts with a header holding the kind, the slot count, the deleted count
 * and a reuse flag. Each public operation takes a StoreLock on the home directory (shared to read,
 * exclusive to write) and reloads the header through loadHeader, which trims the count to the
 * slots actually on disk, before it reads or writes slots. Removed records stay in place with a
 * flag byte, and once enough pile up, add fills them again. Notes are id.rtf files in a separate
 * folder, copied by exportTo and deleted by clear.
 */
#include "records/Database.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "records/Import.h"
#include "text/Gbk.h"
#include "text/SafeFile.h"

namespace fs = std::filesystem;

namespace varrow {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Only regular files: a FIFO or a device in a data file's place is refused
// at once instead of hanging or streaming forever.
File openFile(const fs::path& p, const char* mode, std::string& reason) {
    return File(openRegularFile(p, mode, reason));
}

// Closes and reports whether everything written reached the file.
bool closeWritten(File f) {
    // The stream is flushed and then closed even when the flush failed; true only if both
    // succeeded, so a write error that surfaces late is still caught.
    std::FILE* raw = f.release();
    bool ok = std::fflush(raw) == 0;
    return std::fclose(raw) == 0 && ok;
}

std::string describe(const fs::path& p, const std::string& reason) { return p.string() + "：" + reason; }

// An empty store still needs file 0 for its header; count kSlotsPerFile needs 1 file and
// kSlotsPerFile + 1 needs 2.
std::int32_t derivedDataFiles(std::int32_t count) { return count > 0 ? (count - 1) / kSlotsPerFile + 1 : 1; }

// Only file 0 shifts its slots by the header. Slot 3 lies at kHeaderSize + 3 * kRecordSize in file
// 0, and slot kSlotsPerFile + 3 lies at 3 * kRecordSize in file 1.
long slotOffset(std::int32_t slot) {
    long inFile = slot % kSlotsPerFile;
    return inFile * static_cast<long>(kRecordSize) +
           (slot < kSlotsPerFile ? static_cast<long>(kHeaderSize) : 0);
}

// The text of a GBK field up to its terminator or its size.
std::string_view fieldBytes(const char* field, std::size_t size) {
    return std::string_view(field, Gbk::fieldLength(field, size));
}

// Byte substring of whole GBK characters: a match may not start inside one.
bool containsGbk(std::string_view hay, std::string_view needle) {
    // An empty needle matches any field, so a blank Contains criterion passes every record.
    if (needle.empty()) return true;
    for (std::size_t i = 0; i + needle.size() <= hay.size();) {
        if (hay.compare(i, needle.size(), needle) == 0) return true;
        unsigned char c = static_cast<unsigned char>(hay[i]);
        // A byte in 0x81..0xFE starts a two-byte character and both bytes are skipped together, so
        // a match is tried only at character boundaries.
        i += (c >= 0x81 && c <= 0xFE) ? 2 : 1;
    }
    return false;
}

// The UTF-8 criterion goes through the same fixed-field writer as stored records, giving an N-byte
// GBK form truncated as the record field would be, so the comparison works byte for byte.
template <std::size_t N> std::string criteriaBytes(std::string_view utf8) {
    char field[N];
    writeFixedField(field, N, utf8);
    return std::string(field);
}

// Any mode other than Contains or Equals applies no test to the text.
bool textPasses(std::uint8_t mode, std::string_view field, std::string_view text) {
    switch (mode) {
    case SearchCriteria::Contains:
        return containsGbk(field, text);
    case SearchCriteria::Equals:
        return field == text;
    default:
        return true;
    }
}

// Copies one file, overwriting through a temporary file. A missing source is skipped.
bool copyIfPresent(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    // A source that is known to be absent counts as success; if the check itself fails, the copy
    // goes ahead and reports its own error.
    if (!fs::exists(from, ec) && !ec) return true;
    // When both paths name the same file, nothing is copied, so a file is never overwritten by
    // itself.
    if (fs::exists(to, ec) && fs::equivalent(from, to, ec)) return true;
    return copyFileSafely(from, to, error);
}

bool copyNotes(const fs::path& fromFolder, const fs::path& toFolder, std::string& error) {
    std::error_code ec;
    // A source folder that is missing or unreadable as a directory means no notes to copy, which
    // is not an error.
    if (!fs::is_directory(fromFolder, ec)) return true;
    if (fs::exists(toFolder, ec) && fs::equivalent(fromFolder, toFolder, ec)) return true;
    if (!fs::is_directory(toFolder, ec) && !fs::create_directories(toFolder, ec)) {
        error = "无法建立目录 " + toFolder.string() + "：" + fileErrorReason(ec.value());
        return false;
    }
    // Only regular .rtf files are copied; an error from the directory iterator is left in ec and
    // reported after the loop.
    for (const fs::directory_entry& e : fs::directory_iterator(fromFolder, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".rtf") continue;
        if (!copyIfPresent(e.path(), toFolder / e.path().filename(), error)) return false;
    }
    if (ec) {
        error = "无法读取目录 " + fromFolder.string() + "：" + fileErrorReason(ec.value());
        return false;
    }
    return true;
}

// Locks of this process by program directory: an operation inside another
// (an import calling the store) must not wait for its own lock.
std::map<std::string, int>& heldLocks() {
    // The count for each directory is the nesting depth in this thread; only the outermost
    // StoreLock holds the descriptor and the flock.
    thread_local std::map<std::string, int> held;
    return held;
}

} // namespace

// Each test can only reject a record. The question is compared only for kinds that are not birth
// charts, the year range includes both ends, and a province of -1 accepts any.
bool matchesCriteria(const RecordImage& r, const SearchCriteria& c, ChartKind kind) {
    if (!textPasses(c.nameMode, fieldBytes(r.name, sizeof r.name), criteriaBytes<12>(c.name))) return false;
    if (!textPasses(c.categoryMode, fieldBytes(r.category, sizeof r.category), criteriaBytes<14>(c.category)))
        return false;
    if (!isBirthKind(kind) &&
        !textPasses(c.questionMode, fieldBytes(r.question, sizeof r.question), criteriaBytes<42>(c.question)))
        return false;
    if (c.sexTest && (r.isMale != 0) != (c.sex != 0)) return false;
    if (c.yearTest && (r.year < c.yearFrom || r.year > c.yearTo)) return false;
    if (c.province != -1 && c.province != r.province) return false;
    return true;
}

std::string MDataBase::dataFileName(ChartKind kind, int n) {
    return std::string(storeName(kind)) + std::to_string(n) + ".dat";
}
std::string MDataBase::notesFolderName(ChartKind kind) { return std::string(storeName(kind)) + "_f"; }

fs::path MDataBase::dataFilePath(int n) const { return home_ / "dat" / dataFileName(kind_, n); }
fs::path MDataBase::notesFolder() const { return home_ / notesFolderName(kind_); }
fs::path MDataBase::notePath(std::int32_t id) const { return notesFolder() / (std::to_string(id) + ".rtf"); }

// A lock that never acquired a key does nothing. A nested lock only lowers the count, and the
// entry is erased at zero so that the next acquire starts a real flock.
StoreLock::~StoreLock() {
    if (key_.empty()) return;
    if (--heldLocks()[key_] == 0) heldLocks().erase(key_);
    if (fd_ >= 0) ::close(fd_); // closing releases the lock
}

bool StoreLock::acquire(const fs::path& home, bool exclusive, std::string& error) {
    std::error_code ec;
    fs::path real = fs::canonical(home, ec);
    // The canonical path is the key, so two spellings of one directory share a lock; if it cannot
    // be resolved, the path as given is used.
    std::string key = (ec ? home : real).string();
    // When this thread already holds a lock on the directory, the count goes up and true is
    // returned without a second flock, whatever mode the outer lock took.
    if (heldLocks()[key]++ > 0) {
        key_ = key;
        return true;
    }
    // The directory itself carries the lock: it outlives every file in it,
    // even a data folder swapped by an import.
    int fd = ::open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int r = fd < 0 ? -1 : 0;
    // The flock call is retried while it is interrupted by a signal.
    while (fd >= 0 && (r = ::flock(fd, exclusive ? LOCK_EX : LOCK_SH)) != 0 && errno == EINTR) {
    }
    // A file system without locks (some network mounts) works as before, unlocked.
    if (fd >= 0 && r != 0 && (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL)) r = 0;
    if (fd < 0 || r != 0) {
        error = "无法锁定记录库 " + describe(home, fileErrorReason(errno));
        if (fd >= 0) ::close(fd);
        // Failure undoes the count increment made above, so no entry is left for a lock that was
        // never held.
        if (--heldLocks()[key] == 0) heldLocks().erase(key);
        return false;
    }
    key_ = key;
    fd_ = fd;
    return true;
}

bool MDataBase::lock(StoreLock& l, bool exclusive) {
    if (!opened_) return fail("记录库尚未打开");
    return l.acquire(home_, exclusive, error_);
}

bool MDataBase::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

// A file shorter than the header fails before decoding. The size comes from fstat on the open file
// (0 if fstat fails), and the header must carry this kind and non-negative counts.
bool MDataBase::readHeaderFile(const fs::path& path, ChartKind kind, StoreHeader& h, std::string& error,
                               std::uintmax_t* fileSize) {
    std::string reason;
    File f = openFile(path, "rb", reason);
    if (!f) {
        error = "无法打开记录文件 " + describe(path, reason);
        return false;
    }
    unsigned char bytes[kHeaderSize];
    if (std::fread(bytes, 1, kHeaderSize, f.get()) != kHeaderSize) {
        error = "记录文件头已损坏（不足20字节）：" + path.string();
        return false;
    }
    h = decodeHeader(bytes);
    struct stat st;
    if (fileSize) *fileSize = fstat(fileno(f.get()), &st) == 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
    if (h.kind != static_cast<std::uint8_t>(kind) || h.count < 0 || h.deleted < 0) {
        error = "记录文件头已损坏：" + path.string();
        return false;
    }
    return true;
}

// open only records home and kind and checks whether file 0 exists; the header is read later by
// each operation. With create set and no store present, it makes dat, takes an exclusive lock,
// checks again and writes an empty header.
bool MDataBase::open(const fs::path& home, ChartKind kind, bool create) {
    home_ = home;
    kind_ = kind;
    opened_ = true;
    present_ = false;
    lost_ = 0;
    error_.clear();
    fs::path first = dataFilePath(0);
    // A folder that cannot be looked into is an error, never an empty store.
    const auto lookUp = [&] {
        struct stat st;
        // Assigning true to present_ also gives the lambda's result; any stat error other than
        // ENOENT fails instead of being taken for an empty store.
        if (::stat(first.c_str(), &st) == 0) return present_ = true;
        if (errno != ENOENT) return fail("无法读取记录文件 " + describe(first, fileErrorReason(errno)));
        return true;
    };
    if (!lookUp()) return false;
    if (present_ || !create) return true;
    std::error_code ec;
    if (!fs::create_directories(first.parent_path(), ec) && ec)
        return fail("无法建立目录 " + describe(first.parent_path(), fileErrorReason(ec.value())));
    StoreLock lock;
    if (!lock.acquire(home_, true, error_)) return false;
    if (!lookUp()) return false; // another writer may have made it meanwhile
    if (present_) return true;
    header_ = StoreHeader{};
    header_.kind = static_cast<std::uint8_t>(kind);
    HeaderBytes b = encodeHeader(header_);
    std::string error;
    if (!writeFileSafely(first, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), error))
        return fail(error);
    present_ = true;
    return true;
}

// Slots present in the data files, counting up to upTo: file 0 after its
// header, then the next files while each one before them is full.
std::int32_t MDataBase::slotsOnDisk(std::int32_t upTo, std::uintmax_t size0) const {
    std::int32_t slots = 0;
    for (int n = 0; slots < upTo; ++n) {
        std::error_code ec;
        std::uintmax_t size = n == 0 ? size0 : fs::file_size(dataFilePath(n), ec);
        if (ec) break;
        std::uintmax_t body = n == 0 ? (size > kHeaderSize ? size - kHeaderSize : 0) : size;
        std::int32_t inFile =
            static_cast<std::int32_t>(std::min<std::uintmax_t>(body / kRecordSize, kSlotsPerFile));
        slots += inFile;
        if (inFile < kSlotsPerFile) break;
    }
    return std::min(slots, upTo);
}

bool MDataBase::loadHeader() {
    if (!opened_) return fail("记录库尚未打开");
    StoreHeader h;
    std::uintmax_t size0 = 0;
    if (!readHeaderFile(dataFilePath(0), kind_, h, error_, &size0)) return false;
    // A truncated file holds fewer slots than its header claims.
    std::int32_t claimed = h.count;
    h.count = slotsOnDisk(h.count, size0);
    lost_ = claimed - h.count;
    h.deleted = std::clamp(h.deleted, 0, h.count);
    h.dataFiles = static_cast<std::int16_t>(derivedDataFiles(h.count));
    header_ = h;
    return true;
}

bool MDataBase::readHeader(StoreHeader& h) {
    StoreLock l;
    if (!lock(l, false) || !loadHeader()) return false;
    h = header_;
    return true;
}

HeaderBytes MDataBase::settledHeader() {
    header_.dataFiles = static_cast<std::int16_t>(derivedDataFiles(header_.count));
    // The reuse flag is turned off only here, once no deleted slot is left.
    if (header_.deleted == 0) header_.reuse = false;
    return encodeHeader(header_);
}

bool MDataBase::storeHeader() {
    fs::path first = dataFilePath(0);
    std::string reason;
    // Opening with r+b needs file 0 to exist already; the header is written at offset 0.
    File f = openFile(first, "r+b", reason);
    if (!f) return fail("无法写入记录文件 " + describe(first, reason));
    HeaderBytes b = settledHeader();
    bool ok = std::fwrite(b.data(), 1, b.size(), f.get()) == b.size();
    if (!closeWritten(std::move(f)) || !ok)
        return fail("无法写入记录文件 " + describe(first, fileErrorReason(errno)));
    return true;
}

// The deleted flag is not checked here; each caller decides what a deleted slot means.
bool MDataBase::readSlot(std::int32_t slot, unsigned char* bytes) {
    fs::path p = dataFilePath(slot / kSlotsPerFile);
    std::string reason;
    File f = openFile(p, "rb", reason);
    if (!f) return fail("无法打开记录文件 " + describe(p, reason));
    if (std::fseek(f.get(), slotOffset(slot), SEEK_SET) != 0 ||
        std::fread(bytes, 1, kRecordSize, f.get()) != kRecordSize)
        return fail("记录 " + std::to_string(slot) + " 无法读出：" + p.string());
    return true;
}

// With withHeader the header follows the record: in the same file session
// when the slot lies in file 0, else in its own.
bool MDataBase::writeSlot(std::int32_t slot, const unsigned char* bytes, bool withHeader) {
    fs::path p = dataFilePath(slot / kSlotsPerFile);
    std::string reason;
    File f = openFile(p, "r+b", reason);
    // Only a file beyond file 0 may be created here, when it does not exist yet; a missing file 0
    // is an error.
    if (!f && errno == ENOENT && slot >= kSlotsPerFile) f = openFile(p, "w+b", reason);
    if (!f) return fail("无法写入记录文件 " + describe(p, reason));
    bool ok = std::fseek(f.get(), slotOffset(slot), SEEK_SET) == 0 &&
              std::fwrite(bytes, 1, kRecordSize, f.get()) == kRecordSize;
    // A slot in file 0 gets its header written in the same open session; for other files
    // withHeader stays set and storeHeader writes the header afterwards.
    if (withHeader && slot < kSlotsPerFile) {
        HeaderBytes h = settledHeader();
        ok = ok && std::fseek(f.get(), 0, SEEK_SET) == 0 &&
             std::fwrite(h.data(), 1, h.size(), f.get()) == h.size();
        withHeader = false;
    }
    if (!closeWritten(std::move(f)) || !ok)
        return fail("无法写入记录文件 " + describe(p, fileErrorReason(errno)));
    return !withHeader || storeHeader();
}

// Reads slots 0 .. count - 1 in order, a block at a time; visit(slot, bytes)
// returns false to stop early.
template <typename F> bool MDataBase::scanSlots(std::int32_t count, F&& visit) {
    // Records are read 512 at a time. fileEnd stops each block at the current file's last slot, so
    // the outer loop then opens the next file.
    constexpr std::int32_t kBlock = 512;
    std::vector<unsigned char> buf(kBlock * kRecordSize);
    for (std::int32_t first = 0; first < count;) {
        int n = first / kSlotsPerFile;
        fs::path p = dataFilePath(n);
        std::string reason;
        File f = openFile(p, "rb", reason);
        if (!f) return fail("无法读取记录文件 " + describe(p, reason));
        if (std::fseek(f.get(), slotOffset(first), SEEK_SET) != 0)
            return fail("无法读取记录文件 " + describe(p, fileErrorReason(errno)));
        std::int32_t fileEnd = std::min(count, (n + 1) * kSlotsPerFile);
        while (first < fileEnd) {
            std::int32_t want = std::min(kBlock, fileEnd - first);
            std::size_t got = std::fread(buf.data(), kRecordSize, want, f.get());
            for (std::size_t i = 0; i < got; ++i)
                if (!visit(first + static_cast<std::int32_t>(i), buf.data() + i * kRecordSize)) return true;
            // A short read fails only after the records that were read have been visited.
            if (got < static_cast<std::size_t>(want)) return fail("记录文件过短：" + p.string());
            first += want;
        }
    }
    return true;
}

std::optional<std::int32_t> MDataBase::add(const RecordImage& record) {
    StoreLock l;
    if (!lock(l, true) || !loadHeader()) return std::nullopt;
    std::int32_t slot = -1;
    // With reuse on, the first deleted slot in slot order is taken and the scan stops there.
    if (header_.reuse) {
        if (!scanSlots(header_.count, [&](std::int32_t s, const unsigned char* b) {
                if (b[kDeletedFlagOffset] != 1) return true;
                slot = s;
                return false;
            }))
            return std::nullopt;
    }
    bool reused = slot >= 0;
    if (!reused) {
        // The store is full when the count cannot grow within int32, or when its file count would
        // no longer fit the header's int16 field.
        if (header_.count == INT32_MAX || derivedDataFiles(header_.count + 1) > INT16_MAX) {
            fail("记录已满");
            return std::nullopt;
        }
        slot = header_.count;
    }
    RecordImage r = record;
    // The id of a record is its slot number.
    r.id = slot;
    r.deleted = 0;
    if (reused) {
        --header_.deleted;
    } else {
        // The flag was on but no deleted slot is left: the counts were stale.
        if (header_.reuse) header_.deleted = 0;
        ++header_.count;
    }
    // The record goes first: a header that fails after it leaves the slot
    // beyond the count, to be written again by the next add.
    if (!writeSlot(slot, encodeRecord(r).data(), true)) return std::nullopt;
    return slot;
}

bool MDataBase::read(std::int32_t id, RecordImage& r) {
    StoreLock l;
    // An out-of-range or deleted id returns false without setting an error, unlike the failures of
    // locking, reading the header or reading the slot.
    if (!lock(l, false) || !loadHeader() || id < 0 || id >= header_.count) return false;
    RecordBytes b;
    if (!readSlot(id, b.data()) || b[kDeletedFlagOffset] == 1) return false;
    decodeRecord(b.data(), r);
    r.id = id;
    return true;
}

bool MDataBase::update(std::int32_t id, const RecordImage& record) {
    StoreLock l;
    if (!lock(l, true) || !loadHeader()) return false;
    if (id < 0 || id >= header_.count) return fail("没有记录 " + std::to_string(id));
    RecordBytes old;
    if (!readSlot(id, old.data())) return false;
    if (old[kDeletedFlagOffset] == 1) return fail("记录 " + std::to_string(id) + " 已删除");
    RecordImage r = record;
    r.id = id;
    r.deleted = 0;
    // The header is left alone here, because the count and the deleted total do not change.
    return writeSlot(id, encodeRecord(r).data());
}

bool MDataBase::remove(std::int32_t id) {
    StoreLock l;
    if (!lock(l, true) || !loadHeader()) return false;
    if (id < 0 || id >= header_.count) return fail("没有记录 " + std::to_string(id));
    RecordBytes b;
    if (!readSlot(id, b.data())) return false;
    // Deleting twice would count one slot twice and send a later add looking in vain.
    if (b[kDeletedFlagOffset] == 1) return fail("记录 " + std::to_string(id) + " 已删除");
    b[kDeletedFlagOffset] = 1;
    ++header_.deleted;
    // Reuse turns on at 30 deleted records and stays on until settledHeader sees the deleted count
    // drop to 0.
    if (header_.deleted >= 30) header_.reuse = true;
    return writeSlot(id, b.data(), true);
}

std::int32_t MDataBase::count() {
    StoreLock l;
    // Any failure gives 0, the same result as an empty store; error_ tells them apart.
    return lock(l, false) && loadHeader() ? header_.count : 0;
}

bool MDataBase::search(const SearchCriteria& c, std::vector<std::int32_t>& ids) {
    ids.clear();
    StoreLock l;
    if (!lock(l, false) || !loadHeader()) return false;
    RecordImage r;
    // The ids come in ascending slot order, deleted slots are skipped, and one RecordImage is
    // decoded into again for every slot.
    return scanSlots(header_.count, [&](std::int32_t s, const unsigned char* b) {
        if (b[kDeletedFlagOffset] == 1) return true;
        decodeRecord(b, r);
        if (matchesCriteria(r, c, kind_)) ids.push_back(s);
        return true;
    });
}

bool MDataBase::clear() {
    StoreLock l;
    if (!lock(l, true)) return false;
    StoreHeader h;
    std::string ignored;
    // An unreadable header is ignored here: at least file 0 is removed, and the loop goes on past
    // the derived count while further files exist.
    int files = readHeaderFile(dataFilePath(0), kind_, h, ignored) ? derivedDataFiles(h.count) : 1;
    std::error_code ec;
    // Also any further files left beside them.
    for (int n = 0; n < files || fs::exists(dataFilePath(n), ec); ++n) {
        fs::remove(dataFilePath(n), ec);
        if (ec) return fail("无法删除 " + describe(dataFilePath(n), fileErrorReason(ec.value())));
    }
    // Paths are gathered first and removed afterwards, so the directory is not changed while it is
    // being iterated; with no notes folder there is nothing to remove.
    if (!fs::is_directory(notesFolder(), ec)) return true;
    std::vector<fs::path> notes;
    for (const fs::directory_entry& e : fs::directory_iterator(notesFolder(), ec))
        if (e.path().extension() == ".rtf") notes.push_back(e.path());
    if (ec) return fail("无法读取目录 " + describe(notesFolder(), fileErrorReason(ec.value())));
    for (const fs::path& p : notes)
        if (!fs::remove(p, ec) && ec) return fail("无法删除 " + describe(p, fileErrorReason(ec.value())));
    return true;
}

bool MDataBase::exportTo(const fs::path& folder) {
    StoreLock l;
    if (!lock(l, false) || !loadHeader()) return false;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return fail("目录不存在：" + folder.string());
    // Exporting into the store's own dat folder would copy every data file onto itself, so it is
    // refused.
    if (fs::equivalent(folder, home_ / "dat", ec)) return fail("不能导出到程序自己的数据目录");
    // The number of files comes from the reloaded header, so only files holding counted slots are
    // exported; the notes folder is created even when there are no notes to copy.
    for (int n = 0; n < header_.dataFiles; ++n)
        if (!copyIfPresent(dataFilePath(n), folder / dataFileName(kind_, n), error_)) return false;
    fs::path target = folder / notesFolderName(kind_);
    if (!fs::is_directory(target, ec) && !fs::create_directories(target, ec))
        return fail("无法建立目录 " + describe(target, fileErrorReason(ec.value())));
    return copyNotes(notesFolder(), target, error_);
}

bool MDataBase::importFrom(const fs::path& dataFile0) {
    if (!opened_) return fail("记录库尚未打开");
    // Only the folder of the given file is used; importStores reads that folder for this kind
    // without this method taking a lock.
    return importStores(home_, dataFile0.parent_path(), {kind_}, error_);
}

} // namespace varrow
