// The Jin Kou Jue tab's bar: the question, the noble choice and the earth
// division (a picker that also takes a typed number).
#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "chart/InputLists.h"
#include "widgets/ChartTabBar.h"
#include "widgets/QtPanel.h"

namespace varrow {
namespace {

// Input bar for a Jin Kou Jue chart: readInto checks the controls and copies them into a
// ChartRequest, and showFrom sets them back from one.
class JkjTabBar : public ChartTabBar {
public:
    JkjTabBar(ChartKind kind, ChartHost& host, QWidget* parent) : ChartTabBar(kind, host, parent) {
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(4, 2, 4, 2);
        // The object name doubles as the focus key that readInto reports when the question fails
        // its check.
        question_ = addQuestionEdit(h, "LedtEvent2", this);
        h->addWidget(new QLabel("起贵神方式", this));
        noble_ = comboOf("CboYy", lists::nobleModes, this);
        h->addWidget(noble_);
        h->addWidget(new QLabel("起课数(地分)", this));
        diFen_ = comboOf("CboDiFen", lists::diFenItems, this);
        // The picker is editable so a number can be typed, and NoInsert keeps typed text out of
        // the item list.
        diFen_->setEditable(true);
        diFen_->setInsertPolicy(QComboBox::NoInsert);
        diFen_->setMinimumContentsLength(10);
        h->addWidget(diFen_);
    }

    CheckResult readInto(ChartRequest& request) override {
        const std::string question = question_->text().toStdString();
        // On a failed check the request is left unchanged and focus returns to the question edit.
        if (CheckResult c = checkQuestion(question); !c.ok) {
            c.focus = "LedtEvent2";
            question_->setFocus();
            return c;
        }
        request.setQuestion(question);
        // currentIndex is -1 when nothing is selected, and the clamp turns that into mode 0.
        request.nobleMode = static_cast<std::uint8_t>(std::max(0, noble_->currentIndex()));
        request.diFen = diFenFrom(diFen_->currentText().toStdString(), diFen_->currentIndex());
        // A typed number shows as the item it picked.
        diFen_->setCurrentIndex(diFenItemIndex(request.diFen));
        return CheckResult::pass();
    }

    void showFrom(const ChartRequest& request) override {
        question_->setText(QString::fromStdString(request.questionText()));
        // A stored mode above 2 is shown as item 0.
        noble_->setCurrentIndex(request.nobleMode <= 2 ? request.nobleMode : 0);
        diFen_->setCurrentIndex(diFenItemIndex(request.diFen));
    }

private:
    QLineEdit* question_ = nullptr;
    QComboBox* noble_ = nullptr;
    QComboBox* diFen_ = nullptr;
};

} // namespace

// The returned widget is owned by parent through Qt when parent is non-null, otherwise by the
// caller.
ChartTabBar* makeTabBarJkj(ChartKind kind, ChartHost& host, QWidget* parent) {
    return new JkjTabBar(kind, host, parent);
}

} // namespace varrow
