// Casting a hexagram from command-line options, for `varrow-cli cast` and
// for `varrow-cli chart liuyao --method ...`.
#pragma once

#include <string>

#include "cli/CliUtil.h"
#include "hexagram/Casting.h"

namespace varrow::cli {

// --method coins|number|hanzi|time|lifetime|manual with its own options:
//   coins:    --lines CODE (six throws, top line first, 1..4), else six random throws (--seed N)
//   number:   --digits DIGITS
//   hanzi:    --chars TEXT (strokes from dat/hzlen.dat under the program directory)
//   time:     the moment options (--date --time --lunar --leap), --extra NUMBER|CHARACTER
//   lifetime: the moment options, --byBranch (else by the year's stem)
//   manual:   --upper N --lower N (1..8 or 乾..坤 or 天..地) [--moving 1,6]
// False with the casting's own message.
bool castFromOptions(const Options& o, CastResult& result, std::string& error);

} // namespace varrow::cli
