#pragma once

#include <array>
#include <memory>
#include <optional>

#include "bridge/input/InputComponents.h"
#include "ecs/Ecs.h"
#include "engine/physics/Physics.h"
#include "game/aiming/AimingConfig.h"
#include "game/shooting/ShootingConfig.h"
#include "game/world/BallComponents.h"
#include "game/world/GameStateComponents.h"

namespace game {

// Gives each slingshot a trajectory preview, shows it from a drag start until the release or
// the end of game play, and while the pointer is held recomputes where a ball launched now
// would fly, up to the first thing it would hit.
class TrajectoryLineSystem final : public ecs::IRunSystem {
 public:
  static constexpr int PointCount = 15;
  // Seconds of flight between two points.
  static constexpr float TimeStep = 0.1f;

  TrajectoryLineSystem(std::shared_ptr<const AimingConfig> aiming,
                       std::shared_ptr<const ShootingConfig> shooting);
  void Run(ecs::Systems& systems) override;

 private:
  void CreateLines(ecs::World& world);
  void SetLinesActive(bool active);
  void UpdateLine(const Slingshot& slingshot, const TrajectoryLine& line);

  std::shared_ptr<const AimingConfig> _aiming;
  std::shared_ptr<const ShootingConfig> _shooting;
  bool _hasActiveLines = false;
  std::optional<engine::RaycastHit> hit;
  std::array<engine::Vec3, PointCount> points{};
  ecs::Filter<ecs::Inc<bridge::OnDragStarted>> _dragStart{this};
  ecs::Filter<ecs::Inc<bridge::OnScreenTapDown>> _down{this};
  ecs::Filter<ecs::Inc<bridge::OnScreenTapUp>> _up{this};
  ecs::Filter<ecs::Inc<bridge::OnScreenHold>> _hold{this};
  ecs::Filter<ecs::Inc<Slingshot>, ecs::Exc<TrajectoryLine>> _noLine{this};
  ecs::Filter<ecs::Inc<Slingshot, TrajectoryLine>> _line{this};
  ecs::Filter<ecs::Inc<GamePlayState>> _gameplay{this};
};

}  // namespace game
