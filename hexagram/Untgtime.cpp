// 时间起卦法: a moment (solar or lunar) cast by its year, month, day and
// hour, with an extra number or character; or the lifetime hexagram.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <ctime>

#include "calendar/GanZhi.h"
#include "chart/InputRules.h"
#include "hexagram/CastDialogs.h"
#include "widgets/DialogFields.h"
#include "widgets/Ui.h"

namespace varrow {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Item index is value − from, so dateInput adds 1 back for month and day and reads minutes as the
// index.
QComboBox* numberList(const char* name, int from, int to, const char* unit, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (int i = from; i <= to; ++i) c->addItem(QString::number(i) + unit);
    return c;
}

} // namespace

TFrmGTime::TFrmGTime(const hexagram::CastDateInput& panelDate, const StrokeLookup& strokes, QWidget* parent)
    : QDialog(parent), strokes_(strokes) {
    setObjectName("TFrmGTime");
    setWindowTitle("时间起卦法");

    auto* timeBox = new QGroupBox("时间", this);
    auto* g = new QGridLayout(timeBox);
    EdtYear = new QLineEdit(timeBox);
    EdtYear->setObjectName("EdtYear");
    EdtYear->setMaxLength(4);
    EdtYear->setFixedWidth(48);
    UpDyear = new QSpinBox(timeBox);
    UpDyear->setObjectName("UpDyear");
    UpDyear->setRange(0, 200); // positions of 1900..2100
    UpDyear->setButtonSymbols(QSpinBox::UpDownArrows);
    UpDyear->setFixedWidth(18);
    // The spin box only writes the year text: value v shows 1900 + v, while a typed year leaves
    // the spin box where it was.
    connect(UpDyear, &QSpinBox::valueChanged, this,
            [this](int v) { EdtYear->setText(QString::number(1900 + v)); });
    cbom = numberList("cbom", 1, 12, "月", timeBox);
    cbod = numberList("cbod", 1, 31, "日", timeBox);
    // Item index equals the hour, as both setDate and dateInput use it.
    cbos = new QComboBox(timeBox);
    cbos->setObjectName("cbos");
    // Odd hours belong to the next even hour's branch: 1时丑, 2时丑, 23时子.
    for (int h = 0; h < 24; ++h)
        cbos->addItem(QString("%1时").arg(h) + q(names::branches[std::size_t(names::hourBranch(h))]));
    cbomin = numberList("cbomin", 0, 59, "分", timeBox);
    // Radios are exclusive per parent, so the two calendar radios in timeBox stay apart from the
    // addend and lifetime radios in their own tabs.
    Rdonl = new QRadioButton("农历", timeBox);
    Rdonl->setObjectName("Rdonl");
    Rdogl = new QRadioButton("公历", timeBox);
    Rdogl->setObjectName("Rdogl");
    Chkrun = new QCheckBox("农历闰月", timeBox);
    Chkrun->setObjectName("Chkrun");
    auto* now = new QPushButton("现在时间", timeBox);
    now->setObjectName("BtnNow");
    connect(now, &QPushButton::clicked, this, &TFrmGTime::BtnNowClick);
    auto* row1 = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(EdtYear), static_cast<QWidget*>(UpDyear)}) row1->addWidget(w);
    row1->addWidget(new QLabel("年", timeBox));
    for (QWidget* w : {cbom, cbod, cbos, cbomin}) row1->addWidget(w);
    auto* row2 = new QHBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(Rdogl), static_cast<QWidget*>(Rdonl), static_cast<QWidget*>(Chkrun)})
        row2->addWidget(w);
    row2->addStretch(1);
    row2->addWidget(now);
    g->addLayout(row1, 0, 0);
    g->addLayout(row2, 1, 0);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("PageTime");
    auto* timeTab = new QWidget(tabs_);
    auto* t = new QGridLayout(timeTab);
    RdoNone = new QRadioButton("不加数", timeTab);
    RdoNone->setObjectName("RdoNone");
    RdoHz = new QRadioButton("加汉字", timeTab);
    RdoHz->setObjectName("RdoHz");
    RdoNum = new QRadioButton("加数字", timeTab);
    RdoNum->setObjectName("RdoNum");
    EdtHz = new QLineEdit("爻", timeTab);
    EdtHz->setObjectName("EdtHz");
    limitBytes(EdtHz, 2);
    EdtNum = new QLineEdit("1", timeTab);
    EdtNum->setObjectName("EdtNum");
    EdtNum->setMaxLength(3);
    t->addWidget(RdoNone, 0, 0);
    t->addWidget(RdoHz, 1, 0);
    t->addWidget(EdtHz, 1, 1);
    t->addWidget(RdoNum, 2, 0);
    t->addWidget(EdtNum, 2, 1);
    // Each choice enables only its own edit.
    auto enable = [this] {
        EdtHz->setEnabled(RdoHz->isChecked());
        EdtNum->setEnabled(RdoNum->isChecked());
    };
    // Each toggle re-reads all three radios, so the edits follow whichever one ends up checked.
    for (QRadioButton* r : {RdoNone, RdoHz, RdoNum}) connect(r, &QRadioButton::toggled, this, enable);
    RdoNone->setChecked(true);
    // Run once directly so the edits start in the right state.
    enable();
    tabs_->addTab(timeTab, "时间起卦");

    auto* lifeTab = new QWidget(tabs_);
    auto* l = new QVBoxLayout(lifeTab);
    RdoStem = new QRadioButton("以天干起", lifeTab);
    RdoStem->setObjectName("RdoStem");
    RdoBranch = new QRadioButton("以地支起", lifeTab);
    RdoBranch->setObjectName("RdoBranch");
    RdoStem->setChecked(true);
    l->addWidget(RdoStem);
    l->addWidget(RdoBranch);
    l->addStretch(1);
    // Tab 1 is the lifetime tab; BtnokClick tests for that index.
    tabs_->addTab(lifeTab, "终身卦");

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("布卦", QDialogButtonBox::AcceptRole);
    ok->setObjectName("Btnok");
    buttons->addButton("取消", QDialogButtonBox::RejectRole)->setObjectName("Btncancel");
    connect(ok, &QPushButton::clicked, this, &TFrmGTime::BtnokClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(timeBox);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    // Fills the fields from the caller's date, so the dialog opens on it.
    setDate(panelDate);
}

