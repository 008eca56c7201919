/*
 * Copies the engine's time and frame delta into the shared TimeService, leaving FixedTrackDelta
 * untouched.
 */
#include "bridge/time/UTimeSystem.h"

#include "engine/core/Time.h"

namespace bridge {

void UTimeSystem::Run(ecs::Systems&) {
  _time->Time = engine::Time::Seconds();
  _time->DeltaTime = engine::Time::Delta();
}

}  // namespace bridge
