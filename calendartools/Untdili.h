// The places dialog "经纬度设置": the cities of each province with their
// coordinates, modified, deleted and added in dat/dili.ini, which is written
// at once. Modal; the caller refreshes its own place lists afterwards.
#pragma once

#include <QDialog>
#include <filesystem>

#include "settings/PlacesFile.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace varrow {

class TFrmDiLi : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDiLi(const std::filesystem::path& home, QWidget* parent = nullptr);

private:
    void BuildWidgets();
    places::PlaceTexts EditTexts() const;
    // False after showing why the file could not be written.
    bool Written(bool ok);

    void CboShengClick(int index);
    void CboShiClick(int index);
    void BtoEditClick();
    void BtoDelClick();
    void BtoAddClick();

    places::PlacesFile file_;
    QComboBox *CboSheng = nullptr, *CboShi = nullptr;
    QLineEdit *LedtJingDu = nullptr, *LedtJingFen = nullptr, *LedtWeiDu = nullptr, *LedtWeiFen = nullptr;
    QLineEdit* LedtShiName = nullptr;
    QPushButton *BtoEdit = nullptr, *BtoDel = nullptr, *BtoAdd = nullptr;
};

} // namespace varrow
