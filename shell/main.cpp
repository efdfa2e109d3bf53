// The program: the Qt application, the program directory, the main window.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "widgets/AppSetup.h"
#include "widgets/Ui.h"
#include "shell/Untmain.h"

namespace {

// The program directory: --home DIR, else VARROW_HOME, else the executable's.
std::filesystem::path programDirectory(const QStringList& args) {
    int i = int(args.indexOf("--home"));
    if (i >= 0 && i + 1 < args.size()) return args[i + 1].toStdString();
    if (const char* env = std::getenv("VARROW_HOME"); env && *env) return env;
    return QCoreApplication::applicationDirPath().toStdString();
}

bool writable(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir / "dat", ec);
    QFileInfo info(QString::fromStdString((dir / "dat").string()));
    return info.isDir() && info.isWritable();
}

// Where the shipped originals of dat/ are: an installation's share folder,
// else the source tree the program was built from.
std::vector<std::filesystem::path> shippedDataDirs() {
    std::filesystem::path exe = QCoreApplication::applicationDirPath().toStdString();
    return {exe.parent_path() / "share" / "varrow" / "dat", VARROW_SHIPPED_DAT};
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

    std::filesystem::path home = programDirectory(QApplication::arguments());
    if (!writable(home)) {
        varrow::Ui::current().message(nullptr,
                                      QString("程序目录 %1 不可写入，无法保存设置和记录。\n请用 --home 指定一个可写的目录。")
                                          .arg(QString::fromStdString(home.string())),
                                      varrow::kApplicationTitle, varrow::BoxIcon::Error);
        return 1;
    }
    varrow::copyMissingShippedFiles(home, shippedDataDirs());
    varrow::TFrmMain window(home);
    window.show();
    return app.exec();
}
