// The perpetual calendar, the places dialog and the sexagenary lookup, and
// how the main window's 辅助工具 menu opens them.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "calendartools/Untdili.h"
#include "calendartools/Untganzhi.h"
#include "calendartools/Untwnl.h"
#include "records/Untinfo.h"
#include "settings/IniFile.h"
#include "shell/Untmain.h"
#include "support/DialogDriver.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"
#include "widgets/AppSetup.h"

using namespace varrow;
using varrow::test::ScriptedUi;
using varrow::test::TestHome;

namespace {

// Looks a control up by object name at any depth below w. A missing or renamed control makes
// qFatal stop the whole run at once, instead of handing a null pointer to the assertion that
// follows.
template <class T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(name);
    if (!c) qFatal("no control %s", name);
    return c;
}

// Narrows each part to the int16 fields of SolarDate. Hour and minute default to midnight, so
// date(2000, 1, 31) means 00:00.
SolarDate date(int y, int m, int d, int h = 0, int mi = 0) {
    return SolarDate{std::int16_t(y), std::int16_t(m), std::int16_t(d), std::int16_t(h), std::int16_t(mi)};
}

// The moment the window shows: year edit and the four lists.
SolarDate shown(TFrmWnl& w) {
    // The month and day lists are zero-based, so index + 1 gives the date. The hour and minute
    // lists start at 0, so their index is the value itself: cbos index 23 reads as hour 23.
    return date(child<QLineEdit>(w, "EdtYear")->text().toInt(),
                child<QComboBox>(w, "cbom")->currentIndex() + 1,
                child<QComboBox>(w, "cbod")->currentIndex() + 1, child<QComboBox>(w, "cbos")->currentIndex(),
                child<QComboBox>(w, "cbomin")->currentIndex());
}

// Reads the whole plain text of a named memo, line breaks included, so pillar lines can be
// compared or split.
QString memo(TFrmWnl& w, const char* name) { return child<QPlainTextEdit>(w, name)->toPlainText(); }

// Pixels of a strong colour inside a rectangle of the picture.
int countPixels(const QImage& img, const QRect& r, bool (*match)(QColor)) {
    // Both edges are inclusive, because QRect::bottom() and right() are top + height - 1 and left
    // + width - 1. QRect(257, 48, 62, 45) therefore scans x 257..318 and y 48..92.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (match(img.pixelColor(x, y))) ++n;
    return n;
}
// A pixel counts as red only when red is strong and both other channels are weak, so black grid
// lines, the pale cell background and anti-aliased grey edges do not count.
bool reddish(QColor c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; }
bool bluish(QColor c) { return c.blue() > 150 && c.red() < 120 && c.green() < 120; }

// Does nothing unless VARROW_SHOT_DIR is set, so normal runs never show windows. The fixed font
// keeps shots comparable, and the short wait lets the window paint before it is grabbed.
void grab(QWidget& w, const TestHome& home, const QString& file) {
    if (qEnvironmentVariable("VARROW_SHOT_DIR").isEmpty()) return;
    w.setFont(QFont("宋体", 9));
    w.show();
    QTest::qWait(50);
    w.grab().save(home.shot(file));
}

// Reads dili.ini directly, with the province as section and the city as key. The default "(none)"
// makes a missing entry tell itself apart from any stored coordinates.
QString fileValue(const TestHome& home, const char* province, const char* city) {
    IniFile ini(home.path() / "dat" / "dili.ini");
    return QString::fromStdString(ini.readString(province, city, "(none)"));
}

} // namespace

// QTEST_MAIN runs each private slot as one test. initTestCase runs once before all of them.
// lookupRefusals_data supplies the rows that lookupRefusals runs once each.
class CalendarToolsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installReportFont(); } // 宋体 as the program maps it, before any window
    void calendarShowsFebruary2000();
    void termSwitchAndTheMinuteOfSpring();
    void clicksChooseDaysOnlyInsideTheGrid();
    void navigationStopsAtTheTableEnds();
    void yearEditAndStepper();
    void missingDayIsRefused();

    void lookupDefaultsAndWorkedDates();
    void lookupRefusals_data();
    void lookupRefusals();

    void placesShowModifyAndRefuse();
    void placesAddOverwriteAndDelete();
    void placesWestOfGreenwichRoundTrips();
    void placesMissingFileIsCreated();
    void recordEditKeepsAPlaceWestOfGreenwich();

    void menuOpensOneCalendarAndRefreshesPlaces();
};

