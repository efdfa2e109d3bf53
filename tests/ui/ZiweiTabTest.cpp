// The Purple Star tab charts through the registry: the chart button places
// the chart, the picture shows it, and the tab's note box keeps its text.
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "purplestar/ZiweiEngine.h"
#include "shell/Untmain.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"
#include "widgets/QtCanvas.h"
#include "widgets/Ui.h"

using namespace varrow;
using namespace varrow::test;

class ZiweiTabTest : public QObject {
    Q_OBJECT

    static bool inkInHeader(TFrmMain& w) {
        const QImage& image = w.ziweiCanvas().image();
        for (int y = 12; y < 40; ++y)
            for (int x = 12; x < 200; ++x)
                if (image.pixelColor(x, y).lightness() < 128) return true;
        return false;
    }

private slots:
    void chartButtonPlacesTheChart() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        auto* notes = w.findChild<QTextEdit*>("Redtziwei");
        QVERIFY(notes);
        notes->setPlainText("我的笔记");
        w.pages()->setCurrentIndex(int(ChartKind::Ziwei));
        w.findChild<QLineEdit*>("Edtname")->setText("李四");
        w.findChild<QLineEdit*>("EdtYear")->setText("2000");
        QVERIFY(!inkInHeader(w));
        w.BtnpaiClick();
        QVERIFY(ui.boxes.empty());
        QVERIFY(w.birthChartValid());
        auto* engine = dynamic_cast<ZiweiEngine*>(w.engine(ChartKind::Ziwei));
        QVERIFY(engine);
        QVERIFY(engine->impl().HasChart());
        QCOMPARE(QString::fromStdString(engine->impl().Request().nameText()), QString("李四"));
        QCOMPARE(notes->toPlainText(), QString("我的笔记"));
        // The header lines are drawn where the canvas was blank.
        QVERIFY(inkInHeader(w));
        QCOMPARE(w.windowTitle(), QString(kApplicationTitle) + " - 紫微斗数 - 李四");
    }
};

QTEST_MAIN(ZiweiTabTest)
#include "ZiweiTabTest.moc"
