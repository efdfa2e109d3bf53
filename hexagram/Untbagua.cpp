// 八卦预测: the coin dialog. Six groups take each line's coin result, by hand
// or from three simulated coins spun by a 16 ms timer and stopped by the user.
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "hexagram/CastDialogs.h"

namespace varrow {

// Draws a 64-pixel coin: a bronze disc, an inner rim inset by 5 pixels and a 16-pixel square hole
// filled near white, with the face's four characters in 14-pixel cells at top, bottom, right and
// left.
QPixmap TFrmGua::coinPicture(bool face) {
    // A round coin with a square hole; the face carries its four characters,
    // the back is plain.
    constexpr int size = 64;
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor bronze(176, 132, 60), dark(110, 78, 30);
    g.setPen(QPen(dark, 2));
    g.setBrush(bronze);
    g.drawEllipse(2, 2, size - 4, size - 4);
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(7, 7, size - 14, size - 14);
    QPainterPath hole;
    hole.addRect(QRectF(QRect(size / 2 - 8, size / 2 - 8, 16, 16)));
    g.fillPath(hole, QColor(250, 250, 250));
    g.drawPath(hole);
    if (face) {
        QFont f = g.font();
        f.setPixelSize(12);
        f.setBold(true);
        g.setFont(f);
        g.setPen(dark);
        const QRect top(size / 2 - 8, 9, 16, 14), bottom(size / 2 - 8, size - 23, 16, 14);
        const QRect right(size - 23, size / 2 - 7, 14, 14), left(9, size / 2 - 7, 14, 14);
        g.drawText(top, Qt::AlignCenter, "开");
        g.drawText(bottom, Qt::AlignCenter, "元");
        g.drawText(right, Qt::AlignCenter, "通");
        g.drawText(left, Qt::AlignCenter, "宝");
    }
    return p;
}

// Seeded once per dialog; coin_ yields the generator's low bit, 0 or 1, and tick reduces whatever
// coin_ returns to its parity.
TFrmGua::TFrmGua(QWidget* parent) : QDialog(parent), random_(std::random_device{}()) {
    setObjectName("TFrmGua");
    setWindowTitle("八卦预测");
    coin_ = [this] { return int(random_() & 1); };

    auto* manual = new QGroupBox("手工选定", this);
    auto* mv = new QVBoxLayout(manual);
    for (int i = 0; i < 6; ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(
            QString::fromUtf8(hexagram::CoinCasting::groupCaptions[std::size_t(i)].data()), manual));
        groups_[std::size_t(i)] = new QButtonGroup(this);
        groups_[std::size_t(i)]->setObjectName(QString("RdgLine%1").arg(i));
        // Button id k is the item index that BtnsokClick reads back through checkedId.
        for (int k = 0; k < 4; ++k) {
            auto* r = new QRadioButton(
                QString::fromUtf8(hexagram::CoinCasting::itemCaptions[std::size_t(k)].data()), manual);
            r->setObjectName(QString("RdoLine%1_%2").arg(i).arg(k));
            groups_[std::size_t(i)]->addButton(r, k);
            row->addWidget(r);
        }
        // Checking item 0 up front gives each group a checked id from the start.
        groups_[std::size_t(i)]->button(0)->setChecked(true);
        mv->addLayout(row);
    }

    auto* sim = new QGroupBox("电脑模拟", this);
    auto* sv = new QVBoxLayout(sim);
    auto* coins = new QHBoxLayout;
    for (std::size_t i = 0; i < 3; ++i) {
        pictures_[i] = new QLabel(sim);
        pictures_[i]->setObjectName(QString("ImgCoin%1").arg(i));
        coins->addWidget(pictures_[i]);
    }
    sv->addLayout(coins);
    auto* simButtons = new QHBoxLayout;
    Btosat = new QPushButton(sim);
    Btosat->setObjectName("Btosat");
    Btostop = new QPushButton("停止", sim);
    Btostop->setObjectName("Btostop");
    Btnresture = new QPushButton("重来", sim);
    Btnresture->setObjectName("Btnresture");
    for (QPushButton* b : {Btosat, Btostop, Btnresture}) simButtons->addWidget(b);
    sv->addLayout(simButtons);
    connect(Btosat, &QPushButton::clicked, this, &TFrmGua::BtosatClick);
    connect(Btostop, &QPushButton::clicked, this, &TFrmGua::BtostopClick);
    connect(Btnresture, &QPushButton::clicked, this, &TFrmGua::BtnrestureClick);

