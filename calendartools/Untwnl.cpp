/*
 * Builds and drives the perpetual-calendar window. A year field with a stepper, combos for month,
 * day, hour and minute, and the 节气换月 box choose a moment. Redraw turns that moment into a painted
 * month grid, the month's two solar-term memos and the four pillars, all computed by the wnl
 * helpers. Redraw is the one place the inputs are read. The setters block the widgets' signals, so
 * a batch of changes redraws once. The month last built stays in month_, so clicks on the picture
 * map back to days.
 */
#include "calendartools/Untwnl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "chart/InputLists.h"
#include "widgets/QtPanel.h"
#include "widgets/Ui.h"

namespace varrow {
namespace {

constexpr int kBackground = 0xC8FFFF; // pale yellow, red in the low byte
// Written in the same byte order as kBackground.
constexpr int kWorkdayColour = 0x008000;
constexpr int kRed = 0x0000FF;
constexpr int kBlue = 0xFF0000;

QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The month picture; reports left clicks in its own pixels.
class Picture : public QLabel {
public:
    using QLabel::QLabel;
    // Set by the window; while it is empty, clicks are ignored. The coordinates are relative to
    // the label, which is fixed to the picture's size.
    std::function<void(int, int)> clicked;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && clicked)
            clicked(e->position().toPoint().x(), e->position().toPoint().y());
    }
};

// The dashed green frame of the chosen day.
class DayFrame : public QWidget {
public:
    // Mouse-transparent, so a click on the framed day reaches the Picture underneath it.
    explicit DayFrame(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(0, 128, 0), 1, Qt::DashLine));
        // Shrinking by one pixel keeps the one-pixel pen's right and bottom edges inside the
        // widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// A read-only memo sized to its lines, in the calendar's face.
QPlainTextEdit* memo(const QString& name, const QColor& colour, int lines, QWidget* parent) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setFont(QFont("宋体", 11));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = m->palette();
    pal.setColor(QPalette::Text, colour);
    m->setPalette(pal);
    const QFontMetrics fm(m->font());
    // The margins count the document margin and the frame on both sides, plus 4 pixels of slack.
    // The height allows half a line more than asked.
    const int margins = 2 * int(m->document()->documentMargin()) + 2 * m->frameWidth() + 4;
    m->setFixedHeight(fm.lineSpacing() * lines + fm.lineSpacing() / 2 + margins);
    // Wide enough for a term line with its day and time, plus 8 pixels.
    m->setFixedWidth(fm.horizontalAdvance("雨水19日16时33分") + margins + 8);
    return m;
}

QToolButton* button(const QString& text, const QString& hint, const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setObjectName(name);
    return b;
}

} // namespace

// Qt::Window makes a top-level window despite the parent. SetToNow blocks signals, so the first
// Redraw is called here.
TFrmWnl::TFrmWnl(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    BuildWidgets();
    SetToNow();
    Redraw();
}

