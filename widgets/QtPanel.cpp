/*
 * Builds the shared input widgets: a row with a four-character year edit, an arrows-only year spin
 * box, month, day, hour and minute combos, a solar/lunar radio pair and a leap-month check box,
 * plus text-only tool buttons, coloured legend labels and a labelled question edit.
 * limitDaysToMonth then wires the row's month combo, year edit and solar button so that the day
 * combo is trimmed or refilled whenever any of them changes.
 */
#include "widgets/QtPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

#include "calendar/HistoricalYear.h"
#include "calendar/Yidate.h"
#include "chart/ChartRequest.h"
#include "chart/InputLists.h"
#include "chart/InputRules.h"
#include "widgets/DialogFields.h"

namespace varrow {

YearStepper::YearStepper(QWidget* parent) : QSpinBox(parent) {
    // The range comes from the calendar's first and last year, and with wrapping off, stepping
    // past either end stops there.
    setRange(CYiDate::kFirstYear, CYiDate::kLastYear);
    setWrapping(false);
    // With its text hidden only the arrows remain, which the fixed 18-pixel width fits; NoFocus
    // keeps it out of the tab order.
    lineEdit()->setVisible(false);
    setFixedWidth(18);
    setFocusPolicy(Qt::NoFocus);
}

MomentRow buildMomentRow(QWidget* parent) {
    MomentRow r;
    r.layout = new QHBoxLayout;
    r.EdtYear = new QLineEdit(parent);
    r.EdtYear->setObjectName("EdtYear");
    r.EdtYear->setMaxLength(4);
    r.EdtYear->setFixedWidth(52);
    QFont bold = r.EdtYear->font();
    bold.setBold(true);
    r.EdtYear->setFont(bold);
    r.UpDyear = new YearStepper(parent);
    r.UpDyear->setObjectName("UpDyear");
    r.layout->addWidget(r.EdtYear);
    r.layout->addWidget(r.UpDyear);
    r.layout->addWidget(new QLabel("年", parent));
    r.cbom = comboOf("cbom", lists::months, parent);
    r.cbod = comboOf("cbod", lists::days, parent);
    r.cbos = comboOf("cbos", lists::hours, parent);
    r.cbomin = comboOf("cbomin", lists::minutes, parent);
    for (QComboBox* c : {r.cbom, r.cbod, r.cbos, r.cbomin}) r.layout->addWidget(c);
    r.Rdogl = new QRadioButton("公历", parent);
    r.Rdogl->setObjectName("Rdogl");
    r.Rdonl = new QRadioButton("农历", parent);
    r.Rdonl->setObjectName("Rdonl");
    // The group is exclusive, so the two radio buttons exclude each other. The leap check box
    // stays outside the group, and neither button starts checked.
    auto* calendarGroup = new QButtonGroup(parent);
    calendarGroup->addButton(r.Rdogl);
    calendarGroup->addButton(r.Rdonl);
    r.Chkrun = new QCheckBox("农历闰月", parent);
    r.Chkrun->setObjectName("Chkrun");
    r.layout->addWidget(r.Rdogl);
    r.layout->addWidget(r.Rdonl);
    r.layout->addWidget(r.Chkrun);
    r.layout->addStretch(1);
    return r;
}

QToolButton* toolButton(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(false);
    return b;
}

QLabel* legend(const QString& text, const char* background, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QString("color: white; background: %1; padding: 1px 4px;").arg(background));
    return l;
}

QLineEdit* addQuestionEdit(QHBoxLayout* layout, const QString& name, QWidget* parent) {
    layout->addWidget(new QLabel("占问事宜", parent));
    auto* e = new QLineEdit("关心的事情。", parent);
    e->setObjectName(name);
    // The limit is the request's question field size less one byte.
    limitBytes(e, int(sizeof(ChartRequest::question)) - 1);
    layout->addWidget(e, 1);
    return e;
}

void limitDaysToMonth(const MomentRow& row) {
    // The row is captured by value, so the lambda holds its own copies of the widget pointers and
    // does not depend on the caller's MomentRow.
    auto refresh = [row] {
        int days = 30;
        if (row.Rdogl->isChecked()) {
            auto typed = parseInteger(row.EdtYear->text().toStdString());
            // The combo index is 0-based, so index 1 asks for month 2. An unparsable or zero year
            // falls back to 31 days.
            days = typed && *typed != 0 ? CYiDate::MonthLength(toStoredYear(int(*typed)), row.cbom->currentIndex() + 1) : 31;
        }
        QComboBox* d = row.cbod;
        // The blocker keeps the day combo from signalling index changes while items are removed or
        // added.
        QSignalBlocker block(d);
        int current = d->currentIndex();
        while (d->count() > days) d->removeItem(d->count() - 1);
        while (d->count() < days) {
            // Each refilled item is taken from lists::days at the index it will occupy, so the
            // items keep the list's order.
            std::string_view item = lists::days[std::size_t(d->count())];
            d->addItem(QString::fromUtf8(item.data(), qsizetype(item.size())));
        }
        // The old choice is kept where possible. For example, day index 30 in a month cut to 30
        // days becomes index 29.
        d->setCurrentIndex(std::clamp(current, 0, days - 1));
    };
    // The day combo is the context object, so these connections end when it is destroyed.
    QObject::connect(row.cbom, &QComboBox::currentIndexChanged, row.cbod, refresh);
    QObject::connect(row.EdtYear, &QLineEdit::textChanged, row.cbod, refresh);
    QObject::connect(row.Rdogl, &QRadioButton::toggled, row.cbod, refresh);
}

} // namespace varrow
