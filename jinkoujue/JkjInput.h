// The earth division as a script gives it: stricter than the panel's
// editable picker, which falls back to its selected item.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace varrow::jkj {

// A number n > 0 (item (n - 1) mod 12, as typed into the picker), a picker
// item ("午,马,正南") or a branch name ("午"); the branch in the shared
// numbering (子 = 1 .. 亥 = 0), or nothing when the text is none of these.
std::optional<std::uint8_t> diFenOption(std::string_view text);

} // namespace varrow::jkj
