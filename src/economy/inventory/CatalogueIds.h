#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace economy::detail {

// The inventory turns stored ids into positions, so an entry whose ID is not its position
// would hand out the wrong item. Each such entry is logged; the data is left as authored.
template <class Entry>
void CheckCatalogueIds(const std::vector<Entry>& entries, const std::string& where) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].ID != static_cast<std::int32_t>(i))
      engine::Log::Error(where + "[" + std::to_string(i) + "] has ID " +
                         std::to_string(entries[i].ID) + "; an entry's ID must be its position");
}

}  // namespace economy::detail
