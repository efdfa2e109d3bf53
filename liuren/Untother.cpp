/*
 * Builds the other-start dialog and converts between its picker indexes and the stored triples of
 * a request. Branch pickers list 子 first, so list index i stands for branch (i + 1) % 12. The day
 * picker lists GanZhi 1..60, so index i stands for value (i + 1) % 60. args and setArgs apply
 * these mappings and reorder the triple. The dialog is filled from an OtherStartChoice and read
 * back through choice() once exec() has accepted.
 */
#include "liuren/Untother.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "calendar/GanZhi.h"

namespace varrow {
namespace {

QString q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// The twelve branches from 子, each followed by suffix.
QComboBox* branchList(const QString& name, const char* suffix, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // Starting at 1 and wrapping with i % 12 puts names::branches[0] last, so list index 0 is 子.
    for (int i = 1; i <= 12; ++i) c->addItem(q(names::branches[i % 12]) + suffix);
    return c;
}

// The sixty days from 甲子.
QComboBox* dayList(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMaxVisibleItems(20);
    for (int n = 1; n <= 60; ++n) c->addItem(q(GanZhi(n).name()) + "日");
    return c;
}

// These two are inverses: index 0 becomes arg 1, and index 11 (the last item) becomes arg 0.
// Adding 11 rather than subtracting 1 keeps the result non-negative, and arg % 12 folds any arg
// above 11 into range.
std::uint8_t branchArg(int index) { return std::uint8_t((index + 1) % 12); }
int branchIndex(std::uint8_t arg) { return (arg % 12 + 11) % 12; }

} // namespace

std::array<std::uint8_t, 3> OtherStartChoice::args(int tabIndex) const {
    const auto& p = tabIndex == 0 ? byDayHour : byStemSpirit;
    // Reorders the picker order (月将, 占日, second pick) into the request order (占日, second pick,
    // 月将). For example, day index 0 gives value 1 and index 59 gives value 0.
    return {std::uint8_t((p[1] + 1) % 60), branchArg(p[2]), branchArg(p[0])};
}

void OtherStartChoice::setArgs(int tabIndex, const std::uint8_t (&a)[3]) {
    auto& p = tabIndex == 0 ? byDayHour : byStemSpirit;
    // (a[0] % 60 + 59) % 60 undoes the +1 in args, so day value 0 maps back to index 59.
    p = {branchIndex(a[2]), (a[0] % 60 + 59) % 60, branchIndex(a[1])};
}

TFrmOtherQi::TFrmOtherQi(const OtherStartChoice& last, QWidget* parent) : QDialog(parent) {
    setObjectName("TFrmOtherQi");
    setWindowTitle("其它起课法");
    tabs_ = new QTabWidget(this);

    auto* first = new QWidget(tabs_);
    auto* f1 = new QFormLayout(first);
    CboJiang1_ = branchList("CboJiang1", "将", first);
    CboRi1_ = dayList("CboRi1", first);
    CboShi1_ = branchList("CboShi1", "时", first);
    f1->addRow("月将", CboJiang1_);
    f1->addRow("占日", CboRi1_);
    f1->addRow("占时", CboShi1_);
    tabs_->addTab(first, "日、时起课");

    auto* second = new QWidget(tabs_);
    auto* f2 = new QFormLayout(second);
    CboJiang2_ = branchList("CboJiang2", "将", second);
    CboRi2_ = dayList("CboRi2", second);
    CboGan2_ = branchList("CboGan2", "", second);
    f2->addRow("月将", CboJiang2_);
    f2->addRow("占日", CboRi2_);
    f2->addRow("干上神", CboGan2_);
    tabs_->addTab(second, "干上神起课");

    // Indexes are set as given, and any tab value other than 1 opens the first tab.
    CboJiang1_->setCurrentIndex(last.byDayHour[0]);
    CboRi1_->setCurrentIndex(last.byDayHour[1]);
    CboShi1_->setCurrentIndex(last.byDayHour[2]);
    CboJiang2_->setCurrentIndex(last.byStemSpirit[0]);
    CboRi2_->setCurrentIndex(last.byStemSpirit[1]);
    CboGan2_->setCurrentIndex(last.byStemSpirit[2]);
    tabs_->setCurrentIndex(last.tab == 1 ? 1 : 0);

    auto* start = new QPushButton("起课", this);
    start->setObjectName("BtnQike");
    start->setDefault(true);
    auto* cancel = new QPushButton("取消", this);
    cancel->setObjectName("BtnCancel");
    connect(start, &QPushButton::clicked, this, &TFrmOtherQi::BtnQikeClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(start);
    buttons->addWidget(cancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(tabs_);
    v->addLayout(buttons);
}

OtherStartChoice TFrmOtherQi::choice() const {
    OtherStartChoice c;
    // Both tabs' pickers are returned along with the current tab, so picks made on the other tab
    // reappear the next time the dialog opens.
    c.tab = tabs_->currentIndex();
    c.byDayHour = {CboJiang1_->currentIndex(), CboRi1_->currentIndex(), CboShi1_->currentIndex()};
    c.byStemSpirit = {CboJiang2_->currentIndex(), CboRi2_->currentIndex(), CboGan2_->currentIndex()};
    return c;
}

void TFrmOtherQi::BtnQikeClick() { accept(); }

} // namespace varrow
