#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/core/AUIEntity.h"

namespace gameui {

// The debug tools' door into the round world: a level jump by number and unlocking every
// ball and slingshot, with its own controls where a screen carries them.
class DebugMenu final : public UICoreECS::AUIEntity {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("ChangeLevelButton", &DebugMenu::ChangeLevelButton);
    d.Field("AllWeaponsButton", &DebugMenu::AllWeaponsButton);
    d.Field("inputField", &DebugMenu::inputField);
  }

  engine::Ref<engine::Button> ChangeLevelButton;
  engine::Ref<engine::Button> AllWeaponsButton;
  engine::Ref<engine::InputField> inputField;

  void Awake() override;
  void OnDestroy() override;
  void Init(ecs::World& world, ecs::Entity screen) override;

  // The 1-based level typed in inputField.
  void ChangeLevel();
  // `id` is 0-based.
  void ChangeLevel(int id);
  void AllWeapons();
  void InputFieldValueChanged(const std::string& text);

 private:
  ecs::World* _world = nullptr;
  ecs::Entity _screen;
  int _changeToken = 0, _weaponsToken = 0, _fieldToken = 0;
};

}  // namespace gameui
