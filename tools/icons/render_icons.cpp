// Writes the program's icon, as the window draws it (widgets/AppSetup.cpp),
// into resources/icons/varrow-SIZE.png for the desktop's icon theme.
// Build against a UI build and run offscreen:
//   g++ -std=c++20 -fPIC -I. $(pkg-config --cflags Qt6Widgets) tools/icons/render_icons.cpp \
//       build-ui/libvarrow_ui.a build-ui/libvarrow_core.a $(pkg-config --libs Qt6Widgets Qt6PrintSupport) \
//       -ljpeg -lnova -o /tmp/render_icons
//   QT_QPA_PLATFORM=offscreen /tmp/render_icons resources/icons
#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "widgets/AppSetup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_icons FOLDER\n");
        return 2;
    }
    const QIcon icon = varrow::applicationIcon();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = QString("%1/varrow-%2.png").arg(argv[1]).arg(size);
        if (!icon.pixmap(size, size).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
