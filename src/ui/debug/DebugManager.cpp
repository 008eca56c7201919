/*
 * Runs the debug window: Awake hides it, subscribes its controls, reads the keypad's code and
 * mirrors the funnel override into its toggle and field. From then on, control events call the
 * public methods, which look up the service, panel or menu they need at that moment and skip the
 * work or log when it is absent. A completed access code and debugWindowButton both end in
 * ToggleDebugWindow. OnDestroy undoes the subscriptions with the tokens kept in _clicks and the
 * token fields.
 */
#include "ui/debug/DebugManager.h"

#include <cstdio>

#include "economy/inventory/PlayerInventory.h"
#include "economy/wallets/WalletsFacade.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/ui/CanvasGroup.h"
#include "services/notifications/NotificationsService.h"
#include "ui/debug/AdNetworkPanel.h"
#include "ui/debug/DebugAccessCode.h"
#include "ui/debug/DebugFunnelOverride.h"
#include "ui/debug/DebugMenu.h"
#include "ui/debug/LevelField.h"
#include "ui/debug/LogConsole.h"
#include "ui/rewards/RewardOffers.h"

namespace gameui {
namespace {

constexpr const char* kUiRootTag = "UIRoot";

// Depth-first search that tests `object` itself before its children, so the outermost match on a
// branch wins. Returns null when nothing in the subtree has the tag.
engine::Object* FindTagged(engine::Object& object, const std::string& tag) {
  if (object.Tag() == tag) return &object;
  const engine::Transform& transform = object.GetTransform();
  for (int i = 0; i < transform.ChildCount(); ++i)
    if (engine::Object* found = FindTagged(transform.GetChild(i)->GetObject(), tag)) return found;
  return nullptr;
}

// Asks the scene's roots in order and returns the first T found. A null scene gives null, so
// callers can pass GetScene() straight in and test just the result.
template <class T>
T* FindInScene(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (const auto& root : scene->Roots())
    if (T* found = root->GetComponentInChildren<T>(true)) return found;
  return nullptr;
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->GetObject().SetActive(shown);
}

}  // namespace

DebugManager* DebugManager::InScene(engine::Scene* scene) {
  return FindInScene<DebugManager>(scene);
}

// The window starts closed and debugWindowButton starts hidden, which agrees with WireToggles
// setting the visibility toggle to on: the button appears only while the interface is hidden.
void DebugManager::Awake() {
  if (engine::Object* window = container.Get()) window->SetActive(false);
  Wire(debugWindowButton, &DebugManager::EnableDebugWindow);
  SetShown(debugWindowButton, false);
  Wire(testNotifications, &DebugManager::OnTestNotifications);
  Wire(unlockAllContentButton, &DebugManager::UnlockAllContent);
  Wire(give1000CoinsButton, &DebugManager::Give1000Coins);
  Wire(setLevelButton, &DebugManager::ChangeLevel);
  Wire(showMediationDebuggerButton, &DebugManager::ShowMediationDebugger);
  Wire(showConsoleButton, &DebugManager::ShowConsole);
  // Wire takes methods without arguments, so the close button, which has to pass false, is
  // subscribed by hand but still recorded in _clicks.
  if (engine::Button* close = closeButton.Get())
    _clicks.emplace_back(closeButton,
                         close->OnClick.Subscribe([this] { ToggleDebugWindow(false); }));
  WireToggles();
  WireFields();
  WireKeypad();
  accessCode = DebugAccessCode::Read(engine::Paths::DataDir() / DebugAccessCode::FileName);
  // The toggle and field handlers read _funnel when they fire, so they can be wired before it is
  // set. SyncFunnelOverride copies from it and has to come after.
  _funnel = FromProject<DebugFunnelOverride>();
  SyncFunnelOverride();
}

// Controls are resolved again through Get, and one that no longer resolves is skipped. The
// handlers capture `this`, so a subscription left on a surviving control would call into a
// destroyed manager.
void DebugManager::OnDestroy() {
  for (auto& [button, token] : _clicks)
    if (engine::Button* b = button.Get()) b->OnClick.Unsubscribe(token);
  if (engine::Toggle* t = uiVisibilityToggle.Get()) t->OnValueChanged.Unsubscribe(_uiToggleToken);
  if (engine::Toggle* t = chromaKeyToggle.Get()) t->OnValueChanged.Unsubscribe(_chromaToggleToken);
  if (engine::Toggle* t = debugFunnelIDToggle.Get())
    t->OnValueChanged.Unsubscribe(_funnelToggleToken);
  if (engine::InputField* f = levelNumberInputField.Get())
    f->OnValueChanged.Unsubscribe(_levelFieldToken);
  if (engine::InputField* f = debugFunnelIDInputField.Get())
    f->OnValueChanged.Unsubscribe(_funnelFieldToken);
}

void DebugManager::Wire(const engine::Ref<engine::Button>& button, void (DebugManager::*action)()) {
  // The button is stored beside its token because OnDestroy needs both to unsubscribe.
  if (engine::Button* b = button.Get())
    _clicks.emplace_back(button, b->OnClick.Subscribe([this, action] { (this->*action)(); }));
}

void DebugManager::WireToggles() {
  if (engine::Toggle* t = uiVisibilityToggle.Get()) {
    _uiToggleToken = t->OnValueChanged.Subscribe([this](bool on) { ToggleUIVisibility(on); });
    t->SetIsOn(true, false);
  }
  if (engine::Toggle* t = chromaKeyToggle.Get()) {
    _chromaToggleToken = t->OnValueChanged.Subscribe([this](bool on) { ToggleChromaKey(on); });
    t->SetIsOn(false, false);
  }
  // Called directly, so the backdrop starts off even when no toggle is assigned.
  ToggleChromaKey(false);
  if (engine::Toggle* t = debugFunnelIDToggle.Get())
    _funnelToggleToken = t->OnValueChanged.Subscribe([this](bool on) {
      if (_funnel) _funnel->SetEnabled(on);
    });
}

void DebugManager::WireFields() {
  if (engine::InputField* f = levelNumberInputField.Get())
    _levelFieldToken = f->OnValueChanged.Subscribe(
        [this](const std::string& text) { InputFieldValueChanged(text); });
  if (engine::InputField* f = debugFunnelIDInputField.Get())
    _funnelFieldToken = f->OnValueChanged.Subscribe([this](const std::string& text) {
      if (_funnel) _funnel->SetFunnelText(text);
    });
}

// Buttons count from 0 and digits from 1: accessCodeButtons[0] types "1" and accessCodeButtons[8]
// types "9". An unassigned entry is skipped without shifting the digits of the others.
void DebugManager::WireKeypad() {
  for (size_t i = 0; i < accessCodeButtons.size(); ++i)
    if (engine::Button* b = accessCodeButtons[i].Get()) {
      const std::string digit = std::to_string(i + 1);
      _clicks.emplace_back(accessCodeButtons[i],
                           b->OnClick.Subscribe([this, digit] { InputAccessCode(digit); }));
    }
}

// A launch with `--funnel` shows in the window as the toggle on and its number typed.
void DebugManager::SyncFunnelOverride() {
  if (!_funnel) return;
  if (engine::Toggle* t = debugFunnelIDToggle.Get()) t->SetIsOn(_funnel->Enabled(), false);
  if (engine::InputField* f = debugFunnelIDInputField.Get())
    f->SetTextWithoutNotify(_funnel->FunnelText());
}

void DebugManager::Update() {
  if (engine::Text* text = timeText.Get()) {
    char seconds[32];
    // Two decimals, so 12.5 seconds reads "12.50"; snprintf cuts the text to the buffer and always
    // ends it with a null.
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(engine::Time::Seconds()));
    text->SetText(seconds);
  }
}

