/*
 * Builds the temporary program home for a window test: a dat folder is always made, filled from
 * the source tree's dat when asked, and screenshot paths are chosen from the environment.
 */
#include "support/TestHome.h"

#include <QDir>

namespace varrow::test {

TestHome::TestHome(bool withDat) {
    std::filesystem::path home = path();
    std::filesystem::create_directories(home / "dat");
    if (!withDat) return;
    std::filesystem::path shipped = std::filesystem::path(VARROW_SOURCE_DIR) / "dat";
    // Without a shipped dat folder the home keeps an empty dat rather than failing, and
    // skip_existing leaves files already present untouched.
    if (std::filesystem::exists(shipped))
        std::filesystem::copy(shipped, home / "dat",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
}

QString TestHome::shot(const QString& name) const {
    QString dir = qEnvironmentVariable("VARROW_SHOT_DIR");
    if (dir.isEmpty()) return file(name);
    QDir().mkpath(dir);
    return dir + "/" + name;
}

} // namespace varrow::test
