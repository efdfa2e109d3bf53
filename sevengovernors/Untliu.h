// TFrmLiu: the moment of the flowing-year star chart, in solar time and a
// clock zone. Modal; the window keeps the last moment between uses.
#pragma once

#include <QDialog>

#include "calendar/Yidate.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QPushButton;

namespace varrow {

class TFrmLiu : public QDialog {
    Q_OBJECT

public:
    explicit TFrmLiu(QWidget* parent);

    void setMoment(const SolarDate& moment, int zoneIndex);
    SolarDate moment() const { return moment_; }
    int zoneIndex() const { return zoneIndex_; }

    // The checks of 确定: the year, then the date; true when accepted.
    bool BtnokClick();
    void SbtoNowClick();

    QLineEdit* EdtYear = nullptr;
    QSpinBox* UpDyear = nullptr;
    QComboBox *cbom = nullptr, *cbod = nullptr, *cbos = nullptr, *cbomin = nullptr, *Cboshiqu = nullptr;
    QToolButton* SbtoNow = nullptr;
    QPushButton *Btnok = nullptr, *Btncancel = nullptr;

private:
    SolarDate moment_{2004, 1, 1, 12, 0};
    int zoneIndex_ = 8;
};

} // namespace varrow
