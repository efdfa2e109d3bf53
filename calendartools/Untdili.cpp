/*
 * Builds and drives the places dialog. Two linked combo boxes pick a province and a city from the
 * places file, four line edits show and take the city's longitude and latitude as degrees and
 * minutes, and three buttons modify, delete or add an entry. Choosing a province refills the city
 * list and choosing a city fills the edits, so the constructor starts that chain for the first
 * province. Each button checks the edit texts with the places helpers before writing, and a failed
 * write shows the file's last error.
 */
#include "calendartools/Untdili.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/DialogFields.h"
#include "widgets/Ui.h"

namespace varrow {
namespace {

// The length is passed explicitly, so the view need not end in a null byte.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string s(const QString& text) { return text.toStdString(); }

// A fixed-width coordinate field; maxLength caps the characters that can be typed.
QLineEdit* edit(const QString& name, int maxLength, const QString& text, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setFixedWidth(44);
    return e;
}

} // namespace

TFrmDiLi::TFrmDiLi(const std::filesystem::path& home, QWidget* parent)
    : QDialog(parent), file_(home / "dat" / "dili.ini") {
    BuildWidgets();
    for (std::size_t i = 0; i < places::kProvinceCount; ++i) CboSheng->addItem(q(places::province(i)));
    CboSheng->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which the handlers are connected to, so the first
    // province's cities are loaded by this explicit call.
    CboShengClick(0);
}

void TFrmDiLi::BuildWidgets() {
    setObjectName("TFrmDiLi");
    setWindowTitle("经纬度设置");
    CboSheng = new QComboBox(this);
    CboSheng->setObjectName("CboSheng");
    CboSheng->setMaxVisibleItems(20);
    CboShi = new QComboBox(this);
    CboShi->setObjectName("CboShi");
    CboShi->setMinimumWidth(110);
    CboShi->setMaxVisibleItems(20);
    // Room for the sign of a western longitude or a southern latitude.
    LedtJingDu = edit("LedtJingDu", 4, "120", this);
    LedtJingFen = edit("LedtJingFen", 2, "", this);
    LedtWeiDu = edit("LedtWeiDu", 3, "", this);
    LedtWeiFen = edit("LedtWeiFen", 2, "", this);
    LedtShiName = new QLineEdit("市县名", this);
    LedtShiName->setObjectName("LedtShiName");
    limitBytes(LedtShiName, 10);
    BtoEdit = new QPushButton("修改", this);
    BtoEdit->setObjectName("BtoEdit");
    BtoDel = new QPushButton("删除", this);
    BtoDel->setObjectName("BtoDel");
    BtoAdd = new QPushButton("增加", this);
    BtoAdd->setObjectName("BtoAdd");

    // Each coordinate as degrees and minutes, with their units beside them.
    const auto angleRow = [this](QLineEdit* degrees, QLineEdit* minutes) {
        auto* row = new QHBoxLayout;
        row->addWidget(degrees);
        row->addWidget(new QLabel("度", this));
        row->addWidget(minutes);
        row->addWidget(new QLabel("分", this));
        row->addStretch(1);
        return row;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("省份", this), 0, 0);
    grid->addWidget(CboSheng, 0, 1);
    grid->addWidget(new QLabel("市县", this), 1, 0);
    grid->addWidget(CboShi, 1, 1);
    grid->addWidget(new QLabel("经度", this), 2, 0);
    grid->addLayout(angleRow(LedtJingDu, LedtJingFen), 2, 1);
    grid->addWidget(new QLabel("纬度", this), 3, 0);
    grid->addLayout(angleRow(LedtWeiDu, LedtWeiFen), 3, 1);
    grid->addWidget(new QLabel("新市或县名", this), 4, 0);
    grid->addWidget(LedtShiName, 4, 1);
    auto* hint = new QLabel("东经、北纬为正；西经、南纬在度数前加负号，\n如西经0度30分填 -0 度 30 分", this);
    hint->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtoEdit);
    buttons->addWidget(BtoDel);
    buttons->addWidget(BtoAdd);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    setFixedWidth(320);

