/*
 * Holds the authored choice between one test funnel and a list of level funnels. The fields are
 * filled through Describe or the setters, OnLoaded reports gaps in them, and the getters hand them
 * on unchanged.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/levels/LevelList.h"

namespace game {

// Which level funnels exist; the remote funnel id indexes them. Testers switch to one
// authored test funnel instead.
class ConfigLevels final : public engine::Asset {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_useTestLevels", &ConfigLevels::_useTestLevels);
    d.Field("_testFunnel", &ConfigLevels::_testFunnel);
    d.Field("_levelFunnels", &ConfigLevels::_levelFunnels);
  }

  bool UseTestLevels() const { return _useTestLevels; }
  const std::shared_ptr<LevelList>& TestFunnel() const { return _testFunnel; }
  // Entries may be null: OnLoaded logs them but leaves them in place, so the other indices keep
  // their meaning.
  const std::vector<std::shared_ptr<LevelList>>& LevelFunnels() const { return _levelFunnels; }

  void SetUseTestLevels(bool use) { _useTestLevels = use; }
  void SetTestFunnel(std::shared_ptr<LevelList> funnel) { _testFunnel = std::move(funnel); }
  void SetLevelFunnels(std::vector<std::shared_ptr<LevelList>> funnels) {
    _levelFunnels = std::move(funnels);
  }

  void OnLoaded() override;

 private:
  bool _useTestLevels = false;
  std::shared_ptr<LevelList> _testFunnel;
  std::vector<std::shared_ptr<LevelList>> _levelFunnels;
};

}  // namespace game
