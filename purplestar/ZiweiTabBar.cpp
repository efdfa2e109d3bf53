// The Purple Star tab's bar: the plain bar until the flowing-year controls
// come with the chart picture.
#include "widgets/ChartTabBar.h"

namespace varrow {

ChartTabBar* makeTabBarNone(ChartKind kind, ChartHost& host, QWidget* parent);

ChartTabBar* makeTabBarZiwei(ChartKind kind, ChartHost& host, QWidget* parent) {
    return makeTabBarNone(kind, host, parent);
}

} // namespace varrow
