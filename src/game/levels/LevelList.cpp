#include "game/levels/LevelList.h"

#include "engine/core/Log.h"

namespace game {

const std::string& LevelList::Get(int id) const {
  static const std::string none;
  if (_levels.empty()) return none;
  const int n = Length();
  // Counters are never negative in play, but a wrapped index must still land in the list.
  return _levels[static_cast<size_t>(((id % n) + n) % n)];
}

void LevelList::CopyFromCollection() {
  if (_collectionToCopyFrom) _levels = _collectionToCopyFrom->Levels;
}

void LevelList::OnLoaded() {
  if (_levels.empty()) engine::Log::Warning("LevelList " + Key() + ": _levels is empty");
  for (size_t i = 0; i < _levels.size(); ++i)
    if (_levels[i].empty())
      engine::Log::Warning("LevelList " + Key() + ": _levels[" + std::to_string(i) +
                           "] is an empty key");
}

}  // namespace game
