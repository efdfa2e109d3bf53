// The perpetual calendar: a month of 1900 .. 2050 as a grid of days with
// their lunar dates and terms, and the four pillars of a chosen moment.
// Not modal and on top; it deletes itself on close, so the caller keeps it in
// a QPointer and makes a fresh one (set to now) when the pointer is empty.
#pragma once

#include <QImage>
#include <QWidget>

#include "calendar/MonthGrid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

namespace varrow {

class TFrmWnl : public QWidget {
    Q_OBJECT
public:
    explicit TFrmWnl(QWidget* parent = nullptr);

    // What the last redraw drew (tests and screenshots look at these).
    const wnl::Month& month() const { return month_; }
    const QImage& picture() const { return picture_; }

    // Chooses a moment and redraws, as picking it in the lists would.
    void SetMoment(const SolarDate& d);

private:
    void BuildWidgets();
    void Redraw();
    void DrawGrid();
    void SetToNow();

    void sbtnnowClick();
    void BitBtn2Click(); // previous month
    void BitBtn1Click(); // next month
    void StepMonth(std::optional<wnl::YearMonth> (*step)(wnl::YearMonth));
    void UdYearClick(int position);
    void EdtYearKeyPress();
    void Img1Click(int x, int y);

    QLineEdit* EdtYear = nullptr;
    QSpinBox* UdYear = nullptr;
    QComboBox *cbom = nullptr, *cbod = nullptr, *cbos = nullptr, *cbomin = nullptr;
    QCheckBox* chkjq = nullptr;
    QLabel *labtitle = nullptr, *labxiao = nullptr;
    QPlainTextEdit *memjie1 = nullptr, *memjie2 = nullptr, *memgz = nullptr;
    QLabel* Img1 = nullptr;
    QWidget* Shape1 = nullptr;
    QToolButton *sbtnnow = nullptr, *BitBtn2 = nullptr, *BitBtn1 = nullptr;

    wnl::Month month_;
    QImage picture_;
};

} // namespace varrow
