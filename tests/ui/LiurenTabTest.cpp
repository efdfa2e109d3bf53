// The Da Liu Ren tab: its bar's checks, the draw by lot, the other-start
// dialog, and a saved chart that charts its own start and birth year again.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "liuren/LiurenEngine.h"
#include "shell/Untmain.h"
#include "support/DialogDriver.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"

using namespace varrow;
using varrow::test::onDialog;
using varrow::test::ScriptedUi;
using varrow::test::TestHome;

// Each slot builds its own ScriptedUi, TestHome and window, and the ScriptedUi is destroyed after
// the window.
class LiurenTabTest : public QObject {
    Q_OBJECT

    template <class T> T* child(TFrmMain& w, const char* name) {
        T* c = w.findChild<T*>(name);
        if (!c) qFatal("no control %s", name);
        return c;
    }
    const LiurenChart& lastChart(TFrmMain& w) {
        // The Liuren engine slot must hold a LiurenEngine. The returned reference points at the
        // engine's current chart, so it reflects whatever was charted last.
        return dynamic_cast<LiurenEngine*>(w.engine(ChartKind::Liuren))->impl().Chart();
    }
    // The other-start dialog on its second tab: 甲子 day with 寅 over the stem.
    void otherStartByStemSpirit(TFrmMain& w) {
        // The handler is registered before the button is clicked because the dialog opens during
        // the click. Its second page is chosen, then the day, stem and general indexes.
        onDialog("TFrmOtherQi", [](QDialog* d) {
            d->findChild<QTabWidget*>()->setCurrentIndex(1);
            d->findChild<QComboBox*>("CboRi2")->setCurrentIndex(0);
            d->findChild<QComboBox*>("CboGan2")->setCurrentIndex(2);
            d->findChild<QComboBox*>("CboJiang2")->setCurrentIndex(6);
            d->findChild<QPushButton*>("BtnQike")->click();
        });
        child<QToolButton>(w, "SpeedButton6")->click();
    }

private slots:
    void checksAndTheDrawByLot() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        w.pages()->setCurrentIndex(int(ChartKind::Liuren));
        // An empty question is refused first. The question is then filled in, so the next refusal
        // can only come from the birth year 0.
        child<QLineEdit>(w, "LedtEvent3")->clear();
        w.BtnpaiClick();
        QCOMPARE(ui.last()->text, QString("占问事宜不能为空"));
        child<QLineEdit>(w, "LedtEvent3")->setText("寻物");
        child<QLineEdit>(w, "LedtYear")->setText("0");
        w.BtnpaiClick();
        QCOMPARE(ui.last()->text, QString("求测人生年必须大于公元前1000年,并且没有公元0年"));
        QCOMPARE(ui.last()->title, QString("生年错误"));
        QVERIFY(!w.questionChartValid());

