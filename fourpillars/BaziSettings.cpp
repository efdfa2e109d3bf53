/*
 * Loads the Four Pillars options from the chart settings under the program directory, and the
 * closing text lines, which come back empty when none can be read.
 */
#include "fourpillars/BaziSettings.h"

#include "settings/EndInfo.h"
#include "settings/Settings.h"

namespace varrow::bazi {

BaziSettings readBaziSettings(const std::string& programDir) {
    const IniFile& set = chartSettings(programDir);
    BaziSettings s;
    // Any nonzero value turns on late zi, while vertical pillars need exactly 1.
    s.lateZi = set.get(setini::baziZishi) != 0;
    s.verticalPillars = set.get(setini::baziPai) == 1;
    s.closingText = set.get(setini::globalEndinfo);
    return s;
}

std::vector<std::string> readClosingText(const std::string& programDir) {
    return readEndInfo(programDir).value_or(std::vector<std::string>{});
}

} // namespace varrow::bazi