void TFrmWnl::BuildWidgets() {
    setObjectName("TFrmWnl");
    setWindowTitle("Orrim万年历");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(kBackground));
    setPalette(pal);
    setAutoFillBackground(true);

    EdtYear = new QLineEdit(this);
    EdtYear->setObjectName("EdtYear");
    EdtYear->setMaxLength(4);
    EdtYear->setFixedWidth(48);
    UdYear = new YearStepper(this);
    UdYear->setObjectName("UdYear");
    // The stepper holds an offset from kFirstYear, so position 0 is the first year.
    UdYear->setRange(0, wnl::kLastYear - wnl::kFirstYear);
    cbom = comboOf("cbom", lists::months, this);
    cbod = comboOf("cbod", lists::days, this);
    cbos = new QComboBox(this);
    cbos->setObjectName("cbos");
    // Hours 0..23 in order, so the index is the hour.
    for (int h = 0; h < 24; ++h) cbos->addItem(QString("%1时").arg(h));
    cbomin = comboOf("cbomin", lists::minutes, this);
    chkjq = new QCheckBox("节气换月", this);
    chkjq->setObjectName("chkjq");
    chkjq->setChecked(true);
    BitBtn2 = button("◀", "上一月", "BitBtn2", this);
    sbtnnow = button("现在", "当前时间", "sbtnnow", this);
    BitBtn1 = button("▶", "下一月", "BitBtn1", this);

    auto* top = new QHBoxLayout;
    top->addWidget(EdtYear);
    top->addWidget(UdYear);
    top->addWidget(new QLabel("年", this));
    for (QWidget* w : std::initializer_list<QWidget*>{cbom, cbod, cbos, cbomin, chkjq}) top->addWidget(w);
    top->addStretch(1);

    labtitle = new QLabel(this);
    labtitle->setObjectName("labtitle");
    QFont titleFont("宋体", 14);
    titleFont.setBold(true);
    labtitle->setFont(titleFont);
    labxiao = new QLabel(this);
    labxiao->setObjectName("labxiao");
    labxiao->setFont(QFont("宋体", 12));
    QPalette navy = labxiao->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    labxiao->setPalette(navy);

    auto* nav = new QHBoxLayout;
    nav->addWidget(BitBtn2);
    nav->addWidget(sbtnnow);
    nav->addWidget(BitBtn1);
    nav->addSpacing(16);
    nav->addWidget(labtitle);
    nav->addSpacing(12);
    nav->addWidget(labxiao);
    nav->addStretch(1);

    auto* picture = new Picture(this);
    picture->clicked = [this](int x, int y) { Img1Click(x, y); };
    Img1 = picture;
    Img1->setObjectName("Img1");
    Img1->setFixedSize(wnl::kPictureWidth, wnl::kPictureHeight);
    // As a child of Img1, the frame is placed in picture pixels, the same coordinates wnl::cellOf
    // returns.
    Shape1 = new DayFrame(Img1);
    Shape1->setObjectName("Shape1");
    Shape1->resize(wnl::kCellWidth, wnl::kCellHeight);

    memjie1 = memo("memjie1", Qt::red, 1, this);
    memjie2 = memo("memjie2", Qt::red, 1, this);
    memgz = memo("memgz", Qt::blue, 4, this);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel("本月节气", this));
    side->addWidget(memjie1);
    side->addWidget(memjie2);
    side->addSpacing(8);
    side->addWidget(new QLabel("四柱", this));
    side->addWidget(memgz);
    side->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addWidget(Img1);
    body->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(nav);
    layout->addLayout(body);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Any change to these redraws. Code that changes several of them at once blocks these signals
    // first.
    for (QComboBox* c : {cbom, cbod, cbos, cbomin})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
    connect(chkjq, &QCheckBox::toggled, this, [this] { Redraw(); });
    connect(UdYear, &QSpinBox::valueChanged, this, &TFrmWnl::UdYearClick);
    // A typed year takes effect only on Enter; plain typing does not redraw.
    connect(EdtYear, &QLineEdit::returnPressed, this, &TFrmWnl::EdtYearKeyPress);
    connect(sbtnnow, &QToolButton::clicked, this, &TFrmWnl::sbtnnowClick);
    connect(BitBtn2, &QToolButton::clicked, this, &TFrmWnl::BitBtn2Click);
    connect(BitBtn1, &QToolButton::clicked, this, &TFrmWnl::BitBtn1Click);
}

void TFrmWnl::SetToNow() {
    QDateTime now = QDateTime::currentDateTime();
    SolarDate d{std::int16_t(std::clamp(now.date().year(), wnl::kFirstYear, wnl::kLastYear)),
                std::int16_t(now.date().month()), std::int16_t(now.date().day()),
                std::int16_t(now.time().hour()), std::int16_t(now.time().minute())};
    // Without the blockers, each setter, and the stepper's valueChanged through UdYearClick, would
    // trigger its own Redraw. The caller redraws once.
    const QSignalBlocker b1(cbom), b2(cbod), b3(cbos), b4(cbomin), b5(UdYear);
    EdtYear->setText(QString::number(d.year));
    UdYear->setValue(d.year - wnl::kFirstYear);
    cbom->setCurrentIndex(d.month - 1);
    cbod->setCurrentIndex(d.day - 1);
    cbos->setCurrentIndex(d.hour);
    cbomin->setCurrentIndex(d.minute);
}

// The stepper is not set here; Redraw syncs it from the parsed year after the blockers have left
// scope.
void TFrmWnl::SetMoment(const SolarDate& d) {
    {
        const QSignalBlocker b1(cbom), b2(cbod), b3(cbos), b4(cbomin), b5(UdYear);
        EdtYear->setText(QString::number(d.year));
        cbom->setCurrentIndex(d.month - 1);
        cbod->setCurrentIndex(d.day - 1);
        cbos->setCurrentIndex(d.hour);
        cbomin->setCurrentIndex(d.minute);
    }
    Redraw();
}

void TFrmWnl::Redraw() {
    // On a bad year, the message is shown and the old picture and memos stay.
    std::optional<int> year = wnl::readYear(EdtYear->text().toStdString());
    if (!year) {
        Ui::current().message(this, "年份在1900-2050之间", "年份不对", BoxIcon::Error);
        return;
    }
    const int month = cbom->currentIndex() + 1, day = cbod->currentIndex() + 1;
    // For example, day 31 in April or day 29 in February of a common year stops here without
    // redrawing.
    if (day > CYiDate::MonthLength(*year, month)) {
        Ui::current().message(this, "不存在这个日期，请重新输入！", "日期不对", BoxIcon::Information);
        return;
    }
    {
        // Blocked, otherwise valueChanged would call UdYearClick, which calls Redraw again.
        const QSignalBlocker block(UdYear);
        UdYear->setValue(*year - wnl::kFirstYear);
    }
    // DrawGrid, cellOf and later Img1Click all read month_, so it must be rebuilt first.
    month_ = wnl::buildMonth(*year, month);
    DrawGrid();
    memjie1->setPlainText(q(month_.first.memo));
    memjie2->setPlainText(q(month_.second.memo));

    SolarDate moment{std::int16_t(*year), std::int16_t(month), std::int16_t(day),
                     std::int16_t(cbos->currentIndex()), std::int16_t(cbomin->currentIndex())};
    // The check box state is passed to wnl::pillars as its month rule.
    FourPillars p = wnl::pillars(moment, chkjq->isChecked());
    memgz->setPlainText(q(wnl::pillarMemo(p)));
    labxiao->setText(q(wnl::zodiacText(p)));
    labtitle->setText(QString("%1年%2月").arg(*year).arg(month));

    wnl::Cell cell = wnl::cellOf(month_, day);
    Shape1->setGeometry(cell.x, cell.y, wnl::kCellWidth, wnl::kCellHeight);
    Shape1->show();
}