void TFrmGTime::setDate(const hexagram::CastDateInput& d) {
    {
        // Blocked so the clamped spin value does not rewrite the year text: a year below 1900 sets
        // the spin to 0 while the text keeps the real year.
        QSignalBlocker block(UpDyear);
        UpDyear->setValue(std::clamp(d.year - 1900, 0, 200));
    }
    EdtYear->setText(QString::number(d.year));
    // Out-of-range fields are clamped to the nearest item rather than refused.
    cbom->setCurrentIndex(std::clamp(d.month, 1, 12) - 1);
    cbod->setCurrentIndex(std::clamp(d.day, 1, 31) - 1);
    cbos->setCurrentIndex(std::clamp(d.hour, 0, 23));
    cbomin->setCurrentIndex(std::clamp(d.minute, 0, 59));
    (d.isLunar ? Rdonl : Rdogl)->setChecked(true);
    // A leap month is kept only for a lunar date.
    Chkrun->setChecked(d.isLunar && d.isLeapMonth);
}

hexagram::CastDateInput TFrmGTime::dateInput() const {
    hexagram::CastDateInput d;
    // Text that is not a number becomes year 0, which is left for readCastMoment to judge.
    d.year = int(parseInteger(EdtYear->text().toStdString()).value_or(0));
    d.month = cbom->currentIndex() + 1;
    d.day = cbod->currentIndex() + 1;
    d.hour = cbos->currentIndex();
    d.minute = cbomin->currentIndex();
    d.isLunar = Rdonl->isChecked();
    d.isLeapMonth = Chkrun->isChecked();
    return d;
}

void TFrmGTime::BtnNowClick() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The year is capped at 2100, the top of the spin box range.
    setDate({std::min(local.tm_year + 1900, 2100), local.tm_mon + 1, local.tm_mday, local.tm_hour,
             local.tm_min, false, false});
}

void TFrmGTime::BtnokClick() {
    CheckResult check;
    // On a refused date the check is shown and the dialog stays open.
    if (!readCastMoment(dateInput(), moment_, check)) {
        showCheck(this, check);
        return;
    }
    // On the lifetime tab the addend choices are ignored, and RdoBranch picks branch over stem.
    if (tabs_->currentIndex() == 1) {
        result_ = hexagram::castLifetime(moment_, RdoBranch->isChecked());
        lifetime_ = true;
        accept();
        return;
    }
    const hexagram::ExtraKind extra = RdoHz->isChecked()    ? hexagram::ExtraKind::Hanzi
                                      : RdoNum->isChecked() ? hexagram::ExtraKind::Number
                                                            : hexagram::ExtraKind::None;
    // With no addend, EdtNum's text is still passed along.
    QLineEdit* edit = extra == hexagram::ExtraKind::Hanzi ? EdtHz : EdtNum;
    CastOutcome o = hexagram::castByTime(moment_, extra, edit->text().toStdString(), strokes_);
    // A failed cast leaves the dialog open with focus in the edit.
    if (!o.result) {
        showCheck(this, o.check);
        // A refused number or character is cleared for a new one.
        if (extra == hexagram::ExtraKind::Number || o.check.title == "无效") edit->clear();
        edit->setFocus();
        return;
    }
    result_ = o.result;
    // Reset here so that the flag matches this cast and not an earlier lifetime one.
    lifetime_ = false;
    accept();
}

} // namespace varrow
