/*
 * Adds three commands to a menu, each opening a calendar tool owned by owner. The two dialogs run
 * modally and are destroyed when their command's handler returns. The calendar window is kept as a
 * single instance through a guarded pointer that its handler shares and captures.
 */
#include "calendartools/CalendarTools.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "calendartools/Untdili.h"
#include "calendartools/Untganzhi.h"
#include "calendartools/Untwnl.h"

namespace varrow {

void addCalendarTools(QMenu* menu, QWidget* owner, const std::filesystem::path& home,
                      std::function<void()> placesChanged) {
    QObject::connect(menu->addAction("求干支"), &QAction::triggered, owner, [owner] {
        TFrmGanZhi dialog(owner);
        dialog.exec();
    });
    QObject::connect(menu->addAction("经纬度设置"), &QAction::triggered, owner, [owner, home, placesChanged] {
        {
            // The block ends the dialog's life before placesChanged is called.
            TFrmDiLi dialog(home, owner);
            dialog.exec();
        }
        if (placesChanged) placesChanged();
    });
    // One calendar at a time: while it is open the command brings it forward.
    auto calendar = std::make_shared<QPointer<TFrmWnl>>();
    QObject::connect(menu->addAction("万年历"), &QAction::triggered, owner, [owner, calendar] {
        // QPointer becomes null once the window deletes itself on close, so a closed calendar is
        // created anew.
        if (!*calendar) *calendar = new TFrmWnl(owner);
        (*calendar)->show();
        (*calendar)->raise();
        (*calendar)->activateWindow();
    });
}

} // namespace varrow
