// The calendar tools of the main window's 辅助工具 menu.
#pragma once

#include <filesystem>
#include <functional>

class QMenu;
class QWidget;

namespace varrow {

// Appends "求干支", "经纬度设置" and "万年历" to menu. placesChanged runs after
// the places dialog closes, so the input panel reads the file again.
void addCalendarTools(QMenu* menu, QWidget* owner, const std::filesystem::path& home,
                      std::function<void()> placesChanged);

} // namespace varrow
