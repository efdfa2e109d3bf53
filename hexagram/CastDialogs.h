// The casting dialogs of the hexagram tab. Each is modal, made for one
// casting; the core of each casting is in Casting.h.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <random>

#include "calendar/Yidate.h"
#include "hexagram/Casting.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace varrow {

// 八卦预测: six groups of coin results set by hand or by simulated throws.
class TFrmGua : public QDialog {
    Q_OBJECT

public:
    explicit TFrmGua(QWidget* parent);
    // The coins of the simulation; tests decide them.
    void setCoinSource(CoinSource source) { coin_ = std::move(source); }
    std::optional<CastResult> result() const { return result_; }
    // The two coin faces as drawn: face (true) or back.
    static QPixmap coinPicture(bool face);

    void BtosatClick();
    void BtostopClick();
    void BtnrestureClick();
    void BtnsokClick();

private:
    void tick();
    void showCoins();

    hexagram::CoinCasting casting_;
    CoinSource coin_;
    std::mt19937 random_;
    std::array<int, 3> coins_ = {0, 0, 0};  // 1 back, 0 face
    std::array<QButtonGroup*, 6> groups_{}; // 上爻 first
    std::array<QLabel*, 3> pictures_{};
    QPushButton *Btosat = nullptr, *Btostop = nullptr, *Btnresture = nullptr;
    QTimer* timer_ = nullptr;
    std::optional<CastResult> result_;
};

// 其它起卦法: the two trigrams and the moving lines by hand.
class TFrmGuaOther : public QDialog {
    Q_OBJECT

public:
    explicit TFrmGuaOther(QWidget* parent);
    std::optional<CastResult> result() const { return result_; }
    void BtnokClick();

private:
    QListWidget *upper_ = nullptr, *lower_ = nullptr;
    std::array<QCheckBox*, 6> moving_{}; // 初爻 first
    std::optional<CastResult> result_;
};

// 时间起卦法: the time casting and the lifetime casting of a moment.
class TFrmGTime : public QDialog {
    Q_OBJECT

public:
    // The dialog opens on the panel's date, calendar kind and leap flag.
    TFrmGTime(const hexagram::CastDateInput& panelDate, const StrokeLookup& strokes, QWidget* parent);
    std::optional<CastResult> result() const { return result_; }
    bool lifetime() const { return lifetime_; }
    // The solar date of the moment cast (the lifetime cast puts it into the panel).
    SolarDate castDate() const { return moment_.date; }

    void BtnNowClick();
    void BtnokClick();

private:
    hexagram::CastDateInput dateInput() const;
    void setDate(const hexagram::CastDateInput& d);

    StrokeLookup strokes_;
    QLineEdit* EdtYear = nullptr;
    QSpinBox* UpDyear = nullptr;
    QComboBox *cbom = nullptr, *cbod = nullptr, *cbos = nullptr, *cbomin = nullptr;
    QRadioButton *Rdonl = nullptr, *Rdogl = nullptr;
    QCheckBox* Chkrun = nullptr;
    QTabWidget* tabs_ = nullptr;
    QRadioButton *RdoNone = nullptr, *RdoHz = nullptr, *RdoNum = nullptr;
    QLineEdit *EdtHz = nullptr, *EdtNum = nullptr;
    QRadioButton *RdoStem = nullptr, *RdoBranch = nullptr;
    hexagram::CastMoment moment_;
    bool lifetime_ = false;
    std::optional<CastResult> result_;
};

} // namespace varrow
