// The input panel at the foot of the main window: its controls, their
// handlers, and reading it into a request.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "calendar/GanZhi.h"
#include "calendar/Yidate.h"
#include "chart/InputLists.h"
#include "widgets/DialogFields.h"
#include "widgets/QtPanel.h"
#include "shell/Untmain.h"
#include "widgets/Ui.h"
#include "text/Gbk.h"

namespace varrow {
namespace {

// Builds a QString from the UTF-8 bytes with an explicit length, so the view does not need a
// terminating null.
QString q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
// The reverse of q: it turns widget text into UTF-8 for the check and read helpers, which take
// std::string.
std::string s(const QString& text) { return text.toUtf8().toStdString(); }


} // namespace

// Column 0 holds the moment row and the person-and-place row. The chart and save buttons each span
// both rows in columns 1 and 2, and only column 0 stretches. Every handler below dereferences the
// member pointers set here, so this must run before any of them.
void TFrmMain::buildPanel(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);

    // Row 0: the moment.
    MomentRow moment = buildMomentRow(panel);
    auto* row0 = moment.layout;
    // The moment row's widgets are copied into members so the handlers can reach them. Only its
    // layout goes into the grid.
    EdtYear = moment.EdtYear;
    UpDyear = moment.UpDyear;
    cbom = moment.cbom, cbod = moment.cbod, cbos = moment.cbos, cbomin = moment.cbomin;
    Rdogl = moment.Rdogl, Rdonl = moment.Rdonl;
    Chkrun = moment.Chkrun;
    Rdogl->setChecked(true);
    limitDaysToMonth(moment);
    SbtoNow = new QToolButton(panel);
    SbtoNow->setObjectName("SbtoNow");
    SbtoNow->setText("现在");
    SbtoNow->setToolTip("现在时间");
    row0->addWidget(SbtoNow);
    grid->addLayout(row0, 0, 0);

    // Row 1: the person and the place.
    auto* row1 = new QHBoxLayout;
    row1->addWidget(new QLabel("姓名", panel));
    Edtname = new QLineEdit("某人", panel);
    Edtname->setObjectName("Edtname");
    Edtname->setFixedWidth(90);
    varrow::limitBytes(Edtname, 10);
    row1->addWidget(Edtname);
    Rdona = new QRadioButton("男", panel);
    Rdona->setObjectName("Rdona");
    Rdonv = new QRadioButton("女", panel);
    Rdonv->setObjectName("Rdonv");
    // The group makes the two sex buttons exclusive of each other and apart from the calendar
    // buttons of row 0.
    auto* sexGroup = new QButtonGroup(panel);
    sexGroup->addButton(Rdona);
    sexGroup->addButton(Rdonv);
    Rdona->setChecked(true);
    row1->addWidget(Rdona);
    row1->addWidget(Rdonv);
    // Only provinces are listed here; cbodiC is filled by cbodiZClick for the chosen province.
    cbodiZ = comboOf("cbodiZ", lists::provinces, panel);
    cbodiZ->setMaxVisibleItems(25);
    cbodiC = new QComboBox(panel);
    cbodiC->setObjectName("cbodiC");
    cbodiC->setToolTip("选择邻近城市");
    cbodiC->setMinimumWidth(90);
    row1->addWidget(cbodiZ);
    row1->addWidget(cbodiC);
    row1->addWidget(new QLabel("经度", panel));
    // The coordinate texts are not checked here; checkCommon parses them through ReadCoordinates
    // when a chart is run.
    ledtjing = new QLineEdit("120:30", panel);
    ledtjing->setObjectName("ledtjing");
    ledtjing->setMaxLength(7);
    ledtjing->setFixedWidth(60);
    row1->addWidget(ledtjing);
    row1->addWidget(new QLabel("纬度", panel));
    ledtwei = new QLineEdit("30:00", panel);
    ledtwei->setObjectName("ledtwei");
    ledtwei->setMaxLength(6);
    ledtwei->setFixedWidth(52);
    row1->addWidget(ledtwei);
    ChkSun = new QCheckBox("使用真太阳时", panel);
    ChkSun->setObjectName("ChkSun");
    row1->addWidget(ChkSun);
    row1->addStretch(1);
    grid->addLayout(row1, 1, 0);

    Btnpai = new QPushButton("排盘", panel);
    Btnpai->setObjectName("Btnpai");
    Btnpai->setMinimumHeight(40);
    SbtoSave = new QToolButton(panel);
    SbtoSave->setObjectName("SbtoSave");
    SbtoSave->setText("保存");
    SbtoSave->setToolTip("保存记录");
    SbtoSave->setMinimumHeight(40);
    // Row span 2 makes each button as tall as both input rows.
    grid->addWidget(Btnpai, 0, 1, 2, 1);
    grid->addWidget(SbtoSave, 0, 2, 2, 1);
    grid->setColumnStretch(0, 1);

