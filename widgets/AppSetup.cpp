/*
 * Sets up the 宋体 substitution for reports, draws the taiji application icon and the tabs' sign
 * icons with QPainter at several pixel sizes, and installs Qt's Chinese translator where one
 * loads.
 */
#include "widgets/AppSetup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTranslator>
#include <algorithm>

namespace varrow {

// Qt uses substitutions only when no face named 宋体 is found, trying them in the order listed.
void installReportFont() {
    // AR PL UMing is a Ming (Song) face with half-width Latin glyphs; Noto
    // Sans Mono CJK has the same property in a sans face.
    QFont::insertSubstitutions("宋体", {"AR PL UMing CN", "Noto Sans Mono CJK SC"});
}

// QFontInfo reports the family the font matcher actually chose, after substitution.
QString reportFontFamily() { return QFontInfo(QFont("宋体", 9)).family(); }

namespace {

QPixmap taiji(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // m is a one-sixteenth margin, d the disc's diameter and r its radius: at 16 pixels, m = 1, d
    // = 14 and r = 7, and the outline stays 1 pixel wide until size 64 makes it 2.
    const double m = size / 16.0, d = size - 2 * m, r = d / 2;
    const QRectF outer(m, m, d, d);
    p.setPen(QPen(QColor(0x40, 0x20, 0x10), std::max(1.0, size / 32.0)));
    p.setBrush(QColor(0xFA, 0xF3, 0xE0));
    p.drawEllipse(outer);
    // The dark half: the left half-disc, with the upper small disc added
    // and the lower one taken away.
    QPainterPath dark;
    dark.moveTo(outer.center().x(), outer.top());
    dark.arcTo(outer, 90, 180);
    // Each small disc has diameter r and sits above or below the centre; the arcs run around the
    // left side of the lower disc and the right side of the upper one.
    dark.arcTo(QRectF(m + r / 2, m + r, r, r), 270, -180);
    dark.arcTo(QRectF(m + r / 2, m, r, r), 270, 180);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8B, 0x1A, 0x1A));
    p.drawPath(dark);
    // Each eye has radius r / 8 (0.875 pixels at size 16): the dark one lies in the lower light
    // lobe and the light one in the upper dark lobe.
    const double e = r / 4;
    p.drawEllipse(QPointF(m + r, m + 1.5 * r), e / 2, e / 2);
    p.setBrush(QColor(0xFA, 0xF3, 0xE0));
    p.drawEllipse(QPointF(m + r, m + 0.5 * r), e / 2, e / 2);
    return pm;
}

} // namespace

QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(taiji(size));
    return icon;
}

QIcon signIcon(const QString& character, const QColor& ground) {
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
        QFont f("宋体");
        // The glyph is 72% of the icon, so int(11.52) = 11 pixels at size 16.
        f.setPixelSize(int(size * 0.72));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, character);
        icon.addPixmap(pm);
    }
    return icon;
}

bool installChineseTranslations(QApplication& app) {
    bool any = false;
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* name : {"qtbase_zh_CN"}) {
        // The translator is parented to the application so it lives as long as the application;
        // one that loads from neither Qt's translations path nor the fixed system folder is
        // deleted.
        auto* t = new QTranslator(&app);
        if (t->load(name, dir) || t->load(name, "/usr/share/qt6/translations")) {
            QApplication::installTranslator(t);
            any = true;
        } else {
            delete t;
        }
    }
    return any;
}

} // namespace varrow
