#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace game {

// Level keys gathered while authoring; a source for filling level lists, never read in play.
class LevelsCollection final : public engine::Asset {
 public:
  std::vector<std::string> Levels;

  template <class D>
  static void Describe(D& d) {
    d.Field("Levels", &LevelsCollection::Levels);
  }
};

// One funnel: the ordered keys of the level assets a player goes through, looping.
class LevelList final : public engine::Asset {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_levels", &LevelList::_levels);
    d.Field("_collectionToCopyFrom", &LevelList::_collectionToCopyFrom);
  }

  // The key at `id` modulo the length; empty for an empty list.
  const std::string& Get(int id) const;
  int Length() const { return static_cast<int>(_levels.size()); }

  const std::vector<std::string>& Levels() const { return _levels; }
  void SetLevels(std::vector<std::string> levels) { _levels = std::move(levels); }
  // Authoring: replaces the list with the collection's levels.
  void CopyFromCollection();

  void OnLoaded() override;

 private:
  std::vector<std::string> _levels;
  std::shared_ptr<LevelsCollection> _collectionToCopyFrom;
};

}  // namespace game
