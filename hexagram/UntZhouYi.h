// The I Ching browser: palace, then hexagram, then its glyph and its texts.
// Modeless and single: the tools menu shows the open one or makes a new one,
// and closing it ends it.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace varrow {

class TFrmZhouYi : public QDialog {
    Q_OBJECT
public:
    explicit TFrmZhouYi(QWidget* parent = nullptr);

    // The open browser, raised, or a new one shown beside the parent.
    static TFrmZhouYi* showBrowser(QWidget* parent);
    // The open browser, or null.
    static TFrmZhouYi* instance();

    void FormShow();
    void cbogongClick();
    void cbomingClick();

private:
    QComboBox* cbogong_ = nullptr;
    QComboBox* cboming_ = nullptr;
    QLabel* lab_[7] = {};
    QPlainTextEdit* memgua_ = nullptr;
};

// Wires the tools menu's "易经卦爻辞" item (mnuT_zhouyi) to the browser,
// adding the item when the menu has none.
void addZhouYiMenuItem(QMenu* tools, QWidget* mainWindow);

} // namespace varrow
