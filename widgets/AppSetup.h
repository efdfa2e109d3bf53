// What the program sets up before its first window: the report font, Qt's
// own Chinese texts, and the shipped data files in the program directory.
#pragma once

#include <QIcon>
#include <QString>
#include <filesystem>
#include <vector>

class QApplication;

namespace varrow {

// The reports are laid out in GBK bytes, a Chinese character two columns, so
// 宋体 must map to a face whose half-width glyphs are exactly half its
// full-width ones: a Song face where one is installed, else a mono CJK face.
void installReportFont();
// The face 宋体 resolves to on this machine.
QString reportFontFamily();

// The program's icon: the two halves of the taiji, drawn at every size.
QIcon applicationIcon();
// A tab's icon: its sign character on a coloured ground.
QIcon signIcon(const QString& character, const QColor& ground);

// Qt's own texts (Yes/No, the file and font choosers) in Chinese, where the
// translations are installed. False when none could be loaded.
bool installChineseTranslations(QApplication& app);

// Copies every shipped file that the program directory's dat/ lacks, from
// the first of the shipped folders that exists; never overwrites one.
// Returns the files copied (relative to dat/).
std::vector<std::string> copyMissingShippedFiles(const std::filesystem::path& home,
                                                 const std::vector<std::filesystem::path>& shippedDirs);

} // namespace varrow
