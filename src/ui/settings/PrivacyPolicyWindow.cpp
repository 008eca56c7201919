/*
 * Connects the consent window's buttons and finds the window that is up. Awake subscribes the open
 * buttons and Init the accept button; both record button and token in _clicks, from which
 * OnDestroy undoes them.
 */
#include "ui/settings/PrivacyPolicyWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Network.h"

namespace gameui {

void PrivacyPolicyWindow::Awake() {
  engine::Log::Info("Policy window awake");
  for (const auto& button : openPrivacyButtons)
    if (engine::Button* b = button.Get())
      _clicks.emplace_back(button, b->OnClick.Subscribe([this] { OpenPolicy(); }));
}

void PrivacyPolicyWindow::OnDestroy() {
  // The open handlers capture this, so they must not outlive the window. Buttons that are already
  // gone are skipped.
  for (auto& [button, token] : _clicks)
    if (engine::Button* b = button.Get()) b->OnClick.Unsubscribe(token);
}

// Adds a handler and replaces none, so after two calls one click runs both actions. Without an
// accept button the action is dropped.
void PrivacyPolicyWindow::Init(std::function<void()> action) {
  if (engine::Button* accept = acceptPrivacyButton.Get())
    _clicks.emplace_back(acceptPrivacyButton, accept->OnClick.Subscribe(std::move(action)));
}

void PrivacyPolicyWindow::OpenPolicy() {
  engine::Network::OpenUrl(privacyPolicyURL);
}

PrivacyPolicyWindow* PrivacyPolicyWindow::FindShown() {
  engine::SceneManager& scenes = engine::Runtime::Get().Scenes();
  for (engine::Scene* scene : {scenes.ActiveScene(), &scenes.PersistentScene()}) {
    if (!scene) continue;
    for (const auto& root : scene->Roots())
      if (auto* window = root->GetComponentInChildren<PrivacyPolicyWindow>(true);
          window && window->GetObject().ActiveInHierarchy())
        return window;
  }
  return nullptr;
}

}  // namespace gameui
