#pragma once

#include <memory>
#include <vector>

#include "bridge/viewhub/ViewElement.h"
#include "economy/rewards/ChestsProgression.h"
#include "ecs/Ecs.h"
#include "game/world/GameStateComponents.h"
#include "game/world/SessionData.h"

namespace game {

// Every third level won in a session with no failure since, entering gameplay places one key
// holder, unless the player already holds the keys for a chest.
class KeyHolderSpawner final : public ecs::IRunSystem {
 public:
  static constexpr int kLevelsPerHolder = 3;
  static constexpr float kMinSpeed = 12;
  static constexpr float kMaxSpeed = 18;
  static constexpr float kPopInFrom = 0.1f;
  static constexpr float kPopInSeconds = 0.35f;

  KeyHolderSpawner(std::vector<engine::Ref<bridge::ViewElement>> templates,
                   std::shared_ptr<economy::ChestsProgression> chestsProgression)
      : _templates(std::move(templates)), _chests(std::move(chestsProgression)) {}
  void Run(ecs::Systems& systems) override;

 private:
  bool HolderDue() const;
  void SpawnHolder(ecs::World& world);
  const bridge::ViewElement* PickTemplate();

  std::vector<engine::Ref<bridge::ViewElement>> _templates;
  std::shared_ptr<economy::ChestsProgression> _chests;
  bool _warnedNoTemplate = false;
  ecs::Inject<SessionData> _session{this};
  ecs::Filter<ecs::Inc<GamePlayState, StateEnter>> _enter{this};
};

}  // namespace game
