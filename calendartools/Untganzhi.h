// The sexagenary lookup "求干支": the year, month and day pillars and the
// weekday of a Julian date from 4713 BC to AD 1582. Modal.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace varrow {

class TFrmGanZhi : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGanZhi(QWidget* parent = nullptr);

private:
    void BuildWidgets();
    void BtnokClick();

    QRadioButton *Rdoqian = nullptr, *Rdohou = nullptr;
    QLineEdit* Edtyear = nullptr;
    QComboBox *cbom = nullptr, *cbod = nullptr;
    QPushButton* Btnok = nullptr;
    QLineEdit* Edtout = nullptr;
};

} // namespace varrow
