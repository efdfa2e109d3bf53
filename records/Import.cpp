/*
 * Replaces chosen kinds' stores in two phases under one exclusive StoreLock. First every kind's
 * data files and notes are copied into a fresh .import- folder under home and checked there, while
 * the live history stays untouched. Then swapKind renames each kind's current files into a
 * .replaced- folder and the staged ones into place, recording every rename in one shared Journal.
 * If any rename fails, the Journal renames everything back in reverse order, so the history
 * returns to how it was.
 */
#include "records/Import.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "records/Database.h"
#include "text/SafeFile.h"

namespace fs = std::filesystem;

namespace varrow {
namespace {

std::string reasonOf(const std::error_code& ec) { return fileErrorReason(ec.value()); }

// "bazi0.dat", "bazi12.dat" ... of the kind, and nothing else.
bool isDataFileOf(const std::string& name, ChartKind kind) {
    std::string_view stem = storeName(kind);
    // Demands at least one character between the stem and ".dat": "bazi.dat" fails the size test
    // while "bazi0.dat" passes.
    if (name.size() <= stem.size() + 4 || name.compare(0, stem.size(), stem) != 0 ||
        name.compare(name.size() - 4, 4, ".dat") != 0)
        return false;
    // Only digits may sit between stem and extension, so "bazi0x.dat" or "bazi0.dat.bak" are never
    // taken for data files.
    for (std::size_t i = stem.size(); i < name.size() - 4; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// A new empty folder home/<prefix>XXXXXX.
bool makeFolder(const fs::path& home, const char* prefix, fs::path& made, std::string& error) {
    std::string tmpl = (home / (std::string(prefix) + "XXXXXX")).string();
    // mkdtemp rewrites the trailing XXXXXX in place, so tmpl holds the created folder's name
    // afterwards.
    if (!mkdtemp(tmpl.data())) {
        error = "无法建立临时目录 " + fileErrorText(tmpl, errno);
        return false;
    }
    made = tmpl;
    return true;
}

// Renames done so far, undone in reverse when a later one fails.
class Journal {
public:
    bool move(const fs::path& from, const fs::path& to, std::string& error) {
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            error = "无法把 " + from.string() + " 移到 " + fileErrorText(to, errno);
            return false;
        }
        done_.push_back({from, to});
        return true;
    }
    // False when something could not be put back.
    bool undo() {
        bool ok = true;
        for (auto it = done_.rbegin(); it != done_.rend(); ++it)
            ok = std::rename(it->second.c_str(), it->first.c_str()) == 0 && ok;
        done_.clear();
        return ok;
    }

private:
    std::vector<std::pair<fs::path, fs::path>> done_;
};

// The entries of a folder matching keep, or false with error.
template <typename F>
bool listFolder(const fs::path& folder, F&& keep, std::vector<fs::path>& out, std::string& error) {
    std::error_code ec;
    // Errors end the loop through ec instead of throwing; entries listed before the error are
    // still in out.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (keep(it->path())) out.push_back(it->path());
    if (ec) error = "无法读取目录 " + folder.string() + "：" + reasonOf(ec);
    return !ec;
}

// Copies a kind's data files and notes from folder into stage, checking each.
bool stageKind(const fs::path& home, const fs::path& folder, ChartKind kind, const fs::path& stage,
               std::string& error) {
    std::error_code ec;
    fs::path first = folder / MDataBase::dataFileName(kind, 0);
    // A missing entry is the normal "kind has no data" case; any other error while looking is
    // reported.
    bool hasData = fs::exists(fs::symlink_status(first, ec));
    if (ec && ec != std::errc::no_such_file_or_directory) {
        error = "无法读取 " + first.string() + "：" + reasonOf(ec);
        return false;
    }
    if (hasData) {
        StoreHeader h;
        if (!MDataBase::readHeaderFile(first, kind, h, error)) return false;
        // The header decides how many files to copy: a count of 0 or up to one file's worth of
        // slots needs 1 file, one slot more needs 2; extra numbered files in folder are left
        // behind.
        int files = h.count > 0 ? (h.count - 1) / kSlotsPerFile + 1 : 1;
        for (int n = 0; n < files; ++n) {
            std::string name = MDataBase::dataFileName(kind, n);
            fs::path from = folder / name, to = stage / "dat" / name;
            std::string copyError, cause;
            if (!fs::exists(from, ec)) {
                error =
                    "缺少记录文件 " + from.string() + "（文件头记有" + std::to_string(files) + "个数据文件）";
                return false;
            }
            // Named by the file of the folder chosen, not by the staging copy.
            if (!copyFileSafely(from, to, copyError, &cause)) {
                error = "无法复制 " + from.string() + "：" + cause;
                return false;
            }
            // Either size call failing sets ec, which also fails the check.
            if (fs::file_size(from, ec) != fs::file_size(to, ec) || ec) {
                error = "复制后的文件与原文件大小不同：" + from.string();
                return false;
            }
        }
        // The header is read again from the staged copy so the file that will be swapped in is
        // itself checked.
        StoreHeader check;
        if (!MDataBase::readHeaderFile(stage / "dat" / MDataBase::dataFileName(kind, 0), kind, check, error))
            return false;
    }

    // The new notes folder: the program's own files that are not notes, and
    // the notes of the imported folder.
    std::string notesName = MDataBase::notesFolderName(kind);
    fs::path oldNotes = home / notesName, newNotes = folder / notesName, staged = stage / notesName;
    bool haveOld = fs::is_directory(oldNotes, ec), haveNew = fs::is_directory(newNotes, ec);
    // With neither notes folder nothing is staged, and swapKind then leaves the kind without a
    // notes folder.
    if (!haveOld && !haveNew) return true;
    if (!fs::create_directory(staged, ec) && ec) {
        error = "无法建立目录 " + staged.string() + "：" + reasonOf(ec);
        return false;
    }
    const auto isNote = [](const fs::path& p) { return p.extension() == ".rtf"; };
    std::vector<fs::path> kept, notes;
    // Non-.rtf entries of the current notes folder are kept (folders copied whole below) and only
    // .rtf files come from the imported one; the current .rtf notes are dropped with the records
    // they belonged to.
    if (haveOld && !listFolder(
                       oldNotes, [&](const fs::path& p) { return !isNote(p); }, kept, error))
        return false;
    if (haveNew && !listFolder(newNotes, isNote, notes, error)) return false;
    for (const fs::path& p : kept) {
        fs::copy(p, staged / p.filename(), fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        if (ec) {
            error = "无法复制 " + p.string() + "：" + reasonOf(ec);
            return false;
        }
    }
    for (const fs::path& p : notes) {
        std::string copyError, cause;
        if (!copyFileSafely(p, staged / p.filename(), copyError, &cause)) {
            error = "无法复制笔记 " + p.string() + "：" + cause;
            return false;
        }
    }
    return true;
}

// Moves the kind's current files aside into backup and the staged ones into place.
bool swapKind(const fs::path& home, const fs::path& stage, const fs::path& backup, ChartKind kind,
              Journal& journal, std::string& error) {
    // All old data files of the kind move aside before the new ones arrive, so higher-numbered old
    // files cannot linger beside a shorter imported set.
    const auto isData = [kind](const fs::path& p) { return isDataFileOf(p.filename().string(), kind); };
    std::vector<fs::path> old, fresh;
    if (!listFolder(home / "dat", isData, old, error) || !listFolder(stage / "dat", isData, fresh, error))
        return false;
    for (const fs::path& p : old)
        if (!journal.move(p, backup / "dat" / p.filename(), error)) return false;
    for (const fs::path& p : fresh)
        if (!journal.move(p, home / "dat" / p.filename(), error)) return false;
    std::error_code ec;
    std::string notesName = MDataBase::notesFolderName(kind);
    // symlink_status lets a symlink in the notes folder's place be moved as itself.
    if (fs::exists(fs::symlink_status(home / notesName, ec)) &&
        !journal.move(home / notesName, backup / notesName, error))
        return false;
    if (fs::exists(stage / notesName, ec) && !journal.move(stage / notesName, home / notesName, error))
        return false;
    return true;
}

} // namespace

bool importStores(const fs::path& home, const fs::path& folder, const std::vector<ChartKind>& kinds,
                  std::string& error) {
    std::error_code ec;
    // dat/ must exist before swapKind lists it and renames files into it.
    if (!fs::create_directories(home / "dat", ec) && ec) {
        error = "无法建立目录 " + (home / "dat").string() + "：" + reasonOf(ec);
        return false;
    }
    StoreLock lock;
    // The lock lives until the function returns, so every staging, swap and undo step runs with
    // writers and readers of this directory kept out.
    if (!lock.acquire(home, true, error)) return false;

    // Leftovers of an import that was cut off hold only copies.
    std::vector<fs::path> stale;
    // Only .import- folders are swept; a .replaced- folder kept after a failed undo survives so
    // the old records named in that error stay on disk.
    listFolder(
        home, [](const fs::path& p) { return p.filename().string().rfind(".import-", 0) == 0; }, stale,
        error);
    for (const fs::path& p : stale) fs::remove_all(p, ec);

    fs::path stage, backup;
    if (!makeFolder(home, ".import-", stage, error)) return false;
    const auto dropStage = [&] {
        std::error_code ignored;
        fs::remove_all(stage, ignored);
    };
    if (!fs::create_directory(stage / "dat", ec)) {
        error = "无法建立临时目录 " + (stage / "dat").string() + "：" + reasonOf(ec);
        dropStage();
        return false;
    }
    for (ChartKind kind : kinds)
        if (!stageKind(home, folder, kind, stage, error)) {
            dropStage();
            return false;
        }

    // Everything staged reaches the disk before it replaces the old history.
    if (int fd = ::open(stage.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        syncfs(fd);
        ::close(fd);
    }
    if (!makeFolder(home, ".replaced-", backup, error) || !fs::create_directory(backup / "dat", ec)) {
        if (ec) error = "无法建立临时目录：" + reasonOf(ec);
        dropStage();
        if (!backup.empty()) fs::remove_all(backup, ec);
        return false;
    }
    Journal journal;
    // The Journal is shared across kinds, so a failure at a later kind also undoes the renames of
    // the kinds already swapped.
    for (ChartKind kind : kinds)
        if (!swapKind(home, stage, backup, kind, journal, error)) {
            if (!journal.undo()) {
                // Keep the old files where they are, and say where.
                error += "；原有记录保存在 " + backup.string();
                dropStage();
                return false;
            }
            dropStage();
            fs::remove_all(backup, ec);
            return false;
        }
    // On success the stage holds only emptied folders and leftovers and backup holds the replaced
    // files, so both are removed.
    dropStage();
    fs::remove_all(backup, ec);
    return true;
}

} // namespace varrow