    // Connected to activated rather than currentIndexChanged, so the index changes made inside the
    // handlers do not call them a second time.
    connect(CboSheng, &QComboBox::activated, this, &TFrmDiLi::CboShengClick);
    connect(CboShi, &QComboBox::activated, this, &TFrmDiLi::CboShiClick);
    connect(BtoEdit, &QPushButton::clicked, this, &TFrmDiLi::BtoEditClick);
    connect(BtoDel, &QPushButton::clicked, this, &TFrmDiLi::BtoDelClick);
    connect(BtoAdd, &QPushButton::clicked, this, &TFrmDiLi::BtoAddClick);
}

void TFrmDiLi::CboShengClick(int index) {
    // Cleared first, so a negative index leaves an empty city list.
    CboShi->clear();
    if (index < 0) return;
    // The combo was filled in province order, so its index is the province number.
    for (const std::string& city : file_.cities(places::province(std::size_t(index))))
        CboShi->addItem(q(city));
    // A province with no cities leaves the edits showing the previous city's values.
    if (CboShi->count() > 0) {
        CboShi->setCurrentIndex(0);
        CboShiClick(0);
    }
}

void TFrmDiLi::CboShiClick(int index) {
    if (index < 0 || CboSheng->currentIndex() < 0) return;
    // The city is read from itemText(index), the entry just chosen, and its stored value is split
    // into the four edit texts.
    places::PlaceTexts t =
        places::splitValue(file_.value(s(CboSheng->currentText()), s(CboShi->itemText(index))));
    LedtJingDu->setText(q(t.longitudeDegrees));
    LedtJingFen->setText(q(t.longitudeMinutes));
    LedtWeiDu->setText(q(t.latitudeDegrees));
    LedtWeiFen->setText(q(t.latitudeMinutes));
}

places::PlaceTexts TFrmDiLi::EditTexts() const {
    return {s(LedtJingDu->text()), s(LedtJingFen->text()), s(LedtWeiDu->text()), s(LedtWeiFen->text())};
}

// Returns ok unchanged, so callers can stop with a single test.
bool TFrmDiLi::Written(bool ok) {
    if (!ok) Ui::current().message(this, q(file_.lastError()), "错误", BoxIcon::Error);
    return ok;
}

// Modify keeps the city's name, so the list stays as it is; only the stored value is rewritten.
void TFrmDiLi::BtoEditClick() {
    if (CboShi->currentIndex() < 0) return;
    std::string value;
    // showCheck reports the failed check, and nothing is written.
    if (CheckResult r = places::valueFrom(EditTexts(), value); !r.ok) return showCheck(this, r);
    if (!Written(file_.write(s(CboSheng->currentText()), s(CboShi->currentText()), value))) return;
    Ui::current().showMessage(this, "完成");
}

void TFrmDiLi::BtoDelClick() {
    int index = CboShi->currentIndex();
    if (index < 0) return;
    std::string province = s(CboSheng->currentText()), city = s(CboShi->currentText());
    // Declining leaves both the file and the list untouched.
    if (!Ui::current().confirmDestructive(this, q(places::deleteQuestion(province, city)), "注意",
                                          BoxIcon::Warning))
        return;
    if (!Written(file_.remove(province, city))) return;
    // The item is removed only after the file write succeeds, so the list never loses a city the
    // file still holds.
    CboShi->removeItem(index);
    // The edits follow the city that now shows.
    if (CboShi->currentIndex() >= 0) CboShiClick(CboShi->currentIndex());
    Ui::current().showMessage(this, "完成");
}

// An empty name is ignored without a message. An existing name needs confirmation before its value
// is overwritten.
void TFrmDiLi::BtoAddClick() {
    const std::string name = s(LedtShiName->text());
    if (name.empty()) return;
    if (CheckResult r = places::checkName(name); !r.ok) return showCheck(this, r);
    const std::string province = s(CboSheng->currentText());
    const bool exists = file_.has(province, name);
    if (exists &&
        !Ui::current().question(this, "已有这个地方的地理数据，要覆盖吗？", "注意", BoxIcon::Question))
        return;
    std::string value;
    if (CheckResult r = places::valueFrom(EditTexts(), value); !r.ok) return showCheck(this, r);
    if (!Written(file_.write(province, name, value))) return;
    // An overwritten city is already listed, so it is appended only when new, which avoids
    // duplicate entries.
    if (!exists) CboShi->addItem(q(name));
    Ui::current().showMessage(this, "完成");
}

} // namespace varrow
