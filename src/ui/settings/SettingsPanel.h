/*
 * Declares the settings panel as a Behaviour that is also IBackClosable, which lets BackButton
 * find it, close it while open and open it when nothing else is in front. The sprites, buttons and
 * icons are named in Describe; the settings link, the open flag and the click tokens are set at
 * run time.
 */
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/settings/BackButton.h"

namespace gameui {

class PlayerSettings;

// The settings button and the options it folds out: sound and vibration, each a button whose
// icon shows the current setting.
class SettingsPanel final : public engine::Behaviour, public IBackClosable {
 public:
  // A tapped button jumps to this scale, 5 percent over its normal size, and shrinks back to 1.
  static constexpr float PopFrom = 1.05f;
  static constexpr float PopSeconds = 0.2f;
  // Shared by the fade and the scale in Switch, so both end together.
  static constexpr float SwitchSeconds = 0.16f;

  // The field names are separate strings that repeat the members' spelling, as in _vibroOFf;
  // renaming a member does not rename its field.
  template <class D>
  static void Describe(D& d) {
    d.Field("_vibroOn", &SettingsPanel::_vibroOn);
    d.Field("_vibroOFf", &SettingsPanel::_vibroOFf);
    d.Field("_soundOn", &SettingsPanel::_soundOn);
    d.Field("_soundOff", &SettingsPanel::_soundOff);
    d.Field("_vibro", &SettingsPanel::_vibro);
    d.Field("_sound", &SettingsPanel::_sound);
    d.Field("_open", &SettingsPanel::_open);
    d.Field("_vibroIcon", &SettingsPanel::_vibroIcon);
    d.Field("_soundIcon", &SettingsPanel::_soundIcon);
    d.Field("_optionsGroup", &SettingsPanel::_optionsGroup);
  }

  void Awake() override;
  void OnDestroy() override;

  void UpdateUI();
  void SwitchSound();
  void SwitchVibro();
  // Folds the options out or back in.
  void Switch();
  bool Shown() const { return _shown; }

  bool IsOpenInFront() const override { return _shown; }
  // Switch toggles, so this closes only a panel that is open. BackButton checks IsOpenInFront
  // first.
  void CloseByBack() override { Switch(); }

 private:
  static void Pop(engine::Button* button);

  std::shared_ptr<engine::Sprite> _vibroOn;
  std::shared_ptr<engine::Sprite> _vibroOFf;
  std::shared_ptr<engine::Sprite> _soundOn;
  std::shared_ptr<engine::Sprite> _soundOff;
  engine::Ref<engine::Button> _vibro;
  engine::Ref<engine::Button> _sound;
  engine::Ref<engine::Button> _open;
  engine::Ref<engine::Image> _vibroIcon;
  engine::Ref<engine::Image> _soundIcon;
  engine::Ref<engine::CanvasGroup> _optionsGroup;
  // Null when there is no project container or nothing is bound; the sound and vibration switches
  // then return early.
  std::shared_ptr<PlayerSettings> _playerSettings;
  bool _shown = false;
  // What OnClick.Subscribe returned, kept for OnDestroy; a token stays 0 if its button was missing
  // in Awake.
  int _openToken = 0, _soundToken = 0, _vibroToken = 0;
};

}  // namespace gameui
