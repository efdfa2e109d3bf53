// What the program sets up before its first window: the report font, Qt's
// own Chinese texts, and the program's icon.
#pragma once

#include <QIcon>
#include <QString>
#include <filesystem>
#include <vector>

#include "settings/ProgramHome.h" // copyMissingShippedFiles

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

} // namespace varrow
