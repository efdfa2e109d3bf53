// The Jin Kou Jue tab: its controls feed the chart, a question is required,
// and a saved chart brings its fields back.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "shell/Untmain.h"
#include "support/DialogDriver.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"

using namespace varrow;
using varrow::test::onDialog;
using varrow::test::ScriptedUi;
using varrow::test::TestHome;

// Each slot builds its own ScriptedUi, TestHome and window. The ScriptedUi outlives the window
// because it is declared first.
class JkjTabTest : public QObject {
    Q_OBJECT

    template <class T> T* child(TFrmMain& w, const char* name) {
        // A control missing by name aborts the whole run through qFatal.
        T* c = w.findChild<T*>(name);
        if (!c) qFatal("no control %s", name);
        return c;
    }
    // 2000-01-01 00:00 on the Jin Kou Jue tab.
    void openTab(TFrmMain& w) {
        // This does not show the window, so each slot calls show() before it.
        w.pages()->setCurrentIndex(int(ChartKind::Jkj));
        child<QLineEdit>(w, "EdtYear")->setText("2000");
        child<QComboBox>(w, "cbom")->setCurrentIndex(0);
        child<QComboBox>(w, "cbod")->setCurrentIndex(0);
        child<QComboBox>(w, "cbos")->setCurrentIndex(0);
        child<QComboBox>(w, "cbomin")->setCurrentIndex(0);
    }
    QString report(TFrmMain& w) { return child<QTextEdit>(w, "Redtjkj")->toPlainText(); }

private slots:
    void controlsFeedTheChart() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        openTab(w);
        // The chart button is enabled on this tab. Tabs with no engine disable it, as
        // MainWindowTest checks.
        QVERIFY(child<QPushButton>(w, "Btnpai")->isEnabled());
        QCOMPARE(child<QComboBox>(w, "CboDiFen")->count(), 12);
        QCOMPARE(child<QComboBox>(w, "CboYy")->currentText(), QString("按卯,酉时区分"));
        // A typed 13 is 子; the night noble of a 戊 day is 未, walking backwards to 白虎.
        child<QComboBox>(w, "CboDiFen")->setEditText("13");
        child<QComboBox>(w, "CboYy")->setCurrentIndex(2);
        child<QLineEdit>(w, "LedtEvent2")->setText("问财");
        // BtnpaiClick is called directly rather than through a mouse click on the button.
        w.BtnpaiClick();
        QVERIFY(w.questionChartValid());
        QVERIFY(report(w).contains("占问事宜：问财"));
        QVERIFY(report(w).contains("地分：子"));
        QVERIFY(report(w).contains("贵神：庚申(白虎)"));
        QCOMPARE(child<QComboBox>(w, "CboDiFen")->currentText(), QString("子,鼠,正北"));
        // lastRequest returns a pointer, and it is checked before its fields are read.
        const ChartRequest* r = w.lastRequest(ChartKind::Jkj);
        QVERIFY(r);
        QCOMPARE(int(r->diFen), 1);
        QCOMPARE(int(r->nobleMode), 2);
        w.resize(1000, 700);
        w.grab().save(home.shot("main-jkj.png"));
    }

    void anEmptyQuestionIsRefused() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        openTab(w);
        child<QLineEdit>(w, "LedtEvent2")->clear();
        w.BtnpaiClick();
        QVERIFY(!w.questionChartValid());
        // ui.last() is checked before it is dereferenced.
        QVERIFY(ui.last());
        QCOMPARE(ui.last()->text, QString("占问事宜不能为空"));
        QVERIFY(report(w).isEmpty());
    }

    void aSavedChartBringsItsFieldsBack() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        openTab(w);
        child<QComboBox>(w, "CboDiFen")->setCurrentIndex(6); // 午
        child<QComboBox>(w, "CboYy")->setCurrentIndex(1);
        child<QLineEdit>(w, "LedtEvent2")->setText("出行");
        w.BtnpaiClick();
        QVERIFY(w.questionChartValid());
        const QString saved = report(w);
        // The save step opens the classification dialog. If OK leaves it open, reject() closes it
        // so SaveCurrentChart can return, and the record count below shows whether the save went
        // through.
        onDialog("TFrmFenLei", [](QDialog* d) {
            d->findChild<QComboBox*>("CboClass")->setCurrentText("客户");
            d->findChild<QPushButton*>("BtnOk")->click();
            if (d->isVisible()) d->reject();
        });
        w.SaveCurrentChart();
        QTreeWidget* list = w.historyList(ChartKind::Jkj);
        QCOMPARE(list->topLevelItemCount(), 1);

        // Other choices, then the record: its question, noble choice and division return.
        child<QComboBox>(w, "CboDiFen")->setCurrentIndex(0);
        child<QComboBox>(w, "CboYy")->setCurrentIndex(0);
        child<QLineEdit>(w, "LedtEvent2")->setText("别的事");
        w.BtnpaiClick();
        list->setCurrentItem(list->topLevelItem(0));
        // Viewing puts the division index, the noble choice and the question back on the panel,
        // and the report matches the saved one.
        w.HistoryViewClick();
        QCOMPARE(child<QComboBox>(w, "CboDiFen")->currentIndex(), 6);
        QCOMPARE(child<QComboBox>(w, "CboYy")->currentIndex(), 1);
        QCOMPARE(child<QLineEdit>(w, "LedtEvent2")->text(), QString("出行"));
        QCOMPARE(report(w), saved);
    }
};

QTEST_MAIN(JkjTabTest)
#include "JkjTabTest.moc"
