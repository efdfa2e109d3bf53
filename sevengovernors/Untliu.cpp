/*
 * A modal dialog that edits one moment and a clock-zone index. The year is typed, or stepped by a
 * spin box that counts years from 1900. The other fields are combo indices: month and day are
 * index plus one, while hour, minute and zone are the index itself. setMoment loads the widgets,
 * and 确定 stores moment_ and zoneIndex_ only after BtnokClick's checks pass.
 */
#include "sevengovernors/Untliu.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "chart/InputLists.h"
#include "widgets/QtPanel.h"
#include "widgets/Ui.h"

namespace varrow {
namespace {
// The calendar and the planetary series end with 2100.
constexpr int kFirstYear = 1900, kLastYear = 2100;
} // namespace

TFrmLiu::TFrmLiu(QWidget* parent) : QDialog(parent) {
    setObjectName("TFrmLiu");
    setWindowTitle("流年时间(公历)");
    auto* grid = new QGridLayout(this);

    EdtYear = new QLineEdit("2004", this);
    EdtYear->setObjectName("EdtYear");
    EdtYear->setMaxLength(4);
    EdtYear->setFixedWidth(48);
    UpDyear = new QSpinBox(this);
    UpDyear->setObjectName("UpDyear");
    // The spin value is years since 1900, so it runs from 0 to 200 and 2004 is value 104.
    UpDyear->setRange(0, kLastYear - kFirstYear);
    UpDyear->setValue(2004 - kFirstYear);
    UpDyear->setFixedWidth(18);
    UpDyear->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Only the spin box drives the text; typing in the year edit never moves the spin box. This is
    // why BtnokClick reads the text and not the spin value.
    connect(UpDyear, &QSpinBox::valueChanged, this,
            [this](int v) { EdtYear->setText(QString::number(kFirstYear + v)); });
    cbom = comboOf("cbom", lists::months, this);
    cbod = comboOf("cbod", lists::days, this);
    cbos = comboOf("cbos", lists::hours, this);
    cbomin = comboOf("cbomin", lists::minutes, this);
    Cboshiqu = comboOf("Cboshiqu", lists::timeZones, this);
    SbtoNow = new QToolButton(this);
    SbtoNow->setObjectName("SbtoNow");
    SbtoNow->setText("今");
    SbtoNow->setToolTip("现在时间");
    connect(SbtoNow, &QToolButton::clicked, this, &TFrmLiu::SbtoNowClick);

    auto* date = new QHBoxLayout;
    date->addWidget(EdtYear);
    date->addWidget(UpDyear);
    date->addWidget(new QLabel("年", this));
    date->addWidget(cbom);
    date->addWidget(cbod);
    date->addWidget(SbtoNow);
    grid->addLayout(date, 0, 0, 1, 2);
    auto* time = new QHBoxLayout;
    time->addWidget(cbos);
    time->addWidget(cbomin);
    time->addWidget(Cboshiqu);
    grid->addLayout(time, 1, 0, 1, 2);

    Btnok = new QPushButton("确定", this);
    Btnok->setObjectName("Btnok");
    Btncancel = new QPushButton("取消", this);
    Btncancel->setObjectName("Btncancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btnok);
    buttons->addWidget(Btncancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // The dialog is accepted only when the checks pass, so a refused year or date leaves it open
    // with moment_ unchanged.
    connect(Btnok, &QPushButton::clicked, this, [this] {
        if (BtnokClick()) accept();
    });
    connect(Btncancel, &QPushButton::clicked, this, &QDialog::reject);
    // This loads the widgets from the default moment, 2004-01-01 12:00 in zone index 8.
    setMoment(moment_, zoneIndex_);
}

void TFrmLiu::setMoment(const SolarDate& m, int zoneIndex) {
    // Out-of-range fields are clamped rather than refused; for example, year 1850 shows as 1900.
    const int year = std::clamp<int>(m.year, kFirstYear, kLastYear);
    EdtYear->setText(QString::number(year));
    // Signals are blocked so that this setValue does not fire the text handler a second time.
    UpDyear->blockSignals(true);
    UpDyear->setValue(year - kFirstYear);
    UpDyear->blockSignals(false);
    cbom->setCurrentIndex(std::clamp<int>(m.month, 1, 12) - 1);
    // The day is clamped only to 1..31, so a day that does not exist in its month is left for
    // BtnokClick to catch.
    cbod->setCurrentIndex(std::clamp<int>(m.day, 1, 31) - 1);
    cbos->setCurrentIndex(std::clamp<int>(m.hour, 0, 23));
    cbomin->setCurrentIndex(std::clamp<int>(m.minute, 0, 59));
    Cboshiqu->setCurrentIndex(std::clamp(zoneIndex, 0, 23));
}

void TFrmLiu::SbtoNowClick() {
    QDateTime now = QDateTime::currentDateTime();
    // Years after 2100 are capped at 2100, and the current zone selection is kept.
    SolarDate m{std::int16_t(std::min(now.date().year(), kLastYear)), std::int16_t(now.date().month()),
                std::int16_t(now.date().day()), std::int16_t(now.time().hour()),
                std::int16_t(now.time().minute())};
    setMoment(m, Cboshiqu->currentIndex());
}

bool TFrmLiu::BtnokClick() {
    bool number = false;
    const int year = EdtYear->text().trimmed().toInt(&number);
    // toInt fails on empty or non-numeric text such as "20a4". Such text, or a year outside
    // 1900..2100, is refused and focus returns to the edit.
    if (!number || year < kFirstYear || year > kLastYear) {
        Ui::current().message(this, "年份最大范围1900-2100", "年份错误", BoxIcon::Warning);
        EdtYear->setFocus();
        return false;
    }
    SolarDate m{std::int16_t(year), std::int16_t(cbom->currentIndex() + 1),
                std::int16_t(cbod->currentIndex() + 1), std::int16_t(cbos->currentIndex()),
                std::int16_t(cbomin->currentIndex())};
    // The combos allow any day with any month, so impossible dates such as February 30 are
    // rejected here.
    if (!CYiDate::IsValidSolar(m)) {
        Ui::current().message(this, "不存在这个日期", "日期错误", BoxIcon::Warning);
        return false;
    }
    moment_ = m;
    zoneIndex_ = Cboshiqu->currentIndex();
    return true;
}

} // namespace varrow