    // Defaults, as at first show.
    QDateTime now = QDateTime::currentDateTime();
    // The year is capped at CYiDate::kLastYear. If the clock reads a later year, the panel shows
    // kLastYear instead.
    int year = std::min(now.date().year(), int(CYiDate::kLastYear));
    UpDyear->setValue(year);
    EdtYear->setText(QString::number(year));
    // The month and day combos are zero-based, so month 1 is index 0. For the hour and minute
    // combos the index is the value itself.
    cbom->setCurrentIndex(now.date().month() - 1);
    cbod->setCurrentIndex(now.date().day() - 1);
    cbos->setCurrentIndex(now.time().hour());
    cbomin->setCurrentIndex(now.time().minute());
    // setCurrentIndex does not emit activated, so the city list has to be filled by calling the
    // handler directly.
    cbodiZ->setCurrentIndex(lists::kUnknownProvince);
    cbodiZClick(lists::kUnknownProvince);

    // Connecting only after the defaults are set keeps UpDyearClick from rewriting EdtYear while
    // they are applied.
    connect(UpDyear, &QSpinBox::valueChanged, this, &TFrmMain::UpDyearClick);
    connect(SbtoNow, &QToolButton::clicked, this, &TFrmMain::SbtoNowClick);
    connect(cbodiZ, &QComboBox::activated, this, &TFrmMain::cbodiZClick);
    connect(cbodiC, &QComboBox::activated, this, &TFrmMain::cbodiCClick);
    connect(Btnpai, &QPushButton::clicked, this, &TFrmMain::BtnpaiClick);
    connect(SbtoSave, &QToolButton::clicked, this, &TFrmMain::SaveCurrentChart);
    // Sets the chart button's state for the tab shown at start-up.
    refreshChartButton();
}

// The spin box and the year edit hold different forms of the year: the edit always shows
// toHistoricalYear of the spin value.
void TFrmMain::UpDyearClick(int position) { EdtYear->setText(QString::number(toHistoricalYear(position))); }

// Also resets the calendar to Gregorian and clears the leap flag, since the clock date is always
// Gregorian. The year is capped as in buildPanel.
void TFrmMain::SbtoNowClick() {
    QDateTime now = QDateTime::currentDateTime();
    Rdogl->setChecked(true);
    Chkrun->setChecked(false);
    int year = std::min(now.date().year(), int(CYiDate::kLastYear));
    // Blocking signals keeps UpDyearClick from replacing the plain year just written to EdtYear
    // with its historical form.
    QSignalBlocker block(UpDyear);
    UpDyear->setValue(year);
    EdtYear->setText(QString::number(year));
    cbom->setCurrentIndex(now.date().month() - 1);
    cbod->setCurrentIndex(now.date().day() - 1);
    cbos->setCurrentIndex(now.time().hour());
    cbomin->setCurrentIndex(now.time().minute());
}

// Rebuilds cbodiC together with cityCoordinates_, so that combo index i and vector entry i always
// describe the same city. A negative index leaves both empty.
void TFrmMain::cbodiZClick(int index) {
    cbodiC->clear();
    cityCoordinates_.clear();
    if (index < 0) return;
    // A single placeholder entry with default CityCoordinates keeps index 0 valid for cbodiCClick
    // and readCommon.
    if (index == lists::kUnknownProvince) {
        // The coordinate edits keep what they hold.
        cbodiC->addItem("未知地");
        cbodiC->setCurrentIndex(0);
        cityCoordinates_.push_back(CityCoordinates{});
        return;
    }
    // The province's text names an ini section, and each key in it is a city. Its value is parsed
    // by parseCityValue, with "120:0*30:0" used when the read falls back.
    IniFile places(home_ / "dat" / "dili.ini");
    std::string section(lists::provinces[std::size_t(index)]);
    for (const std::string& city : places.keys(section)) {
        cbodiC->addItem(q(city));
        cityCoordinates_.push_back(parseCityValue(places.readString(section, city, "120:0*30:0")));
    }
    // The first city is chosen and its coordinates written to the edits. A province with no cities
    // leaves the edits as they were.
    if (cbodiC->count() > 0) {
        cbodiC->setCurrentIndex(0);
        cbodiCClick(0);
    }
}

void TFrmMain::cbodiCClick(int index) {
    // Rejects an index outside cityCoordinates_, such as -1 from an empty combo. The province
    // index is passed on because cityChosenTexts takes it too.
    if (cbodiZ->currentIndex() < 0 || index < 0 || std::size_t(index) >= cityCoordinates_.size()) return;
    CoordinateTexts t = cityChosenTexts(cbodiZ->currentIndex(), cityCoordinates_[std::size_t(index)]);
    ledtjing->setText(q(t.longitude));
    ledtwei->setText(q(t.latitude));
}

// Reloads the city list after the place file changes, then reselects the previous city by name.
// Index 0 is already chosen by cbodiZClick, so only a later match needs reselecting. A city that
// is gone leaves the first city chosen.
void TFrmMain::PlacesChanged() {
    const QString city = cbodiC->currentText();
    cbodiZClick(cbodiZ->currentIndex());
    if (int i = cbodiC->findText(city); i > 0) {
        cbodiC->setCurrentIndex(i);
        cbodiCClick(i);
    }
}

void TFrmMain::showCheck(const CheckResult& r) { varrow::showCheck(this, r); }

