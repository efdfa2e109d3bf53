// The road of a saved chart in the main window: chart, save with a category
// and remark, the row, view, edit, delete, search, and the File menu.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "records/Database.h"
#include "shell/Untmain.h"
#include "support/DialogDriver.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"
#include "widgets/QtReportSink.h"

using namespace varrow;
using varrow::test::onDialog;
using varrow::test::ScriptedUi;
using varrow::test::TestHome;

namespace {

// Registers a handler for the category dialog before the save is started, so it is in place when
// that dialog appears; the handler picks the category, writes the remark and presses OK.
void saveWith(TFrmMain& w, const QString& category, const QString& remark) {
    onDialog("TFrmFenLei", [category, remark](QDialog* d) {
        d->findChild<QComboBox*>("CboClass")->setCurrentText(category);
        // The remark box is found under one name as either a plain-text or a rich-text edit, so
        // both kinds are tried.
        if (auto* memo = d->findChild<QPlainTextEdit*>("MemoInfo"))
            memo->setPlainText(remark);
        else if (auto* rich = d->findChild<QTextEdit*>("MemoInfo"))
            rich->setPlainText(remark);
        d->findChild<QPushButton*>("BtnOk")->click();
        // A dialog still visible after OK has refused the input; the category is logged and reject
        // closes it so the save call can return instead of waiting on an open dialog.
        if (d->isVisible()) {
            qWarning() << "save dialog refused" << d->findChild<QComboBox*>("CboClass")->currentText();
            d->reject();
        }
    });
    w.SaveCurrentChart();
}

} // namespace

// Each slot makes its own ScriptedUi, temporary home and main window, so no records, files or
// scripted answers pass from one test to the next.
class SavedChartsTest : public QObject {
    Q_OBJECT

    template <class T> T* child(TFrmMain& w, const char* name) {
        // A missing control stops the whole run with qFatal rather than handing a null pointer to
        // the caller.
        T* c = w.findChild<T*>(name);
        if (!c) qFatal("no control %s", name);
        return c;
    }
    // Month and day are combo indices, so 0 picks the first entry: chart(w, "张三", "2000") gives
    // the row date 公2000-1-1, and month 5, day 0 gives 公-120-6-1 for year -120. Hour and minute
    // are always reset to index 0. QVERIFY here returns only from this helper, so a failure is
    // recorded but the calling slot goes on.
    void chart(TFrmMain& w, const QString& name, const QString& year, int month = 0, int day = 0) {
        child<QLineEdit>(w, "Edtname")->setText(name);
        child<QLineEdit>(w, "EdtYear")->setText(year);
        child<QComboBox>(w, "cbom")->setCurrentIndex(month);
        child<QComboBox>(w, "cbod")->setCurrentIndex(day);
        child<QComboBox>(w, "cbos")->setCurrentIndex(0);
        child<QComboBox>(w, "cbomin")->setCurrentIndex(0);
        w.BtnpaiClick();
        QVERIFY(w.birthChartValid());
    }
    // The text of this report box is what a save stores as the record's note.
    QString report(TFrmMain& w) { return child<QTextEdit>(w, "Redtbazi")->toPlainText(); }

private slots:
    // Walks one record through refused save, save, view, note-only save, two-step delete and a
    // refused save after the delete.
    void saveViewEditDelete() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        // Saving before any chart is refused.
        w.SaveCurrentChart();
        QCOMPARE(ui.last()->text, QString("当前选择的排盘方式没有排得正确的盘，请先排一个正确的盘后再保存"));

        chart(w, "张三", "2000");
        saveWith(w, "客户", "备注:老客户");
        QTreeWidget* list = w.historyList(ChartKind::Bazi);
        QCOMPARE(list->topLevelItemCount(), 1);
        QTreeWidgetItem* row = list->topLevelItem(0);
        QCOMPARE(row->text(0), QString("张三"));
        QCOMPARE(row->text(1), QString("公2000-1-1"));
        QCOMPARE(row->text(2), QString("客户"));
        // Column 3 holds the record's slot number, which also names its note file, 0.rtf below.
        QCOMPARE(row->text(3), QString("0"));
        QVERIFY(QFile::exists(QString::fromStdString((home.path() / "bazi_f" / "0.rtf").string())));
        // The report is kept so that viewing the record later can be compared against it.
        QString saved = report(w);

