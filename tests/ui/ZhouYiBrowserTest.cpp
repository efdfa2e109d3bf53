// The I Ching browser, offscreen: opened from the tools menu, one instance,
// modeless; palace and hexagram choices fill the glyph and the texts.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "hexagram/UntZhouYi.h"
#include "shell/Untmain.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"
#include "widgets/AppSetup.h"

using namespace varrow;
using varrow::test::ScriptedUi;
using varrow::test::TestHome;

// Drives the I Ching browser both from the main window's tools menu and as a standalone widget,
// reading its combos, line labels and text box.
class ZhouYiBrowserTest : public QObject {
    Q_OBJECT

    template <class T> T* child(QObject& w, const char* name) {
        T* c = w.findChild<T*>(name);
        if (!c) qFatal("no control %s", name);
        return c;
    }
    // Reads the six line labels lab1 to lab6 in that order, one text per line of the hexagram.
    QStringList lines(TFrmZhouYi& b) {
        QStringList out;
        for (int i = 1; i <= 6; ++i) out << child<QLabel>(b, qPrintable(QString("lab%1").arg(i)))->text();
        return out;
    }
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted by hand to run the same handler a user's pick would.
    void choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

private slots:
    void initTestCase() { installReportFont(); }

    void menuOpensOneModelessBrowserAndClosingEndsIt() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        QAction* item = w.findChild<QAction*>("mnuT_zhouyi");
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        item->trigger();
        // The browser is reached through its static instance(), which holds the one open window or
        // null.
        TFrmZhouYi* first = TFrmZhouYi::instance();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(!first->isModal());
        QCOMPARE(first->windowTitle(), QString("易经卦爻辞"));
        item->trigger();
        QCOMPARE(TFrmZhouYi::instance(), first); // shown again, not a second one
        // The browser is a child of the main window, and a second trigger does not add another.
        QCOMPARE(w.findChildren<TFrmZhouYi*>().size(), 1);

        child<QPushButton>(*first, "BtnClose")->click();
        // The instance turns null only after events run, so QTRY_VERIFY polls while the event loop
        // processes them.
        QTRY_VERIFY(!TFrmZhouYi::instance()); // closing deletes it
        item->trigger();
        QVERIFY(TFrmZhouYi::instance());
        // Closing the window directly ends the instance just as the close button does.
        TFrmZhouYi::instance()->close();
        QTRY_VERIFY(!TFrmZhouYi::instance());
    }

    void opensOnQianWithItsTextsAndYongJiu() {
        TFrmZhouYi b;
        QCOMPARE(child<QComboBox>(b, "cbogong")->count(), 8);
        QCOMPARE(child<QComboBox>(b, "cbogong")->itemText(7), QString("坤"));
        QCOMPARE(child<QComboBox>(b, "cboming")->count(), 8);
        QCOMPARE(child<QLabel>(b, "lab0")->text(), QString("乾为天"));
        // On opening, the first palace's first name is shown with six solid lines, and the text
        // ends with the 用九 lines.
        QCOMPARE(lines(b), QStringList(6, "━━━　"));
        const QString text = child<QPlainTextEdit>(b, "memgua")->toPlainText();
        QVERIFY(text.startsWith("\n※乾为天:元，亨，利，贞。\n  彖曰：大哉乾元"));
        QVERIFY(text.contains("★初九:潜龙勿用。\n  象曰：潜龙勿用，阳在下也。"));
        QVERIFY(text.endsWith("★用九：见群龙无首，吉。\n  象曰：用九，天德不可为首也。"));
    }

    void choicesFollowThePalaceAndTheName() {
        TestHome home;
        TFrmZhouYi b;
        b.show();
        auto* gong = child<QComboBox>(b, "cbogong");
        auto* ming = child<QComboBox>(b, "cboming");
        choose(ming, 7); // 火天大有: 离 over 乾
        QCOMPARE(child<QLabel>(b, "lab0")->text(), QString("火天大有"));
        QCOMPARE(lines(b), (QStringList{"━━━　", "━　━　", "━━━　", "━━━　", "━━━　", "━━━　"}));
        QVERIFY(child<QPlainTextEdit>(b, "memgua")->toPlainText().contains("★上九:自天祐之，吉无不利。"));
        QVERIFY(!child<QPlainTextEdit>(b, "memgua")->toPlainText().contains("用九"));

        // Changing the palace refills the name list with that palace's eight hexagrams, starting
        // on its pure one, and redraws the glyph.
        choose(gong, 7); // 坤宫 starts on 坤为地
        QCOMPARE(ming->currentText(), QString("坤为地"));
        QCOMPARE(ming->itemText(7), QString("水地比"));
        QCOMPARE(lines(b), QStringList(6, "━　━　"));
        QVERIFY(child<QPlainTextEdit>(b, "memgua")
                    ->toPlainText()
                    .endsWith("★用六：利永贞。\n  象曰：用六永贞，以大终也。"));

        choose(gong, 1);
        choose(ming, 6); // 雷山小过
        QCOMPARE(child<QLabel>(b, "lab0")->text(), QString("雷山小过"));
        QCOMPARE(lines(b), (QStringList{"━　━　", "━　━　", "━━━　", "━━━　", "━　━　", "━　━　"}));
        const QString text = child<QPlainTextEdit>(b, "memgua")->toPlainText();
        QVERIFY(text.contains("★初六:飞鸟以凶。"));
        QVERIFY(text.contains("★九三:弗过防之"));
        choose(gong, 0);
        choose(ming, 1); // 天风姤, the screenshot
        b.grab().save(home.shot("browser-zhouyi.png"));
    }
};

QTEST_MAIN(ZhouYiBrowserTest)
#include "ZhouYiBrowserTest.moc"
