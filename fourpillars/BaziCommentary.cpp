/*
 * Looks up lines of bundled text tables, either by position or by a section key, and returns views
 * into the tables that Resources gives.
 */
#include "fourpillars/BaziCommentary.h"

#include "resources/Resources.h"

namespace varrow::bazi {
std::string_view sanmingLine(int index) {
    const auto& lines = Resources::lineTable("sanming");
    // Lines after the 840th belong to no block.
    if (index < 0 || index >= 840 || index >= static_cast<int>(lines.size())) return {};
    return lines[index];
}

std::vector<std::string_view> qiongtongSection(std::string_view resource, std::string_view key) {
    const auto& lines = Resources::lineTable(resource);
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != key) ++i;
    for (++i; i < lines.size() && lines[i] != "[end]"; ++i) out.push_back(lines[i]);
    return out;
}

} // namespace varrow::bazi
