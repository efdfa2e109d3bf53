// The chart runs of the main window: the chart button and the record views
// chart the current tab through its kind's engine, with the panel's common
// fields and the tab bar's own.
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "widgets/QtCanvas.h"
#include "widgets/QtReportSink.h"
#include "widgets/Ui.h"
#include "shell/Untendfo.h"
#include "shell/Untmain.h"
#include "shell/Untsetcan.h"

namespace varrow {
namespace {
QString q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
} // namespace

void TFrmMain::BtnpaiClick() {
    writeReport_ = true;
    ChartKind kind = currentKind();
    if (!engineAvailable(kind)) return;
    if (RunChart(kind)) {
        TabState& t = tabState(kind);
        t.viewed = false;
        t.surface->SetModified(false);
    }
}

void TFrmMain::chartNow() { BtnpaiClick(); }

// Before a new run over a viewed record's edited note.
bool TFrmMain::askSaveModifiedNote(ChartKind kind) {
    TabState& t = tabState(kind);
    if (!t.viewed || !t.surface->IsModified()) return true;
    if (Ui::current().question(this, "当前记录文本已改变，要保存吗？", "提示", BoxIcon::Warning)) {
        if (saveNote(*t.surface, t.notePath)) t.surface->SetModified(false);
    }
    return true;
}

bool TFrmMain::RunChart(ChartKind kind) {
    const ChartKindInfo& info = kindInfo(kind);
    bool birth = info.family == ChartFamily::Birth;
    bool& familyValid = birth ? birthChartValid_ : questionChartValid_;
    TabState& t = tabState(kind);
    familyValid = false;
    t.valid = false;
    if (!engineAvailable(kind) || !checkCommon()) return false;
    askSaveModifiedNote(kind);

    // Each run starts from the defaults: the bar supplies every field of its kind.
    ChartRequest request;
    readCommon(request);
    CheckResult check = t.bar->readInto(request);
    if (!check.ok) {
        showCheck(check);
        return false;
    }
    request.writeReport = writeReport_;
    (birth ? birthRequest_ : questionRequest_) = request;
    copyRequestToRecord(request, kind, pending_);

    if (!t.engine) {
        EngineSetup setup;
        setup.report = t.surface;
        setup.canvas = t.canvas;
        setup.programDir = home_.string();
        t.engine = makeEngine(kind, setup);
    }
    bool ok = t.engine->Chart(request);
    if (ok) {
        t.request = request;
        showPicture(kind);
        // A new chart is seen from its top-left corner.
        if (auto* scroll = findChild<QScrollArea*>("Scroll" + q(storeName(kind)))) {
            scroll->horizontalScrollBar()->setValue(0);
            scroll->verticalScrollBar()->setValue(0);
        }
    } else {
        Ui::current().error(this, q(t.engine->ErrorText()));
    }
    t.valid = ok;
    familyValid = ok;
    t.bar->chartDone(ok);
    updateTitle();
    return ok;
}

QString TFrmMain::suggestedName(ChartKind kind) const {
    const ChartRequest* r = lastRequest(kind);
    std::string name = r ? r->nameText() : panelRequest().nameText();
    return q(name) + "-" + q(tabCaption(kind));
}

void TFrmMain::updateTitle() {
    ChartKind kind = currentKind();
    QString title = QString(kApplicationTitle) + " - " + q(tabCaption(kind));
    if (const ChartRequest* r = lastRequest(kind)) title += " - " + q(r->nameText());
    setWindowTitle(title);
}

const ChartRequest* TFrmMain::lastRequest(ChartKind kind) const {
    const TabState& t = tabs_[std::size_t(kind)];
    return t.valid ? &t.request : nullptr;
}

void TFrmMain::OpenChartSettings(int page) {
    TFrmSetcan dialog(home_, page, this);
    dialog.exec();
}

void TFrmMain::OpenClosingText() {
    TFrmEndfo dialog(home_, this);
    dialog.exec();
}

} // namespace varrow