void TFrmWnl::DrawGrid() {
    const int w = wnl::kCellWidth, h = wnl::kCellHeight;
    // The picture is a fresh image each time, so no earlier month's text remains.
    picture_ = QImage(wnl::kPictureWidth, wnl::kPictureHeight, QImage::Format_RGB32);
    picture_.fill(toQColor(kBackground));
    QPainter p(&picture_);
    p.setPen(Qt::black);
    // Lines at one to six cells split the picture into seven columns and seven rows, the first row
    // being the weekday header.
    for (int i = 1; i <= 6; ++i) {
        p.drawLine(0, i * h, wnl::kPictureWidth, i * h);
        p.drawLine(i * w, 0, i * w, wnl::kPictureHeight);
    }
    p.setFont(QFont("宋体", 13));
    for (int column = 0; column < 7; ++column) {
        // Monday first; Saturday and Sunday in red.
        p.setPen(toQColor(column < 5 ? kWorkdayColour : kRed));
        p.drawText(QRect(column * w, 0, w, h), Qt::AlignCenter,
                   "星期" + q(names::weekdays[std::size_t((column + 1) % 7)]));
    }
    for (const wnl::Day& d : month_.days) {
        const bool term = !d.termName.empty();
        const QRect upper(d.column * w, d.row * h, w, h / 2);
        // h - h / 2 gives the lower half the extra pixel when h is odd.
        const QRect lower(d.column * w, d.row * h + h / 2, w, h - h / 2);
        // A day carrying a term name has its upper text drawn red and smaller.
        p.setPen(toQColor(term ? kRed : kBlue));
        p.setFont(QFont("宋体", term ? 10 : 14));
        p.drawText(upper, Qt::AlignCenter, q(d.upperText));
        p.setFont(QFont("宋体", 9));
        p.drawText(lower, Qt::AlignCenter, q(d.lunarText));
    }
    // The painter must end before the image is turned into the pixmap.
    p.end();
    Img1->setPixmap(QPixmap::fromImage(picture_));
}

void TFrmWnl::sbtnnowClick() {
    // SetToNow blocks the signals, so the redraw is requested here.
    SetToNow();
    Redraw();
}

void TFrmWnl::BitBtn2Click() { StepMonth(wnl::previousMonth); }

void TFrmWnl::BitBtn1Click() { StepMonth(wnl::nextMonth); }

// To day 1 of the month before or after; nothing at the ends of the tables.
void TFrmWnl::StepMonth(std::optional<wnl::YearMonth> (*step)(wnl::YearMonth)) {
    std::optional<int> year = wnl::readYear(EdtYear->text().toStdString());
    // Redraw reports the bad year, and nothing steps.
    if (!year) return Redraw(); // tells what is wrong with the year
    std::optional<wnl::YearMonth> ym = step({*year, cbom->currentIndex() + 1});
    // The step gives nothing past the ends of the range, and the moment stays.
    if (!ym) return;
    // Day 1 exists in every month, so the new moment always passes Redraw's day check; the hour
    // and minute are kept.
    SetMoment(SolarDate{std::int16_t(ym->year), std::int16_t(ym->month), 1,
                        std::int16_t(cbos->currentIndex()), std::int16_t(cbomin->currentIndex())});
}

void TFrmWnl::UdYearClick(int position) {
    // The stepper position is turned back into a year by adding kFirstYear.
    EdtYear->setText(QString::number(wnl::kFirstYear + position));
    Redraw();
}

void TFrmWnl::EdtYearKeyPress() {
    // Only the message is shown; the grid is not redrawn.
    if (!wnl::readYear(EdtYear->text().toStdString())) {
        Ui::current().message(this, "年份在1900-2050之间", "错误", BoxIcon::Error);
        return;
    }
    Redraw();
}

void TFrmWnl::Img1Click(int x, int y) {
    std::optional<int> day = wnl::dayAt(month_, x, y);
    // Clicks that fall on no day cell, such as the header row, are ignored.
    if (!day) return;
    cbod->setCurrentIndex(*day - 1); // redraws
}

} // namespace varrow
