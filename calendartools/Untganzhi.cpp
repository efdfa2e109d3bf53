/*
 * Builds the 求干支 dialog and answers its one button. The era radio buttons, the year field and the
 * month and day combos are passed to ganzhi::lookup. Its text goes to the read-only output line;
 * on failure its message and title are shown as an error.
 */
#include "calendartools/Untganzhi.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "calendar/GanZhiLookup.h"
#include "chart/InputLists.h"
#include "widgets/QtPanel.h"
#include "widgets/Ui.h"

namespace varrow {

TFrmGanZhi::TFrmGanZhi(QWidget* parent) : QDialog(parent) {
    BuildWidgets();
    // BtnokClick adds one to these indices, so the dialog opens on month 6, day 15. No lookup runs
    // until the button is pressed.
    cbom->setCurrentIndex(5);
    cbod->setCurrentIndex(14);
}

void TFrmGanZhi::BuildWidgets() {
    setObjectName("TFrmGanZhi");
    setWindowTitle("求干支");
    Rdoqian = new QRadioButton("公元前", this);
    Rdoqian->setObjectName("Rdoqian");
    Rdohou = new QRadioButton("公元后", this);
    Rdohou->setObjectName("Rdohou");
    Rdohou->setChecked(true);
    // The group makes the two radio buttons exclusive; 公元后 starts checked.
    auto* era = new QButtonGroup(this);
    era->addButton(Rdoqian);
    era->addButton(Rdohou);
    Edtyear = new QLineEdit("1500", this);
    Edtyear->setObjectName("Edtyear");
    Edtyear->setMaxLength(4);
    Edtyear->setFixedWidth(52);
    cbom = comboOf("cbom", lists::months, this);
    cbod = comboOf("cbod", lists::days, this);
    Btnok = new QPushButton("确定", this);
    Btnok->setObjectName("Btnok");
    // As the default button, 确定 is pressed by Enter in the year field.
    Btnok->setDefault(true);
    Edtout = new QLineEdit(this);
    Edtout->setObjectName("Edtout");
    Edtout->setReadOnly(true);
    Edtout->setMinimumWidth(300);

    auto* row1 = new QHBoxLayout;
    row1->addWidget(Rdoqian);
    row1->addWidget(Rdohou);
    row1->addStretch(1);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(Edtyear);
    row2->addWidget(new QLabel("年", this));
    row2->addWidget(cbom);
    row2->addWidget(cbod);
    row2->addWidget(Btnok);
    row2->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row1);
    layout->addLayout(row2);
    layout->addWidget(Edtout);
    layout->addWidget(new QLabel("儒略历日期，1582年10月15日起为格里历", this));

    connect(Btnok, &QPushButton::clicked, this, &TFrmGanZhi::BtnokClick);
}

void TFrmGanZhi::BtnokClick() {
    // The combo indices are zero-based, hence the +1. The year goes as raw text with the BC flag
    // beside it, so lookup does the parsing and range check.
    ganzhi::Lookup r = ganzhi::lookup(Rdoqian->isChecked(), Edtyear->text().toStdString(),
                                      cbom->currentIndex() + 1, cbod->currentIndex() + 1);
    if (!r.ok) {
        Ui::current().message(this, QString::fromStdString(r.message), QString::fromStdString(r.title),
                              BoxIcon::Error);
        // Only a refused year clears and focuses the field for retyping. Any other error leaves
        // the input, and the previous output, as they were.
        if (r.yearRefused) {
            Edtyear->clear();
            Edtyear->setFocus();
        }
        return;
    }
    Edtout->setText(QString::fromStdString(r.text));
}

} // namespace varrow
