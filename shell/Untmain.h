// The main window: seven chart tabs over one input panel, the menus, and the
// dispatch of a request to the chart engines.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calendar/Yidate.h"
#include "records/Database.h"
#include "records/RecordImage.h"
#include "chart/ChartKinds.h"
#include "chart/ChartRequest.h"
#include "settings/IniFile.h"
#include "chart/InputRules.h"
#include "widgets/ChartTabBar.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace varrow {

class QtCanvas;
class QtReportSink;


class TFrmMain : public QMainWindow, public ChartHost {
    Q_OBJECT

public:
    // home: the program directory, whose dat/ holds the settings and records.
    explicit TFrmMain(std::filesystem::path home, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // What a tab shows and whether it shows a saved record's note.
    struct TabState {
        bool viewed = false;
        std::int32_t recordId = -1;
        std::string notePath;
        QtReportSink* surface = nullptr;
        QtCanvas* canvas = nullptr;  // picture kinds
        QLabel* image = nullptr;     // picture kinds: shows the canvas
        ChartTabBar* bar = nullptr;
        std::unique_ptr<ChartEngine> engine; // made at the first chart, kept for clicks and hints
        bool valid = false;          // the last run succeeded
        ChartRequest request;        // of the last successful run
    };

    // The chart runs and the checks they start with.
    void BtnpaiClick();
    // One chart of the kind from the panel and the tab's bar.
    bool RunChart(ChartKind kind);
    CheckResult ReadCoordinates(float& longitude, float& latitude) const;
    void OpenChartSettings(int page);
    void OpenClosingText();

    // State the tests and the record actions look at.
    const std::filesystem::path& home() const { return home_; }
    // Which program directory is in use and why, for the 关于 box.
    void setHomeNote(QString note) { homeNote_ = std::move(note); }
    bool birthChartValid() const { return birthChartValid_; }
    bool questionChartValid() const { return questionChartValid_; }
    const ChartRequest& birthRequest() const { return birthRequest_; }
    const ChartRequest& questionRequest() const { return questionRequest_; }
    ChartTabBar* tabBar(ChartKind kind) const { return tabs_[std::size_t(kind)].bar; }
    const RecordImage& pendingRecord() const { return pending_; }
    TabState& tabState(ChartKind kind) { return tabs_[std::size_t(kind)]; }
    QtReportSink& surface(ChartKind kind) { return *tabs_[std::size_t(kind)].surface; }
    QtCanvas& ziweiCanvas() { return *tabs_[std::size_t(ChartKind::Ziwei)].canvas; }
    QtCanvas& xmingCanvas() { return *tabs_[std::size_t(ChartKind::Xming)].canvas; }
    QTabWidget* pages() const { return PageControl1; }
    IniFile& windowSettings() { return pinit_; }

    // What the tab bars may ask of the window.
    void chartNow() override;
    const ChartRequest* lastRequest(ChartKind kind) const override;
    ChartEngine* engine(ChartKind kind) override { return tabs_[std::size_t(kind)].engine.get(); }
    ChartRequest panelRequest() const override;
    void fillPanel(const ChartRequest& request) override;
    std::string programDir() const override { return home_.string(); }
    QWidget* window() override { return this; }
    void pictureChanged(ChartKind kind) override { showPicture(kind); }

    // Output actions.
    void ApplyLook(const QString& fontName, int fontSize, int background);
    void LookDefaultClick();
    void LookFontClick();
    void LookBackgroundClick();
    void TextUndoClick();
    void TextCopyClick();
    void TextPasteClick();
    void TextCutClick();
    void TextDeleteClick();
    void TextSelectAllClick();
    void TextStyleSelectionClick();
    void TextImportClick();
    void TextSaveAsClick();
    void TextPrintClick();
    void PictureCopyClick(ChartKind kind);
    void PictureSaveAsClick(ChartKind kind);
    void PicturePrintClick(ChartKind kind);
    void HelpClick();
    void AboutClick();

    // Saved charts.
    void SaveCurrentChart();
    void FillHistoryList(ChartKind kind, const std::vector<std::int32_t>& ids);
    void HistoryViewClick();
    void HistoryEditClick();
    void HistoryDeleteClick();
    void HistoryClassesClick();
    void HistorySearchClick();
    void FileImportClick();
    void FileExportClick();
    void FileClearClick();
    QTreeWidget* historyList(ChartKind kind) const { return ListView[std::size_t(kind)]; }

protected:
    void showEvent(QShowEvent* event) override;
    // Clicks and hover on the pictures, clicks on the reports, for the engines.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Construction, one place per part of the window.
    void buildPanel(QWidget* panel);
    void buildTabs();
    QWidget* buildTab(ChartKind kind);
    void buildMenus();
    QMenu* buildTextMenu();
    QMenu* buildPictureMenu(ChartKind kind);
    void firstShow();
    void setupHistoryList(ChartKind kind);
    QMenu* buildListMenu();
    QTreeWidgetItem* rowOf(const RecordImage& r, ChartKind kind) const;
    void fillAllHistoryLists();
    std::int32_t selectedRecordId(bool tellWhenNone);
    std::string notePathOf(ChartKind kind, std::int32_t id) const;
    bool saveNote(QtReportSink& sink, const std::string& path);
    void fillFromRecord(const RecordImage& r, ChartKind kind);
    void stopViewing();

    // Panel handlers.
    void UpDyearClick(int position);
    void SbtoNowClick();
    void cbodiZClick(int index);
    void cbodiCClick(int index);
    // After the places dialog: the cities and coordinates read again, the chosen city kept.
    void PlacesChanged();
    void PageControl1Change(int index);

    // Reading the panel.
    bool checkCommon();
    void readCommon(ChartRequest& r) const;
    void showCheck(const CheckResult& r);
    bool askSaveModifiedNote(ChartKind kind);
    ChartKind currentKind() const;
    void refreshChartButton();
    void showPicture(ChartKind kind);
    // "张三-子平八字": the person of the chart on view and the kind.
    QString suggestedName(ChartKind kind) const;
    // The title names the chart kind and the person of the report on view.
    void updateTitle();
    bool pictureEvent(ChartKind kind, QEvent* event);
    bool reportEvent(ChartKind kind, QEvent* event);

    std::filesystem::path home_;
    QString homeNote_;
    IniFile pinit_;
    bool firstShown_ = false;

    bool birthChartValid_ = false;
    bool questionChartValid_ = false;
    bool writeReport_ = true;
    std::array<TabState, kChartKindCount> tabs_;
    ChartRequest birthRequest_;
    ChartRequest questionRequest_;
    RecordImage pending_{};
    std::vector<CityCoordinates> cityCoordinates_;
    MDataBase db_;
    SearchCriteria criteria_;

    std::array<std::unique_ptr<QtCanvas>, kChartKindCount> canvases_;
    std::array<std::unique_ptr<QtReportSink>, kChartKindCount> sinks_;

    // Tabs and surfaces.
    QTabWidget* PageControl1 = nullptr;
    std::array<QTreeWidget*, kChartKindCount> ListView{};
    std::array<QTextEdit*, kChartKindCount> texts_{}; // the report, or the notes under a picture
    std::array<QMenu*, kChartKindCount> pictureMenus_{};
    QPointer<QDialog> help_; // the help window, while open
    std::array<bool, kChartKindCount> shownTabs_{};
    std::array<int, kChartKindCount> listWidths_{};
    QTimer* hintTimer_ = nullptr; // shows the picture hint again a moment after the pointer moved
    ChartKind hintKind_ = ChartKind::Bazi;
    QMenu *PopRedt = nullptr, *PopList = nullptr;

    // Panel.
    QLineEdit* EdtYear = nullptr;
    QSpinBox* UpDyear = nullptr;
    QComboBox *cbom = nullptr, *cbod = nullptr, *cbos = nullptr, *cbomin = nullptr;
    QRadioButton *Rdogl = nullptr, *Rdonl = nullptr, *Rdona = nullptr, *Rdonv = nullptr;
    QCheckBox *Chkrun = nullptr, *ChkSun = nullptr;
    QLineEdit* Edtname = nullptr;
    QComboBox *cbodiZ = nullptr, *cbodiC = nullptr;
    QLineEdit *ledtjing = nullptr, *ledtwei = nullptr;
    QToolButton *SbtoNow = nullptr, *SbtoSave = nullptr;
    QPushButton* Btnpai = nullptr;
};

} // namespace varrow
