/*
 * Parses a scripted earth division strictly. Numbers above zero and exact picker items go through
 * diFenFrom, bare branch names map to their own index, and anything else yields nothing.
 */
#include "jinkoujue/JkjInput.h"

#include "calendar/GanZhi.h"
#include "chart/InputLists.h"
#include "chart/InputRules.h"

namespace varrow::jkj {

std::optional<std::uint8_t> diFenOption(std::string_view text) {
    if (std::optional<long> n = parseInteger(text)) {
        if (*n <= 0) return std::nullopt;
        return diFenFrom(text, 0);
    }
    for (std::string_view item : lists::diFenItems)
        if (item == text) return diFenFrom(text, 0);
    for (int b = 0; b < 12; ++b)
        if (names::branches[b] == text) return static_cast<std::uint8_t>(b);
    return std::nullopt;
}

} // namespace varrow::jkj