// ui collects every message box raised while it lives. An empty ui.boxes at the end means drawing
// the month raised no box.
void CalendarToolsTest::calendarShowsFebruary2000() {
    ScriptedUi ui;
    TestHome home(false);
    TFrmWnl w;
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(w.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(w.windowTitle().startsWith("Orrim万年历"));
    w.SetMoment(date(2000, 2, 4, 20, 40));
    QCOMPARE(child<QLabel>(w, "labtitle")->text(), QString("2000年2月"));
    QCOMPARE(child<QLabel>(w, "labxiao")->text(), QString("龙年"));
    QCOMPARE(memo(w, "memjie1"), QString("立春4日20时40分"));
    QCOMPARE(memo(w, "memjie2"), QString("雨水19日16时33分"));
    QCOMPARE(memo(w, "memgz"), QString("庚辰年\n戊寅月\n壬辰日\n庚戌时"));
    // The stepper holds the year minus 1900: 2000 shows as 100, and 1999 and 1984 show as 99 and
    // 84 in the later tests.
    QCOMPARE(child<QSpinBox>(w, "UdYear")->value(), 100);

    // The 1st is a Tuesday: the 4th sits in the fifth column of the first week.
    QCOMPARE(w.month().firstColumn, 1);
    // A cell is 64 by 47 pixels, and row 0 is the header. The grid position is firstColumn + day -
    // 1: for the 4th that is 1 + 3 = 4, so column 4 of row 1, at x 4 * 64.
    QCOMPARE(child<QWidget>(w, "Shape1")->geometry(), QRect(4 * 64, 47, 64, 47));
    const QImage& img = w.picture();
    // 450 by 330 leaves room for 7 columns (448 pixels) and for the header plus six week rows (329
    // pixels).
    QCOMPARE(img.size(), QSize(450, 330));
    QCOMPARE(img.pixelColor(5, 100), QColor(255, 255, 200)); // the empty Monday cell
    // x 64 is the boundary between columns 0 and 1, which is drawn black.
    QCOMPARE(img.pixelColor(64, 100), QColor(Qt::black));    // a grid line
    // The term days in red, the others in blue.
    QVERIFY(countPixels(img, QRect(4 * 64 + 1, 48, 62, 45), reddish) > 20);
    QCOMPARE(countPixels(img, QRect(4 * 64 + 1, 48, 62, 45), bluish), 0);
    QVERIFY(countPixels(img, QRect(5 * 64 + 1, 48, 62, 45), bluish) > 20);
    QCOMPARE(countPixels(img, QRect(5 * 64 + 1, 48, 62, 45), reddish), 0);
    // The 19th sits at grid position 1 + 18 = 19, which is row 1 + 19 / 7 = 3 and column 19 % 7 =
    // 5. That matches the rectangle at 5 * 64 and 3 * 47.
    QVERIFY(countPixels(img, QRect(5 * 64 + 1, 3 * 47 + 1, 62, 45), reddish) > 20); // the 19th, a Saturday
    // Saturday and Sunday headers in red, the workdays green.
    QVERIFY(countPixels(img, QRect(5 * 64 + 1, 1, 62, 45), reddish) > 20);
    QCOMPARE(countPixels(img, QRect(0, 1, 63, 45), reddish), 0);
    // days is indexed by day of month minus one, so days[4] is 5 February.
    QCOMPARE(w.month().days[4].lunarText, "正月初一");
    QVERIFY(ui.boxes.empty());
    grab(w, home, "wnl-2000-02.png");
    // Saves the bare grid picture as well as the window shot, again only when a shot directory is
    // set.
    if (!qEnvironmentVariable("VARROW_SHOT_DIR").isEmpty()) w.picture().save(home.shot("wnl-grid.png"));

    // days[21] is 22 December 2033. It must carry the leap-month prefix.
    w.SetMoment(date(2033, 12, 22, 12, 0));
    QCOMPARE(w.month().days[21].lunarText, "闰十一月初一");
    QVERIFY(ui.boxes.empty());
}

void CalendarToolsTest::termSwitchAndTheMinuteOfSpring() {
    ScriptedUi ui;
    TFrmWnl w;
    // 20:39 is one minute before the 立春 moment shown above (20:40). The year and month pillars are
    // therefore still the previous ones.
    w.SetMoment(date(2000, 2, 4, 20, 39));
    QVERIFY(memo(w, "memgz").startsWith("己卯年\n丁丑月\n"));
    QCOMPARE(child<QLabel>(w, "labxiao")->text(), QString("兔年"));
    // Minute index 40 makes the moment 20:40, which crosses the term, so the year and month
    // pillars move on.
    child<QComboBox>(w, "cbomin")->setCurrentIndex(40);
    QVERIFY(memo(w, "memgz").startsWith("庚辰年\n戊寅月\n"));
    child<QCheckBox>(w, "chkjq")->setChecked(false); // by the lunar calendar: still the 12th month of 1999
    QVERIFY(memo(w, "memgz").startsWith("己卯年\n丁丑月\n"));
    // Index 4 is the 5th. With the lunar rule (chkjq off) that is the first day of the new lunar
    // year, so the pillars move on again.
    child<QComboBox>(w, "cbod")->setCurrentIndex(4); // 正月初一
    QVERIFY(memo(w, "memgz").startsWith("庚辰年\n戊寅月\n"));
    // With day 5 chosen, hour 23 must give the day pillar of the 6th. The expected value comes
    // from CYiDate::DayPillar rather than a fixed string.
    child<QComboBox>(w, "cbos")->setCurrentIndex(23); // 23:00 opens the next day
    QCOMPARE(memo(w, "memgz").split('\n').at(2),
             QString::fromStdString(CYiDate::DayPillar(date(2000, 2, 6)).name()) + "日");
    QVERIFY(ui.boxes.empty());
}

// Each expected day is the day shown after that click. A click outside the days of the month
// leaves the earlier choice in place.
void CalendarToolsTest::clicksChooseDaysOnlyInsideTheGrid() {
    ScriptedUi ui;
    TFrmWnl w;
    w.SetMoment(date(2000, 2, 10, 8, 0));
    auto* img = child<QLabel>(w, "Img1");
    const struct {
        QPoint at;
        int day;
    } clicks[] = {
        {{64 + 5, 47 + 5}, 1},
        {{10, 47 + 5}, 1}, // before the 1st: nothing
        {{300, 20}, 1},
        {{448, 47 + 5}, 1}, // header, right margin
        {{449, 2 * 47 + 5}, 1},
        {{447, 47 + 5}, 6}, // the last pixel of Sunday
        {{64 + 5, 5 * 47 + 5}, 29},
        {{200, 5 * 47 + 5}, 29}, // after the 29th: nothing
        {{100, 329}, 29},
    };
    // Worked cases with firstColumn 1: (447, 52) is column 447 / 64 = 6 of row 1, so day 6. (448,
    // 52) is column 7, past the grid, so ignored. (200, 240) is position 5 * 7 + 3 = 31, day 31,
    // past the 29th, so ignored. y 329 is row 7, below the grid.
    for (const auto& c : clicks) {
        QTest::mouseClick(img, Qt::LeftButton, {}, c.at);
        QCOMPARE(shown(w).day, c.day);
    }
    // The highlight follows the last accepted click: the 29th, column 1, row 5.
    QCOMPARE(child<QWidget>(w, "Shape1")->geometry().topLeft(), QPoint(64, 5 * 47));
    QVERIFY(ui.boxes.empty());
}

void CalendarToolsTest::navigationStopsAtTheTableEnds() {
    ScriptedUi ui;
    TFrmWnl w;
    auto* previous = child<QToolButton>(w, "BitBtn2");
    auto* next = child<QToolButton>(w, "BitBtn1");
    QCOMPARE(previous->toolTip(), QString("上一月"));
    QCOMPARE(next->toolTip(), QString("下一月"));
    // 1900 is the first year the window accepts. Going back from January 1900 changes nothing,
    // even the day of month.
    w.SetMoment(date(1900, 1, 15, 9, 30));
    previous->click();
    QCOMPARE(shown(w), date(1900, 1, 15, 9, 30));
    next->click();
    // Moving to another month resets the day to the 1st and keeps hour and minute.
    QCOMPARE(shown(w), date(1900, 2, 1, 9, 30));
    // 2050 is the last accepted year. Going forward from December 2050 changes nothing.
    w.SetMoment(date(2050, 12, 31, 9, 30));
    next->click();
    QCOMPARE(shown(w), date(2050, 12, 31, 9, 30));
    previous->click();
    QCOMPARE(shown(w), date(2050, 11, 1, 9, 30));
    // Crossing a year boundary backwards also updates the stepper, to 1999 - 1900 = 99.
    w.SetMoment(date(2000, 1, 31));
    previous->click();
    QCOMPARE(shown(w), date(1999, 12, 1));
    QCOMPARE(child<QSpinBox>(w, "UdYear")->value(), 99);
    next->click();
    QCOMPARE(shown(w), date(2000, 1, 1));
    QCOMPARE(child<QLabel>(w, "labtitle")->text(), QString("2000年1月"));

    // Only month and day are compared against the system date.
    child<QToolButton>(w, "sbtnnow")->click();
    QDate today = QDate::currentDate();
    QCOMPARE(shown(w).month, today.month());
    QCOMPARE(shown(w).day, today.day());
    QVERIFY(ui.boxes.empty());
}

void CalendarToolsTest::yearEditAndStepper() {
    ScriptedUi ui;
    TFrmWnl w;
    w.SetMoment(date(2000, 3, 1));
    auto* year = child<QLineEdit>(w, "EdtYear");
    // Each text is not a number, is outside 1900–2050, or is empty. Pressing Return must raise
    // exactly one error box per try. ui.clear() resets the count before each.
    for (const char* bad : {"abc", "2051", "1899", ""}) {
        ui.clear();
        year->setText(bad);
        QTest::keyClick(year, Qt::Key_Return);
        QCOMPARE(ui.boxes.size(), std::size_t(1));
        QCOMPARE(ui.last()->text, QString("年份在1900-2050之间"));
        QCOMPARE(ui.last()->title, QString("错误"));
        QCOMPARE(ui.last()->icon, BoxIcon::Error);
    }
    QCOMPARE(child<QLabel>(w, "labtitle")->text(), QString("2000年3月")); // unchanged
    // Another list changed with a bad year: the redraw's own box.
    ui.clear();
    // The edit still holds "" from the last bad try. Changing the hour redraws with that year, and
    // the redraw raises its own box with a different title.
    child<QComboBox>(w, "cbos")->setCurrentIndex(5);
    QCOMPARE(ui.last()->title, QString("年份不对"));

    ui.clear();
    year->setText("1984");
    QTest::keyClick(year, Qt::Key_Return);
    QVERIFY(ui.boxes.empty());
    QCOMPARE(child<QLabel>(w, "labtitle")->text(), QString("1984年3月"));
    QCOMPARE(child<QSpinBox>(w, "UdYear")->value(), 84);
    // One step from 84 gives 85, which writes "1985" into the edit and redraws March 1985.
    child<QSpinBox>(w, "UdYear")->stepBy(1);
    QCOMPARE(year->text(), QString("1985"));
    QCOMPARE(child<QLabel>(w, "labtitle")->text(), QString("1985年3月"));
    // 150 is 2050. Stepping past the maximum stays at 2050.
    child<QSpinBox>(w, "UdYear")->setValue(150);
    child<QSpinBox>(w, "UdYear")->stepBy(1); // no wrap
    QCOMPARE(year->text(), QString("2050"));
    QVERIFY(ui.boxes.empty());
}

void CalendarToolsTest::missingDayIsRefused() {
    ScriptedUi ui;
    TFrmWnl w;
    w.SetMoment(date(2001, 1, 31));
    // Index 1 is February, and 2001 has no 31 February. The answer is a single Information box,
    // not an error.
    child<QComboBox>(w, "cbom")->setCurrentIndex(1);
    QCOMPARE(ui.boxes.size(), std::size_t(1));
    QCOMPARE(ui.last()->text, QString("不存在这个日期，请重新输入！"));
    QCOMPARE(ui.last()->title, QString("日期不对"));
    QCOMPARE(ui.last()->icon, BoxIcon::Information);
    QCOMPARE(child<QLabel>(w, "labtitle")->text(), QString("2001年1月")); // the old month stays drawn
}

void CalendarToolsTest::lookupDefaultsAndWorkedDates() {
    ScriptedUi ui;
    TestHome home(false);
    TFrmGanZhi d;
    QCOMPARE(d.windowTitle(), QString("求干支"));
    // The dialog opens on the AD choice with 15 June 1500, and OK answers at once without any
    // input.
    QVERIFY(child<QRadioButton>(d, "Rdohou")->isChecked());
    QCOMPARE(child<QLineEdit>(d, "Edtyear")->text(), QString("1500"));
    QCOMPARE(child<QComboBox>(d, "cbom")->currentText(), QString("6月"));
    QCOMPARE(child<QComboBox>(d, "cbod")->currentText(), QString("15日"));
    auto* ok = child<QPushButton>(d, "Btnok");
    auto* out = child<QLineEdit>(d, "Edtout");
    ok->click();
    QVERIFY(out->text().startsWith("庚申年  壬午月  "));
    QVERIFY(out->text().endsWith("日  星期一"));
    grab(d, home, "ganzhi.png");

    // The BC choice with year 4713 and index 0 for both lists is 1 January 4713 BC, the earliest
    // date the dialog allows.
    child<QRadioButton>(d, "Rdoqian")->setChecked(true);
    child<QLineEdit>(d, "Edtyear")->setText("4713");
    child<QComboBox>(d, "cbom")->setCurrentIndex(0);
    child<QComboBox>(d, "cbod")->setCurrentIndex(0);
    ok->click();
    QVERIFY(out->text().contains("癸丑日"));
    child<QRadioButton>(d, "Rdohou")->setChecked(true);
    child<QLineEdit>(d, "Edtyear")->setText("1582");
    // Index 9 is October and index 14 is the 15th, so 15 October 1582, the last year accepted.
    child<QComboBox>(d, "cbom")->setCurrentIndex(9);
    child<QComboBox>(d, "cbod")->setCurrentIndex(14);
    ok->click();
    QVERIFY(out->text().contains("甲戌日"));
    QVERIFY(ui.boxes.empty());
}

void CalendarToolsTest::lookupRefusals_data() {
    QTest::addColumn<bool>("bc");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // The same year message covers too late, too early, year zero and an empty edit. Only the
    // month and day cases use a different text and title.
    const QString yearText = "计算年份在公元前 4713至 1582年且没有公元0年";
    QTest::newRow("1583") << false << "1583" << 1 << 1 << yearText << "年份错误";
    QTest::newRow("4714 BC") << true << "4714" << 1 << 1 << yearText << "年份错误";
    QTest::newRow("year 0") << false << "0" << 1 << 1 << yearText << "年份错误";
    QTest::newRow("empty") << false << "" << 1 << 1 << yearText << "年份错误";
    QTest::newRow("1501-02-29") << false << "1501" << 2 << 29 << "不存在这个日期！"
                                << "日子错误";
    QTest::newRow("2 BC-02-29") << true << "2" << 2 << 29 << "不存在这个日期！"
                                << "日子错误";
}

// Each row must raise exactly one Error box and must leave the output edit at "before", so a
// refusal never overwrites an earlier answer.
void CalendarToolsTest::lookupRefusals() {
    QFETCH(bool, bc);
    QFETCH(QString, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, text);
    QFETCH(QString, title);
    ScriptedUi ui;
    TFrmGanZhi d;
    child<QRadioButton>(d, bc ? "Rdoqian" : "Rdohou")->setChecked(true);
    child<QLineEdit>(d, "Edtyear")->setText(year);
    child<QComboBox>(d, "cbom")->setCurrentIndex(month - 1);
    child<QComboBox>(d, "cbod")->setCurrentIndex(day - 1);
    child<QLineEdit>(d, "Edtout")->setText("before");
    child<QPushButton>(d, "Btnok")->click();
    QCOMPARE(ui.boxes.size(), std::size_t(1));
    QCOMPARE(ui.last()->text, text);
    QCOMPARE(ui.last()->title, title);
    QCOMPARE(ui.last()->icon, BoxIcon::Error);
    QCOMPARE(child<QLineEdit>(d, "Edtout")->text(), QString("before"));
    // A refused year empties the edit; a missing day keeps it.
    QCOMPARE(child<QLineEdit>(d, "Edtyear")->text().isEmpty(), title == "年份错误");
}

void CalendarToolsTest::placesShowModifyAndRefuse() {
    ScriptedUi ui;
    TestHome home;
    // The dialog reads the places under the given home directory, which is the same file fileValue
    // reads.
    TFrmDiLi d(home.path());
    QCOMPARE(d.windowTitle(), QString("经纬度设置"));
    auto* provinces = child<QComboBox>(d, "CboSheng");
    auto* cities = child<QComboBox>(d, "CboShi");
    QCOMPARE(provinces->count(), 34);
    QCOMPARE(provinces->itemText(0), QString("福建省"));
    QCOMPARE(provinces->itemText(33), QString("澳门"));
    QCOMPARE(cities->currentText(), QString("福州"));
    QCOMPARE(child<QLineEdit>(d, "LedtJingDu")->text(), QString("119"));
    QCOMPARE(child<QLineEdit>(d, "LedtJingFen")->text(), QString("18"));
    QCOMPARE(child<QLineEdit>(d, "LedtWeiDu")->text(), QString("26"));
    QCOMPARE(child<QLineEdit>(d, "LedtWeiFen")->text(), QString("5"));
    QCOMPARE(child<QLineEdit>(d, "LedtShiName")->text(), QString("市县名"));
    grab(d, home, "dili.png");

    child<QLineEdit>(d, "LedtJingFen")->setText("19");
    child<QPushButton>(d, "BtoEdit")->click();
    QCOMPARE(ui.last()->text, QString("完成"));
    QCOMPARE(ui.last()->title, QString(kApplicationTitle));
    // The stored value has the form longitude degrees:minutes*latitude degrees:minutes. The edits
    // 119, 19, 26 and 5 give "119:19*26:5".
    QCOMPARE(fileValue(home, "福建省", "福州"), QString("119:19*26:5"));

    const struct {
        const char* field;
        const char* text;
        const char* message;
    } refusals[] = {
        {"LedtJingDu", "180", "经度在-180到180之间，分数在0-60之间"},
        {"LedtJingFen", "60", "经度在-180到180之间，分数在0-60之间"},
        {"LedtJingDu", "x", "经度在-180到180之间，分数在0-60之间"},
        {"LedtWeiDu", "90", "纬度在-90到90之间，分数在0-60之间"},
        {"LedtWeiFen", "60", "纬度在-90到90之间，分数在0-60之间"},
    };
    // Each refusal changes one field and puts its old text back afterwards, so the next case fails
    // only on its own field. The file must still hold the last value that was accepted.
    for (const auto& r : refusals) {
        QLineEdit* e = child<QLineEdit>(d, r.field);
        const QString kept = e->text();
        e->setText(r.text);
        ui.clear();
        child<QPushButton>(d, "BtoEdit")->click();
        QCOMPARE(ui.boxes.size(), std::size_t(1));
        QCOMPARE(ui.last()->text, QString(r.message));
        QCOMPARE(ui.last()->title, QString("输入错误"));
        QCOMPARE(ui.last()->icon, BoxIcon::Error);
        QCOMPARE(fileValue(home, "福建省", "福州"), QString("119:19*26:5"));
        e->setText(kept);
    }

    // Another province lists its own cities.
    provinces->setCurrentIndex(1);
    // Keyboard selection in a QComboBox emits activated, which setCurrentIndex alone does not.
    // From index 1, Down moves to index 2.
    QTest::keyClick(provinces, Qt::Key_Down); // 天津市, chosen as a user would
    QCOMPARE(provinces->currentText(), QString("天津市"));
    QCOMPARE(cities->itemText(0), QString("天津"));
}

void CalendarToolsTest::placesAddOverwriteAndDelete() {
    ScriptedUi ui;
    TestHome home;
    TFrmDiLi d(home.path());
    auto* cities = child<QComboBox>(d, "CboShi");
    auto* name = child<QLineEdit>(d, "LedtShiName");
    const int before = cities->count();

    // With an empty name, Add must do nothing at all, not even raise a box.
    name->clear();
    child<QPushButton>(d, "BtoAdd")->click();
    QVERIFY(ui.boxes.empty()); // an empty name does nothing

    // Each name holds a character with meaning in INI syntax (=, [ ], ;) or has spaces at both
    // ends. Each must be refused without adding to the list.
    for (const char* bad : {"a=b", "[x]", " 前后 ", "注;释"}) {
        ui.clear();
        name->setText(bad);
        child<QPushButton>(d, "BtoAdd")->click();
        QCOMPARE(ui.last()->title, QString("输入错误"));
        QCOMPARE(cities->count(), before);
    }

    name->setText("新村");
    child<QLineEdit>(d, "LedtJingDu")->setText("118");
    child<QLineEdit>(d, "LedtJingFen")->setText("7");
    ui.clear();
    child<QPushButton>(d, "BtoAdd")->click();
    QCOMPARE(ui.last()->text, QString("完成"));
    QCOMPARE(cities->count(), before + 1);
    QCOMPARE(cities->itemText(before), QString("新村"));
    // The latitude 26:5 is carried over from the Fuzhou edits, which were left untouched.
    QCOMPARE(fileValue(home, "福建省", "新村"), QString("118:7*26:5"));

    // Adding it again asks first; No keeps the file.
    child<QLineEdit>(d, "LedtJingFen")->setText("8");
    ui.clear();
    child<QPushButton>(d, "BtoAdd")->click();
    QCOMPARE(ui.boxes.size(), std::size_t(1));
    QCOMPARE(ui.last()->kind, QString("question"));
    QCOMPARE(ui.last()->text, QString("已有这个地方的地理数据，要覆盖吗？"));
    QCOMPARE(ui.last()->title, QString("注意"));
    QCOMPARE(fileValue(home, "福建省", "新村"), QString("118:7*26:5"));
    ui.questions = {true};
    child<QPushButton>(d, "BtoAdd")->click();
    QCOMPARE(fileValue(home, "福建省", "新村"), QString("118:8*26:5"));
    // Overwriting an existing city updates the file but does not add a second list entry.
    QCOMPARE(cities->count(), before + 1); // not listed twice

    // Delete asks with the province and city run together; No keeps it.
    cities->setCurrentIndex(0);
    ui.clear();
    child<QPushButton>(d, "BtoDel")->click();
    // The question runs province and city together with no separator between them.
    QCOMPARE(ui.last()->text, QString("确定要删除\"福建省福州\"吗？"));
    QCOMPARE(ui.last()->title, QString("注意"));
    QCOMPARE(ui.last()->icon, BoxIcon::Warning);
    QCOMPARE(cities->itemText(0), QString("福州"));
    ui.questions = {true};
    child<QPushButton>(d, "BtoDel")->click();
    QCOMPARE(ui.last()->text, QString("完成"));
    QCOMPARE(cities->findText("福州"), -1);
    QCOMPARE(fileValue(home, "福建省", "福州"), QString("(none)"));
    // The edits follow the city now shown.
    QCOMPARE(child<QLineEdit>(d, "LedtJingDu")->text(),
             fileValue(home, "福建省", cities->currentText().toUtf8().constData()).section(':', 0, 0));
}

void CalendarToolsTest::placesWestOfGreenwichRoundTrips() {
    ScriptedUi ui;
    TestHome home;
    {
        // The first dialog lives in its own scope, so it is destroyed before the file is read and
        // before a second dialog loads it.
        TFrmDiLi d(home.path());
        child<QLineEdit>(d, "LedtShiName")->setText("格林西");
        child<QLineEdit>(d, "LedtJingDu")->setText("-0");
        child<QLineEdit>(d, "LedtJingFen")->setText("30");
        child<QLineEdit>(d, "LedtWeiDu")->setText("51");
        child<QLineEdit>(d, "LedtWeiFen")->setText("28");
        child<QPushButton>(d, "BtoAdd")->click();
        QCOMPARE(ui.last()->text, QString("完成"));
    }
    // The sign is kept even for zero degrees: "-0:30" means half a degree west, not east.
    QCOMPARE(fileValue(home, "福建省", "格林西"), QString("-0:30*51:28"));
    TFrmDiLi again(home.path());
    auto* cities = child<QComboBox>(again, "CboShi");
    int i = cities->findText("格林西");
    // A new city is appended after the ones already in the file, so its index is above 0.
    QVERIFY(i > 0);
    cities->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, so the signal is sent by hand to load that city
    // into the edits.
    emit cities->activated(i);
    QCOMPARE(child<QLineEdit>(again, "LedtJingDu")->text(), QString("-0"));
    QCOMPARE(child<QLineEdit>(again, "LedtJingFen")->text(), QString("30"));
}

void CalendarToolsTest::placesMissingFileIsCreated() {
    ScriptedUi ui;
    TestHome home(false);
    TFrmDiLi d(home.path());
    // With this home the city list starts empty. Edit and Delete with no city chosen must raise no
    // box.
    QCOMPARE(child<QComboBox>(d, "CboShi")->count(), 0);
    child<QPushButton>(d, "BtoEdit")->click(); // no city: nothing
    child<QPushButton>(d, "BtoDel")->click();
    QVERIFY(ui.boxes.empty());
    child<QLineEdit>(d, "LedtShiName")->setText("福州");
    child<QLineEdit>(d, "LedtJingDu")->setText("119");
    child<QLineEdit>(d, "LedtJingFen")->setText("18");
    child<QLineEdit>(d, "LedtWeiDu")->setText("26");
    child<QLineEdit>(d, "LedtWeiFen")->setText("5");
    child<QPushButton>(d, "BtoAdd")->click();
    QCOMPARE(ui.last()->text, QString("完成"));
    QCOMPARE(fileValue(home, "福建省", "福州"), QString("119:18*26:5"));
}

// The record edit dialog shows -0.25 as "-0:15" and must read it back west.
void CalendarToolsTest::recordEditKeepsAPlaceWestOfGreenwich() {
    ScriptedUi ui;
    TestHome home;
    // Zero-initialised first, then the fixed-size text fields are filled through setFixed.
    RecordImage r{};
    setFixed(r.name, "某人");
    setFixed(r.remark, "备注");
    setFixed(r.category, "朋友");
    r.year = 2000;
    r.month = 1;
    r.day = 1;
    r.isMale = 1;
    r.province = 34; // 未知地: the coordinates as stored
    // -0.25 degrees is -(0.25 × 60) = -15 minutes, shown as "-0:15" with the sign on the zero
    // degrees.
    r.longitude = -0.25f;
    r.latitude = -0.5f;
    TFrmInfo dlg(home.path(), IniFile(), r, false);
    QCOMPARE(child<QLineEdit>(dlg, "ledtjing")->text(), QString("-0:15"));
    // One scripted Yes answers the question raised while saving. If the dialog is not accepted,
    // the last box's text is printed to explain why.
    ui.questions = {true};
    dlg.BtnSaveClick();
    QVERIFY2(dlg.result() == QDialog::Accepted, qPrintable(ui.last()->text));
    QCOMPARE(dlg.record().longitude, -0.25f);
    QCOMPARE(dlg.record().latitude, -0.5f);
}

void CalendarToolsTest::menuOpensOneCalendarAndRefreshesPlaces() {
    ScriptedUi ui;
    TestHome home;
    TFrmMain w(home.path());
    w.show();
    QMenu* tools = nullptr;
    for (QAction* a : w.menuBar()->actions())
        if (a->text() == "辅助工具(&T)") tools = a->menu();
    QVERIFY(tools);
    QStringList items;
    QHash<QString, QAction*> byText;
    for (QAction* a : tools->actions()) {
        items << a->text();
        byText[a->text()] = a;
    }
    QCOMPARE(items, QStringList({"易经卦爻辞", "求干支", "经纬度设置", "万年历"}));

    // Counts only visible calendar windows, so a hidden or closing one does not count.
    const auto calendars = [] {
        int n = 0;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<TFrmWnl*>(t) && t->isVisible()) ++n;
        return n;
    };
    // Two triggers in a row must leave one visible calendar, not two.
    byText["万年历"]->trigger();
    byText["万年历"]->trigger();
    QCOMPARE(calendars(), 1);
    QPointer<TFrmWnl> first;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<TFrmWnl*>(t)) first = c;
    first->close();
    // WA_DeleteOnClose deletes the window after close, not during it. QTRY_VERIFY waits until the
    // QPointer sees the deletion, and only then is the menu used again.
    QTRY_VERIFY(first.isNull());
    byText["万年历"]->trigger();
    QCOMPARE(calendars(), 1);

    // A city added in the places dialog shows in the panel's list afterwards.
    auto* province = child<QComboBox>(w, "cbodiZ");
    // Choosing the province and the third city by hand, with activated emitted, gives the panel a
    // selection that must survive the refresh.
    province->setCurrentIndex(0);
    emit province->activated(0);
    auto* city = child<QComboBox>(w, "cbodiC");
    city->setCurrentIndex(2);
    emit city->activated(2);
    const QString chosen = city->currentText();
    // The handler is registered for the dialog with that class name before the menu opens it. It
    // adds a city named 新镇 with the dialog's current edits, then accepts.
    test::onDialog("TFrmDiLi", [](QDialog* d) {
        child<QLineEdit>(*d, "LedtShiName")->setText("新镇");
        child<QPushButton>(*d, "BtoAdd")->click();
        d->accept();
    });
    byText["经纬度设置"]->trigger();
    // The panel's list must now hold the new city, and the city chosen before the dialog opened
    // must stay selected.
    QVERIFY(city->findText("新镇") > 0);
    QCOMPARE(city->currentText(), chosen);

    // With the dialog's defaults, OK gives the same Monday answer as in
    // lookupDefaultsAndWorkedDates.
    test::onDialog("TFrmGanZhi", [](QDialog* d) {
        child<QPushButton>(*d, "Btnok")->click();
        QVERIFY(child<QLineEdit>(*d, "Edtout")->text().endsWith("星期一"));
        d->accept();
    });
    byText["求干支"]->trigger();
}

QTEST_MAIN(CalendarToolsTest)
#include "CalendarToolsTest.moc"
