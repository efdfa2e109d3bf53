// The help, shown by the program itself: a browser needs no system handler.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace varrow {

class THelpWindow : public QDialog {
    Q_OBJECT

public:
    // path: dat/vwhelp.html of the program directory.
    THelpWindow(const QString& path, QWidget* parent = nullptr);
    bool loaded() const { return loaded_; }

private:
    QTextBrowser* browser_ = nullptr;
    QString path_;
    bool loaded_ = false;
};

} // namespace varrow
