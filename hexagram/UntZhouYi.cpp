/*
 * Runs a modeless I Ching browser that exists once at a time. A guarded pointer holds it, so
 * closing it, which deletes it, lets the next menu pick build a fresh one. Picking a palace
 * refills the hexagram list with that palace's eight names. Picking a hexagram draws its six lines
 * and loads its text. The constructor runs this chain once through FormShow, so the dialog opens
 * on the first hexagram of the first palace.
 */
#include "hexagram/UntZhouYi.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "hexagram/Hexagram.h"
#include "hexagram/IChing.h"

namespace varrow {
namespace {

// Function-local, so the pointer exists on first use; QPointer turns null once the dialog is
// deleted, which both instance() and showBrowser() depend on.
QPointer<TFrmZhouYi>& openBrowser() {
    static QPointer<TFrmZhouYi> browser;
    return browser;
}

// Passes the length explicitly, so the view need not be NUL-terminated.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

TFrmZhouYi::TFrmZhouYi(QWidget* parent) : QDialog(parent) {
    setObjectName("TFrmZhouYi");
    setWindowTitle("易经卦爻辞");
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    cbogong_ = new QComboBox(this);
    cbogong_->setObjectName("cbogong");
    cboming_ = new QComboBox(this);
    cboming_->setObjectName("cboming");
    auto* pick = new QHBoxLayout;
    pick->addWidget(new QLabel("卦宫", this));
    pick->addWidget(cbogong_);
    pick->addSpacing(12);
    pick->addWidget(new QLabel("卦名", this));
    pick->addWidget(cboming_, 1);

    // The name above its six lines, top line first.
    auto* glyph = new QVBoxLayout;
    // Label 0 holds the hexagram name, labels 1 to 6 the line glyphs.
    for (int i = 0; i < 7; ++i) {
        lab_[i] = new QLabel(this);
        lab_[i]->setObjectName(QString("lab%1").arg(i));
        lab_[i]->setAlignment(Qt::AlignCenter);
        glyph->addWidget(lab_[i]);
    }
    QFont name = lab_[0]->font();
    name.setPointSizeF(name.pointSizeF() * 1.3);
    lab_[0]->setFont(name);
    // The box-drawing glyphs come out thin at text size: draw them large.
    QFont lines("宋体");
    // Sized from the already enlarged name font, so the lines come out at 1.3 × 1.6, about 2.1
    // times the default point size.
    lines.setPointSizeF(name.pointSizeF() * 1.6);
    lines.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    for (int i = 1; i < 7; ++i) lab_[i]->setFont(lines);
    glyph->addStretch(1);

    memgua_ = new QPlainTextEdit(this);
    memgua_->setObjectName("memgua");
    memgua_->setReadOnly(true);
    memgua_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* body = new QHBoxLayout;
    body->addLayout(glyph);
    body->addWidget(memgua_, 1);

    auto* close = new QPushButton("关闭", this);
    close->setObjectName("BtnClose");
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto* v = new QVBoxLayout(this);
    v->addLayout(pick);
    v->addLayout(body, 1);
    v->addLayout(bottom);
    resize(640, 520);

    // activated fires only on a user's choice, not on setCurrentIndex, which is why FormShow and
    // cbogongClick call the next step themselves.
    connect(cbogong_, &QComboBox::activated, this, [this] { cbogongClick(); });
    connect(cboming_, &QComboBox::activated, this, [this] { cbomingClick(); });
    FormShow();
}

TFrmZhouYi* TFrmZhouYi::instance() { return openBrowser(); }

TFrmZhouYi* TFrmZhouYi::showBrowser(QWidget* parent) {
    QPointer<TFrmZhouYi>& browser = openBrowser();
    // The parent only matters when a new dialog is built; an open one keeps the parent it was made
    // with.
    if (!browser) browser = new TFrmZhouYi(parent);
    browser->show();
    browser->raise();
    browser->activateWindow();
    return browser;
}

void TFrmZhouYi::FormShow() {
    cbogong_->clear();
    for (std::string_view palace : hexagram::trigramNames) cbogong_->addItem(q(palace));
    cbogong_->setCurrentIndex(0);
    cbogongClick();
}

void TFrmZhouYi::cbogongClick() {
    // currentIndex is -1 on an empty combo, so it is clamped to 0.
    const int p = std::max(0, cbogong_->currentIndex());
    cboming_->clear();
    // Palace p owns names 8p to 8p+7, e.g. palace 2 gives names 16 to 23; trimmed drops any
    // padding around a name.
    for (int i = 0; i < 8; ++i) cboming_->addItem(q(hexagram::names[std::size_t(8 * p + i)]).trimmed());
    cboming_->setCurrentIndex(0);
    cbomingClick();
}

void TFrmZhouYi::cbomingClick() {
    const int p = std::max(0, cbogong_->currentIndex()), i = std::max(0, cboming_->currentIndex());
    const int k = 8 * p + i;
    // Palace members are numbered from 1, hence i + 1; k = 8p + i indexes the same hexagram in
    // names and in browserText.
    const HexagramCode code = hexagram::palaceMember(p, i + 1);
    lab_[0]->setText(cboming_->currentText());
    // Character c of the code goes to row c + 1, so code character 0 is drawn just under the name;
    // '1' gives the solid line, anything else the broken one.
    for (int c = 0; c < 6; ++c) lab_[c + 1]->setText(code.at(c) == '1' ? "━━━　" : "━　━　");
    memgua_->setPlainText(q(iching::browserText(k)));
    // Puts the cursor, and so the view, at the start of the new text.
    memgua_->moveCursor(QTextCursor::Start);
}

void addZhouYiMenuItem(QMenu* tools, QWidget* mainWindow) {
    QAction* item = nullptr;
    // Takes the last action whose text matches, so a menu that already has the item gets no second
    // one.
    for (QAction* a : tools->actions())
        if (a->text() == "易经卦爻辞") item = a;
    if (!item) item = tools->addAction("易经卦爻辞");
    item->setObjectName("mnuT_zhouyi");
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, mainWindow,
                     [mainWindow] { TFrmZhouYi::showBrowser(mainWindow); });
}

} // namespace varrow