// Compares the latest digits with the code, so a wrong start needs no reset. With code "123456"
// and "912345" typed, pressing 6 drops the 9, appends the 6 and matches. Without a code the
// presses are not even recorded.
void DebugManager::InputAccessCode(const std::string& value) {
  if (!accessCode) return;
  if (currentInput.size() >= accessCode->size()) currentInput.erase(0, 1);
  currentInput += value;
  if (currentInput != *accessCode) return;
  ToggleDebugWindow(true);
  // Emptied after a match, so opening the window again takes the whole code.
  currentInput.clear();
}

void DebugManager::ToggleDebugWindow(bool value) {
  if (engine::Object* window = container.Get()) window->SetActive(value);
}

void DebugManager::EnableDebugWindow() {
  ToggleDebugWindow(true);
}

// False when no container is assigned, as well as when it is inactive.
bool DebugManager::WindowOpen() const {
  engine::Object* window = container.Get();
  return window && window->ActiveSelf();
}

// The service lives across scene loads, so it is looked for among the kept objects too.
void DebugManager::OnTestNotifications() {
  engine::SceneManager& scenes = engine::Runtime::Current()->Scenes();
  // The persistent scene is searched first, and the first service found ends the method.
  // ActiveScene can be null, hence the check in the loop; the warning is reached only when neither
  // scene holds a service.
  for (engine::Scene* scene : {&scenes.PersistentScene(), scenes.ActiveScene()}) {
    if (!scene) continue;
    for (const auto& root : scene->Roots())
      if (auto* service = root->GetComponentInChildren<services::NotificationsService>(true)) {
        service->RescheduleForTest();
        engine::Log::Info("DebugManager: reminders rescheduled for testing (minutes for hours)");
        return;
      }
  }
  engine::Log::Warning("DebugManager: no notifications service in the scene; nothing rescheduled");
}

