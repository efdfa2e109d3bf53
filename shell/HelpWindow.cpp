/*
 * Shows the help HTML inside a dialog. A button hands the same file to an outside program, and a
 * message appears when none opens it.
 */
#include "shell/HelpWindow.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "widgets/Ui.h"

namespace varrow {

THelpWindow::THelpWindow(const QString& path, QWidget* parent) : QDialog(parent), path_(path) {
    setObjectName("HelpWindow");
    setWindowTitle("软件帮助");
    auto* v = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpBrowser");
    // Links inside the page open outside the dialog, not in this browser.
    browser_->setOpenExternalLinks(true);
    v->addWidget(browser_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* external = buttons->addButton("用浏览器打开", QDialogButtonBox::ActionRole);
    external->setObjectName("BtnBrowser");
    v->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(external, &QPushButton::clicked, this, [this] {
        if (!Ui::current().openDocument(path_))
            Ui::current().message(this, "没有可以打开网页的程序，请在本窗口中阅读帮助。", "帮助", BoxIcon::Information);
    });
    if (QFileInfo::exists(path)) {
        browser_->setSource(QUrl::fromLocalFile(path));
        // A file that exists but yields no text still counts as not loaded, so the message with
        // the path replaces it.
        loaded_ = !browser_->toPlainText().isEmpty();
    }
    if (!loaded_) browser_->setPlainText(QString("找不到帮助文件 %1。").arg(path));
    resize(760, 560);
}

} // namespace varrow
