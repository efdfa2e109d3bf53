// The star-chart tab's bar: no controls of its own yet (the flowing-year
// chart will add its button here).
#include <QHBoxLayout>

#include "widgets/ChartTabBar.h"

namespace varrow {

ChartTabBar* makeTabBarXming(ChartKind kind, ChartHost& host, QWidget* parent) {
    auto* bar = new ChartTabBar(kind, host, parent);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(4, 2, 4, 2);
    h->addStretch(1);
    return bar;
}

} // namespace varrow
