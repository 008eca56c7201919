/*
 * Starts play on pointer down, without waiting for the release: it creates the game-play state,
 * logs the time and raises the static OnGameplayStart.
 */
#include "ui/hud/TTSButton.h"

#include <charconv>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/world/StateFactory.h"

namespace gameui {

void TTSButton::Init(ecs::World& world, ecs::Entity) {
  _world = &world;
}

void TTSButton::OnPointerDown(const engine::PointerEventData&) {
  if (!_world) return;
  game::StateFactory::CreateState<game::GamePlayState>(*_world);
  engine::Log::Info("Start gameplay button pressed. Time is: " +
                    engine::ShortestText(engine::Time::Seconds()));
  // Raised last, so its handlers run after the CreateState call; a press before Init never gets
  // here.
  OnGameplayStart.Invoke();
}

}  // namespace gameui
