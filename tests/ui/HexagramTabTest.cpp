// The hexagram tab, offscreen: the castings from its bar (prompts through the
// scripted Ui, dialogs driven while open), the kept pair charted by the chart
// button, the line hints of a click, and the casting dialogs themselves.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "hexagram/CastDialogs.h"
#include "shell/Untmain.h"
#include "support/DialogDriver.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"
#include "widgets/AppSetup.h"

using namespace varrow;
using varrow::test::onDialog;
using varrow::test::ScriptedUi;
using varrow::test::TestHome;

// Each slot builds its own ScriptedUi, TestHome and main window, so nothing carries over between
// slots. The ScriptedUi is declared first, so by C++ rules it is destroyed after the window.
// Prompts take their answers from ui.inputs in order, and every box shown lands in ui.boxes.
class HexagramTabTest : public QObject {
    Q_OBJECT

    template <class T> T* child(QObject& w, const char* name) {
        T* c = w.findChild<T*>(name);
        if (!c) qFatal("no control %s", name);
        return c;
    }
    // The hexagram tab on 2000-01-01 00:00.
    void open(TFrmMain& w) {
        w.show();
        // The tab is picked by casting the chart kind to an int, so this relies on the tab order
        // matching the ChartKind values.
        child<QTabWidget>(w, "PageControl1")->setCurrentIndex(int(ChartKind::Liuyao));
        child<QLineEdit>(w, "EdtYear")->setText("2000");
        for (const char* name : {"cbom", "cbod", "cbos", "cbomin"})
            child<QComboBox>(w, name)->setCurrentIndex(0);
    }
    // Plain text only, so checks on the report ignore its colours and fonts.
    QString report(TFrmMain& w) { return child<QTextEdit>(w, "Redtliuyao")->toPlainText(); }
    void click(TFrmMain& w, const char* button) { child<QToolButton>(w, button)->click(); }

private slots:
    // The report face the program maps 宋体 to, so screenshots show the columns it shows.
    void initTestCase() { installReportFont(); }

