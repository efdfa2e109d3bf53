/*
 * Builds and runs the main window: a tab widget with one page per entry of `chartKinds()` over an
 * input panel, the menus, and the routing of mouse input to each tab's chart engine. Each page
 * holds a history list beside either a rich-text report or a picture label above a notes editor; a
 * `QtReportSink` wraps each page's text editor and a `QtCanvas` backs each picture. Context menus
 * are built after the pages and looked up when they pop up. Window geometry, text look and list
 * widths are read from the window settings at the first show and written back at close.
 */
#include "shell/Untmain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "calendartools/CalendarTools.h"
#include "chart/InputLists.h"
#include "hexagram/UntZhouYi.h"
#include "settings/Settings.h"
#include "widgets/AppSetup.h"
#include "widgets/QtCanvas.h"
#include "widgets/QtReportSink.h"
#include "widgets/Ui.h"

namespace varrow {
namespace {

// Placeholder text put into the notes under a picture; it is marked unmodified right after, so it
// does not count as a user edit.
constexpr const char* kNotesFirstLine = "在此添加自己的断语。";

// Takes the length from the view, so the UTF-8 text need not end in a null character.
QString q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

} // namespace

TFrmMain::TFrmMain(std::filesystem::path home, QWidget* parent)
    : QMainWindow(parent), home_(std::move(home)) {
    setWindowTitle(kApplicationTitle);
    // The question request starts with the last-casting defaults.
    questionRequest_ = ChartRequest();
    birthRequest_ = ChartRequest();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window may not shrink below what the panel and a tab need.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName("PageControl1");
    layout->addWidget(PageControl1, 1);
    auto* panel = new QWidget(central);
    panel->setObjectName("Panel2");
    layout->addWidget(panel);
    setCentralWidget(central);

    // Single-shot 250 ms timer, restarted on every mouse move over a picture, so the hint appears
    // only once the pointer has rested for 250 ms.
    hintTimer_ = new QTimer(this);
    hintTimer_->setSingleShot(true);
    hintTimer_->setInterval(250);
    connect(hintTimer_, &QTimer::timeout, this, [this] {
        // `hintKind_` is read when the timer fires, and the tooltip shows only if the pointer is
        // still over that kind's picture label.
        QLabel* image = tabs_[std::size_t(hintKind_)].image;
        if (image && image->underMouse()) QToolTip::showText(QCursor::pos(), image->toolTip(), image);
    });
    // Order matters: `buildTab` connects context-menu lambdas that read `PopRedt` and
    // `pictureMenus_` only at popup time, and `buildMenus` fills those afterwards.
    buildTabs();
    buildPanel(panel);
    buildMenus();
    // Connected only after every tab exists, so the `currentChanged` that adding the first tab
    // emits does not reach `PageControl1Change`.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrmMain::PageControl1Change);
    surface(ChartKind::Bazi).Clear();

    // Nothing may be cut off on a 1366 x 768 screen.
    setMinimumSize(780, 560);
    // Starting size only; `firstShow` replaces it with the stored geometry.
    resize(960, 640);
}

TFrmMain::~TFrmMain() = default;

namespace {

// The names the surfaces have always had; a new kind's are made from its
// store name.
QString reportName(ChartKind kind) {
    // Indexed by the kind's numeric value: kinds 0 to 6 take these names, and a kind with value 7
    // or more gets "Redt" plus its store name.
    static const char* const names[] = {"Redtbazi",  "Redtziwei", "Redtxingming", "Redtliuyao",
                                        "Redtqimen", "Redtjkj",   "Redtdlr"};
    if (std::size_t(kind) < std::size(names)) return names[std::size_t(kind)];
    return "Redt" + q(storeName(kind));
}

QString imageName(ChartKind kind) {
    // Only Ziwei and Xming have fixed label names; every other kind is "Img" plus its store name.
    if (kind == ChartKind::Ziwei) return "Imgziwei";
    if (kind == ChartKind::Xming) return "Imgzhanxing";
    return "Img" + q(storeName(kind));
}

} // namespace

// The sign each tab shows in its icon, and its colour.
static QIcon tabIcon(ChartKind kind) {
    static const char* const signs[] = {"子", "紫", "星", "卦", "奇", "金", "壬"};
    static const QColor grounds[] = {QColor(0x8B, 0x1A, 0x1A), QColor(0x6A, 0x2C, 0x91),
                                     QColor(0x1F, 0x4E, 0x8C), QColor(0x2E, 0x6B, 0x30),
                                     QColor(0x80, 0x5A, 0x00), QColor(0xA0, 0x70, 0x10),
                                     QColor(0x3A, 0x3A, 0x3A)};
    std::size_t k = std::size_t(kind);
    QString caption = q(tabCaption(kind));
    // A kind past the seven-entry tables gets the first character of its caption on a 0x505050
    // ground instead.
    return k < std::size(signs) ? signIcon(signs[k], grounds[k])
                                : signIcon(caption.left(1), QColor(0x50, 0x50, 0x50));
}

void TFrmMain::buildTabs() {
    for (const ChartKindInfo& info : chartKinds()) {
        // `buildTab` runs as an argument here, before the sink below is made, so `texts_[k]`
        // already holds the editor the sink wraps.
        PageControl1->addTab(buildTab(info.kind), tabIcon(info.kind), q(info.caption));
        std::size_t k = std::size_t(info.kind);
        sinks_[k] = std::make_unique<QtReportSink>(texts_[k]);
        tabs_[k].surface = sinks_[k].get();
        // The notes under a picture belong to the user.
        if (info.surface == ChartSurfaceKind::Picture) {
            texts_[k]->setPlainText(kNotesFirstLine);
            // Clearing the document's modified flag makes the placeholder count as unchanged text.
            texts_[k]->document()->setModified(false);
        }
    }
}

QWidget* TFrmMain::buildTab(ChartKind kind) {
    const ChartKindInfo& info = kindInfo(kind);
    TabState& tab = tabs_[std::size_t(kind)];
    auto* page = new QWidget(PageControl1);
    // Page names count from 1 and list names from 0: kind 0 gives "TabSheet1" and "ListView0".
    page->setObjectName(QString("TabSheet%1").arg(int(kind) + 1));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    tab.bar = makeTabBar(kind, *this, page);
    v->addWidget(tab.bar);

    auto* split = new QSplitter(Qt::Horizontal, page);
    split->setHandleWidth(3);
    auto* list = new QTreeWidget(split);
    list->setObjectName(QString("ListView%1").arg(int(kind)));
    list->setRootIsDecorated(false);
    ListView[std::size_t(kind)] = list;
    setupHistoryList(kind);

    auto textMenu = [this](QTextEdit* edit) {
        // `PopRedt` is read inside the lambda when the menu is asked for, not when it is
        // connected, because it does not exist yet at this point.
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QTextEdit::customContextMenuRequested, this,
                [this, edit](const QPoint& p) { PopRedt->popup(edit->mapToGlobal(p)); });
    };
    if (info.surface == ChartSurfaceKind::Report) {
        auto* edit = new QTextEdit(split);
        edit->setObjectName(reportName(kind));
        edit->setAcceptRichText(true);
        textMenu(edit);
        // The filter sits on the viewport, where the mouse presses of a `QTextEdit` arrive, so
        // `eventFilter` can pass report clicks to `reportEvent`.
        edit->viewport()->installEventFilter(this);
        texts_[std::size_t(kind)] = edit;
    } else {
        // The picture in a scroll box above the notes.
        int w = info.pictureWidth, h = info.pictureHeight;
        // The label is fixed to the canvas size below, so the pixmap is shown 1:1 and a mouse
        // position in the label is the same point on the canvas.
        canvases_[std::size_t(kind)] = std::make_unique<QtCanvas>(w, h);
        tab.canvas = canvases_[std::size_t(kind)].get();
        auto* scroll = new QScrollArea(split);
        scroll->setObjectName("Scroll" + q(storeName(kind)));
        auto* inner = new QWidget(scroll);
        auto* iv = new QVBoxLayout(inner);
        iv->setContentsMargins(0, 0, 0, 0);
        auto* image = new QLabel(inner);
        image->setObjectName(imageName(kind));
        image->setFixedSize(w, h);
        image->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(image, &QLabel::customContextMenuRequested, this, [this, image, kind](const QPoint& p) {
            // `pictureMenus_` is filled later in `buildMenus`; the lookup happens at popup time.
            pictureMenus_[std::size_t(kind)]->popup(image->mapToGlobal(p));
        });
        tab.image = image;
        // Mouse tracking makes `MouseMove` arrive with no button held, which the hover hints need.
        image->setMouseTracking(true);
        image->installEventFilter(this);
        iv->addWidget(image, 0, Qt::AlignLeft | Qt::AlignTop);
        auto* notes = new QTextEdit(inner);
        notes->setObjectName(reportName(kind));
        // The notes keep a fixed 400 px height inside the scroll area, so picture and notes scroll
        // together; `setWidgetResizable` lets them follow the area's width.
        notes->setFixedHeight(400);
        textMenu(notes);
        texts_[std::size_t(kind)] = notes;
        iv->addWidget(notes);
        scroll->setWidget(inner);
        scroll->setWidgetResizable(true);
        showPicture(kind);
    }
    if (!engineAvailable(kind)) {
        // Say it where the chart would be, not only in a tooltip.
        const QString note = q(info.caption) + "排盘尚未提供：本版程序还不能排这种盘。";
        if (info.surface == ChartSurfaceKind::Report) {
            texts_[std::size_t(kind)]->setPlainText(note);
        } else {
            QtCanvas& c = *tab.canvas;
            c.SetBrush(0xFFFFFF, false);
            c.SetPenColour(0x808080);
            c.Rectangle(0, 0, info.pictureWidth, info.pictureHeight);
            c.SetFont("宋体", 12);
            c.SetFontColour(0x808080);
            std::string utf8 = note.toStdString();
            // Centred across the picture: a 600-wide picture and a 300-wide text start at x 150; y
            // is half the height less 8.
            c.TextOut((info.pictureWidth - c.TextWidth(utf8)) / 2, info.pictureHeight / 2 - 8, utf8);
            showPicture(kind);
        }
    }
    // The list column does not stretch and the chart side takes all extra width; the 180/600 split
    // is replaced by the stored width in `firstShow`.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 600});
    v->addWidget(split, 1);
    return page;
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
    for (const ChartKindInfo& info : chartKinds()) {
        TabState& t = tabs_[std::size_t(info.kind)];
        // Every kind is checked in turn. Only picture labels and report viewports have this filter
        // installed, and both handlers return false, so the widget still gets each event.
        if (t.image && watched == t.image) return pictureEvent(info.kind, event);
        if (info.surface == ChartSurfaceKind::Report && watched == texts_[std::size_t(info.kind)]->viewport())
            return reportEvent(info.kind, event);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TFrmMain::pictureEvent(ChartKind kind, QEvent* event) {
    TabState& t = tabs_[std::size_t(kind)];
    // No engine, or a last run that failed, means no clicks or hints for this picture.
    if (!t.engine || !t.valid) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) return false;
        std::string text;
        QPoint p = e->position().toPoint();
        // `ClickAt` returning true means the canvas changed and is shown again; any text it sets
        // is shown in a box. Returning false lets the label still receive the press, for instance
        // a right click for its menu.
        if (t.engine->ClickAt(p.x(), p.y(), text)) showPicture(kind);
        if (!text.empty()) Ui::current().message(this, q(text), "简介", BoxIcon::Information);
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        auto* e = static_cast<QMouseEvent*>(event);
        QPoint p = e->position().toPoint();
        std::string hint = t.engine->HintAt(p.x(), p.y());
        // An empty hint becomes a single space rather than an empty tooltip.
        t.image->setToolTip(hint.empty() ? QString(" ") : q(hint));
        // The hint follows the pointer: shown again shortly after it moves.
        QToolTip::hideText();
        hintKind_ = kind;
        hintTimer_->start();
    }
    return false;
}

