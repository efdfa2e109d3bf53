// 其它起卦法: the upper and lower trigram picked from lists, the moving
// lines checked by hand.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "hexagram/CastDialogs.h"

namespace varrow {
namespace {

// Row order of both lists; castByTrigrams receives the row index, 0 for the first entry through 7
// for the last.
constexpr const char* kTrigramItems[8] = {"乾一", "兑二", "离三", "震四", "巽五", "坎六", "艮七", "坤八"};
constexpr const char* kLineNames[6] = {"初爻", "二爻", "三爻", "四爻", "五爻", "上爻"};

QListWidget* trigramList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    for (const char* item : kTrigramItems) list->addItem(QString::fromUtf8(item));
    // Starting on row 0 keeps currentRow from being -1 unless the selection is cleared.
    list->setCurrentRow(0);
    list->setFixedWidth(80);
    return list;
}

} // namespace

TFrmGuaOther::TFrmGuaOther(QWidget* parent) : QDialog(parent) {
    setObjectName("TFrmGuaOther");
    setWindowTitle("其它起卦法");
    auto* lists = new QHBoxLayout;
    // Each tuple pairs a caption and object name with the member to fill, which is assigned
    // through its pointer.
    for (auto [caption, name, list] :
         {std::tuple{"上卦", "LstUpper", &upper_}, std::tuple{"下卦", "LstLower", &lower_}}) {
        auto* box = new QGroupBox(caption, this);
        auto* v = new QVBoxLayout(box);
        *list = trigramList(name, box);
        v->addWidget(*list);
        lists->addWidget(box);
    }
    auto* movingBox = new QGroupBox("动爻", this);
    auto* m = new QVBoxLayout(movingBox);
    // Shown from 上爻 down, as the lines stand.
    for (int i = 5; i >= 0; --i) {
        // Indexed by line, so moving_[0] is 初爻 even though it sits at the bottom of the box.
        moving_[std::size_t(i)] = new QCheckBox(kLineNames[i], movingBox);
        moving_[std::size_t(i)]->setObjectName(QString("ChkMove%1").arg(i));
        m->addWidget(moving_[std::size_t(i)]);
    }
    lists->addWidget(movingBox);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("布卦", QDialogButtonBox::AcceptRole);
    ok->setObjectName("Btnok");
    buttons->addButton("取消", QDialogButtonBox::RejectRole)->setObjectName("Btncancel");
    connect(ok, &QPushButton::clicked, this, &TFrmGuaOther::BtnokClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(buttons);
}

void TFrmGuaOther::BtnokClick() {
    std::array<bool, 6> moving{};
    for (int i = 0; i < 6; ++i) moving[std::size_t(i)] = moving_[std::size_t(i)]->isChecked();
    // moving[i] is line i counted from 初爻; a row of -1 is read as 0.
    result_ = hexagram::castByTrigrams(std::max(0, upper_->currentRow()), std::max(0, lower_->currentRow()),
                                       moving);
    accept();
}

} // namespace varrow