    void numberCastingAsksAgainAfterARefusal() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        open(w);
        // Answers are used in order. The lone digit in the first answer is refused, the prompt
        // comes back, and the second answer casts the chart. That run of prompt, refusal and
        // prompt is why three boxes are expected.
        ui.inputs = {QString("7"), QString("12")};
        click(w, "SbtoNum");
        QCOMPARE(ui.boxes.size(), std::size_t(3)); // prompt, refusal, prompt
        QCOMPARE(ui.boxes[0].title, QString("数字起卦"));
        QCOMPARE(ui.boxes[1].text, QString("数字个数为 2至 20个！"));
        QCOMPARE(ui.boxes[1].title, QString("个数不对"));
        QVERIFY(w.questionChartValid());
        QVERIFY(report(w).contains("起卦方式：数字起卦"));
        QVERIFY(report(w).contains("天泽履(艮宫)  之  乾为天(乾宫)"));
        QCOMPARE(child<QLabel>(w, "LabPair")->text(), QString("天泽履 之 乾为天"));
    }

    void characterCastingCountsTraditionalStrokes() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        open(w);
        ui.inputs = {QString("一二三")};
        click(w, "SbtoHanZi");
        // ui.last() can be null when no box was shown, so the failure message only reads its text
        // when one exists.
        QVERIFY2(w.questionChartValid(), ui.last() ? qPrintable(ui.last()->text) : "");
        QVERIFY(report(w).contains("天风姤(乾宫)  之  泽风大过(震宫)"));
        // A cancelled prompt makes no chart.
        ui.inputs = {std::nullopt};
        QString before = report(w);
        click(w, "SbtoHanZi");
        QCOMPARE(report(w), before);
    }

    void anEmptyQuestionIsRefused() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        open(w);
        child<QLineEdit>(w, "LedtEvent0")->clear();
        // An answer is queued even though the question is empty, so the only refusal that can
        // appear comes from the question check.
        ui.inputs = {QString("12")};
        click(w, "SbtoNum");
        QCOMPARE(ui.last()->text, QString("占问事宜不能为空"));
        QCOMPARE(ui.last()->title, QString("提示"));
        QVERIFY(!w.questionChartValid());
        // No chart was made earlier in this window, so a refused casting leaves the report empty
        // rather than keeping an old one.
        QVERIFY(report(w).isEmpty());
    }

    void chartButtonChartsTheKeptPairAndClicksGiveLineHints() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        open(w);
        // The chart button opens no prompt. It charts the kept pair directly, which is why no
        // answers are queued.
        child<QPushButton>(w, "Btnpai")->click();
        QVERIFY(w.questionChartValid());
        QVERIFY(report(w).contains("起卦方式：其它方式"));
        QVERIFY(report(w).contains("地天泰(坤宫)  之  地火明夷(坎宫)"));
        // A click in the left half of the 上爻 row shows its analysis; the right half clears it.
        auto* edit = child<QTextEdit>(w, "Redtliuyao");
        // The window is resized before any position is measured, because cursorRect depends on the
        // layout of the report at its current width.
        w.resize(1000, 700);
        // Block 9 is the top line's row. The prefix check guards against the report's layout
        // shifting rows.
        QTextBlock row = edit->document()->findBlockByNumber(9);
        QVERIFY(row.text().startsWith("朱雀"));
        QTextCursor c(row);
        // The centre of the cursor rectangle, moved 4 px to the right, lands on the row's first
        // glyph in the left half of the editor.
        QPoint inRow = edit->cursorRect(c).center() + QPoint(4, 0);
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, inRow);
        QVERIFY2(edit->toolTip().startsWith("6爻"), qPrintable(edit->toolTip()));
        // The tooltip must be exactly the engine's hint for the same block number, 9, so the click
        // and the engine agree on row numbering.
        QCOMPARE(edit->toolTip().toStdString(), w.engine(ChartKind::Liuyao)->LineHint(9));
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {},
                          QPoint(edit->viewport()->width() - 5, inRow.y()));
        QVERIFY(edit->toolTip().isEmpty());
        // Block 10, the next row, yields no hint either, so the tooltip stays empty.
        QTextCursor other(edit->document()->findBlockByNumber(10));
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {},
                          edit->cursorRect(other).center() + QPoint(4, 0));
        QVERIFY(edit->toolTip().isEmpty());
        // The screenshot is taken after the hint is cleared.
        w.grab().save(home.shot("main-liuyao.png"));
    }

    void trigramDialogChartsAndCancelMakesNoChart() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        open(w);
        // The handler is registered before the click because the dialog opens during the click.
        // Rejecting it must leave both the chart flag and the report untouched.
        onDialog("TFrmGuaOther", [](QDialog* d) { d->reject(); });
        click(w, "SbtoOther");
        QVERIFY(!w.questionChartValid());
        QVERIFY(report(w).isEmpty());
        // The lambda captures this for child() and home by reference for the screenshot path. It
        // runs inside the click below, while both are alive.
        onDialog("TFrmGuaOther", [this, &home](QDialog* d) {
            child<QListWidget>(*d, "LstUpper")->setCurrentRow(2); // 离
            child<QListWidget>(*d, "LstLower")->setCurrentRow(0); // 乾
            // Marking one line as moving is what makes the second hexagram in the expected pair
            // differ from the first.
            child<QCheckBox>(*d, "ChkMove0")->setChecked(true);
            d->grab().save(home.shot("dialog-trigrams.png"));
            child<QPushButton>(*d, "Btnok")->click();
        });
        click(w, "SbtoOther");
        QVERIFY(w.questionChartValid());
        QVERIFY(report(w).contains("火天大有(乾宫-归魂)  之  火风鼎(离宫)"));
    }

    void lifetimeCastingReplacesThePanelDate() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        open(w);
        // The dialog opens on the panel's year, as the first check shows. Month index 1 and hour
        // index 12 are then chosen, and the dialog's second page is picked before OK.
        onDialog("TFrmGTime", [this](QDialog* d) {
            QCOMPARE(child<QLineEdit>(*d, "EdtYear")->text(), QString("2000"));
            child<QComboBox>(*d, "cbom")->setCurrentIndex(1); // 2000-02-01 12:00
            child<QComboBox>(*d, "cbos")->setCurrentIndex(12);
            child<QTabWidget>(*d, "PageTime")->setCurrentIndex(1);
            child<QPushButton>(*d, "Btnok")->click();
        });
        click(w, "SbtoTime");
        QVERIFY(w.questionChartValid());
        QVERIFY(report(w).contains("起卦方式：终身卦"));
        QVERIFY(report(w).contains("雷火丰"));
        // For this kind of casting the dialog's date is written back to the panel combos. That is
        // the opposite of the time casting in the next slot.
        QCOMPARE(child<QComboBox>(w, "cbom")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(w, "cbos")->currentIndex(), 12);
        QVERIFY(report(w).contains("起卦公历：2000年2月1日12时0分"));
    }

    void timeCastingKeepsThePanelDateAndRefusesABadYear() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        open(w);
        // The handler runs while the dialog is open. The refused year's box is therefore already
        // in ui when the check runs, and the same dialog can be corrected and confirmed again.
        onDialog("TFrmGTime", [this, &ui](QDialog* d) {
            child<QLineEdit>(*d, "EdtYear")->setText("1899");
            child<QPushButton>(*d, "Btnok")->click();
            QCOMPARE(ui.last()->text, QString("起卦年份在 1900-2100之间,请重新输入！"));
            QVERIFY(d->isVisible()); // the dialog stays
            child<QLineEdit>(*d, "EdtYear")->setText("2000");
            child<QComboBox>(*d, "cbos")->setCurrentIndex(23);
            child<QComboBox>(*d, "cbomin")->setCurrentIndex(30);
            child<QPushButton>(*d, "Btnok")->click();
        });
        click(w, "SbtoTime");
        QVERIFY(w.questionChartValid());
        QVERIFY(report(w).contains("起卦方式：时间起卦"));
        QVERIFY(report(w).contains("天泽履(艮宫)  之  兑为泽(兑宫)"));
        // Hour index 23 and minute index 30 were used only inside the dialog. The panel's hour
        // combo is still at index 0.
        QCOMPARE(child<QComboBox>(w, "cbos")->currentIndex(), 0); // the panel keeps its own time
    }

    void aSavedChartViewedAgainGivesItsHints() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        open(w);
        child<QLineEdit>(w, "LedtEvent0")->setText("问出行");
        ui.inputs = {QString("12")};
        click(w, "SbtoNum");
        QVERIFY(w.questionChartValid());
        const QString saved = report(w);
        // Saving opens the classification dialog, so its handler is set before SaveCurrentChart.
        // It picks a class and confirms.
        onDialog("TFrmFenLei", [](QDialog* d) {
            d->findChild<QComboBox*>("CboClass")->setCurrentText("出行");
            d->findChild<QPushButton*>("BtnOk")->click();
        });
        w.SaveCurrentChart();
        QTreeWidget* list = w.historyList(ChartKind::Liuyao);
        QCOMPARE(list->topLevelItemCount(), 1);
        // Column 3 of the history row holds the question text.
        QCOMPARE(list->topLevelItem(0)->text(3), QString("问出行"));

        // Another casting, then the saved one again: its note, its pair and its hints.
        ui.inputs = {QString("80")};
        click(w, "SbtoNum");
        QVERIFY(report(w).contains("坤为地"));
        list->setCurrentItem(list->topLevelItem(0));
        // Viewing the selected record restores the report text, the question field, the pair label
        // and the engine's model. The hint lookup below shows the engine was recharted, not only
        // the text.
        w.HistoryViewClick();
        QCOMPARE(report(w), saved);
        QCOMPARE(child<QLineEdit>(w, "LedtEvent0")->text(), QString("问出行"));
        QCOMPARE(child<QLabel>(w, "LabPair")->text(), QString("天泽履 之 乾为天"));
        ChartEngine* e = w.engine(ChartKind::Liuyao);
        // The engine's model is indexed by keys and converted with get<std::string>(), so the main
        // hexagram's name is read from it directly.
        QCOMPARE(QString::fromStdString(e->Model()["main"]["name"].get<std::string>()), QString("天泽履"));
        QVERIFY(QString::fromStdString(e->LineHint(9)).startsWith("6爻"));
    }

    void coinDialogThrowsFillTheGroupsFromTheBottom() {
        TestHome home;
        // The coin dialog is built on its own, without a main window, so the coin source can be
        // replaced before it is shown.
        TFrmGua d(nullptr);
        std::vector<int> coins(200, 1); // backs while spinning ...
        std::size_t next = 0;
        // Each draw takes the next scripted value and advances next. Once all 200 are used it
        // returns 0, so next also counts how many coins were drawn.
        d.setCoinSource([&] { return next < coins.size() ? coins[next++] : 0; });
        d.show();
        auto* sat = child<QPushButton>(d, "Btosat");
        QCOMPARE(sat->text(), QString("第1次摇"));
        sat->click();
        // This control is disabled while the coins spin.
        QVERIFY(!child<QPushButton>(d, "Btnresture")->isEnabled());
        QTRY_VERIFY(next >= 6); // two ticks of the 16 ms timer at least
        d.grab().save(home.shot("dialog-coins-spinning.png"));
        // Stop takes the coins drawn last, which are all backs while the vector still holds ones.
        child<QPushButton>(d, "Btostop")->click();
        // Three backs on the first throw: old yang in 初爻.
        QVERIFY(child<QRadioButton>(d, "RdoLine5_2")->isChecked());
        QCOMPARE(sat->text(), QString("第2次摇"));
        coins.assign(coins.size(), 0); // ... then three faces
        // Five more throws complete the six lines. Each waits for at least three fresh draws
        // before stopping, so a stop never reuses the previous throw's coins.
        for (int i = 0; i < 5; ++i) {
            const std::size_t before = next;
            sat->click();
            QTRY_VERIFY(next >= before + 3); // the coins have spun at least once
            child<QPushButton>(d, "Btostop")->click();
        }
        QCOMPARE(sat->text(), QString("布卦"));
        QVERIFY(child<QRadioButton>(d, "RdoLine0_3")->isChecked());
        sat->click(); // 布卦
        QVERIFY(d.result());
        // The first throw, old yang at the bottom, is the final 3 in the main text and becomes 2
        // in the changed one. The five three-face throws give 4, and each becomes 1.
        QCOMPARE(QString::fromStdString(d.result()->main.text()), QString("444443"));
        QCOMPARE(QString::fromStdString(d.result()->changed.text()), QString("111112"));
        QCOMPARE(QString::fromStdString(d.result()->method), QString("铜钱摇卦"));
    }

    void coinDialogCancelledMakesNoChart() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        open(w);
        // The cancel case runs first, so a chart is only valid if the second dialog produced it.
        onDialog("TFrmGua", [](QDialog* d) { d->reject(); });
        click(w, "SbtoTong");
        QVERIFY(!w.questionChartValid());
        onDialog("TFrmGua", [this](QDialog* d) {
            // The line radios can be set by hand without any throw. One moving bottom line is
            // enough for Btnsok to cast.
            child<QRadioButton>(*d, "RdoLine5_3")->setChecked(true); // 初爻 three faces
            child<QPushButton>(*d, "Btnsok")->click();
        });
        click(w, "SbtoTong");
        QVERIFY(w.questionChartValid());
        QVERIFY(report(w).contains("起卦方式：铜钱摇卦"));
        QVERIFY(report(w).contains("天风姤(乾宫)  之  乾为天(乾宫)"));
    }
};

QTEST_MAIN(HexagramTabTest)
#include "HexagramTabTest.moc"
