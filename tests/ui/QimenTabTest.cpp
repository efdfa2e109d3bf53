// The Qi Men tab, offscreen: the chart button's automatic bureau, the list
// that forces one, its blank rows, and a saved chart of the kind.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "shell/Untmain.h"
#include "widgets/AppSetup.h"
#include "support/DialogDriver.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"

using namespace varrow;
using varrow::test::onDialog;
using varrow::test::ScriptedUi;
using varrow::test::TestHome;

class QimenTabTest : public QObject {
    Q_OBJECT

    template <class T> T* child(TFrmMain& w, const char* name) {
        // The lookup goes by object name, and a missing control stops the whole run through
        // qFatal, so a renamed control fails at once instead of giving a null pointer later.
        T* c = w.findChild<T*>(name);
        if (!c) qFatal("no control %s", name);
        return c;
    }
    // 2024-01-01 12:00: a 甲子 day in 冬至, 阳遁一局 by either method.
    void setMoment(TFrmMain& w) {
        // The combo boxes are set by position, so these indices depend on the order of each list.
        child<QLineEdit>(w, "EdtYear")->setText("2024");
        child<QComboBox>(w, "cbom")->setCurrentIndex(0);
        child<QComboBox>(w, "cbod")->setCurrentIndex(0);
        child<QComboBox>(w, "cbos")->setCurrentIndex(12);
        child<QComboBox>(w, "cbomin")->setCurrentIndex(0);
        // Switching the page last, with the index taken from ChartKind::Qimen, assumes the tab
        // order follows that enum.
        w.pages()->setCurrentIndex(int(ChartKind::Qimen));
    }
    QString report(TFrmMain& w) { return child<QTextEdit>(w, "Redtqimen")->toPlainText(); }
    void choose(TFrmMain& w, int row) {
        auto* list = child<QComboBox>(w, "CboQiMenCustom");
        list->setCurrentIndex(row);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // test emits it itself to reach the slot that handles a pick from the list.
        emit list->activated(row);
    }

private slots:
    // The report face, as the program installs it, so the grid lines up in the screenshots.
    void initTestCase() { installReportFont(); }

    void chartButtonAndForcedBureaus() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        setMoment(w);
        // Twenty rows, traced from the checks below: row n from 1 to 9 is 阴遁n局, rows 11 to 19 are
        // 阳遁 (n−10)局, and rows 0 and 10 are blank.
        QCOMPARE(child<QComboBox>(w, "CboQiMenCustom")->count(), 20);
        QCOMPARE(child<QComboBox>(w, "CboQiMenCustom")->itemText(1), QString("阴遁一局"));
        QCOMPARE(child<QComboBox>(w, "CboQiMenCustom")->itemText(19), QString("阳遁九局"));

        child<QLineEdit>(w, "LedtEvent1")->setText("问事业");
        w.BtnpaiClick();
        // The message reads ui.last() only when a box was shown, so an empty list is never
        // dereferenced.
        QVERIFY2(ui.boxes.empty(), ui.boxes.empty() ? "" : qPrintable(ui.last()->text));
        QVERIFY(w.questionChartValid());
        QVERIFY(report(w).contains("占问事宜：问事业"));
        QVERIFY(report(w).contains("※阳遁一局,旬首:甲子(戊)。"));
        QVERIFY(report(w).contains("★直符:天蓬落3宫,直使:休门落7宫。"));

        // Row 3 gives 阴遁三局 and row 19 gives 阳遁九局, which follows the row layout checked above.
        choose(w, 3);
        QVERIFY(report(w).contains("※阴遁三局"));
        choose(w, 19);
        QVERIFY(report(w).contains("※阳遁九局"));
        // The blank rows start nothing.
        const QString before = report(w);
        // Rows 0 and 10 are the blank rows, so choosing either must leave the report exactly as it
        // was.
        for (int blank : {0, 10}) {
            choose(w, blank);
            QCOMPARE(report(w), before);
        }
        QVERIFY(ui.boxes.empty());
        // The chart button goes back to the automatic bureau.
        w.BtnpaiClick();
        QVERIFY(report(w).contains("※阳遁一局"));
        // A fixed size keeps the screenshot the same from run to run.
        w.resize(1000, 700);
        w.grab().save(home.shot("main-qimen.png"));
    }

    void tableMethodOutsideItsYearsShowsTheError() {
        ScriptedUi ui;
        TestHome home;
        // The settings file is written before the main window is built, so the window reads qiju=1
        // when it starts, which is the setting the later error ties to 超接置闰.
        QFile set(QString::fromStdString((home.path() / "dat" / "set.ini").string()));
        QVERIFY(set.open(QIODevice::WriteOnly));
        set.write("[qimen]\r\nqiju=1\r\n");
        set.close();
        TFrmMain w(home.path());
        w.show();
        setMoment(w);
        // 2051 lies past the 1900-2050 range that the error message names.
        child<QLineEdit>(w, "EdtYear")->setText("2051");
        w.BtnpaiClick();
        QVERIFY(!w.questionChartValid());
        QCOMPARE(ui.last()->text, QString("超接置闰起局只能用于1900-2050年。"));
        QCOMPARE(ui.last()->title, QString("错误"));
        // A forced bureau needs no table.
        ui.clear();
        // Row 5 is 阴遁五局; the report still names the 超接置闰 method even though no table lookup
        // happens.
        choose(w, 5);
        QVERIFY(w.questionChartValid());
        QVERIFY(report(w).contains("排盘方式：超接置闰法。"));
        QVERIFY(report(w).contains("※阴遁五局"));
    }

    void savedChartsGoToTheQimenStore() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        setMoment(w);
        w.BtnpaiClick();
        QVERIFY(w.questionChartValid());
        // The handler is registered before SaveCurrentChart opens the category dialog; if OK
        // leaves the dialog open, rejecting it keeps the modal call from hanging.
        onDialog("TFrmFenLei", [](QDialog* d) {
            d->findChild<QComboBox*>("CboClass")->setCurrentText("客户");
            d->findChild<QPushButton*>("BtnOk")->click();
            if (d->isVisible()) d->reject();
        });
        w.SaveCurrentChart();
        QCOMPARE(w.historyList(ChartKind::Qimen)->topLevelItemCount(), 1);
        // Both the record file and the note file are checked, each named with index 0 for the
        // first saved chart.
        QVERIFY(QFile::exists(QString::fromStdString((home.path() / "dat" / "qimen0.dat").string())));
        QVERIFY(QFile::exists(QString::fromStdString((home.path() / "qimen_f" / "0.rtf").string())));
        // The saved note (rich text) viewed again keeps the chart and prints.
        const QString saved = report(w);
        // Choosing another bureau first changes the report, so the comparison below proves that
        // HistoryViewClick loaded the saved note back.
        choose(w, 4);
        QTreeWidget* list = w.historyList(ChartKind::Qimen);
        list->setCurrentItem(list->topLevelItem(0));
        w.HistoryViewClick();
        QCOMPARE(report(w), saved);
        // The scripted UI sends printing to a PDF file and answers the queued question and printer
        // prompts with yes.
        ui.printToPdf = home.shot("qimen-note.pdf");
        ui.questions = {true};
        ui.printers = {true};
        w.TextPrintClick();
        // A size above 1000 bytes is taken as a sign that a real page was printed, not an empty
        // file.
        QVERIFY(QFileInfo(home.shot("qimen-note.pdf")).size() > 1000);
    }
};

QTEST_MAIN(QimenTabTest)
#include "QimenTabTest.moc"
