/*
 * Drives the settings button and the options it folds out. Awake connects the buttons and starts
 * folded in; SwitchSound and SwitchVibro change the shared PlayerSettings, save them and redraw
 * the icons through UpdateUI. _shown alone records whether the options are out, and BackButton
 * reads it through IsOpenInFront.
 */
#include "ui/settings/SettingsPanel.h"

#include "core/container/ProjectContainer.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiTweens.h"
#include "ui/settings/PlayerSettings.h"

namespace gameui {
namespace {

// Folded in, the options neither take taps nor hide the level from the player's aim.
void SetOptionsOpen(engine::CanvasGroup& group, bool open) {
  group.Interactable = open;
  group.BlocksRaycasts = open;
}

}  // namespace

void SettingsPanel::Awake() {
  // Without a project container the scene's guard is already on its way to the start-up.
  if (auto* project = core::ProjectContainer::Instance();
      project && !project->TryGetComponent(_playerSettings))
    engine::Log::Error("SettingsPanel on '" + GetObject().Name() +
                       "': no PlayerSettings is bound; the switches do nothing");
  if (engine::Button* open = _open.Get())
    _openToken = open->OnClick.Subscribe([this] { Switch(); });
  if (engine::Button* sound = _sound.Get())
    _soundToken = sound->OnClick.Subscribe([this] { SwitchSound(); });
  if (engine::Button* vibro = _vibro.Get())
    _vibroToken = vibro->OnClick.Subscribe([this] { SwitchVibro(); });
  if (engine::CanvasGroup* group = _optionsGroup.Get()) {
    // Set directly to match the initial _shown of false; Switch would flip the flag and animate.
    SetOptionsOpen(*group, false);
    group->Alpha = 0;
  }
  UpdateUI();
}

void SettingsPanel::OnDestroy() {
  if (engine::Button* open = _open.Get()) open->OnClick.Unsubscribe(_openToken);
  if (engine::Button* sound = _sound.Get()) sound->OnClick.Unsubscribe(_soundToken);
  if (engine::Button* vibro = _vibro.Get()) vibro->OnClick.Unsubscribe(_vibroToken);
}

// Nothing calls this when the settings change, so whoever changes them must. Without settings the
// icons keep the sprites they have.
void SettingsPanel::UpdateUI() {
  if (!_playerSettings) return;
  if (engine::Image* icon = _soundIcon.Get())
    icon->Sprite = _playerSettings->SoundsEnabled ? _soundOn : _soundOff;
  if (engine::Image* icon = _vibroIcon.Get())
    icon->Sprite = _playerSettings->VibroEnbaled ? _vibroOn : _vibroOFf;
}

void SettingsPanel::SwitchSound() {
  if (!_playerSettings) return;
  _playerSettings->SoundsEnabled = !_playerSettings->SoundsEnabled;
  // Flipping the flag does not reach the mixer; without this call the old volume would stay.
  _playerSettings->UpdateSound();
  _playerSettings->Save();
  Pop(_sound.Get());
  UpdateUI();
}

void SettingsPanel::SwitchVibro() {
  if (!_playerSettings) return;
  _playerSettings->VibroEnbaled = !_playerSettings->VibroEnbaled;
  _playerSettings->Save();
  // Tested after the flip, so turning vibration on gives a sample of it and turning it off stays
  // still.
  if (_playerSettings->VibroEnbaled) engine::Haptics::Play(engine::HapticPattern::LightImpact);
  Pop(_vibro.Get());
  UpdateUI();
}

void SettingsPanel::Pop(engine::Button* button) {
  if (!button) return;
  engine::Transform& transform = button->GetObject().GetTransform();
  // A tween left from an earlier tap would go on writing the scale against the new one. Starting
  // from a fixed 1.05 also keeps quick taps from adding up.
  engine::Tweener::Kill(&transform);
  transform.SetLocalScale(engine::Vec3(PopFrom));
  engine::tween::Scale(transform, 1.0f, PopSeconds);
}

void SettingsPanel::Switch() {
  // Flips even without an options group, so IsOpenInFront follows the flag and not what is drawn.
  _shown = !_shown;
  engine::CanvasGroup* group = _optionsGroup.Get();
  if (!group) return;
  engine::Transform& transform = group->GetObject().GetTransform();
  // The fade runs on the group and the scale on its transform, so each target needs its own Kill.
  engine::Tweener::Kill(group);
  engine::Tweener::Kill(&transform);
  engine::tween::Fade(*group, _shown ? 1.0f : 0.0f, SwitchSeconds);
  // Input changes at once, not when the fade ends: while folding in, the options are still visible
  // for up to 0.16 seconds but no longer take taps.
  SetOptionsOpen(*group, _shown);
  transform.SetLocalScale(engine::Vec3(1, 1.1f, 1));
  engine::tween::Scale(transform, 1.0f, SwitchSeconds);
}

}  // namespace gameui
