// Saved charts in the main window: the history lists, saving, viewing,
// editing, deleting and searching records, and the history of the File menu.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <filesystem>

#include "chart/InputLists.h"
#include "records/HistoryMenu.h"
#include "settings/Settings.h"
#include "shell/Untmain.h"
#include "widgets/QtReportSink.h"
#include "widgets/Ui.h"

#include "records/Untcedit.h"
#include "records/Untflei.h"
#include "records/Untinfo.h"
#include "records/Untsearch.h"

namespace varrow {
namespace {

// Same UTF-8 to QString helper as the panel's.
QString q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
// Birth lists have four columns; question lists have five, with the question before the ID. These
// indexes must match the headers in setupHistoryList and the cell order in rowOf.
constexpr int kIdColumnBirth = 3, kIdColumnQuestion = 4;
// At start-up ids 0 to 99 are requested; ids that cannot be read are skipped.
constexpr int kFirstListed = 100; // slots listed at start-up

int idColumn(ChartKind kind) { return isBirthKind(kind) ? kIdColumnBirth : kIdColumnQuestion; }

// Draws a filled circle on a transparent 12 by 12 pixmap: blue for male, red for female.
QIcon sexIcon(bool male) {
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(male ? QColor(40, 90, 200) : QColor(200, 50, 80));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(p);
}

// "农" or "公", "闰" for a leap lunar month, then the date with a historical year.
QString dateText(const RecordImage& r) {
    QString s = r.isLunar ? "农" : "公";
    if (r.isLunar && r.isLeapMonth) s += "闰";
    // For example, a lunar leap record of month 4, day 5 gives "农闰", the historical year, then
    // "-4-5", with no zero padding.
    return s + QString("%1-%2-%3").arg(toHistoricalYear(r.year)).arg(r.month).arg(r.day);
}

} // namespace

// The narrow ID column stays readable for selectedRecordId. Every list shares the one PopList
// context menu, and a double-click views the record.
void TFrmMain::setupHistoryList(ChartKind kind) {
    QTreeWidget* list = ListView[std::size_t(kind)];
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    if (isBirthKind(kind)) {
        list->setHeaderLabels({"姓名", "生日", "类别", "ID"});
        for (auto [col, w] : {std::pair{0, 80}, {1, 85}, {2, 85}, {3, 10}}) list->setColumnWidth(col, w);
    } else {
        list->setHeaderLabels({"求测人", "日期", "类别", "占问事宜", "ID"});
        for (auto [col, w] : {std::pair{0, 80}, {1, 80}, {2, 60}, {3, 80}, {4, 10}})
            list->setColumnWidth(col, w);
    }
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QTreeWidget::customContextMenuRequested, this,
            [this, list](const QPoint& p) { PopList->popup(list->viewport()->mapToGlobal(p)); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { HistoryViewClick(); });
}

// Each action works on the list of the tab shown when it fires.
QMenu* TFrmMain::buildListMenu() {
    auto* m = new QMenu(this);
    m->setObjectName("PopList");
    m->addAction("查看", this, &TFrmMain::HistoryViewClick);
    m->addAction("编辑记录", this, &TFrmMain::HistoryEditClick);
    m->addAction("删除记录", this, &TFrmMain::HistoryDeleteClick);
    m->addSeparator();
    m->addAction("编辑类别", this, &TFrmMain::HistoryClassesClick);
    m->addAction("查找记录", this, &TFrmMain::HistorySearchClick);
    return m;
}

// The caller owns the returned item. Question text is added only for question kinds, keeping the
// ID in the column idColumn expects.
QTreeWidgetItem* TFrmMain::rowOf(const RecordImage& r, ChartKind kind) const {
    QStringList cells{q(getFixed(r.name)), dateText(r), q(getFixed(r.category))};
    if (!isBirthKind(kind)) cells << q(getFixed(r.question));
    cells << QString::number(r.id);
    auto* item = new QTreeWidgetItem(cells);
    if (isBirthKind(kind)) item->setIcon(0, sexIcon(r.isMale));
    return item;
}

// The list is cleared first, so a store that fails to open leaves it empty and the error is shown.
// Ids that fail to read are skipped one by one, and their count is reported afterwards.
void TFrmMain::FillHistoryList(ChartKind kind, const std::vector<std::int32_t>& ids) {
    QTreeWidget* list = ListView[std::size_t(kind)];
    list->clear();
    // A store that cannot be read, or has lost records, is said, never shown as empty.
    const auto tell = [&](const std::string& what) {
        // The message is prefixed with the tab caption and a full-width colon.
        Ui::current().error(this, QString::fromStdString(std::string(tabCaption(kind)) + "：" + what));
    };
    if (!db_.open(home_, kind, false)) return tell(db_.lastError());
    // Rows are gathered first and then added in one call.
    QList<QTreeWidgetItem*> rows;
    RecordImage r;
    for (std::int32_t id : ids)
        if (db_.read(id, r)) rows << rowOf(r, kind);
    list->addTopLevelItems(rows);
    if (db_.unreadableRecords() > 0)
        tell("记录文件不完整，" + std::to_string(db_.unreadableRecords()) + " 条记录无法读出");
}

void TFrmMain::fillAllHistoryLists() {
    std::vector<std::int32_t> first(kFirstListed);
    for (int i = 0; i < kFirstListed; ++i) first[std::size_t(i)] = i;
    for (int k = 0; k < kChartKindCount; ++k) FillHistoryList(ChartKind(k), first);
}

// The id of the selected row, or -1 (after the notice) when none is selected.
std::int32_t TFrmMain::selectedRecordId(bool tellWhenNone) {
    ChartKind kind = currentKind();
    QTreeWidgetItem* item = ListView[std::size_t(kind)]->currentItem();
    // A current item is not always selected, so both are required.
    if (!item || !item->isSelected()) {
        if (tellWhenNone) Ui::current().showMessage(this, "请先选择一条记录。");
        return -1;
    }
    bool ok = false;
    int id = item->text(idColumn(kind)).toInt(&ok);
    // An ID cell that does not parse, or is negative, gives -1 without a notice.
    return ok && id >= 0 ? id : -1;
}

// Each note is the record's id plus ".rtf" in the kind's notes folder, so record 7 uses "7.rtf".
std::string TFrmMain::notePathOf(ChartKind kind, std::int32_t id) const {
    return (home_ / MDataBase::notesFolderName(kind) / (std::to_string(id) + ".rtf")).string();
}

bool TFrmMain::saveNote(QtReportSink& sink, const std::string& path) {
    // The notes folder may be missing (an import does not create it).
    std::error_code ec;
    // Errors here are swallowed through ec; the result of SaveFile decides success.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (sink.SaveFile(path, false)) return true;
    Ui::current().error(this, QString("无法写入 %1").arg(q(path)));
    return false;
}

// A tab that is viewing a record only overwrites that record's note. Otherwise a valid chart is
// required; the class dialog completes pending_, which RunChart filled, then the record is added,
// its note saved under the new id, and its row appended as reread from the store.
void TFrmMain::SaveCurrentChart() {
    ChartKind kind = currentKind();
    TabState& t = tabState(kind);
    if (t.viewed) {
        if (!saveNote(*t.surface, t.notePath)) return;
        t.surface->SetModified(false);
        Ui::current().showMessage(this, "已保存编辑后的文本。");
        return;
    }
    // Validity is kept per family, birth or question, not per tab.
    if (!(isBirthKind(kind) ? birthChartValid_ : questionChartValid_)) {
        Ui::current().message(this, "当前选择的排盘方式没有排得正确的盘，请先排一个正确的盘后再保存", "提示",
                              BoxIcon::Information);
        return;
    }
    TFrmFenLei dialog(pinit_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.fillRecord(pending_);
    if (!db_.open(home_, kind)) {
        Ui::current().error(this, q(db_.lastError()));
        return;
    }
    auto id = db_.add(pending_);
    if (!id) {
        Ui::current().error(this, q(db_.lastError()));
        return;
    }
    // If the note cannot be written, the record stays in the store but no row is appended.
    if (!saveNote(*t.surface, notePathOf(kind, *id))) return;
    RecordImage saved;
    if (db_.read(*id, saved)) ListView[std::size_t(kind)]->addTopLevelItem(rowOf(saved, kind));
}

void TFrmMain::fillFromRecord(const RecordImage& r, ChartKind kind) {
    {
        QSignalBlocker block(UpDyear);
        UpDyear->setValue(r.year);
    }
    EdtYear->setText(QString::number(toHistoricalYear(r.year)));
    // Clamping keeps stored values inside the combos' ranges. For example, month 0 selects index 0
    // and day 40 selects index 30.
    cbom->setCurrentIndex(std::clamp(int(r.month) - 1, 0, 11));
    cbod->setCurrentIndex(std::clamp(int(r.day) - 1, 0, 30));
    cbos->setCurrentIndex(std::clamp(int(r.hour), 0, 23));
    cbomin->setCurrentIndex(std::clamp(int(r.minute), 0, 59));
    (r.isLunar ? Rdonl : Rdogl)->setChecked(true);
    Chkrun->setChecked(r.isLeapMonth);
    (r.isMale ? Rdona : Rdonv)->setChecked(true);
    Edtname->setText(q(getFixed(r.name)));
    // The province is clamped to 0 through kUnknownProvince. cbodiZClick is called directly
    // because setCurrentIndex emits no activated; the coordinates it writes are then overwritten
    // below.
    int province = std::clamp(int(r.province), 0, lists::kUnknownProvince);
    cbodiZ->setCurrentIndex(province);
    cbodiZClick(province);
    // cbodiCClick is not called, so the coordinate edits come from the record, not from the city
    // list.
    cbodiC->setCurrentIndex(r.city >= 0 && r.city < cbodiC->count() ? r.city : 0);
    if (province == lists::kUnknownProvince) {
        // The same texts buildPanel starts with.
        ledtjing->setText("120:00");
        ledtwei->setText("30:00");
    } else {
        ledtjing->setText(q(formatCoordinate(r.longitude)));
        ledtwei->setText(q(formatCoordinate(r.latitude)));
    }
    // The kind's own fields go to its bar.
    tabState(kind).bar->showFrom(requestFromRecord(r, kind));
}

// Before fillFromRecord replaces the panel, the user may save the tab's edited note. An existing
// note is loaded and writeReport_ cleared, so the run does not write over it; RunChart copies that
// flag into the request. Marking the tab viewed makes the save button overwrite this note.
void TFrmMain::HistoryViewClick() {
    ChartKind kind = currentKind();
    std::int32_t id = selectedRecordId(true);
    if (id < 0 || !db_.open(home_, kind, false)) return;
    RecordImage r;
    if (!db_.read(id, r)) return;
    askSaveModifiedNote(kind);
    fillFromRecord(r, kind);
    TabState& t = tabState(kind);
    t.recordId = id;
    t.notePath = notePathOf(kind, id);
    if (std::filesystem::exists(t.notePath)) {
        t.surface->Clear();
        if (!t.surface->LoadFile(t.notePath))
            Ui::current().error(this, QString("无法读取 %1").arg(q(t.notePath)));
        t.surface->SetModified(false);
        writeReport_ = false;
    } else {
        writeReport_ = true;
    }
    RunChart(kind);
    // A missing note is made from the chart just drawn.
    if (writeReport_) saveNote(*t.surface, t.notePath);
    t.viewed = true;
    t.surface->SetModified(false);
}

void TFrmMain::HistoryEditClick() {
    ChartKind kind = currentKind();
    std::int32_t id = selectedRecordId(true);
    if (id < 0 || !db_.open(home_, kind, false)) return;
    RecordImage r;
    if (!db_.read(id, r)) return;
    // The dialog edits a copy. The store is updated only on acceptance, and the chart is not run
    // again.
    TFrmInfo dialog(home_, pinit_, r, !isBirthKind(kind), this);
    if (dialog.exec() != QDialog::Accepted) return;
    RecordImage edited = dialog.record();
    if (!db_.update(id, edited)) {
        Ui::current().error(this, q(db_.lastError()));
        return;
    }
    QTreeWidget* list = ListView[std::size_t(kind)];
    int row = list->indexOfTopLevelItem(list->currentItem());
    // The row is replaced at the same position and reselected, keeping the list order.
    delete list->takeTopLevelItem(row);
    list->insertTopLevelItem(row, rowOf(edited, kind));
    list->setCurrentItem(list->topLevelItem(row));
}

void TFrmMain::HistoryDeleteClick() {
    ChartKind kind = currentKind();
    std::int32_t id = selectedRecordId(true);
    if (id < 0 || !db_.open(home_, kind, false)) return;
    QTreeWidget* list = ListView[std::size_t(kind)];
    QTreeWidgetItem* item = list->currentItem();
    QString question = QString("确定要删除\"%1\"这条记录吗？").arg(item->text(0));
    if (!Ui::current().confirmDestructive(this, question, "注意", BoxIcon::Warning)) return;
    TabState& t = tabState(kind);
    // Deleting the record the tab is viewing asks a second time and then detaches the tab from it.
    bool viewingIt = t.viewed && t.recordId == id;
    if (viewingIt) {
        if (!Ui::current().confirmDestructive(this, "确定要删除当前正在查看的记录吗？", "提示",
                                              BoxIcon::Warning))
            return;
        t.surface->Clear();
        // The tab stops showing the record, so nothing later writes into its
        // note, and the emptied chart can no longer be saved as a new record.
        (isBirthKind(kind) ? birthChartValid_ : questionChartValid_) = false;
        t.viewed = false;
        t.recordId = -1;
        t.notePath.clear();
        t.surface->SetModified(false);
    }
    std::error_code ec;
    // The note is removed first, with errors ignored, so a missing note does not stop the delete.
    // The row is then dropped, and a store failure is reported after the row is gone.
    std::filesystem::remove(notePathOf(kind, id), ec);
    delete list->takeTopLevelItem(list->indexOfTopLevelItem(item));
    if (!db_.remove(id)) Ui::current().error(this, q(db_.lastError()));
}

void TFrmMain::HistoryClassesClick() {
    TFrmClassEdit dialog(pinit_, this);
    dialog.exec();
}

void TFrmMain::HistorySearchClick() {
    ChartKind kind = currentKind();
    if (!db_.open(home_, kind)) return;
    // criteria_ is passed by the window, so the search fields can carry over to the next search;
    // the matching ids replace the list.
    TFrmSearch dialog(db_, pinit_, criteria_, !isBirthKind(kind), this);
    if (dialog.exec() == QDialog::Accepted) FillHistoryList(kind, dialog.ids());
}

void TFrmMain::FileExportClick() {
    QString folder = Ui::current().chooseFolder(this, q(history::kExportFolderTitle));
    if (folder.isEmpty()) return;
    // Success and failure are told with different boxes, both using the message from history.
    history::Outcome o = history::exportAll(db_, home_, folder.toStdString());
    if (o.ok)
        Ui::current().showMessage(this, q(o.message));
    else
        Ui::current().error(this, q(o.message));
}

void TFrmMain::FileImportClick() {
    QString folder = Ui::current().chooseFolder(this, q(history::kImportFolderTitle));
    if (folder.isEmpty()) return;
    history::Outcome o = history::importAll(db_, home_, folder.toStdString());
    if (!o.ok) {
        Ui::current().error(this, q(o.message));
        return;
    }
    Ui::current().showMessage(this, q(o.message));
    // After a successful import no tab keeps a record, and the main window is closed.
    stopViewing();
    close();
}

void TFrmMain::FileClearClick() {
    // The second question is asked only after the first is confirmed; both must be confirmed
    // before anything is cleared.
    if (!Ui::current().confirmDestructive(this, q(history::kClearQuestion1), q(history::kClearTitle),
                                          BoxIcon::Warning) ||
        !Ui::current().confirmDestructive(this, q(history::kClearQuestion2), q(history::kClearTitle),
                                          BoxIcon::Warning))
        return;
    history::Outcome o = history::clearAll(db_, home_);
    if (!o.ok) {
        Ui::current().error(this, q(o.message));
        return;
    }
    Ui::current().showMessage(this, q(o.message));
    stopViewing();
    close();
}

// After the whole history was replaced no tab shows a record any more.
void TFrmMain::stopViewing() {
    // Each tab is reset; its report surface is left as it is.
    for (TabState& t : tabs_) {
        t.viewed = false;
        t.recordId = -1;
        t.notePath.clear();
    }
}

} // namespace varrow
