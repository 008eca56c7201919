/*
 * Passes an area's hit markers on to the dummies in its radius and, for fire or electric hits,
 * swaps the material of the blocks there. Nothing here removes the area, so it acts on each run
 * while it and its markers exist.
 */
#include "game/interactions/AreaOfEffectSystem.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

bool Within(const bridge::UView& view, const AreaOfEffect& area) {
  // Measures to the object's position, not its surface, and the edge counts as inside: with radius
  // 3, an object at distance 3 is reached and one at 3.1 is not. A view without a transform is out
  // of reach.
  const engine::Transform* transform = view.SceneTransform.Get();
  return transform && glm::distance(transform->Position(), area.Position) <= area.Radius;
}

}  // namespace

AreaOfEffectSystem::AreaOfEffectSystem(std::shared_ptr<const FireConfig> config)
    : _config(std::move(config)) {
  // Reported once here; BurnBlocks then returns silently, while dummies are still marked.
  if (!_config || !_config->BurnedMaterial)
    engine::Log::Error(
        "AreaOfEffectSystem: no burned material in the FireConfig; areas char no block");
}

void AreaOfEffectSystem::Run(ecs::Systems& systems) {
  ecs::World& world = systems.GetWorld();
  for (ecs::Entity e : _areas) {
    const AreaOfEffect area = _areas.Get<AreaOfEffect>(e);
    // Read before any dummy is marked, so marks added below cannot change what this area spreads.
    const Markers markers{world.Has<BulletHit>(e), world.Has<IceHit>(e), world.Has<FireHit>(e),
                          world.Has<ElectroHit>(e)};
    if (markers.Fire || markers.Electro) BurnBlocks(area);
    if (markers.Bullet || markers.Ice || markers.Fire || markers.Electro)
      MarkDummies(area, markers);
  }
}

void AreaOfEffectSystem::BurnBlocks(const AreaOfEffect& area) {
  if (!_config || !_config->BurnedMaterial) return;
  for (ecs::Entity e : _blocks) {
    engine::MeshRenderer* renderer = _blocks.Get<Block>(e).MeshRenderer.Get();
    if (!renderer || !Within(_blocks.Get<bridge::UView>(e), area)) continue;
    renderer->SetSharedMaterial(_config->BurnedMaterial);
  }
}

void AreaOfEffectSystem::MarkDummies(const AreaOfEffect& area, const Markers& markers) {
  ecs::World& world = _targets.GetWorld();
  for (ecs::Entity e : _targets) {
    // Dummies already scheduled to die are marked too, as the filter does not exclude them.
    if (!Within(_targets.Get<bridge::UView>(e), area)) continue;
    if (markers.Bullet) world.Add<BulletHit>(e);
    if (markers.Ice) world.Add<IceHit>(e);
    if (markers.Fire) world.Add<FireHit>(e);
    if (markers.Electro) world.Add<ElectroHit>(e);
  }
}

}  // namespace game
