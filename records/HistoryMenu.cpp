/*
 * Runs the history menu's three whole-history actions over every chart kind and turns each result
 * into an Outcome of a success flag and a Chinese message. Export and clear reuse one MDataBase,
 * reopening it kind by kind and stopping at the first failure, whose message is prefixed with that
 * kind's tab caption. Import leaves the database alone: it checks each header found in the folder
 * itself, then hands all kinds at once to importStores, which replaces the whole history.
 */
#include "records/HistoryMenu.h"

#include <vector>

#include "records/Import.h"

namespace fs = std::filesystem;

namespace varrow::history {
namespace {

std::string folderText(const fs::path& folder) {
    std::string s = folder.string();
    // Ends the shown folder with a slash so the message reads as a directory, e.g. "/tmp/out"
    // becomes "/tmp/out/"; an empty path becomes "/".
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

Outcome failed(ChartKind kind, const MDataBase& db) {
    return {false, std::string(tabCaption(kind)) + "：" + db.lastError()};
}

} // namespace

Outcome exportAll(MDataBase& db, const fs::path& home, const fs::path& folder) {
    for (int i = 0; i < kChartKindCount; ++i) {
        ChartKind kind = static_cast<ChartKind>(i);
        // Opened with create, so a kind never saved gets a fresh header and is exported too; files
        // exported for earlier kinds stay in the folder when a later kind fails.
        if (!db.open(home, kind) || !db.exportTo(folder)) return failed(kind, db);
    }
    return {true, "成功导出，已保存到" + folderText(folder) + "目录下"};
}

Outcome importAll(MDataBase& /*db*/, const fs::path& home, const fs::path& folder) {
    std::error_code ec;
    // Importing the program's own files over themselves can only go wrong.
    if (fs::equivalent(folder, home / "dat", ec) || fs::equivalent(folder, home, ec))
        return {false, "不能从程序自己的目录导入历史记录，未做任何改动。"};
    // Every header is checked before anything is copied.
    bool any = false;
    for (int i = 0; i < kChartKindCount; ++i) {
        ChartKind kind = static_cast<ChartKind>(i);
        fs::path first = folder / MDataBase::dataFileName(kind, 0);
        // symlink_status makes a symlink named like data file 0 count as present, so
        // readHeaderFile judges it rather than the kind being skipped.
        if (!fs::exists(fs::symlink_status(first, ec))) continue;
        StoreHeader h;
        std::string error;
        if (!MDataBase::readHeaderFile(first, kind, h, error)) return {false, error + "\n未做任何改动。"};
        any = true;
    }
    if (!any) return {false, "所选目录" + folderText(folder) + "中没有历史记录文件，未做任何改动。"};
    // A kind missing in the folder ends up empty, as the import replaces all history.
    std::vector<ChartKind> kinds;
    for (int i = 0; i < kChartKindCount; ++i) kinds.push_back(static_cast<ChartKind>(i));
    std::string error;
    if (!importStores(home, folder, kinds, error))
        return {false, "导入失败：" + error + "\n原有的历史记录未做任何改动。"};
    return {true, "成功导入，请重启软件！"};
}

Outcome clearAll(MDataBase& db, const fs::path& home) {
    for (int i = 0; i < kChartKindCount; ++i) {
        ChartKind kind = static_cast<ChartKind>(i);
        // Opened without create, so clearing makes no fresh header for a kind that was never
        // saved.
        if (!db.open(home, kind, false) || !db.clear()) return failed(kind, db);
    }
    return {true, "清除完成,请重启软件。"};
}

} // namespace varrow::history
