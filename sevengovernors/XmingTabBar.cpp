// The star-fate tab's bar: the flowing-year chart over the last natal chart.
#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

#include "sevengovernors/Untliu.h"
#include "widgets/ChartTabBar.h"
#include "widgets/Ui.h"

namespace varrow {
namespace {

// A tab bar with one button that opens the flowing-year dialog and draws the flowing chart over
// the last natal chart of this tab's kind. The last chosen moment and zone are kept between
// openings.
class XmingTabBar : public ChartTabBar {
public:
    XmingTabBar(ChartKind kind, ChartHost& host, QWidget* parent) : ChartTabBar(kind, host, parent) {
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(4, 2, 4, 2);
        auto* button = new QPushButton("流年盘", this);
        button->setObjectName("BtnLiu");
        h->addWidget(button);
        h->addStretch(1);
        connect(button, &QPushButton::clicked, this, [this] { BtnLiuClick(); });
        // The dialog first offers the moment the window was made.
        QDateTime now = QDateTime::currentDateTime();
        // The year is capped at 2100, the last year prepareMoment accepts, so the first offer is
        // never rejected for range.
        moment_ = SolarDate{std::int16_t(std::min(now.date().year(), 2100)), std::int16_t(now.date().month()),
                            std::int16_t(now.date().day()), std::int16_t(now.time().hour()),
                            std::int16_t(now.time().minute())};
    }

    // Only a successful chart with a stored request resets the zone; a failure keeps the previous
    // choice.
    void chartDone(bool ok) override {
        // A new natal chart: the dialog starts again in its zone.
        if (const ChartRequest* r = ok ? host().lastRequest(kind()) : nullptr)
            zoneIndex_ = static_cast<unsigned char>(r->timeZone);
    }

    void BtnLiuClick() {
        ChartEngine* engine = host().engine(kind());
        // Without an engine or a natal request there is nothing to draw over, so the user is asked
        // to chart first.
        if (!engine || !host().lastRequest(kind())) {
            Ui::current().message(host().window(), "请先排一个本命盘。", "提示", BoxIcon::Information);
            return;
        }
        TFrmLiu dialog(host().window());
        dialog.setMoment(moment_, zoneIndex_);
        if (dialog.exec() != QDialog::Accepted) return;
        // The choice is kept before charting, so the dialog offers it again even if the flowing
        // chart fails.
        moment_ = dialog.moment();
        zoneIndex_ = dialog.zoneIndex();
        std::string error;
        if (!engine->ChartFlowing(moment_, zoneIndex_, error)) {
            Ui::current().message(host().window(), QString::fromStdString(error), "错误", BoxIcon::Error);
            return;
        }
        // The host repaints only after a successful flowing chart.
        host().pictureChanged(kind());
    }

private:
    SolarDate moment_{2004, 1, 1, 12, 0};
    // Under zoneHours, index 8 is eight hours east.
    int zoneIndex_ = 8;
};

} // namespace

ChartTabBar* makeTabBarXming(ChartKind kind, ChartHost& host, QWidget* parent) {
    return new XmingTabBar(kind, host, parent);
}

} // namespace varrow
