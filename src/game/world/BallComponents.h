#pragma once

#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
}

namespace game {

class BulletView;
class SlinghshotView;

// A ball: its view, the transform whose forward axis gives the launch direction, and whether it
// has already triggered a hit zone.
struct Bullet {
  engine::Ref<BulletView> View;
  engine::TransformRef ForwardShoot;
  bool TouchedHitTrigger = false;
};

struct LaunchedBullet {};

// The player's slingshot; aiming ignores it while locked.
struct Slingshot {
  engine::Ref<SlinghshotView> View;
  bool ControllLocked = false;
};

// The trajectory preview of a slingshot and its end-point marker.
struct TrajectoryLine {
  engine::Ref<engine::LineRenderer> Line;
  engine::Ref<engine::Object> AimingEndPoint;
};

}  // namespace game
