// The star-fate tab: the wheel in the window equals the one drawn offscreen
// (as varrow-cli draws it), the hover hints, and the flowing-year chart with
// its dialog and refusals.
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "chart/ChartKinds.h"
#include "sevengovernors/Untliu.h"
#include "shell/Untmain.h"
#include "support/DialogDriver.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"
#include "widgets/AppSetup.h"
#include "widgets/QtCanvas.h"

using namespace varrow;
using varrow::test::onDialog;
using varrow::test::ScriptedUi;
using varrow::test::TestHome;

class XmingTabTest : public QObject {
    Q_OBJECT

    template <class T> T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        if (!c) qFatal("no control %s", name);
        return c;
    }
    // 1984-06-01 09:25 on the star-fate tab.
    void chart(TFrmMain& w) {
        w.pages()->setCurrentIndex(int(ChartKind::Xming));
        child<QLineEdit>(w, "EdtYear")->setText("1984");
        child<QComboBox>(w, "cbom")->setCurrentIndex(5);
        child<QComboBox>(w, "cbod")->setCurrentIndex(0);
        child<QComboBox>(w, "cbos")->setCurrentIndex(9);
        child<QComboBox>(w, "cbomin")->setCurrentIndex(25);
        w.BtnpaiClick();
    }
    QImage picture(TFrmMain& w) { return child<QLabel>(w, "Imgzhanxing")->pixmap().toImage(); }
    QString hintAt(TFrmMain& w, QPoint p) {
        QLabel* image = child<QLabel>(w, "Imgzhanxing");
        QMouseEvent move(QEvent::MouseMove, QPointF(p), image->mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(image, &move);
        return image->toolTip();
    }

private slots:
    void initTestCase() { installReportFont(); }

    void theWindowsWheelIsTheOffscreenOne() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        chart(w);
        QVERIFY(w.lastRequest(ChartKind::Xming));
        // The same request drawn on a fresh canvas, as varrow-cli does.
        QtCanvas canvas(577, 509);
        EngineSetup setup;
        setup.canvas = &canvas;
        setup.programDir = home.path().string();
        auto engine = makeEngine(ChartKind::Xming, setup);
        ChartRequest r = *w.lastRequest(ChartKind::Xming);
        r.writeReport = true;
        QVERIFY(engine->Chart(r));
        QImage shown = picture(w).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(577, 509));
        QVERIFY(shown == canvas.image().convertToFormat(QImage::Format_RGB32));
        w.resize(1000, 760);
        w.grab().save(home.shot("main-xming.png"));
    }

    void hintsFollowThePointer() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        w.pages()->setCurrentIndex(int(ChartKind::Xming));
        chart(w);
        QCOMPARE(hintAt(w, QPoint(227 + 33, 227 + 9)), QString("宫主:火")); // 戌, east of the centre
        QCOMPARE(hintAt(w, QPoint(227, 227 - 33)), QString("宫主:月"));     // 未, straight up
        QCOMPARE(hintAt(w, QPoint(227 + 100, 227)), QString(" "));          // the body ring
    }

    void flowingChartThroughItsDialog() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        w.pages()->setCurrentIndex(int(ChartKind::Xming));
        // Before a natal chart there is nothing to flow over.
        child<QPushButton>(w, "BtnLiu")->click();
        QVERIFY(ui.last());
        QCOMPARE(ui.last()->text, QString("请先排一个本命盘。"));
        QCOMPARE(ui.last()->title, QString("提示"));

        chart(w);
        const QImage natal = picture(w);
        // A year past the calendar is refused in the dialog, which stays open.
        onDialog("TFrmLiu", [&](QDialog* d) {
            auto* dialog = static_cast<TFrmLiu*>(d);
            QCOMPARE(dialog->windowTitle(), QString("流年时间(公历)"));
            QCOMPARE(dialog->Cboshiqu->currentIndex(), 8);
            // First the moment the window was made.
            QCOMPARE(dialog->EdtYear->text().toInt(), std::min(QDate::currentDate().year(), 2100));
            dialog->EdtYear->setText("2101");
            dialog->Btnok->click();
            QVERIFY(dialog->isVisible());
            QCOMPARE(ui.last()->text, QString("年份最大范围1900-2100"));
            dialog->EdtYear->setText("2004");
            dialog->cbom->setCurrentIndex(4);
            dialog->cbod->setCurrentIndex(0);
            dialog->cbos->setCurrentIndex(10);
            dialog->cbomin->setCurrentIndex(30);
            dialog->Btnok->click();
        });
        child<QPushButton>(w, "BtnLiu")->click();
        QVERIFY(picture(w) != natal);
        w.resize(1000, 760);
        w.grab().save(home.shot("main-xming-flowing.png"));

        // A moment before the birth: the engine's message, the picture kept.
        const QImage flowing = picture(w);
        onDialog("TFrmLiu", [&](QDialog* d) {
            auto* dialog = static_cast<TFrmLiu*>(d);
            QCOMPARE(dialog->EdtYear->text(), QString("2004")); // the last moment comes back
            dialog->EdtYear->setText("1980");
            dialog->Btnok->click();
        });
        child<QPushButton>(w, "BtnLiu")->click();
        QCOMPARE(ui.last()->text, QString("流年时间应大于出生时间。"));
        QCOMPARE(ui.last()->title, QString("错误"));
        QVERIFY(picture(w) == flowing);
    }
};

QTEST_MAIN(XmingTabTest)
#include "XmingTabTest.moc"
