// The Four Pillars tab's bar: the reverse lookup, which puts the found
// moment into the panel and charts it, and the flowing months of the last
// chart.
#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>

#include "fourpillars/BaziEngine.h"
#include "fourpillars/Ubzliu.h"
#include "fourpillars/Untfant.h"
#include "widgets/ChartTabBar.h"
#include "widgets/QtPanel.h"
#include "widgets/Ui.h"

namespace varrow {
namespace {

// Holds no chart of its own; it reads the host's engine and last request for both the reverse
// lookup and the flowing-months window.
class BaziTabBar : public ChartTabBar {
public:
    BaziTabBar(ChartKind kind, ChartHost& host, QWidget* parent) : ChartTabBar(kind, host, parent) {
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(4, 2, 4, 2);
        auto* fanTui = toolButton("反推八字", "SbtoFanTui", this);
        auto* bzLiu = toolButton("流月流日", "SbtoBzLiu", this);
        connect(fanTui, &QToolButton::clicked, this, &BaziTabBar::reverseLookup);
        connect(bzLiu, &QToolButton::clicked, this, &BaziTabBar::flowingMonths);
        h->addWidget(fanTui);
        h->addWidget(bzLiu);
        h->addStretch(1);
    }

    // Closes the flowing-months window together with the bar. The QPointer is already null once
    // that window has been deleted on close.
    ~BaziTabBar() override {
        if (flowing_) flowing_->close();
    }

    void chartDone(bool ok) override {
        // The flowing months belong to the chart they were opened for.
        if (ok && flowing_) flowing_->close();
    }

private:
    const CBaZimp* lastChart() {
        auto* engine = dynamic_cast<BaziEngine*>(host().engine(kind()));
        // Null unless this kind's engine is a BaziEngine and a chart has been requested.
        return engine && host().lastRequest(kind()) ? &engine->impl() : nullptr;
    }

    void reverseLookup() {
        // With no chart the pillars stay zero and the sex comes from the panel.
        std::uint8_t p[4] = {};
        const CBaZimp* last = lastChart();
        if (last) last->GetPillars(p);
        bool male = last ? host().lastRequest(kind())->isMale : host().panelRequest().isMale;
        FourPillars pillars{GanZhi(p[0]), GanZhi(p[1]), GanZhi(p[2]), GanZhi(p[3])};
        TFrmFanTui dialog(pillars, male, host().window());
        if (dialog.exec() != QDialog::Accepted) return;
        ChartRequest r = host().panelRequest();
        SolarDate d = dialog.foundDate();
        r.year = d.year;
        r.month = d.month;
        r.day = d.day;
        r.hour = d.hour;
        // The found moment is a Gregorian date at a whole hour, so the minute, the lunar and leap
        // flags and true solar time are reset before the panel is filled and charted.
        r.minute = 0;
        r.isLunar = false;
        r.isLeapMonth = false;
        r.isMale = dialog.male();
        r.useTrueSolarTime = false;
        host().fillPanel(r);
        host().chartNow();
    }

    void flowingMonths() {
        std::int32_t birthYear = 0, startAge = 0;
        if (const CBaZimp* last = lastChart()) last->GetBirthInfo(birthYear, startAge);
        // A missing chart leaves birthYear at 0, which also fails this range.
        if (birthYear < 1900 || birthYear > 2099) {
            Ui::current().message(host().window(), "请先排一个正确的盘,且流月查看时间在1900-2100年之间", "排盘",
                                  BoxIcon::Information);
            return;
        }
        // Only one window exists at a time: it is reused while open and, since it is deleted on
        // close, recreated the next time.
        if (!flowing_) {
            auto* w = new TFrmBzLiu(birthYear, startAge, host().window());
            w->setAttribute(Qt::WA_DeleteOnClose);
            flowing_ = w;
        }
        flowing_->show();
        flowing_->raise();
    }

    QPointer<QWidget> flowing_;
};

} // namespace

ChartTabBar* makeTabBarBazi(ChartKind kind, ChartHost& host, QWidget* parent) {
    return new BaziTabBar(kind, host, parent);
}

} // namespace varrow
