/*
 * Casts a ray from the main camera through the mouse position on each press and instantiates
 * Effect at the hit point, with no rotation. Without a main camera, an Effect or a hit, nothing is
 * spawned.
 */
#include "bridge/anim/TapFX.h"

#include "engine/assets/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace bridge {

void TapFX::OnPointerDown(const engine::PointerEventData&) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera || !Effect) return;
  engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
  auto hit = engine::Physics::Raycast(ray.Origin, ray.Direction, engine::Physics::Infinity,
                                      engine::Physics::DefaultRaycastLayers);
  if (hit) engine::Instantiate(*Effect, hit->Point, engine::math::Identity);
}

}  // namespace bridge
