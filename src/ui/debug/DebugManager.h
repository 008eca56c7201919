/*
 * Declares the component behind the debug window, with references to its controls and the state
 * that lives between clicks. Describe exposes the references by name; Awake then subscribes to the
 * ones that resolve, and their events call the public methods. Keypad presses gather in
 * currentInput until they equal accessCode. The back-button interface reports the window as open
 * and closes one layer per call.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/RendererComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/settings/BackButton.h"

namespace engine {
class Scene;
}

namespace gameui {

// Names are enough here, since the header only holds references and a shared_ptr to these types;
// the .cpp includes their full definitions.
class AdNetworkPanel;
class DebugFunnelOverride;
class LogConsole;

// The testers' debug window, opened by the hidden button or by typing the access code on the
// keypad: level jumps, unlocking everything, coins, test reminders, the interface hidden for
// recordings, a chroma-key backdrop, the level-order override, the ad network's state and the
// log console.
class DebugManager final : public engine::Behaviour, public IBackClosable {
 public:
  static constexpr int GivenCoins = 1000;

  // Lists the assignable references only. The access code, typed input, funnel override and tokens
  // are run-time state filled in by the methods, so they stay out.
  template <class D>
  static void Describe(D& d) {
    d.Field("timeText", &DebugManager::timeText);
    d.Field("debugWindowButton", &DebugManager::debugWindowButton);
    d.Field("testNotifications", &DebugManager::testNotifications);
    d.Field("unlockAllContentButton", &DebugManager::unlockAllContentButton);
    d.Field("give1000CoinsButton", &DebugManager::give1000CoinsButton);
    d.Field("setLevelButton", &DebugManager::setLevelButton);
    d.Field("showMediationDebuggerButton", &DebugManager::showMediationDebuggerButton);
    d.Field("showConsoleButton", &DebugManager::showConsoleButton);
    d.Field("closeButton", &DebugManager::closeButton);
    d.Field("uiVisibilityToggle", &DebugManager::uiVisibilityToggle);
    d.Field("chromaKeyToggle", &DebugManager::chromaKeyToggle);
    d.Field("debugFunnelIDToggle", &DebugManager::debugFunnelIDToggle);
    d.Field("levelNumberInputField", &DebugManager::levelNumberInputField);
    d.Field("debugFunnelIDInputField", &DebugManager::debugFunnelIDInputField);
    d.Field("accessCodeButtons", &DebugManager::accessCodeButtons);
    d.Field("chromaKey", &DebugManager::chromaKey);
    d.Field("container", &DebugManager::container);
    d.Field("console", &DebugManager::console);
    d.Field("adNetwork", &DebugManager::adNetwork);
  }

  // The manager of `scene`, or null.
  static DebugManager* InScene(engine::Scene* scene);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // `value` is appended whole, and the keypad passes one digit per press. Does nothing while there
  // is no access code.
  void InputAccessCode(const std::string& value);
  void ToggleDebugWindow(bool value);
  void EnableDebugWindow();
  bool WindowOpen() const;
  void OnTestNotifications();
  void UnlockAllContent();
  void Give1000Coins();
  void ChangeLevel();
  void InputFieldValueChanged(const std::string& text);
  // True shows the interface and hides debugWindowButton; false does the reverse.
  void ToggleUIVisibility(bool value);
  void ToggleChromaKey(bool value);
  void ShowMediationDebugger();
  void ShowConsole();

  bool IsOpenInFront() const override;
  // Closes one layer per call: with the console shown over the window, the first call hides the
  // console and the second the window.
  void CloseByBack() override;

  const std::string& CurrentInput() const { return currentInput; }
  bool HasAccessCode() const { return accessCode.has_value(); }

 private:
  // Subscribes `action` to the button's click and records the token for OnDestroy; an unassigned
  // button is skipped.
  void Wire(const engine::Ref<engine::Button>& button, void (DebugManager::*action)());
  void WireToggles();
  void WireFields();
  void WireKeypad();
  void SyncFunnelOverride();

  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Button> debugWindowButton;
  engine::Ref<engine::Button> testNotifications;
  engine::Ref<engine::Button> unlockAllContentButton;
  engine::Ref<engine::Button> give1000CoinsButton;
  engine::Ref<engine::Button> setLevelButton;
  engine::Ref<engine::Button> showMediationDebuggerButton;
  engine::Ref<engine::Button> showConsoleButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Toggle> uiVisibilityToggle;
  engine::Ref<engine::Toggle> chromaKeyToggle;
  engine::Ref<engine::Toggle> debugFunnelIDToggle;
  engine::Ref<engine::InputField> levelNumberInputField;
  engine::Ref<engine::InputField> debugFunnelIDInputField;
  // Order matters: the entry at index i types the digit i + 1.
  std::vector<engine::Ref<engine::Button>> accessCodeButtons;
  // Set once, in Awake. Empty means that keypad presses are ignored.
  std::optional<std::string> accessCode;
  engine::Ref<engine::RendererComponent> chromaKey;
  // The latest digits typed, never longer than the access code and cleared when they match it.
  std::string currentInput;
  engine::Ref<engine::Object> container;
  engine::Ref<LogConsole> console;
  engine::Ref<AdNetworkPanel> adNetwork;

  // May be null, so each use checks it first; the funnel toggle and field then have no effect.
  std::shared_ptr<DebugFunnelOverride> _funnel;
  // Every subscription, so the manager leaves nothing behind on controls that outlive it.
  std::vector<std::pair<engine::Ref<engine::Button>, int>> _clicks;
  // These events carry a value and belong to toggles and fields, so their tokens cannot go in
  // _clicks, which pairs tokens with buttons. A token means something only if its control resolved
  // in Awake.
  int _uiToggleToken = 0, _chromaToggleToken = 0, _funnelToggleToken = 0;
  int _levelFieldToken = 0, _funnelFieldToken = 0;
};

}  // namespace gameui
