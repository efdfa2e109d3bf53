// The Da Liu Ren tab's bar: the question, the noble choice, the hour of the
// question (drawn by lot if the asker wishes), the asker's birth year and the
// other-start dialog.
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QToolButton>
#include <array>

#include "calendar/HistoricalYear.h"
#include "liuren/Untother.h"
#include "widgets/ChartTabBar.h"
#include "widgets/QtPanel.h"
#include "widgets/Ui.h"

namespace varrow {
namespace {

QString q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

constexpr std::array<std::string_view, 3> kNobleModes = {"按卯,酉时区分", "起白天贵神", "起夜晚贵神"};

class LiurenTabBar : public ChartTabBar {
public:
    LiurenTabBar(ChartKind kind, ChartHost& host, QWidget* parent) : ChartTabBar(kind, host, parent) {
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(4, 2, 4, 2);
        question_ = addQuestionEdit(h, "LedtEvent3", this);

        h->addWidget(new QLabel("起贵神方式", this));
        noble_ = comboOf("CboYy2", kNobleModes, this);
        h->addWidget(noble_);

        h->addWidget(new QLabel("占时", this));
        hour_ = new QComboBox(this);
        hour_->setObjectName("CboZhanShi");
        for (int i = 1; i <= 12; ++i) hour_->addItem(q(names::branches[i % 12]) + "时");
        hour_->setCurrentIndex(hourBranchIndex(QTime::currentTime().hour()));
        h->addWidget(hour_);
        auto* draw = toolButton("抽签", "SBtoShi", this);
        draw->setToolTip("抽签决定占时");
        connect(draw, &QToolButton::clicked, this, &LiurenTabBar::SBtoShiClick);
        h->addWidget(draw);

        h->addWidget(new QLabel("生年", this));
        birthYear_ = new QLineEdit("1978", this);
        birthYear_->setObjectName("LedtYear");
        birthYear_->setMaxLength(4);
        birthYear_->setFixedWidth(48);
        h->addWidget(birthYear_);

        auto* other = toolButton("其它起课法", "SpeedButton6", this);
        connect(other, &QToolButton::clicked, this, &LiurenTabBar::SpeedButton6Click);
        h->addWidget(other);
    }

    CheckResult readInto(ChartRequest& r) override {
        const int start = pendingStart_;
        pendingStart_ = 0; // the chart button always raises the normal lesson
        std::string question = question_->text().toStdString();
        if (CheckResult c = checkQuestion(question); !c.ok) {
            c.focus = "LedtEvent3";
            return c;
        }
        r.setQuestion(question);
        if (CheckResult c = readBirthYear(birthYear_->text().toStdString(), r.birthYear); !c.ok) return c;
        r.nobleMode = std::uint8_t(std::max(0, noble_->currentIndex()));
        r.zhanShi = zhanShiFrom(std::max(0, hour_->currentIndex()));
        r.otherStart = std::uint8_t(start);
        for (int t = 0; t < 2; ++t) {
            auto a = choice_.args(t);
            std::copy(a.begin(), a.end(), r.otherStartArgs[t]);
        }
        // A viewed record's own triple, out of range or not, reaches the engine as stored.
        if (start == 1 || start == 2)
            std::copy(std::begin(recordArgs_), std::end(recordArgs_), r.otherStartArgs[start - 1]);
        return CheckResult::pass();
    }

    // A saved record charts again with its own start and arguments; its birth
    // year shows as typed (historical), so an unchanged edit stores it unchanged.
    void showFrom(const ChartRequest& r) override {
        question_->setText(q(r.questionText()));
        noble_->setCurrentIndex(r.nobleMode <= 2 ? r.nobleMode : 0);
        hour_->setCurrentIndex((r.zhanShi % 12 + 11) % 12);
        birthYear_->setText(QString::number(toHistoricalYear(r.birthYear)));
        pendingStart_ = r.otherStart;
        if (r.otherStart == 1 || r.otherStart == 2) {
            const auto& a = r.otherStartArgs[r.otherStart - 1];
            std::copy(std::begin(a), std::end(a), recordArgs_);
            bool inRange = a[0] < 60 && a[1] < 12 && a[2] < 12;
            if (inRange) {
                choice_.setArgs(r.otherStart - 1, a);
                choice_.tab = r.otherStart - 1;
            }
        }
    }

    void chartDone(bool) override { pendingStart_ = 0; }

private:
    void SBtoShiClick() {
        int i = int(QRandomGenerator::global()->bounded(12));
        hour_->setCurrentIndex(i);
        Ui::current().message(host().window(), QString("抽得%1时。").arg(q(names::branches[(i + 1) % 12])),
                              "活时盘", BoxIcon::Information);
    }

    void SpeedButton6Click() {
        TFrmOtherQi dialog(choice_, host().window());
        if (dialog.exec() != QDialog::Accepted) return;
        choice_ = dialog.choice();
        pendingStart_ = choice_.start();
        auto a = choice_.args(choice_.tab);
        std::copy(a.begin(), a.end(), recordArgs_);
        host().chartNow();
    }

    QLineEdit* question_ = nullptr;
    QComboBox* noble_ = nullptr;
    QComboBox* hour_ = nullptr;
    QLineEdit* birthYear_ = nullptr;
    OtherStartChoice choice_;         // the dialog's last picks
    int pendingStart_ = 0;            // the start of the next run
    std::uint8_t recordArgs_[3] = {}; // the triple of that start
};

} // namespace

ChartTabBar* makeTabBarLiuren(ChartKind kind, ChartHost& host, QWidget* parent) {
    return new LiurenTabBar(kind, host, parent);
}

} // namespace varrow
