// The Purple Star tab's bar: the flowing-year chart of an age or a year,
// drawn over the tab's natal chart when Enter is pressed in the edit.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "purplestar/ZiweiEngine.h"
#include "widgets/ChartTabBar.h"
#include "widgets/Ui.h"

namespace varrow {
namespace {

// Uses the explicit byte length, so an embedded null byte does not cut the text short.
QString q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

class ZiweiTabBar : public ChartTabBar {
public:
    ZiweiTabBar(ChartKind kind, ChartHost& host, QWidget* parent) : ChartTabBar(kind, host, parent) {
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(4, 2, 4, 2);
        h->addWidget(new QLabel("流年盘(年龄/流年)", this));
        // Starts at age 20. Four characters are enough for any accepted year, from -850 to 2300.
        edit_ = new QLineEdit("20", this);
        edit_->setObjectName("LedtLiu");
        edit_->setMaxLength(4);
        edit_->setFixedWidth(48);
        edit_->setToolTip("输入年龄或流年后按回车");
        h->addWidget(edit_);
        age_ = new QRadioButton("年龄", this);
        age_->setObjectName("Rdo_zw_arg");
        age_->setChecked(true);
        year_ = new QRadioButton("流年", this);
        year_->setObjectName("Rdo_zw_year");
        h->addWidget(age_);
        h->addWidget(year_);
        h->addStretch(1);
        connect(edit_, &QLineEdit::returnPressed, this, [this] { LedtLiuEnter(); });
    }

private:
    // Any refusal shows a message and returns before the redraw, so the picture changes only after
    // FlowAge succeeds.
    void LedtLiuEnter() {
        Ui& ui = Ui::current();
        // Only the tab's own natal chart can flow: another kind's birth chart
        // holds no palaces to count from.
        auto* engine = dynamic_cast<ZiweiEngine*>(host().engine(kind()));
        if (!engine || !engine->impl().HasChart()) {
            ui.message(host().window(), "请先排一个先天盘", "先天盘", BoxIcon::Information);
            return;
        }
        bool number = false;
        int n = edit_->text().trimmed().toInt(&number);
        // A non-number becomes -1000, which fails the year range in year mode and the 1..120 check
        // in age mode, so both modes report it.
        if (!number) n = -1000;
        int age = n;
        if (year_->isChecked()) {
            // Year 0 is refused because the count runs from -1 straight to 1. Negative years are
            // BCE.
            if (n < -850 || n > 2300 || n == 0) {
                ui.message(host().window(),
                           "流年年份必须在-850到2300年之间，并且没有公元0年\r\n"
                           "注意：公元前用负数，比如公元前120年，就输入-120",
                           "年份错误", BoxIcon::Warning);
                edit_->setFocus();
                return;
            }
            // The converted age then faces the same 1..120 check as a typed age.
            age = engine->impl().YearToAge(n);
        }
        if (age < 1 || age > 120) {
            ui.message(host().window(), "输入年龄在1-120岁,输入流年在出生年起120年间", "输入错误",
                       BoxIcon::Information);
            edit_->setFocus();
            return;
        }
        std::string error;
        if (!engine->FlowAge(age, error)) {
            ui.message(host().window(), q(error), "错误", BoxIcon::Error);
            return;
        }
        // Only after a successful flow is the host told to redraw this tab's picture.
        host().pictureChanged(kind());
    }

    QLineEdit* edit_;
    QRadioButton* age_;
    QRadioButton* year_;
};

} // namespace

ChartTabBar* makeTabBarZiwei(ChartKind kind, ChartHost& host, QWidget* parent) {
    return new ZiweiTabBar(kind, host, parent);
}

} // namespace varrow
