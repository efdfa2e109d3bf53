/*
 * Checks how chooseProgramHome picks a data directory from a HomeFacts record, and how
 * varrowProgramFolder finds the window program's folder on disk. The first test copies one
 * writable build-tree record and changes a field or two per case. The cases show the order: the
 * --home option, then $VARROW_HOME, then a writable program folder that is not an installation,
 * then a per-user directory. The second test builds a real temporary tree, because
 * varrowProgramFolder looks at files on disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "settings/ProgramHome.h"

namespace varrow {
namespace {

namespace fs = std::filesystem;

// The baseline is a writable build folder with no option, no environment value and no installation
// flag, so each case differs from it only in the rule it tests.
HomeFacts buildTree() {
    HomeFacts f;
    f.userHome = "/home/ann";
    f.programFolder = "/src/varrow/build/shell";
    f.programFolderWritable = true;
    return f;
}

TEST(ProgramHome, ChoosesByOptionEnvironmentFolderThenPerUser) {
    struct Case {
        const char* what;
        HomeFacts facts;
        fs::path dir;
        HomeSource source;
    };
    HomeFacts option = buildTree(), env = buildTree(), readOnly = buildTree(), installed = buildTree(),
              xdg = buildTree(), relativeXdg = buildTree(), optionOverInstalled = buildTree();
    option.homeOption = "/data/mine";
    option.varrowHome = "/data/env";
    env.varrowHome = "/data/env";
    readOnly.programFolderWritable = false;
    // Root may write into /usr/bin; an installation's folder is still no place for data.
    installed.programFolder = "/usr/bin";
    // The folder stays writable here, so this case goes per-user only because of the installed
    // flag.
    installed.installed = true;
    xdg.programFolderWritable = false;
    xdg.xdgDataHome = "/xdg";
    relativeXdg.programFolderWritable = false;
    // A relative $XDG_DATA_HOME falls back to userHome/.local/share, just as if it were unset.
    relativeXdg.xdgDataHome = "xdg";
    optionOverInstalled.installed = true;
    optionOverInstalled.programFolderWritable = false;
    optionOverInstalled.homeOption = "/data/mine";
    const Case cases[] = {
        {"build folder", buildTree(), "/src/varrow/build/shell", HomeSource::ProgramFolder},
        {"--home first", option, "/data/mine", HomeSource::Option},
        {"$VARROW_HOME next", env, "/data/env", HomeSource::Environment},
        {"read-only folder", readOnly, "/home/ann/.local/share/varrow", HomeSource::PerUser},
        {"writable installation", installed, "/home/ann/.local/share/varrow", HomeSource::PerUser},
        {"$XDG_DATA_HOME", xdg, "/xdg/varrow", HomeSource::PerUser},
        {"relative $XDG_DATA_HOME ignored", relativeXdg, "/home/ann/.local/share/varrow",
         HomeSource::PerUser},
        {"--home over an installation", optionOverInstalled, "/data/mine", HomeSource::Option},
    };
    // c.what labels each failure, so one loop reports which rule broke.
    for (const Case& c : cases) {
        ProgramHome home = chooseProgramHome(c.facts);
        EXPECT_EQ(home.dir, c.dir) << c.what;
        EXPECT_EQ(home.source, c.source) << c.what;
    }
    // The description is the directory followed by the source in parentheses, and for the
    // read-only case it names the folder that could not be written.
    HomeFacts reason = readOnly;
    EXPECT_EQ(
        describeProgramHome(chooseProgramHome(reason), reason),
        "/home/ann/.local/share/varrow (per-user directory: the program folder /src/varrow/build/shell is "
        "not writable)");
}

TEST(ProgramHome, FindsTheWindowsFolderFromEitherExecutable) {
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array; the unique
    // name keeps parallel runs apart.
    char tmpl[] = "/tmp/varrow-folder-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const fs::path root = tmpl;
    fs::create_directories(root / "bin");
    fs::create_directories(root / "build" / "cli");
    fs::create_directories(root / "build" / "shell");
    fs::create_directories(root / "alone");
    // The files are empty, so only the presence of a file named varrow sets these folders apart.
    std::ofstream(root / "bin" / "varrow") << "";
    std::ofstream(root / "build" / "shell" / "varrow") << "";
    EXPECT_EQ(varrowProgramFolder(root / "bin"), root / "bin"); // installed side by side
    EXPECT_EQ(varrowProgramFolder(root / "build" / "cli"),
              root / "build" / "shell"); // a build tree's varrow-cli
    EXPECT_EQ(varrowProgramFolder(root / "build" / "shell"), root / "build" / "shell"); // the window itself
    EXPECT_EQ(varrowProgramFolder(root / "alone"), root / "alone"); // varrow-cli on its own
    // The ASSERT above returns before anything is created, so a failed mkdtemp leaves nothing to
    // remove.
    fs::remove_all(root);
}

} // namespace
} // namespace varrow
