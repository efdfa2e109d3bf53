// The hexagram tab's bar.
#include "widgets/ChartTabBar.h"

namespace varrow {

ChartTabBar* makeTabBarNone(ChartKind kind, ChartHost& host, QWidget* parent);

ChartTabBar* makeTabBarLiuyao(ChartKind kind, ChartHost& host, QWidget* parent) {
    return makeTabBarNone(kind, host, parent);
}

} // namespace varrow
