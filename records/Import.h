// Importing saved charts, all or nothing: the new files are copied and
// checked in a staging folder beside dat/, then swapped in by renames that
// are undone if any of them fails. Until the swap the old history is not
// touched; after a failure it is exactly as it was.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "chart/ChartKind.h"

namespace varrow {

// Replaces the stores (data files and notes) of the given kinds in the
// program directory home by those found in folder: the data files named as
// the store names them, the notes in the <kind>_f folders. A kind without a
// data file 0 in folder ends up empty. On failure error says what failed.
bool importStores(const std::filesystem::path& home, const std::filesystem::path& folder,
                  const std::vector<ChartKind>& kinds, std::string& error);

} // namespace varrow
