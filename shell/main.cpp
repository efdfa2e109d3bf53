// The program: the Qt application, the program directory (settings/ProgramHome.h),
// the main window.
#include <QApplication>
#include <QFont>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

#include "settings/ProgramHome.h"
#include "shell/Untmain.h"
#include "widgets/AppSetup.h"
#include "widgets/Ui.h"

namespace {

// Starts the Qt application with its name, icon, Chinese translations and a 9-point default font.
// It then picks the program directory from the optional --home argument and from facts about the
// running program, and makes sure that directory can be written before anything else uses it.
// Shipped files are copied in where they are missing, and the main window opens on that directory
// while the event loop runs until it closes.
std::optional<std::string> homeOption(const QStringList& args) {
    int i = int(args.indexOf("--home"));
    // Only the argument right after the first --home counts; a --home with nothing after it is
    // treated as absent.
    if (i >= 0 && i + 1 < args.size()) return args[i + 1].toStdString();
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    varrow::installReportFont();
    QApplication app(argc, argv);
    QApplication::setApplicationName(varrow::kApplicationTitle);
    QApplication::setWindowIcon(varrow::applicationIcon());
    varrow::installChineseTranslations(app);
    QFont font("宋体", 9);
    QApplication::setFont(font);

    const varrow::HomeFacts facts = varrow::currentHomeFacts(homeOption(QApplication::arguments()));
    const varrow::ProgramHome chosen = varrow::chooseProgramHome(facts);
    const std::filesystem::path& home = chosen.dir;
    // An unwritable directory stops the program with exit code 1 before any window exists, since
    // settings and records could not be saved there.
    if (!varrow::prepareDataFolder(home)) {
        varrow::Ui::current().message(
            nullptr,
            QString("程序目录 %1 不可写入，无法保存设置和记录。\n请用 --home 指定一个可写的目录。")
                .arg(QString::fromStdString(home.string())),
            varrow::kApplicationTitle, varrow::BoxIcon::Error);
        return 1;
    }
    // The installation's read-only originals, else the source tree the
    // program was built from.
    varrow::copyMissingShippedFiles(home,
                                    {varrow::installedDataDir(facts.programFolder), VARROW_SHIPPED_DAT});
    varrow::TFrmMain window(home);
    window.setHomeNote(QString::fromStdString(varrow::describeProgramHomeZh(chosen, facts)));
    window.show();
    return app.exec();
}
