// The Purple Star tab charts through the registry: the chart button places
// the chart, the picture shows it, and the tab's note box keeps its text.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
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

// Charts on the real main window's Purple Star tab and checks the engine's state, the message
// boxes and the canvas picture behind the label.
class ZiweiTabTest : public QObject {
    Q_OBJECT

    static bool inkInHeader(TFrmMain& w) {
        // Scans the rectangle x 12 to 199, y 12 to 39 for any pixel with lightness below 128; true
        // means something dark is drawn in the header area.
        const QImage& image = w.ziweiCanvas().image();
        for (int y = 12; y < 40; ++y)
            for (int x = 12; x < 200; ++x)
                if (image.pixelColor(x, y).lightness() < 128) return true;
        return false;
    }

private slots:
    // The flowing-year entry, the clicks and their boxes on the real window.
    void flowingYearAndClicks() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        w.pages()->setCurrentIndex(int(ChartKind::Ziwei));
        auto* liu = w.findChild<QLineEdit*>("LedtLiu");
        QVERIFY(liu);
        QCOMPARE(liu->text(), QString("20"));
        QCOMPARE(liu->maxLength(), 4);
        // Before any Purple Star chart, even with another birth chart drawn.
        w.pages()->setCurrentIndex(int(ChartKind::Bazi));
        w.BtnpaiClick();
        w.pages()->setCurrentIndex(int(ChartKind::Ziwei));
        ui.clear();
        QTest::keyClick(liu, Qt::Key_Return);
        QVERIFY(ui.last());
        QCOMPARE(ui.last()->text, QString("请先排一个先天盘"));
        QCOMPARE(ui.last()->title, QString("先天盘"));

        w.findChild<QLineEdit*>("EdtYear")->setText("2000");
        w.BtnpaiClick();
        auto* engine = dynamic_cast<ZiweiEngine*>(w.engine(ChartKind::Ziwei));
        QVERIFY(engine && engine->impl().HasChart());
        auto* image = w.findChild<QLabel*>("Imgziwei");
        QVERIFY(image);
        const QImage natal = w.ziweiCanvas().image();

        // A star of the life palace opens its commentary.
        const CZiDoump& c = engine->impl();
        // Slot 0 of Palaces() is taken as the life palace; a click 4 pixels inside its cell corner
        // lands on its first star, whose name starts the commentary.
        const CanvasPoint life = c.CellCorner(CZiDoump::LayoutIndex(c.LifeBranch()));
        ui.clear();
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(life.x + 4, life.y + 4));
        QVERIFY(ui.last());
        QCOMPARE(ui.last()->title, QString("简介"));
        QVERIFY(ui.last()->text.startsWith(
            QString::fromStdString(std::string(ziwei::kStarNames[c.Palaces()[0].stars.at(0)]))));
        // The right button does nothing.
        ui.clear();
        QTest::mouseClick(image, Qt::RightButton, {}, QPoint(life.x + 4, life.y + 4));
        QVERIFY(ui.boxes.empty());
        // A palace's empty foot relabels the chart.
        const CanvasPoint other = c.CellCorner(CZiDoump::LayoutIndex((c.LifeBranch() + 3) % 12));
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(other.x + 60, other.y + 95));
        QVERIFY(ui.boxes.empty());
        QVERIFY(w.ziweiCanvas().image() != natal);
        // The label's pixmap must equal the canvas image, so each redraw reaches the label.
        QVERIFY(image->pixmap().toImage().convertToFormat(QImage::Format_RGB32) == w.ziweiCanvas().image());

        // Years: one before birth, the year 0, then a good year.
        w.findChild<QRadioButton*>("Rdo_zw_year")->setChecked(true);
        // Each bad entry gets its own clear so last() is its box: 1999 is before the 2000 birth,
        // while 0 and non-numeric text are refused as bad years.
        for (auto [text, title] : {std::pair{"1999", "输入错误"}, {"0", "年份错误"}, {"abc", "年份错误"}}) {
            ui.clear();
            liu->setText(text);
            QTest::keyClick(liu, Qt::Key_Return);
            QVERIFY(ui.last());
            QCOMPARE(ui.last()->title, QString(title));
        }
        ui.clear();
        liu->setText("2024");
        QTest::keyClick(liu, Qt::Key_Return);
        QVERIFY(ui.boxes.empty());
        QCOMPARE(c.Mode(), 2);
        // For the 2000 birth the year 2024 gives flowing age 25, one more than the difference of
        // 24.
        QCOMPARE(c.FlowingAge(), 25);
        QVERIFY(image->pixmap().toImage().convertToFormat(QImage::Format_RGB32) == w.ziweiCanvas().image());
        // The flowing picture is saved only when the screenshot directory is set.
        if (qEnvironmentVariableIsSet("VARROW_SHOT_DIR")) {
            const QString dir = qEnvironmentVariable("VARROW_SHOT_DIR");
            w.ziweiCanvas().image().save(dir + "/window-flow.png");
        }
        // Ages by the age button; 121 is out.
        w.findChild<QRadioButton*>("Rdo_zw_arg")->setChecked(true);
        liu->setText("121");
        QTest::keyClick(liu, Qt::Key_Return);
        QVERIFY(ui.last());
        QCOMPARE(ui.last()->text, QString("输入年龄在1-120岁,输入流年在出生年起120年间"));
    }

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
        // Before charting the header area has no dark pixel, so the later check proves the chart
        // drew there.
        QVERIFY(!inkInHeader(w));
        w.BtnpaiClick();
        QVERIFY(ui.boxes.empty());
        QVERIFY(w.birthChartValid());
        auto* engine = dynamic_cast<ZiweiEngine*>(w.engine(ChartKind::Ziwei));
        QVERIFY(engine);
        QVERIFY(engine->impl().HasChart());
        QCOMPARE(QString::fromStdString(engine->impl().Request().nameText()), QString("李四"));
        // Charting leaves the text already typed into the tab's note box as it was.
        QCOMPARE(notes->toPlainText(), QString("我的笔记"));
        // The header lines are drawn where the canvas was blank.
        QVERIFY(inkInHeader(w));
        QCOMPARE(w.windowTitle(), QString(kApplicationTitle) + " - 紫微斗数 - 李四");
    }
};

QTEST_MAIN(ZiweiTabTest)
#include "ZiweiTabTest.moc"
