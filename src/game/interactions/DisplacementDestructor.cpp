/*
 * While the game is in play, tags objects that have moved too far from their InitialPoint. The tag
 * takes them out of the filter, so a block is not rewarded again at the next check.
 */
#include "game/interactions/DisplacementDestructor.h"

namespace game {

void DisplacementDestructor::Run(ecs::Systems& systems) {
  if (_gameplay.IsEmpty()) return;
  // Since _lastCheck starts at -100, the first run in play at time 0 checks at once.
  if (_time->Time - _lastCheck < Period) return;
  _lastCheck = _time->Time;
  ecs::World& world = systems.GetWorld();
  const bool bonusLevel = !_bonus.IsEmpty();
  for (ecs::Entity e : _placed) {
    const engine::Transform* transform = _placed.Get<bridge::UView>(e).SceneTransform.Get();
    if (!transform) continue;
    const float d = glm::distance(transform->Position(), _placed.Get<InitialPoint>(e).Point);
    // The limit itself is still allowed: with a limit of 2, a shift of 2 stays.
    if (d <= _minKillDisplacement) continue;
    world.Add<bridge::DestroyTag>(e).DestroyTime = _lifeTime;
    if (bonusLevel && world.Has<Block>(e)) _wallets->RoundReward().Add(1);
  }
}

}  // namespace game
