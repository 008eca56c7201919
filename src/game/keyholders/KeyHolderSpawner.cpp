/*
 * Places a key holder when gameplay is entered and one is due. Run checks the session and the key
 * count, then SpawnHolder copies a random template, spawns it on a new entity, gives it a random
 * speed and grows it to full size.
 */
#include "game/keyholders/KeyHolderSpawner.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "game/levels/LevelComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

void KeyHolderSpawner::Run(ecs::Systems& systems) {
  if (_enter.IsEmpty() || !HolderDue()) return;
  SpawnHolder(systems.GetWorld());
}

bool KeyHolderSpawner::HolderDue() const {
  // Zero is ruled out separately because 0 % 3 is also 0. Holders come due after 3, 6 or 9 passed
  // levels, and a current run of failures blocks them.
  const int passed = _session->PassedLevelsInSession;
  if (passed == 0 || passed % kLevelsPerHolder != 0 || _session->FailedLevelsInRow > 0)
    return false;
  // Holders never raise the keys past what one chest needs.
  return _chests && _chests->CollectedKeys() < _chests->MinToOpen();
}

void KeyHolderSpawner::SpawnHolder(ecs::World& world) {
  const bridge::ViewElement* original = PickTemplate();
  if (!original) return;
  bridge::ViewElement* copy = engine::Instantiate(*original);
  if (!copy) return;
  ecs::Entity entity = world.NewEntity();
  copy->Spawn(entity, world);
  world.Add<LevelEntityTag>(entity);
  // The template's own spawn adds the KeyHolder, so this lookup must follow Spawn. A template that
  // adds none stays in the level without a speed or pop-in.
  KeyHolder* holder = world.TryGet<KeyHolder>(entity);
  if (!holder) return;
  holder->Speed = engine::Random::Range(kMinSpeed, kMaxSpeed);
  if (engine::Rigidbody* body = holder->Rb.Get()) {
    engine::Transform& transform = body->GetTransform();
    // The full scale is read before shrinking; read afterwards, the tween would end at a tenth of
    // the size.
    const engine::Vec3 full = transform.LocalScale();
    transform.SetLocalScale(full * kPopInFrom);
    engine::tween::Scale(transform, full, kPopInSeconds);
  }
}

const bridge::ViewElement* KeyHolderSpawner::PickTemplate() {
  const bridge::ViewElement* original =
      _templates.empty()
          ? nullptr
          : _templates[engine::Random::Range(0, static_cast<int>(_templates.size()))].Get();
  // An unset entry in the list gives null just as an empty list does. The flag keeps the warning
  // to one per spawner.
  if (!original && !_warnedNoTemplate) {
    _warnedNoTemplate = true;
    engine::Log::Warning(
        "KeyHolderSpawner: a key holder template is missing or none is set; no holder is placed");
  }
  return original;
}

}  // namespace game
