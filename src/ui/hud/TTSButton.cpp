#include "ui/hud/TTSButton.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/world/StateFactory.h"

namespace gameui {

namespace {

std::string Shortest(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void TTSButton::Init(ecs::World& world, ecs::Entity) {
  _world = &world;
}

void TTSButton::OnPointerDown(const engine::PointerEventData&) {
  if (!_world) return;
  game::StateFactory::CreateState<game::GamePlayState>(*_world);
  engine::Log::Info("Start gameplay button pressed. Time is: " + Shortest(engine::Time::Seconds()));
  OnGameplayStart.Invoke();
}

}  // namespace gameui