        // The draw is random, so the box text is compared against whatever hour the combo now
        // shows rather than a fixed value.
        child<QToolButton>(w, "SBtoShi")->click();
        QCOMPARE(ui.last()->title, QString("活时盘"));
        QString hour = child<QComboBox>(w, "CboZhanShi")->currentText();
        QCOMPARE(ui.last()->text, "抽得" + hour + "。");
    }

    void otherStartByDayAndHour() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        w.pages()->setCurrentIndex(int(ChartKind::Liuren));
        onDialog("TFrmOtherQi", [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QString("其它起课法"));
            // Index 11 and index 59 are the last entries of the general and day lists, so these
            // checks also fix the lists at 12 and 60 items.
            QCOMPARE(d->findChild<QComboBox*>("CboJiang1")->itemText(11), QString("亥将"));
            QCOMPARE(d->findChild<QComboBox*>("CboRi1")->itemText(59), QString("癸亥日"));
            d->findChild<QTabWidget*>()->setCurrentIndex(0);
            d->findChild<QComboBox*>("CboJiang1")->setCurrentIndex(11);
            d->findChild<QComboBox*>("CboRi1")->setCurrentIndex(0);
            d->findChild<QComboBox*>("CboShi1")->setCurrentIndex(0);
            d->findChild<QPushButton*>("BtnQike")->click();
        });
        child<QToolButton>(w, "SpeedButton6")->click();
        QVERIFY(w.questionChartValid());
        const LiurenChart& c = lastChart(w);
        // start records which way the lesson was raised. This dialog's first page gives 1, its
        // second page gives 2, and the chart button gives 0.
        QCOMPARE(c.start, 1);
        QCOMPARE(c.zhanRi.name(), std::string("甲子"));
        // The combo indexes differ from the stored numbers: general index 11 is stored as 0 and
        // hour index 0 is stored as 1.
        QCOMPARE(c.monthGeneral, 0); // 亥
        QCOMPARE(c.zhanShi, 1);      // 子
        QCOMPARE(c.lesson.transmissions[0].branch, 1);
        QCOMPARE(c.lesson.transmissions[2].branch, 11); // 子亥戌
    }

    void otherStartThenSaveAndViewAgain() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        w.pages()->setCurrentIndex(int(ChartKind::Liuren));
        // A negative birth year is used to check that the year is kept as typed through a save and
        // view.
        child<QLineEdit>(w, "LedtYear")->setText("-5");
        otherStartByStemSpirit(w);
        QVERIFY(w.questionChartValid());
        QCOMPARE(lastChart(w).start, 2);
        QCOMPARE(lastChart(w).lesson.method, liuren::Method::Fuyin);
        QCOMPARE(lastChart(w).nianMing.name(), std::string("丙辰")); // 5 BC
        QTextEdit* report = child<QTextEdit>(w, "Redtdlr");
        QVERIFY(report->toPlainText().contains("月将:午    占时:甲子日"));
        // The colouring lands on the same pieces in the window's surface.
        auto colourAt = [report](int position) {
            QTextCursor c(report->document());
            // QTextCursor::charFormat reports the format of the character before the cursor, so
            // position + 1 reads the character at position.
            c.setPosition(position + 1);
            return c.charFormat().foreground().color();
        };
        // The search includes the four spaces before the label, so adding 4 lands on the label's
        // first character. general - 1 is the last space, which stays black.
        const int general = int(report->toPlainText().indexOf("    月将:")) + 4;
        const int title = int(report->toPlainText().indexOf("大六壬课盘:"));
        QCOMPARE(colourAt(general - 1), QColor(Qt::black));
        QCOMPARE(colourAt(general), QColor(Qt::red));
        QCOMPARE(colourAt(title), QColor(Qt::blue));
        // The title is six characters long, so title + 6 is the first character after it, which
        // goes back to black.
        QCOMPARE(colourAt(title + 6), QColor(Qt::black));

        onDialog("TFrmFenLei", [](QDialog* d) {
            d->findChild<QComboBox*>("CboClass")->setCurrentText("客户");
            d->findChild<QPushButton*>("BtnOk")->click();
            // Closes the classification dialog if OK left it open, so the save call returns.
            if (d->isVisible()) d->reject();
        });
        w.SaveCurrentChart();
        QTreeWidget* list = w.historyList(ChartKind::Liuren);
        QCOMPARE(list->topLevelItemCount(), 1);

        // The chart button raises the normal lesson.
        child<QLineEdit>(w, "LedtYear")->setText("1978");
        w.BtnpaiClick();
        QCOMPARE(lastChart(w).start, 0);

        // Viewing the record charts its own start, and the year reads as typed.
        list->setCurrentItem(list->topLevelItem(0));
        // Viewing the record raises the lesson its own way again, not the panel's normal lesson,
        // and it writes back the year text.
        w.HistoryViewClick();
        QCOMPARE(child<QLineEdit>(w, "LedtYear")->text(), QString("-5"));
        QCOMPARE(lastChart(w).start, 2);
        QCOMPARE(lastChart(w).lesson.method, liuren::Method::Fuyin);
        QCOMPARE(lastChart(w).nianMing.name(), std::string("丙辰"));

        // The dialog opens on what was used last.
        onDialog("TFrmOtherQi", [](QDialog* d) {
            // The dialog reopens on the page and stem index used for the saved chart, and it is
            // then rejected.
            QCOMPARE(d->findChild<QTabWidget*>()->currentIndex(), 1);
            QCOMPARE(d->findChild<QComboBox*>("CboGan2")->currentIndex(), 2);
            d->reject();
        });
        child<QToolButton>(w, "SpeedButton6")->click();
    }
};

QTEST_MAIN(LiurenTabTest)
#include "LiurenTabTest.moc"
