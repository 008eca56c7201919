#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

namespace gameui {

// The consent window ads wait for where the law asks for consent. Its open buttons show the
// privacy policy in the system browser; the accept button runs what the ads service hands to
// Init.
class PrivacyPolicyWindow final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("privacyPolicyURL", &PrivacyPolicyWindow::privacyPolicyURL);
    d.Field("openPrivacyButtons", &PrivacyPolicyWindow::openPrivacyButtons);
    d.Field("acceptPrivacyButton", &PrivacyPolicyWindow::acceptPrivacyButton);
  }

  void Init(std::function<void()> action);
  engine::Button* AcceptButton() const { return acceptPrivacyButton.Get(); }
  const std::vector<engine::Ref<engine::Button>>& OpenButtons() const { return openPrivacyButtons; }

  // A window of any loaded scene that is up.
  static PrivacyPolicyWindow* FindShown();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OpenPolicy();

  std::string privacyPolicyURL;
  std::vector<engine::Ref<engine::Button>> openPrivacyButtons;
  engine::Ref<engine::Button> acceptPrivacyButton;
  std::vector<std::pair<engine::Ref<engine::Button>, int>> _clicks;
};

}  // namespace gameui