CheckResult TFrmMain::ReadCoordinates(float& longitude, float& latitude) const {
    return varrow::ReadCoordinates(s(ledtjing->text()), s(ledtwei->text()), longitude, latitude);
}

// Name, year and coordinates, in this order; the first failure is shown.
bool TFrmMain::checkCommon() {
    std::string name = s(Edtname->text());
    // The Liuren name is passed through latinLower here as in readCommon, so the check sees the
    // same string that is stored.
    if (currentKind() == ChartKind::Liuren) name = latinLower(name);
    CheckResult r = checkName(name);
    // The comma expression shows the failure and then returns false.
    if (!r.ok) return showCheck(r), false;
    std::int16_t year = 0;
    r = readYear(s(EdtYear->text()), year);
    if (!r.ok) return showCheck(r), false;
    {
        // The parsed year is written back to the spin box with signals blocked, so EdtYear keeps
        // the text the user typed.
        QSignalBlocker block(UpDyear);
        UpDyear->setValue(year);
    }
    // The coordinates are parsed only to validate them here; readCommon parses them again.
    float lon = 0, lat = 0;
    r = ReadCoordinates(lon, lat);
    if (!r.ok) return showCheck(r), false;
    return true;
}

// The common part of a request, once checkCommon() has passed.
void TFrmMain::readCommon(ChartRequest& r) const {
    std::string name = s(Edtname->text());
    if (currentKind() == ChartKind::Liuren) name = latinLower(name);
    r.setName(name);
    std::int16_t year = 0;
    // The result is ignored because checkCommon has already accepted this text.
    readYear(s(EdtYear->text()), year);
    r.year = year;
    r.month = std::int16_t(cbom->currentIndex() + 1);
    r.day = std::int16_t(cbod->currentIndex() + 1);
    r.hour = std::int16_t(cbos->currentIndex());
    r.minute = std::int16_t(cbomin->currentIndex());
    r.isLunar = Rdonl->isChecked();
    r.isLeapMonth = Chkrun->isChecked();
    r.isMale = Rdona->isChecked();
    r.province = std::int16_t(cbodiZ->currentIndex());
    // An empty city combo reports index -1, which is stored as city 0.
    r.city = std::int16_t(std::max(0, cbodiC->currentIndex()));
    r.setPlace(placeText(r.province, s(cbodiC->currentText())));
    r.useTrueSolarTime = ChkSun->isChecked();
    // For Jin Kou Jue and Da Liu Ren these values are overwritten by the stored city entry. For
    // the unknown province that entry is the default-constructed one, not the edits.
    ReadCoordinates(r.longitude, r.latitude);
    // Jin Kou Jue and Da Liu Ren take the coordinates of the chosen city.
    ChartKind kind = currentKind();
    if ((kind == ChartKind::Jkj || kind == ChartKind::Liuren) && std::size_t(r.city) < cityCoordinates_.size()) {
        r.longitude = cityCoordinates_[std::size_t(r.city)].longitude;
        r.latitude = cityCoordinates_[std::size_t(r.city)].latitude;
    }
}

// Holds only the panel's common fields; the tab bar's own fields are not read.
ChartRequest TFrmMain::panelRequest() const {
    ChartRequest r;
    readCommon(r);
    return r;
}

// The moment, its calendar, the sex and the true-solar switch of a request.
void TFrmMain::fillPanel(const ChartRequest& r) {
    (r.isLunar ? Rdonl : Rdogl)->setChecked(true);
    // The leap flag is set only for a lunar date.
    Chkrun->setChecked(r.isLunar && r.isLeapMonth);
    {
        QSignalBlocker block(UpDyear);
        UpDyear->setValue(r.year);
    }
    // Name, place and coordinates are left as they are; only the moment, sex and solar-time switch
    // are filled.
    EdtYear->setText(QString::number(toHistoricalYear(r.year)));
    cbom->setCurrentIndex(r.month - 1);
    cbod->setCurrentIndex(r.day - 1);
    cbos->setCurrentIndex(r.hour);
    cbomin->setCurrentIndex(r.minute);
    (r.isMale ? Rdona : Rdonv)->setChecked(true);
    ChkSun->setChecked(r.useTrueSolarTime);
}

// A tab index of -1, meaning no tab, maps to kind 0. Otherwise the tab order is taken as the
// ChartKind order.
ChartKind TFrmMain::currentKind() const { return ChartKind(std::max(0, PageControl1->currentIndex())); }

void TFrmMain::PageControl1Change(int index) {
    // Records that this tab has been shown; out-of-range indexes are ignored.
    if (index >= 0 && index < kChartKindCount) shownTabs_[std::size_t(index)] = true;
    refreshChartButton();
    updateTitle();
}

void TFrmMain::refreshChartButton() {
    ChartKind kind = currentKind();
    bool available = engineAvailable(kind);
    Btnpai->setEnabled(available);
    // The tooltip is cleared when the engine exists, so a stale "not provided" note does not
    // remain.
    Btnpai->setToolTip(available ? QString() : q(tabCaption(kind)) + "排盘尚未提供");
}

} // namespace varrow
