// What a new user meets in the first hour: aligned report columns, Chinese
// and safe boxes, the help, the program directory filled, the window's
// title and pickers, and the window settings kept across a quick quit.
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <fstream>

#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "shell/HelpWindow.h"
#include "shell/Untmain.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"
#include "widgets/AppSetup.h"
#include "widgets/Ui.h"

using namespace varrow;
using varrow::test::ScriptedUi;
using varrow::test::TestHome;

// Each private slot is one test run by QTEST_MAIN. initTestCase installs the report font before
// any window opens.
class FirstHourTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installReportFont(); }

    // The reports count a Chinese character as two columns.
    void theReportFaceHasHalfWidthLatin() {
        // The checks are exact equalities. At each size the advance of one Chinese character must
        // equal two digits and two spaces.
        for (int points : {9, 10, 12}) {
            QFontMetricsF m(QFont("宋体", points));
            const double wide = m.horizontalAdvance(QString("一"));
            QCOMPARE(wide, 2 * m.horizontalAdvance("1"));
            QCOMPARE(wide, 2 * m.horizontalAdvance(" "));
        }
    }

    // QtUi shows real boxes. The timer presses Return on whatever modal is active 200 ms later,
    // and a false result shows that the default button is No.
    void destructiveQuestionsDefaultToNo() {
        QtUi real;
        // Enter on the box, as a hurried user would press it.
        QTimer::singleShot(200, [] {
            if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(!real.confirmDestructive(nullptr, "确定要删除吗？", "注意", BoxIcon::Warning));
    }

    void qtSpeaksChinese() {
        // installChineseTranslations returns false when the translations are absent, and the test
        // is then skipped rather than failed.
        if (!installChineseTranslations(*qApp)) QSKIP("Qt's Chinese translations are not installed");
        QMessageBox box(QMessageBox::Question, "提示", "?", QMessageBox::Yes | QMessageBox::No);
        QString yes = box.button(QMessageBox::Yes)->text();
        QVERIFY2(yes != "&Yes" && yes != "Yes", qPrintable(yes));
    }

    void helpIsShownWithoutABrowser() {
        TestHome home;
        THelpWindow help(home.file("dat/vwhelp.html"));
        QVERIFY(help.loaded());
        QVERIFY(!help.findChild<QTextBrowser*>("HelpBrowser")->toPlainText().isEmpty());
        // A missing file must not leave the browser empty: loaded() is false and the text tells
        // the user the file was not found.
        THelpWindow missing(home.file("dat/none.html"));
        QVERIFY(!missing.loaded());
        QVERIFY(missing.findChild<QTextBrowser*>("HelpBrowser")->toPlainText().contains("找不到帮助文件"));
    }

    void anEmptyHomeGetsTheShippedFilesAndKeepsItsOwn() {
        TestHome home(false);
        {
            std::ofstream own(home.path() / "dat" / "set.ini");
            own << "[mine]\nkept=1\n";
        }
        // The first directory in the list does not exist and the second is the source tree's dat.
        // The result names the files copied, and set.ini must not be among them because the home
        // already has its own.
        auto copied = copyMissingShippedFiles(home.path(), {home.path() / "nowhere",
                                                            std::filesystem::path(VARROW_SOURCE_DIR) / "dat"});
        QVERIFY(std::find(copied.begin(), copied.end(), "dili.ini") != copied.end());
        QVERIFY(std::find(copied.begin(), copied.end(), "set.ini") == copied.end());
        std::ifstream kept(home.path() / "dat" / "set.ini");
        std::string first;
        std::getline(kept, first);
        QCOMPARE(QString::fromStdString(first), QString("[mine]"));
        // A second start copies nothing.
        QVERIFY(copyMissingShippedFiles(home.path(), {std::filesystem::path(VARROW_SOURCE_DIR) / "dat"}).empty());
    }

    void quittingAtOnceKeepsTheListWidths() {
        ScriptedUi ui;
        TestHome home;
        const std::filesystem::path pinit = home.path() / "dat" / "pinit.ini";
        std::vector<int> before;
        {
            IniFile ini(pinit);
            // Reads the seven list-width keys before the window opens, so they can be compared
            // after a quick close.
            for (int k = 0; k < 7; ++k) before.push_back(ini.get(pinit::listWidth[std::size_t(k)]));
        }
        {
            TFrmMain w(home.path());
            w.show();
            // Waiting until the window is exposed means it has really been shown before it is
            // closed.
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.close();
        }
        IniFile ini(pinit);
        // Tab 0 was on view and may have been laid out anew; the others were never shown.
        for (int k = 1; k < 7; ++k) QCOMPARE(ini.get(pinit::listWidth[std::size_t(k)]), before[std::size_t(k)]);
    }

    // 1900 is not a Gregorian leap year, but 1500 is a Julian one. The lunar row expects a 30-day
    // list for the second lunar month of 2001.
    void theDayPickerFollowsTheMonth_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("lunar");
        QTest::addColumn<int>("days");
        QTest::newRow("2001-02") << "2001" << 2 << false << 28;
        QTest::newRow("2000-02") << "2000" << 2 << false << 29;
        QTest::newRow("1900-02 (not a leap year)") << "1900" << 2 << false << 28;
        QTest::newRow("1500-02 (Julian leap year)") << "1500" << 2 << false << 29;
        QTest::newRow("2001-04") << "2001" << 4 << false << 30;
        QTest::newRow("2001-12") << "2001" << 12 << false << 31;
        QTest::newRow("lunar month") << "2001" << 2 << true << 30;
    }
    void theDayPickerFollowsTheMonth() {
        QFETCH(QString, year);
        QFETCH(int, month);
        QFETCH(bool, lunar);
        QFETCH(int, days);
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        auto* cbod = w.findChild<QComboBox*>("cbod");
        // Chooses the 31st, or the last day when the list is shorter, so each row tests that a day
        // past the new month's end is clamped.
        cbod->setCurrentIndex(30 < cbod->count() ? 30 : cbod->count() - 1);
        w.findChild<QRadioButton*>(lunar ? "Rdonl" : "Rdogl")->setChecked(true);
        w.findChild<QLineEdit*>("EdtYear")->setText(year);
        w.findChild<QComboBox*>("cbom")->setCurrentIndex(month - 1);
        QCOMPARE(cbod->count(), days);
        QCOMPARE(cbod->currentIndex(), days - 1); // the last day stays chosen
    }

    void theTitleNamesTheKindAndThePerson() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        QCOMPARE(w.windowTitle(), QString(kApplicationTitle) + " - 子平八字");
        w.findChild<QLineEdit*>("Edtname")->setText("张三");
        w.findChild<QLineEdit*>("EdtYear")->setText("2000");
        // Calls the chart button handler directly. The chart must be valid before the title gains
        // the person's name.
        w.BtnpaiClick();
        QVERIFY(w.birthChartValid());
        QCOMPARE(w.windowTitle(), QString(kApplicationTitle) + " - 子平八字 - 张三");
        // Switching to the Qimen page names only that kind, with no person.
        w.pages()->setCurrentIndex(int(ChartKind::Qimen));
        QCOMPARE(w.windowTitle(), QString(kApplicationTitle) + " - 奇门遁甲");
    }
};

QTEST_MAIN(FirstHourTest)
#include "FirstHourTest.moc"