        // Another chart, then view the saved one: the panel and the note come back.
        chart(w, "李四", "1990", 5, 9);
        // A different chart is drawn first, so the name, year and report checks below can pass
        // only if viewing restored the saved record.
        list->setCurrentItem(row);
        w.HistoryViewClick();
        QCOMPARE(child<QLineEdit>(w, "Edtname")->text(), QString("张三"));
        QCOMPARE(child<QLineEdit>(w, "EdtYear")->text(), QString("2000"));
        QCOMPARE(report(w), saved);
        // The viewed flag is what turns the next save into a note-only save.
        QVERIFY(w.tabState(ChartKind::Bazi).viewed);

        // While viewing, saving stores only the edited note.
        child<QTextEdit>(w, "Redtbazi")->append("我的断语");
        w.SaveCurrentChart();
        QCOMPARE(ui.last()->text, QString("已保存编辑后的文本。"));
        // The count stays at 1: no second record is added while viewing.
        QCOMPARE(list->topLevelItemCount(), 1);

        // Deleting the viewed record asks twice, empties the surface and ends the viewing.
        ui.questions = {true, true};
        w.HistoryDeleteClick();
        // The scripted answers are used in order; the second-to-last box is the first question,
        // naming the record, and the last is the extra one asked because that record is being
        // viewed.
        QCOMPARE(ui.boxes[ui.boxes.size() - 2].text, QString("确定要删除\"张三\"这条记录吗？"));
        QCOMPARE(ui.last()->text, QString("确定要删除当前正在查看的记录吗？"));
        QCOMPARE(list->topLevelItemCount(), 0);
        QVERIFY(report(w).isEmpty());
        QVERIFY(!w.tabState(ChartKind::Bazi).viewed);
        QVERIFY(!QFile::exists(QString::fromStdString((home.path() / "bazi_f" / "0.rtf").string())));
        // No later save writes into the deleted record's note.
        w.SaveCurrentChart();
        QCOMPARE(ui.last()->text, QString("当前选择的排盘方式没有排得正确的盘，请先排一个正确的盘后再保存"));
        QVERIFY(!QFile::exists(QString::fromStdString((home.path() / "bazi_f" / "0.rtf").string())));
    }

    void aMissingNoteIsMadeAgainOnView() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        // Month index 5 with day index 0 and the year -120 shows as 公-120-6-1 in the row.
        chart(w, "某人", "-120", 5, 0);
        saveWith(w, "古人", "备注:公元前");
        QTreeWidget* list = w.historyList(ChartKind::Bazi);
        QVERIFY(list->topLevelItem(0));
        QCOMPARE(list->topLevelItem(0)->text(1), QString("公-120-6-1"));
        QString note = QString::fromStdString((home.path() / "bazi_f" / "0.rtf").string());
        QVERIFY(QFile::remove(note));
        // The report is cleared so the check below can pass only if viewing rebuilt the note from
        // the record.
        child<QTextEdit>(w, "Redtbazi")->clear();
        list->setCurrentItem(list->topLevelItem(0));
        w.HistoryViewClick();
        QVERIFY(report(w).contains("某人"));
        QVERIFY(QFile::exists(note));
    }

    void editRebuildsTheRowInHistoricalYears() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        chart(w, "王五", "1999");
        saveWith(w, "客户", "备注:二");
        QTreeWidget* list = w.historyList(ChartKind::Bazi);
        QVERIFY(list->topLevelItem(0));
        list->setCurrentItem(list->topLevelItem(0));
        // One scripted yes answers the confirmation asked before the edit is stored.
        ui.questions = {true}; // 确定要保存修改吗？
        // The edit dialog's handler changes the year and saves; a dialog still open after that is
        // rejected so the edit call returns.
        onDialog("TFrmInfo", [](QDialog* d) {
            d->findChild<QLineEdit*>("EdtYear")->setText("-120");
            d->findChild<QPushButton*>("BtnSave")->click();
            if (d->isVisible()) d->reject();
        });
        w.HistoryEditClick();
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(1), QString("公-120-1-1"));
        MDataBase db;
        RecordImage r;
        QVERIFY(db.open(home.path(), ChartKind::Bazi, false) && db.read(0, r));
        // The stored year is -119 for the year shown as -120, so the row text and the record field
        // differ by one here.
        QCOMPARE(r.year, std::int16_t(-119));
        w.resize(900, 600);
        w.grab().save(home.shot("history-list.png"));
    }

    void startUpListsTheFirstHundredSlots() {
        ScriptedUi ui;
        TestHome home;
        {
            MDataBase db;
            QVERIFY(db.open(home.path(), ChartKind::Bazi));
            RecordImage r{};
            r.year = 1980, r.month = 1, r.day = 1;
            for (int i = 0; i < 150; ++i) {
                setFixed(r.name, "人" + std::to_string(i));
                QVERIFY(db.add(r).has_value());
            }
        }
        TFrmMain w(home.path());
        w.show();
        QTreeWidget* list = w.historyList(ChartKind::Bazi);
        // Of 150 records only the first 100 slots are listed at start-up; row 99 holds slot 99.
        QCOMPARE(list->topLevelItemCount(), 100);
        QCOMPARE(list->topLevelItem(99)->text(3), QString("99"));
        // A search lists the rest.
        w.FillHistoryList(ChartKind::Bazi, {120, 149});
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(1)->text(0), QString("人149"));
    }

    // A data file cut short loses records: the list says how many, never just shows fewer.
    void aCutDataFileIsToldAtStartUp() {
        ScriptedUi ui;
        TestHome home;
        {
            MDataBase db;
            QVERIFY(db.open(home.path(), ChartKind::Qimen));
            RecordImage r{};
            for (int i = 0; i < 5; ++i) QVERIFY(db.add(r).has_value());
            // Cutting the data file to this size leaves two of the five records readable, as the
            // checks below expect: two rows and a message naming 3 unreadable.
            std::filesystem::resize_file(db.dataFilePath(0), 20 + 2 * 1212 + 600);
        }
        TFrmMain w(home.path());
        w.show();
        QCOMPARE(w.historyList(ChartKind::Qimen)->topLevelItemCount(), 2);
        QVERIFY(ui.last());
        QCOMPARE(ui.last()->title, QString("错误"));
        QVERIFY2(ui.last()->text.contains("3 条记录无法读出"), qPrintable(ui.last()->text));
    }

    void actionsWithoutASelectionSayso() {
        ScriptedUi ui;
        TestHome home;
        TFrmMain w(home.path());
        w.show();
        w.HistoryViewClick();
        QCOMPARE(ui.last()->text, QString("请先选择一条记录。"));
        w.HistoryDeleteClick();
        QCOMPARE(ui.last()->text, QString("请先选择一条记录。"));
    }

    void importFromAFolderWithoutRecordsChangesNothing() {
        ScriptedUi ui;
        // The second home gets no copy of dat, so it is a folder with nothing to import.
        TestHome home, empty(false);
        TFrmMain w(home.path());
        w.show();
        chart(w, "张三", "2000");
        saveWith(w, "客户", "备注:一");
        // The scripted folder answer is what the import's folder question returns.
        ui.folders.push_back(empty.qpath());
        w.FileImportClick();
        QCOMPARE(ui.last()->title, QString("错误"));
        MDataBase db;
        QVERIFY(db.open(home.path(), ChartKind::Bazi, false));
        // The failed import leaves the one saved record as it was, and the window stays open.
        QCOMPARE(db.count(), 1);
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(SavedChartsTest)
#include "SavedChartsTest.moc"
