// The Qi Men tab's bar: the question, and the list that forces a bureau.
// Choosing a bureau charts at once with it; the chart button (and the blank
// rows of the list) leave the bureau to the settings' method.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "widgets/ChartTabBar.h"
#include "widgets/QtPanel.h"

namespace varrow {
namespace {

class QimenTabBar : public ChartTabBar {
public:
    QimenTabBar(ChartKind kind, ChartHost& host, QWidget* parent) : ChartTabBar(kind, host, parent) {
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(4, 2, 4, 2);
        LedtEvent1 = addQuestionEdit(h, "LedtEvent1", this);
        h->addWidget(new QLabel("手工定局", this));
        CboQiMenCustom = new QComboBox(this);
        CboQiMenCustom->setObjectName("CboQiMenCustom");
        CboQiMenCustom->setMaxVisibleItems(21);
        // Row 0 and row 10 are blank; 1..9 阴遁, 11..19 阳遁.
        for (const char* dun : {"阴遁", "阳遁"}) {
            CboQiMenCustom->addItem("");
            for (int b = 1; b <= 9; ++b)
                CboQiMenCustom->addItem(QString::fromUtf8(dun) +
                                        QString::fromUtf8(std::string(names::digits[b]).c_str()) + "局");
        }
        connect(CboQiMenCustom, &QComboBox::activated, this, &QimenTabBar::CboQiMenCustomClick);
        h->addWidget(CboQiMenCustom);
    }

    CheckResult readInto(ChartRequest& request) override {
        std::string question = LedtEvent1->text().toStdString();
        if (CheckResult c = checkQuestion(question); !c.ok) return c;
        request.setQuestion(question);
        request.qimenBureau = std::int16_t(forced_);
        return CheckResult::pass();
    }

    void showFrom(const ChartRequest& request) override {
        LedtEvent1->setText(QString::fromUtf8(request.questionText().c_str()));
    }

private:
    void CboQiMenCustomClick(int index) {
        if (index <= 0 || index == 10) return; // the blank rows start nothing
        forced_ = index;
        host().chartNow();
        forced_ = 0;
    }

    QLineEdit* LedtEvent1 = nullptr;
    QComboBox* CboQiMenCustom = nullptr;
    int forced_ = 0; // list row of the run in progress, 0 automatic
};

} // namespace

ChartTabBar* makeTabBarQimen(ChartKind kind, ChartHost& host, QWidget* parent) {
    return new QimenTabBar(kind, host, parent);
}

} // namespace varrow