    // A 16 ms interval redraws the coins about sixty times a second while they spin.
    timer_ = new QTimer(this);
    timer_->setInterval(16);
    connect(timer_, &QTimer::timeout, this, &TFrmGua::tick);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("布卦", QDialogButtonBox::AcceptRole);
    ok->setObjectName("Btnsok");
    buttons->addButton("取消", QDialogButtonBox::RejectRole)->setObjectName("Btncancel");
    // OK goes through BtnsokClick, which builds the result before accepting; Cancel only rejects.
    connect(ok, &QPushButton::clicked, this, &TFrmGua::BtnsokClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* panels = new QHBoxLayout;
    panels->addWidget(manual);
    panels->addWidget(sim);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels);
    layout->addWidget(buttons);
    // Sets the start button's caption and the enabled states before first show, then draws the
    // coins as they stand.
    BtnrestureClick();
    showCoins();
}

void TFrmGua::showCoins() {
    // Both pixmaps are drawn once and shared by every dialog; a nonzero coin shows its back, so
    // coins_ counts backs.
    static const QPixmap face = coinPicture(true), back = coinPicture(false);
    for (std::size_t i = 0; i < 3; ++i) pictures_[i]->setPixmap(coins_[i] ? back : face);
}

void TFrmGua::tick() {
    // Every tick redraws all three coins from fresh draws; only their values at the moment Stop is
    // pressed are recorded.
    for (int& c : coins_) c = coin_() % 2 != 0;
    showCoins();
}

void TFrmGua::BtosatClick() {
    // Once all throws are in, the start button acts as OK.
    if (casting_.done()) return BtnsokClick();
    Btosat->setEnabled(false);
    Btnresture->setEnabled(false);
    Btostop->setEnabled(true);
    timer_->start();
}

// Stop is enabled only by BtosatClick, which starts the timer only while casting is not done.
void TFrmGua::BtostopClick() {
    timer_->stop();
    // backs runs from 0 to 3 and is recorded as the next throw.
    const int backs = coins_[0] + coins_[1] + coins_[2];
    casting_.setThrow(casting_.throws() + 1, backs);
    // Throw n checks group 6 − n: the first throw lands in group 5, the sixth in group 0, each on
    // the item casting_ derived for that throw.
    groups_[std::size_t(6 - casting_.throws())]
        ->button(casting_.item(6 - casting_.throws()))
        ->setChecked(true);
    // The start caption follows the new throw count.
    Btosat->setText(QString::fromStdString(casting_.throwCaption()));
    Btostop->setEnabled(false);
    Btosat->setEnabled(true);
    Btnresture->setEnabled(true);
}

void TFrmGua::BtnrestureClick() {
    // Resets the throw count only; the radio groups keep their checks until new throws overwrite
    // them.
    casting_.restart();
    Btosat->setText(QString::fromStdString(casting_.throwCaption()));
    Btosat->setEnabled(true);
    Btostop->setEnabled(false);
    Btnresture->setEnabled(true);
}

void TFrmGua::BtnsokClick() {
    // The groups as they stand, hand corrections included.
    std::array<int, 6> items{};
    // checkedId is -1 when a group has nothing checked; that is read as item 0.
    for (std::size_t i = 0; i < 6; ++i) items[i] = std::max(0, groups_[i]->checkedId());
    result_ = hexagram::castByCoinItems(items);
    accept();
}

} // namespace varrow
