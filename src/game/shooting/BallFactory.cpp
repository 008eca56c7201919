/*
 * Turns the selected ball template into an entity. The template is cloned and checked for a
 * BulletView before the entity is made, so a failure leaves no half-built entity behind. SetWorld
 * must come before Create, which otherwise logs an error and returns the null entity.
 */
#include "game/shooting/BallFactory.h"

#include "bridge/viewhub/UView.h"
#include "economy/inventory/PlayerInventory.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "game/levels/LevelComponents.h"
#include "game/shooting/BulletView.h"
#include "game/world/BallComponents.h"

namespace game {

ecs::Entity BallFactory::Create(engine::Transform& parent) {
  engine::Object* original = _inventory ? _inventory->SelectedBullet.Get() : nullptr;
  if (!_world || !original) {
    engine::Log::Error("BallFactory: no ball is selected; nothing is loaded");
    return {};
  }
  engine::Object* clone = engine::Instantiate(*original, &parent);
  BulletView* view = clone ? clone->GetComponent<BulletView>() : nullptr;
  if (!view) {
    engine::Log::Error("BallFactory: the selected ball \"" + original->Name() +
                       "\" has no BulletView; nothing is loaded");
    // The clone is already in the scene under the parent, so it has to be removed here.
    if (clone) engine::Destroy(clone);
    return {};
  }
  ecs::World& world = *_world;
  ecs::Entity e = world.NewEntity();
  world.Add<Bullet>(e).View = view;
  bridge::UView& uview = world.Add<bridge::UView>(e);
  uview.SceneObject = clone;
  uview.SceneTransform = &clone->GetTransform();
  world.Add<LevelEntityTag>(e);
  return e;
}

}  // namespace game