void DebugManager::UnlockAllContent() {
  if (auto inventory = FromProject<economy::PlayerInventory>()) {
    inventory->AddAllBullets();
    inventory->AddAllSlingshots();
  }
}

void DebugManager::Give1000Coins() {
  if (auto wallets = FromScene<economy::WalletsFacade>()) wallets->Player().Add(GivenCoins);
}

// Reads the number from this window's own field but leaves the jump to DebugMenu, which holds the
// world. Both are checked before parsing, so a missing one gives a single error.
void DebugManager::ChangeLevel() {
  engine::InputField* field = levelNumberInputField.Get();
  DebugMenu* menu = FindInScene<DebugMenu>(GetObject().GetScene());
  if (!field || !menu) {
    engine::Log::Error("DebugManager: no level field or no debug menu in the scene; no jump");
    return;
  }
  // The field is 1-based and DebugMenu::ChangeLevel(int) is 0-based: "12" is passed on as 11. Text
  // that does not parse is logged by ParseWholeNumber and leaves the window open to correct it.
  if (auto n = ParseWholeNumber(field->GetText(), "DebugManager")) {
    menu->ChangeLevel(*n - 1);
    ToggleDebugWindow(false);
  }
}

void DebugManager::InputFieldValueChanged(const std::string& text) {
  // Writing back without a notification keeps the correction from triggering this handler again.
  // Typing "-5" shows "1".
  if (engine::InputField* field = levelNumberInputField.Get())
    field->SetTextWithoutNotify(CorrectLevelText(text));
}

// Hides the interface through the alpha of the canvas group on the tagged object, leaving that
// object active. While it is hidden debugWindowButton is shown, giving a way to reopen the window
// and switch the interface back on.
void DebugManager::ToggleUIVisibility(bool value) {
  engine::Scene* scene = GetObject().GetScene();
  engine::Object* root = nullptr;
  if (scene)
    for (const auto& object : scene->Roots())
      if ((root = FindTagged(*object, kUiRootTag))) break;
  if (auto* group = root ? root->GetComponent<engine::CanvasGroup>() : nullptr)
    group->Alpha = value ? 1.0f : 0.0f;
  else
    engine::Log::Error("DebugManager: no canvas group on an object tagged \"UIRoot\"");
  SetShown(debugWindowButton, !value);
}

void DebugManager::ToggleChromaKey(bool value) {
  if (engine::RendererComponent* renderer = chromaKey.Get()) renderer->SetEnabled(value);
}

void DebugManager::ShowMediationDebugger() {
  if (AdNetworkPanel* panel = adNetwork.Get()) panel->Show(true);
}

void DebugManager::ShowConsole() {
  if (LogConsole* panel = console.Get()) panel->Show(true);
}

// Counts as open while the window is, whether or not the console or the ad panel covers it;
// CloseByBack sorts out which of them closes.
bool DebugManager::IsOpenInFront() const {
  return WindowOpen();
}

// The console and the ad network's page sit on the window; back closes them first.
void DebugManager::CloseByBack() {
  if (LogConsole* panel = console.Get(); panel && panel->IsShown())
    panel->Show(false);
  else if (AdNetworkPanel* ads = adNetwork.Get(); ads && ads->IsShown())
    ads->Show(false);
  else
    ToggleDebugWindow(false);
}

}  // namespace gameui