bool TFrmMain::reportEvent(ChartKind kind, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* e = static_cast<QMouseEvent*>(event);
    TabState& t = tabs_[std::size_t(kind)];
    QTextEdit* edit = texts_[std::size_t(kind)];
    if (e->button() != Qt::LeftButton || !t.engine || !t.valid) return false;
    // A click in the left half asks for the hint of the report line under it.
    QPoint p = e->position().toPoint();
    std::string hint;
    // Only the left half asks: in an 800 px viewport a click at x 399 asks `LineHint` for the text
    // block under the pointer, while one at x 400 leaves the hint empty and so clears the tooltip.
    if (p.x() < edit->viewport()->width() / 2)
        hint = t.engine->LineHint(edit->cursorForPosition(p).blockNumber());
    edit->setToolTip(q(hint));
    return false;
}

void TFrmMain::showPicture(ChartKind kind) {
    TabState& t = tabs_[std::size_t(kind)];
    // Report kinds have no label or canvas, so for them this does nothing.
    if (t.image && t.canvas) t.image->setPixmap(QPixmap::fromImage(t.canvas->image()));
}

void TFrmMain::buildMenus() {
    QMenu* file = menuBar()->addMenu("文件(&F)");
    QAction* chart = file->addAction("排盘", this, &TFrmMain::BtnpaiClick);
    // Charting answers to both F5 and Ctrl+Enter.
    chart->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return)});
    file->addAction("保存记录", this, &TFrmMain::SaveCurrentChart)->setShortcut(QKeySequence::Save);
    // Save as, copy and print act on the current tab: its picture, else its report.
    auto onPicture = [this] { return kindInfo(currentKind()).surface == ChartSurfaceKind::Picture; };
    file->addAction(
            "另存为...", this,
            [this, onPicture] { onPicture() ? PictureSaveAsClick(currentKind()) : TextSaveAsClick(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addAction("复制命盘", this,
                    [this, onPicture] {
                        // For a report the comma operator selects all and then copies, in that
                        // order.
                        onPicture() ? PictureCopyClick(currentKind())
                                    : (TextSelectAllClick(), TextCopyClick());
                    })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    file->addAction("打印...", this,
                    [this, onPicture] { onPicture() ? PicturePrintClick(currentKind()) : TextPrintClick(); })
        ->setShortcut(QKeySequence::Print);
    file->addSeparator();
    file->addAction("导入历史记录", this, &TFrmMain::FileImportClick);
    file->addAction("导出历史记录", this, &TFrmMain::FileExportClick);
    file->addAction("清除历史记录", this, &TFrmMain::FileClearClick);
    file->addSeparator();
    file->addAction("退出程序", this, &QWidget::close);

    QMenu* tools = menuBar()->addMenu("辅助工具(&T)");
    tools->addAction("易经卦爻辞")->setEnabled(false);
    // After the calendar tools change the places, `PlacesChanged` reads the cities again.
    addCalendarTools(tools, this, home_, [this] { PlacesChanged(); });
    addZhouYiMenuItem(tools, this);

    QMenu* options = menuBar()->addMenu("选项(&O)");
    QMenu* look = options->addMenu("命稿设置");
    look->addAction("默认", this, &TFrmMain::LookDefaultClick);
    look->addAction("字体设置", this, &TFrmMain::LookFontClick);
    look->addAction("背景色设置", this, &TFrmMain::LookBackgroundClick);
    QMenu* settings = options->addMenu("排盘设置");
    for (const ChartKindInfo& info : chartKinds()) {
        int page = info.settingsPage;
        // Only kinds with a settings page of 0 or more get an entry; the page index is passed to
        // `OpenChartSettings`.
        if (page >= 0) settings->addAction(q(info.caption), this, [this, page] { OpenChartSettings(page); });
    }
    options->addAction("命稿结尾信息", this, [this] { OpenClosingText(); });

    QMenu* help = menuBar()->addMenu("帮助(&H)");
    help->addAction("软件帮助", this, &TFrmMain::HelpClick)->setShortcut(QKeySequence::HelpContents);
    help->addAction("关于", this, &TFrmMain::AboutClick);

    // Built last; the context-menu lambdas from `buildTab` find these menus when they pop up.
    PopRedt = buildTextMenu();
    for (const ChartKindInfo& info : chartKinds())
        if (info.surface == ChartSurfaceKind::Picture)
            pictureMenus_[std::size_t(info.kind)] = buildPictureMenu(info.kind);
    PopList = buildListMenu();
}

QMenu* TFrmMain::buildTextMenu() {
    auto* m = new QMenu(this);
    m->setObjectName("PopRedt");
    m->addAction("撤销", this, &TFrmMain::TextUndoClick);
    m->addSeparator();
    m->addAction("复制", this, &TFrmMain::TextCopyClick);
    m->addAction("粘贴", this, &TFrmMain::TextPasteClick);
    m->addAction("剪切", this, &TFrmMain::TextCutClick);
    m->addAction("删除", this, &TFrmMain::TextDeleteClick);
    m->addAction("全选", this, &TFrmMain::TextSelectAllClick);
    m->addSeparator();
    m->addAction("设置选中文字", this, &TFrmMain::TextStyleSelectionClick);
    m->addAction("导入文本文件", this, &TFrmMain::TextImportClick);
    m->addAction("另存为", this, &TFrmMain::TextSaveAsClick);
    m->addAction("打印", this, &TFrmMain::TextPrintClick);
    return m;
}

QMenu* TFrmMain::buildPictureMenu(ChartKind kind) {
    auto* m = new QMenu(this);
    m->setObjectName(kind == ChartKind::Ziwei   ? "popimg"
                     : kind == ChartKind::Xming ? "PopZhangX"
                                                : "Pop" + q(storeName(kind)));
    m->addAction("复制", this, [this, kind] { PictureCopyClick(kind); });
    m->addAction("另存为...", this, [this, kind] { PictureSaveAsClick(kind); });
    m->addAction("打印", this, [this, kind] { PicturePrintClick(kind); });
    return m;
}

void TFrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // `firstShown_` keeps `firstShow` to the first show only; showing again after a minimize does
    // not reread the settings.
    if (!firstShown_) {
        firstShown_ = true;
        firstShow();
    }
}

void TFrmMain::firstShow() {
    // The window settings stay open, written through, until the window closes.
    pinit_ = openWindowSettings(home_);
    int left = pinit_.get(pinit::winposLeft), top = pinit_.get(pinit::winposTop);
    int width = pinit_.get(pinit::winposWidth), height = pinit_.get(pinit::winposHeight);
    // Falls back to a 1366 by 768 area when the window has no screen yet.
    QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    // The upper bound is never below the minimum, as `std::clamp` requires: with a 780 minimum on
    // a 1366-wide screen, a stored 2000 becomes 1366 and a stored 500 becomes 780; on a 700-wide
    // screen both bounds are 780.
    width = std::clamp(width, minimumWidth(), std::max(minimumWidth(), screen.width()));
    height = std::clamp(height, minimumHeight(), std::max(minimumHeight(), screen.height()));
    setGeometry(left, top, width, height);
    int state = pinit_.get(pinit::winposState);
    // Stored state 2 maximizes after `setGeometry`, so the stored size remains the normal geometry
    // to return to.
    if (state == 2) setWindowState(Qt::WindowMaximized);
    ApplyLook(q(pinit_.get(pinit::minggaoFname)), pinit_.get(pinit::minggaoFsize),
              pinit_.get(pinit::minggaoBcolor));
    for (int k = 0; k < kChartKindCount; ++k) {
        auto* split = qobject_cast<QSplitter*>(ListView[std::size_t(k)]->parentWidget());
        // Read widths are kept in `listWidths_`, so `closeEvent` can write back those of lists
        // never shown.
        listWidths_[std::size_t(k)] = pinit_.get(pinit::listWidth[std::size_t(k)]);
        // The list was created inside the splitter in `buildTab`, so its parent widget is that
        // splitter.
        if (split) split->setSizes({listWidths_[std::size_t(k)], 600});
    }
    // The star-fate picture starts as a white field in a black frame.
    if (engineAvailable(ChartKind::Xming)) {
        QtCanvas& xming = xmingCanvas();
        xming.SetBrush(0xFFFFFF, false);
        xming.SetPenColour(0);
        xming.Rectangle(0, 0, kindInfo(ChartKind::Xming).pictureWidth,
                        kindInfo(ChartKind::Xming).pictureHeight);
        showPicture(ChartKind::Xming);
    }
    fillAllHistoryLists();
    // The tab on view at start is marked shown, so its list width is later read from the widget
    // itself.
    shownTabs_[std::size_t(currentKind())] = true;
    updateTitle();
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    for (int k = 0; k < kChartKindCount; ++k) {
        TabState& t = tabs_[std::size_t(k)];
        // Each tab showing a saved record with a modified note is asked about in turn, and the
        // note is saved to the tab's `notePath` when `question` returns true.
        if (t.viewed && t.surface->IsModified() &&
            Ui::current().question(this, "历史记录文本已改变，要保存吗？", "提示", BoxIcon::Warning))
            saveNote(*t.surface, t.notePath);
    }
    // An empty path means `firstShow` never ran, so the settings are opened here and the stored
    // list widths taken as they are.
    if (pinit_.path().empty()) {
        pinit_ = openWindowSettings(home_);
        for (int k = 0; k < kChartKindCount; ++k)
            listWidths_[std::size_t(k)] = pinit_.get(pinit::listWidth[std::size_t(k)]);
    }
    // Position and size are written only in the normal state; when maximized or minimized the
    // values already in the settings stay.
    if (windowState() == Qt::WindowNoState) {
        QRect g = normalGeometry();
        pinit_.set(pinit::winposLeft, g.left());
        pinit_.set(pinit::winposTop, g.top());
        pinit_.set(pinit::winposWidth, g.width());
        pinit_.set(pinit::winposHeight, g.height());
    }
    // State is stored as 2 maximized, 1 minimized, 0 otherwise; `firstShow` acts only on 2.
    pinit_.set(pinit::winposState, isMaximized() ? 2 : isMinimized() ? 1 : 0);
    // The Bazi tab's font and background are stored as the look for all reports.
    QFont font = texts_[std::size_t(ChartKind::Bazi)]->font();
    pinit_.set(pinit::minggaoFname, font.family().toStdString());
    pinit_.set(pinit::minggaoFsize, font.pointSize());
    pinit_.set(pinit::minggaoBcolor, surface(ChartKind::Bazi).background());
    for (int k = 0; k < kChartKindCount; ++k)
        // A list never shown was never laid out: its width is still the one read.
        pinit_.set(pinit::listWidth[std::size_t(k)], shownTabs_[std::size_t(k)]
                                                         ? ListView[std::size_t(k)]->width()
                                                         : listWidths_[std::size_t(k)]);
    // A failed save is reported, but the window still closes.
    if (!pinit_.save()) Ui::current().error(this, QString::fromStdString(pinit_.lastError()));
    event->accept();
}

} // namespace varrow
