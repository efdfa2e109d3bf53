/*
 * Declares every kind's bar factory from ChartKinds.def and has makeTabBar dispatch through a
 * table built from the same file, so the table's order follows the file's order.
 */
#include "widgets/ChartTabBar.h"

#include <QHBoxLayout>
#include <array>

namespace varrow {

// Each kind's folder defines its bar; None stands for the plain bar.
#define VARROW_KIND(KIND, STORE, CAPTION, FAMILY, MOMENT, SURFACE, W, H, PAGE, FACTORY)                      \
    ChartTabBar* makeTabBar##FACTORY(ChartKind kind, ChartHost& host, QWidget* parent);
#include "chart/ChartKinds.def"
#undef VARROW_KIND

ChartTabBar::ChartTabBar(ChartKind kind, ChartHost& host, QWidget* parent)
    : QWidget(parent), kind_(kind), host_(host) {
    setObjectName(QString("Bar_") + QString::fromUtf8(storeName(kind).data(), qsizetype(storeName(kind).size())));
    setFixedHeight(28);
}

// The base bar has no fields of its own: reading always passes, and showing a record or a finished
// chart does nothing.
CheckResult ChartTabBar::readInto(ChartRequest&) { return CheckResult::pass(); }
void ChartTabBar::showFrom(const ChartRequest&) {}
void ChartTabBar::chartDone(bool) {}

ChartTabBar* makeTabBarNone(ChartKind kind, ChartHost& host, QWidget* parent) {
    auto* bar = new ChartTabBar(kind, host, parent);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(4, 2, 4, 2);
    h->addStretch(1);
    return bar;
}

ChartTabBar* makeTabBar(ChartKind kind, ChartHost& host, QWidget* parent) {
    static const std::array<TabBarFactory, kChartKindCount> factories = {{
#define VARROW_KIND(KIND, STORE, CAPTION, FAMILY, MOMENT, SURFACE, W, H, PAGE, FACTORY) &makeTabBar##FACTORY,
#include "chart/ChartKinds.def"
#undef VARROW_KIND
    }};
    // kind is used directly as an index, so each kind's enum value must equal its position in
    // ChartKinds.def and stay below kChartKindCount.
    return factories[std::size_t(kind)](kind, host, parent);
}

} // namespace varrow
