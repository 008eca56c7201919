/*
 * Predicts the flight of a ball and draws it as a line for each slingshot. Run first gives new
 * slingshots a line, then hides or shows the lines, and recomputes them only while the pointer is
 * held during play. UpdateLine works in the member buffers points and hit, so one line has to be
 * handed to its renderer before the next is computed.
 */
#include "game/aiming/TrajectoryLineSystem.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "game/shooting/SlinghshotView.h"

namespace game {

namespace {

// Shorter steps get a zero direction instead of a division by almost nothing; point 0 is such a
// case, as its step is measured against itself.
constexpr float kMinStep = 1e-5f;

}  // namespace

// A null config is replaced by a default one, so the other methods dereference both without a
// check.
TrajectoryLineSystem::TrajectoryLineSystem(std::shared_ptr<const AimingConfig> aiming,
                                           std::shared_ptr<const ShootingConfig> shooting)
    : _aiming(aiming ? std::move(aiming) : std::make_shared<const AimingConfig>()),
      _shooting(shooting ? std::move(shooting) : std::make_shared<const ShootingConfig>()) {}

void TrajectoryLineSystem::Run(ecs::Systems& systems) {
  if (!_noLine.IsEmpty()) CreateLines(systems.GetWorld());
  // Play can end without a release, so either one hides the lines; the flag keeps this from
  // repeating each frame.
  if ((!_up.IsEmpty() || _gameplay.IsEmpty()) && _hasActiveLines) {
    SetLinesActive(false);
    _hasActiveLines = false;
  }
  if (_gameplay.IsEmpty()) return;
  if (!_dragStart.IsEmpty()) {
    SetLinesActive(true);
    _hasActiveLines = true;
  }
  if (_hold.IsEmpty()) return;
  for (ecs::Entity e : _line) UpdateLine(_line.Get<Slingshot>(e), _line.Get<TrajectoryLine>(e));
}

void TrajectoryLineSystem::CreateLines(ecs::World& world) {
  const bool pressed = !_down.IsEmpty() || !_hold.IsEmpty();
  for (ecs::Entity e : _noLine) {
    // Added before the template check, so a slingshot without a template still leaves _noLine and
    // the error is logged once for it, not every frame.
    TrajectoryLine& line = world.Add<TrajectoryLine>(e);
    const engine::LineRenderer* lineTemplate = _aiming->Trajectory.Get();
    if (!lineTemplate) {
      engine::Log::Error("TrajectoryLineSystem: AimingConfig \"" + _aiming->Key() +
                         "\" has no Trajectory line; the slingshot shows no trajectory");
      continue;
    }
    engine::LineRenderer* clone = engine::Instantiate(*lineTemplate);
    line.Line = clone;
    if (!clone) continue;
    if (const engine::Object* marker = _aiming->AimingEndPoint.Get())
      line.AimingEndPoint = engine::Instantiate(*marker, &clone->GetTransform());
    clone->GetObject().SetActive(pressed);
  }
  // Set even for lines that start hidden, so that Run, right after this call, also hides lines
  // created outside play.
  _hasActiveLines = true;
}

void TrajectoryLineSystem::SetLinesActive(bool active) {
  for (ecs::Entity e : _line)
    if (engine::LineRenderer* line = _line.Get<TrajectoryLine>(e).Line.Get())
      line->GetObject().SetActive(active);
}

void TrajectoryLineSystem::UpdateLine(const Slingshot& slingshot, const TrajectoryLine& line) {
  engine::LineRenderer* renderer = line.Line.Get();
  const SlinghshotView* view = slingshot.View.Get();
  if (!renderer || !view) return;
  engine::Object* marker = line.AimingEndPoint.Get();
  const engine::Vec3 start = view->SpawnPoint().Position();
  const engine::Vec3 launch = view->GetTransform().Forward() * _shooting->BulletSpeed;
  const engine::Vec3 gravity = engine::Physics::Gravity();

  int count = PointCount;
  for (int j = 0; j < PointCount; ++j) {
    const float t = TimeStep * static_cast<float>(j);
    // Constant-acceleration flight: the 15 points cover t = 0 to 1.4 s in steps of 0.1 s.
    points[j] = start + launch * t + 0.5f * gravity * t * t;
    // Each point probes ahead along the last step, as far as that step was long.
    engine::Vec3 step = points[j] - points[j < 2 ? 0 : j - 1];
    const float length = glm::length(step);
    step = length > kMinStep ? step / length : engine::Vec3(0);
    hit = engine::Physics::Raycast(points[j], step, length, _aiming->TrajectoryLayer);
    if (hit) {
      if (marker) {
        marker->SetActive(true);
        marker->GetTransform().SetPosition(hit->Point);
      }
      // The hit point replaces the sample and the rest is dropped: a hit at j = 4 draws 5 points.
      points[j] = hit->Point;
      count = j + 1;
      break;
    }
    // Reached only when no probe hit anything, so a marker left from an earlier frame is hidden.
    if (j == PointCount - 1 && marker) marker->SetActive(false);
  }
  renderer->SetPositionCount(count);
  for (int i = 0; i < count; ++i) renderer->SetPosition(i, points[i]);
}

}  // namespace game
