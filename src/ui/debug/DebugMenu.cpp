/*
 * Turns a level number into a SetNewLevelSignal in the ECS world and unlocks the whole inventory
 * on request. Its own controls are subscribed in Awake, and DebugManager also calls
 * ChangeLevel(int) directly. Init has to supply the world before a jump can work.
 */
#include "ui/debug/DebugMenu.h"

#include "economy/inventory/PlayerInventory.h"
#include "ecs/World.h"
#include "engine/core/Log.h"
#include "game/world/SignalComponents.h"
#include "ui/debug/LevelField.h"
#include "ui/rewards/RewardOffers.h"

namespace gameui {

void DebugMenu::Awake() {
  if (engine::Button* button = ChangeLevelButton.Get())
    _changeToken = button->OnClick.Subscribe([this] { ChangeLevel(); });
  if (engine::Button* button = AllWeaponsButton.Get())
    _weaponsToken = button->OnClick.Subscribe([this] { AllWeapons(); });
  if (engine::InputField* field = inputField.Get())
    _fieldToken = field->OnValueChanged.Subscribe(
        [this](const std::string& text) { InputFieldValueChanged(text); });
}

void DebugMenu::OnDestroy() {
  if (engine::Button* button = ChangeLevelButton.Get()) button->OnClick.Unsubscribe(_changeToken);
  if (engine::Button* button = AllWeaponsButton.Get()) button->OnClick.Unsubscribe(_weaponsToken);
  if (engine::InputField* field = inputField.Get()) field->OnValueChanged.Unsubscribe(_fieldToken);
}

// Keeps the world's address, not a copy, so the world must outlive any later jump.
void DebugMenu::Init(ecs::World& world, ecs::Entity screen) {
  engine::Log::Info("Debug Menu Init");
  _world = &world;
  _screen = screen;
}

void DebugMenu::ChangeLevel() {
  engine::InputField* field = inputField.Get();
  if (!field) return;
  // Typed levels start at 1 and stored ones at 0, so "7" asks for level 6; unreadable text is
  // logged and no signal is made.
  if (auto n = ParseWholeNumber(field->GetText(), "DebugMenu")) ChangeLevel(*n - 1);
}

void DebugMenu::ChangeLevel(int id) {
  if (!_world) {
    engine::Log::Error("DebugMenu: no world yet; no level jump");
    return;
  }
  // The jump is only requested here: the signal sits on a fresh entity until DebugMenuSystem runs
  // and reads it.
  _world->Add<game::SetNewLevelSignal>(_world->NewEntity()).Level = id;
}

void DebugMenu::AllWeapons() {
  if (auto inventory = FromProject<economy::PlayerInventory>()) {
    inventory->AddAllBullets();
    inventory->AddAllSlingshots();
  }
}

void DebugMenu::InputFieldValueChanged(const std::string& text) {
  // Set without a notification, so the corrected text does not call this handler again.
  if (engine::InputField* field = inputField.Get())
    field->SetTextWithoutNotify(CorrectLevelText(text));
}

}  // namespace gameui
