/*
 * Reads the Purple Star school options from the chart settings, replacing any out-of-range value
 * with that key's fallback.
 */
#include "purplestar/ZiweiSettings.h"

#include "settings/Settings.h"

namespace varrow::ziwei {
namespace {

// last is the highest valid choice, so a stored 3 for tg7 (last 2) yields key.fallback.
int choice(const IniFile& set, const IntKey& key, int last) {
    int v = set.get(key);
    return v >= 0 && v <= last ? v : key.fallback;
}

} // namespace

ZiweiSettings readZiweiSettings(const std::string& programDir) {
    IniFile set = openChartSettings(programDir);
    ZiweiSettings s;
    s.tg5 = choice(set, setini::ziweiTg5, 1);
    s.tg7 = choice(set, setini::ziweiTg7, 2);
    s.tg9 = choice(set, setini::ziweiTg9, 1);
    s.tm = choice(set, setini::ziweiTm, 1);
    s.run = choice(set, setini::ziweiRun, 2);
    return s;
}

} // namespace varrow::ziwei
