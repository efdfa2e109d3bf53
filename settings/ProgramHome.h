// Which folder is the program directory, the one rule both the window and
// varrow-cli follow, and the filling of a fresh one from the shipped files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varrow {

enum class HomeSource {
    Option,        // --home DIR
    Environment,   // $VARROW_HOME
    ProgramFolder, // the folder of the varrow program (a build or a portable tree)
    PerUser,       // $XDG_DATA_HOME/varrow, for an installed or read-only program
};

struct ProgramHome {
    std::filesystem::path dir;
    HomeSource source = HomeSource::ProgramFolder;
};

// What the choice depends on, gathered apart so the rule can be tried with
// any answer (root may write anywhere; a test cannot make a folder read-only
// for it by permission bits).
struct HomeFacts {
    std::optional<std::string> homeOption; // --home
    std::string varrowHome;                // $VARROW_HOME, empty when unset
    std::string xdgDataHome;               // $XDG_DATA_HOME, empty when unset
    std::string userHome;                  // $HOME, else the password entry's
    std::filesystem::path programFolder;   // the folder of the varrow program
    bool programFolderWritable = false;
    // The program folder is an installation's bin/: the read-only originals
    // lie in ../share/varrow/dat. Such a folder (/usr/bin, ~/.local/bin) is
    // never a place for data, even for a user who may write there.
    bool installed = false;
};

// --home, else $VARROW_HOME, else the program folder when it is writable and
// no installation's, else the per-user directory: $XDG_DATA_HOME/varrow when
// that is an absolute path, else ~/.local/share/varrow.
ProgramHome chooseProgramHome(const HomeFacts& facts);

// The folder of the varrow program seen from the folder of a running
// executable: that folder when varrow is in it (the window itself, or
// varrow-cli installed beside it), shell/ beside it in a build tree (cli/),
// else the folder itself.
std::filesystem::path varrowProgramFolder(const std::filesystem::path& runningFolder);

// The folder of the running executable.
std::filesystem::path executableFolder();

// The facts of this process: its executable, the environment, the folders.
HomeFacts currentHomeFacts(std::optional<std::string> homeOption);

// Where an installation keeps the shipped dat/ originals, seen from the
// program folder: ../share/varrow/dat.
std::filesystem::path installedDataDir(const std::filesystem::path& programFolder);

// Copies every shipped file that home/dat lacks, from the first of the
// shipped folders that exists; never overwrites one. Returns the files
// copied (relative to dat/).
std::vector<std::string> copyMissingShippedFiles(const std::filesystem::path& home,
                                                 const std::vector<std::filesystem::path>& shippedDirs);

// True when dir/dat exists or could be made, and this process may write in it.
bool prepareDataFolder(const std::filesystem::path& home);

// "/home/ann/.local/share/varrow (per-user directory: the program folder
// /usr/bin is an installation's)" and the like, for --help.
std::string describeProgramHome(const ProgramHome& home, const HomeFacts& facts);
// The same in Chinese, for the window's 关于 box.
std::string describeProgramHomeZh(const ProgramHome& home, const HomeFacts& facts);

} // namespace varrow
