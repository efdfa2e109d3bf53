// The hexagram tab's bar: the question, the five castings and the kept pair
// that the chart button charts again.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "hexagram/CastDialogs.h"
#include "hexagram/HanziStrokes.h"
#include "widgets/ChartTabBar.h"
#include "widgets/DialogFields.h"
#include "widgets/QtPanel.h"
#include "widgets/Ui.h"

namespace varrow {
namespace {

// The size is passed explicitly, so the view need not end in a null byte.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

class LiuyaoTabBar : public ChartTabBar {
public:
    LiuyaoTabBar(ChartKind kind, ChartHost& host, QWidget* parent) : ChartTabBar(kind, host, parent) {
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(4, 2, 4, 2);
        // The object name "LedtEvent0" is also the focus key that readInto returns when the
        // question is refused.
        LedtEvent0 = addQuestionEdit(h, "LedtEvent0", this);
        const std::pair<const char*, const char*> buttons[] = {{"铜钱摇卦", "SbtoTong"},
                                                               {"时间起卦", "SbtoTime"},
                                                               {"数字起卦", "SbtoNum"},
                                                               {"汉字起卦", "SbtoHanZi"},
                                                               {"其它起卦", "SbtoOther"}};
        // handlers pairs with buttons by index, so both arrays and the loop count of 5 must change
        // together.
        void (LiuyaoTabBar::*handlers[])() = {&LiuyaoTabBar::SbtoTongClick, &LiuyaoTabBar::SbtoTimeClick,
                                              &LiuyaoTabBar::SbtoNumClick, &LiuyaoTabBar::SbtoHanZiClick,
                                              &LiuyaoTabBar::SbtoOtherClick};
        for (std::size_t i = 0; i < 5; ++i) {
            auto* b = toolButton(buttons[i].first, buttons[i].second, this);
            connect(b, &QToolButton::clicked, this, handlers[i]);
            h->addWidget(b);
        }
        pair_ = new QLabel(this);
        pair_->setObjectName("LabPair");
        h->addWidget(pair_);
        // This shows the default pair before any casting.
        showPair();
    }

    // The kept pair and method, with the question; the chart button and every
    // casting end here.
    CheckResult readInto(ChartRequest& r) override {
        const std::string question = LedtEvent0->text().toStdString();
        // A refused question returns before r is touched, with the focus set on the question edit.
        if (CheckResult c = checkQuestion(question); !c.ok) {
            c.focus = "LedtEvent0";
            return c;
        }
        r.setQuestion(question);
        r.setCastMethod(method_);
        r.setPrimaryLines(main_);
        r.setChangedLines(changed_);
        return CheckResult::pass();
    }

    // Copies the request into the kept pair and method, so the next press of the chart button
    // charts what is shown.
    void showFrom(const ChartRequest& r) override {
        LedtEvent0->setText(q(r.questionText()));
        main_ = r.primaryLinesText();
        changed_ = r.changedLinesText();
        method_ = r.castMethodText();
        showPair();
    }

private:
    // Every successful casting passes through here, so the label names the pair that the next
    // readInto sends.
    void keep(const CastResult& cast) {
        main_ = cast.main.text();
        changed_ = cast.changed.text();
        method_ = cast.method;
        showPair();
    }

    void showPair() {
        auto m = HexagramCode::parse(main_), c = HexagramCode::parse(changed_);
        // The label stays empty unless both codes parse; otherwise it reads "X 之 Y".
        pair_->setText(m && c ? q(hexagram::nameOf(*m)) + " 之 " + q(hexagram::nameOf(*c)) : QString());
    }

    StrokeLookup strokes() {
        std::string home = host().programDir();
        // home is captured by value, so the lookup stays usable after strokes() returns.
        return [home](std::string_view c) { return HanziStrokeCount(home, c); };
    }

    // A prompt asked again after each refusal; an empty answer or a
    // character without a count ends it.
    template <class Cast> void prompt(const char* caption, const char* text, Cast cast) {
        for (;;) {
            auto answer = Ui::current().inputText(host().window(), caption, text, QString());
            // If no answer comes back, the prompt ends with nothing kept.
            if (!answer) return;
            CastOutcome o = cast(answer->toStdString());
            // A refusal is shown first. Then AskAgain loops, a result is kept and charted, and
            // anything else ends without charting.
            if (!o.check.ok) showCheck(host().window(), o.check);
            if (o.status == CastOutcome::Status::AskAgain) continue;
            if (o.result) {
                keep(*o.result);
                host().chartNow();
            }
            return;
        }
    }

    template <class Dialog> void runDialog(Dialog& d) {
        // A rejected dialog, or one without a result, leaves the kept pair and method unchanged.
        if (d.exec() != QDialog::Accepted || !d.result()) return;
        keep(*d.result());
        host().chartNow();
    }

    void SbtoTongClick() {
        TFrmGua d(host().window());
        runDialog(d);
    }

    void SbtoTimeClick() {
        const ChartRequest panel = host().panelRequest();
        // The dialog starts from the panel's current moment, with its lunar and leap flags.
        TFrmGTime d(
            {panel.year, panel.month, panel.day, panel.hour, panel.minute, panel.isLunar, panel.isLeapMonth},
            strokes(), host().window());
        if (d.exec() != QDialog::Accepted || !d.result()) return;
        if (d.lifetime()) {
            // The lifetime hexagram belongs to its moment: the panel takes it.
            ChartRequest r = panel;
            const SolarDate s = d.castDate();
            r.year = s.year, r.month = s.month, r.day = s.day, r.hour = s.hour, r.minute = s.minute;
            // castDate is a solar date, so the lunar and leap flags are cleared before the panel
            // takes it.
            r.isLunar = r.isLeapMonth = false;
            // The panel is filled before chartNow, so the chart uses the cast moment.
            host().fillPanel(r);
        }
        keep(*d.result());
        host().chartNow();
    }

    void SbtoNumClick() {
        prompt(hexagram::kNumberPromptCaption, hexagram::kNumberPromptText,
               [](const std::string& s) { return hexagram::castByNumber(s); });
    }

    void SbtoHanZiClick() {
        StrokeLookup lookup = strokes();
        prompt(hexagram::kHanziPromptCaption, hexagram::kHanziPromptText,
               [&lookup](const std::string& s) { return hexagram::castByHanzi(s, lookup); });
    }

    void SbtoOtherClick() {
        TFrmGuaOther d(host().window());
        runDialog(d);
    }

    QLineEdit* LedtEvent0 = nullptr;
    QLabel* pair_ = nullptr;
    // The kept pair starts as the panel's default request has it.
    std::string main_ = "222131", changed_ = "222121", method_ = "其它方式";
};

} // namespace

ChartTabBar* makeTabBarLiuyao(ChartKind kind, ChartHost& host, QWidget* parent) {
    return new LiuyaoTabBar(kind, host, parent);
}

} // namespace varrow
