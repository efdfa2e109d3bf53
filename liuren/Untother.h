// The other-start dialog of the Da Liu Ren tab: a lesson raised from a chosen
// month general, day and hour, or from the spirit over the day stem.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
class QTabWidget;

namespace varrow {

// What the dialog shows and returns: the tab, and the list indexes of each
// tab's three pickers (月将, 占日, 占时 on the first; 月将, 占日, 干上神 on the second).
struct OtherStartChoice {
    int tab = 0;
    std::array<int, 3> byDayHour{0, 0, 0};    // 月将, 占日, 占时
    std::array<int, 3> byStemSpirit{0, 0, 0}; // 月将, 占日, 干上神

    // otherStart of the request: 1 for the first tab, 2 for the second.
    int start() const { return tab + 1; }
    // The request's triple of a tab: 占日, then 占时 or 干上神, then 月将.
    std::array<std::uint8_t, 3> args(int tabIndex) const;
    // The pickers that show a stored triple.
    void setArgs(int tabIndex, const std::uint8_t (&args)[3]);
};

class TFrmOtherQi : public QDialog {
    Q_OBJECT

public:
    TFrmOtherQi(const OtherStartChoice& last, QWidget* parent);
    OtherStartChoice choice() const;

private:
    void BtnQikeClick();

    QTabWidget* tabs_ = nullptr;
    QComboBox *CboJiang1_ = nullptr, *CboRi1_ = nullptr, *CboShi1_ = nullptr;
    QComboBox *CboJiang2_ = nullptr, *CboRi2_ = nullptr, *CboGan2_ = nullptr;
};

} // namespace varrow
