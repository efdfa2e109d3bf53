/*
 * Works out the program directory. currentHomeFacts gathers the environment variables, the
 * password entry, the executable's folder and whether that folder is writable or an
 * installation's. chooseProgramHome turns those facts into a directory by a fixed order of
 * precedence. prepareDataFolder and copyMissingShippedFiles make home/dat and fill it from the
 * first existing shipped folder without overwriting anything, and the two describe functions
 * explain the choice in English or Chinese. Filesystem calls take an error_code, so failures show
 * as false or empty results instead of filesystem exceptions.
 */
#include "settings/ProgramHome.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace varrow {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& p) {
    std::error_code ec;
    // Any error, such as a missing path, reads as false.
    return fs::is_regular_file(p, ec);
}

bool isDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// access() asks the kernel, which knows read-only mounts and, for root,
// ignores the permission bits as the later writes will.
bool mayWrite(const fs::path& dir) { return isDir(dir) && ::access(dir.c_str(), W_OK | X_OK) == 0; }

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

ProgramHome chooseProgramHome(const HomeFacts& f) {
    // An option that is present wins, even when it is empty.
    if (f.homeOption) return {*f.homeOption, HomeSource::Option};
    if (!f.varrowHome.empty()) return {f.varrowHome, HomeSource::Environment};
    // An installation's folder is passed over even when it is writable.
    if (f.programFolderWritable && !f.installed) return {f.programFolder, HomeSource::ProgramFolder};
    // Relative values of the XDG variables are to be ignored.
    fs::path base = fs::path(f.xdgDataHome).is_absolute() ? fs::path(f.xdgDataHome)
                                                          : fs::path(f.userHome) / ".local" / "share";
    // An XDG_DATA_HOME of "data" or "" is not absolute, so the result becomes
    // HOME/.local/share/varrow.
    return {base / "varrow", HomeSource::PerUser};
}

fs::path varrowProgramFolder(const fs::path& runningFolder) {
    // Run from /b/cli with no varrow there but /b/shell/varrow present, the answer is /b/shell.
    if (isFile(runningFolder / "varrow")) return runningFolder;
    if (isFile(runningFolder.parent_path() / "shell" / "varrow"))
        return runningFolder.parent_path() / "shell";
    return runningFolder;
}

fs::path executableFolder() {
    std::error_code ec;
    // Linux's link to the running executable; if it cannot be read, the current directory is used
    // instead.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path installedDataDir(const fs::path& programFolder) {
    // For the folder /usr/bin this gives /usr/share/varrow/dat.
    return programFolder.parent_path() / "share" / "varrow" / "dat";
}

HomeFacts currentHomeFacts(std::optional<std::string> homeOption) {
    HomeFacts f;
    f.homeOption = std::move(homeOption);
    f.varrowHome = env("VARROW_HOME");
    f.xdgDataHome = env("XDG_DATA_HOME");
    f.userHome = env("HOME");
    // An unset or empty HOME falls back to the user's password entry.
    if (f.userHome.empty())
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) f.userHome = pw->pw_dir;
    f.programFolder = varrowProgramFolder(executableFolder());
    f.programFolderWritable = mayWrite(f.programFolder);
    // The folder counts as installed only when the shipped originals lie where installedDataDir
    // looks.
    f.installed = isDir(installedDataDir(f.programFolder));
    return f;
}

std::vector<std::string> copyMissingShippedFiles(const fs::path& home,
                                                 const std::vector<fs::path>& shippedDirs) {
    std::vector<std::string> copied;
    std::error_code ec;
    const fs::path target = home / "dat";
    for (const fs::path& from : shippedDirs) {
        if (!fs::is_directory(from, ec)) continue;
        // When the shipped folder is home/dat itself, nothing is copied and the list comes back
        // empty.
        if (fs::equivalent(from, target, ec)) return copied;
        // An error from opening or advancing the walk ends it, and the files copied so far are
        // still returned.
        for (auto it = fs::recursive_directory_iterator(from, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            fs::path relative = fs::relative(it->path(), from, ec);
            fs::path to = target / relative;
            // Files that already exist are left as they are and are not listed.
            if (fs::exists(to, ec)) continue;
            fs::create_directories(to.parent_path(), ec);
            // copy_file answers true only for a file it actually wrote.
            if (fs::copy_file(it->path(), to, fs::copy_options::skip_existing, ec)) {
                // The originals may be read-only; the copies are the user's.
                fs::permissions(to, fs::perms::owner_write, fs::perm_options::add, ec);
                copied.push_back(relative.generic_string());
            }
        }
        // Only the first existing shipped folder is used.
        return copied;
    }
    return copied;
}

bool prepareDataFolder(const fs::path& home) {
    std::error_code ec;
    fs::create_directories(home / "dat", ec);
    // Creation errors are ignored, and the write checks decide the result.
    return mayWrite(home) && mayWrite(home / "dat");
}

std::string describeProgramHome(const ProgramHome& home, const HomeFacts& f) {
    std::string why;
    switch (home.source) {
    case HomeSource::Option:
        why = "from --home";
        break;
    case HomeSource::Environment:
        why = "from $VARROW_HOME";
        break;
    case HomeSource::ProgramFolder:
        why = "the program's folder";
        break;
    case HomeSource::PerUser:
        why = "per-user directory: the program folder " + f.programFolder.string() +
              (f.installed ? " is an installation's" : " is not writable");
        break;
    }
    return home.dir.string() + " (" + why + ")";
}

std::string describeProgramHomeZh(const ProgramHome& home, const HomeFacts& f) {
    std::string why;
    switch (home.source) {
    case HomeSource::Option:
        why = "由 --home 指定";
        break;
    case HomeSource::Environment:
        why = "由环境变量 VARROW_HOME 指定";
        break;
    case HomeSource::ProgramFolder:
        why = "程序所在的文件夹";
        break;
    case HomeSource::PerUser:
        why = "本用户的数据目录，因为程序文件夹 " + f.programFolder.string() +
              (f.installed ? " 是安装目录" : " 不可写入");
        break;
    }
    return home.dir.string() + "（" + why + "）";
}

} // namespace varrow
