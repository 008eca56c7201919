#pragma once

#include <memory>

#include "bridge/input/InputComponents.h"
#include "bridge/time/TimeService.h"
#include "ecs/Ecs.h"
#include "engine/core/Object.h"
#include "game/effects/CameraDisplacementConfig.h"
#include "game/world/GameStateComponents.h"

namespace game {

// The camera lean: while the player drags during play the main camera turns a little with the
// drag, inside the configured window, and eases back to where it started when the drag ends.
class CameraDragDisplacementEffector final : public ecs::IInitSystem, public ecs::IRunSystem {
 public:
  explicit CameraDragDisplacementEffector(std::shared_ptr<const CameraDisplacementConfig> config);
  void Init(ecs::Systems& systems) override;
  void Run(ecs::Systems& systems) override;

 private:
  // Steps 1 and 2: whether the drag leans the camera in this frame.
  bool Follows();
  void Lean(const bridge::OnScreenHold& hold, const engine::Transform& camera);

  std::shared_ptr<const CameraDisplacementConfig> _config;
  engine::TransformRef _camera;
  engine::Quat _initialRotation{1, 0, 0, 0};
  engine::Quat _targetRotation{1, 0, 0, 0};
  bool _started = false;
  ecs::Inject<bridge::TimeService> _time{this};
  ecs::Filter<ecs::Inc<GamePlayState>> _gameplay{this};
  ecs::Filter<ecs::Inc<bridge::OnScreenHold>> _hold{this};
  ecs::Filter<ecs::Inc<bridge::OnScreenTapDown>> _tapDown{this};
};

}  // namespace game
