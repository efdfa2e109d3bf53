// The bar above each chart tab: the kind's own controls. Every kind's folder
// supplies its bar through makeTabBar<FACTORY> (see chart/ChartKinds.def);
// the main window lays the bars out, reads them into the request before a
// chart and shows a saved record's fields in them.
#pragma once

#include <QWidget>
#include <string>

#include "chart/ChartEngine.h"
#include "chart/ChartKinds.h"
#include "chart/ChartRequest.h"
#include "chart/InputRules.h"

namespace varrow {

// What a tab bar may ask of the window that hosts it.
class ChartHost {
public:
    virtual ~ChartHost() = default;
    // Chart the current tab as the chart button does (after the bar's own
    // dialog has set what it needs, for instance a cast hexagram).
    virtual void chartNow() = 0;
    // The request of the tab's last successful chart, or null before one.
    virtual const ChartRequest* lastRequest(ChartKind kind) const = 0;
    // The tab's engine, which lives as long as the window; null before the
    // first chart.
    virtual ChartEngine* engine(ChartKind kind) = 0;
    // The request as the input panel holds it now (the common fields only).
    virtual ChartRequest panelRequest() const = 0;
    // Put a date, sex and the other common fields into the input panel.
    virtual void fillPanel(const ChartRequest& request) = 0;
    // The program directory (dat/ holds the settings).
    virtual std::string programDir() const = 0;
    // The window, as the parent of the bar's dialogs.
    virtual QWidget* window() = 0;
    // The bar has redrawn the tab's picture through its engine.
    virtual void pictureRedrawn(ChartKind /*kind*/) {}
};

class ChartTabBar : public QWidget {
    Q_OBJECT

public:
    ChartTabBar(ChartKind kind, ChartHost& host, QWidget* parent);

    ChartKind kind() const { return kind_; }

    // Copies the bar's fields into a request whose common fields the panel
    // has filled; a failure carries the message, caption and focus control.
    virtual CheckResult readInto(ChartRequest& request);
    // Shows the fields of a saved record.
    virtual void showFrom(const ChartRequest& request);
    // After each chart run of the tab, with its result.
    virtual void chartDone(bool ok);

protected:
    ChartHost& host() { return host_; }

private:
    ChartKind kind_;
    ChartHost& host_;
};

// The bar of a kind: its folder's, or a plain one while the kind has none.
ChartTabBar* makeTabBar(ChartKind kind, ChartHost& host, QWidget* parent);

using TabBarFactory = ChartTabBar* (*)(ChartKind, ChartHost&, QWidget*);

} // namespace varrow
