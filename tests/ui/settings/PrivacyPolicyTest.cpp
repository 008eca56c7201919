/*
 * Activates the consent window from the ads service prefab and presses its buttons through their
 * click events. The two policy buttons must reach the browser, and the accept button alone must
 * run the callback handed to Init.
 */
#include "ui/settings/PrivacyPolicyWindow.h"

#include <gtest/gtest.h>

#include "ads/AdsTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/ui/UiTypes.h"
#include "sdk/SdkTypes.h"
#include "support/GameRuntime.h"
#include "ui/UiGameTypes.h"

namespace {

// The consent window as the ads service prefab ships it.
TEST(PrivacyPolicyTest, ItsButtonsOpenThePolicyInTheBrowserAndAcceptRunsTheConsent) {
  testsupport::GameRuntime runtime;
  auto& r = engine::TypeRegistry::Instance();
  engine::RegisterUiTypes(r);
  sdk::RegisterSdkTypes(r);
  ads::RegisterAdsTypes(r);
  gameui::RegisterGameUiTypes(r);
  auto prefab = engine::AssetDatabase::Load<engine::Prefab>("ads/mediation_ads_service.json");
  ASSERT_TRUE(prefab);
  engine::Object* ads = engine::Instantiate(*prefab);
  auto* window = ads->GetComponentInChildren<gameui::PrivacyPolicyWindow>(true);
  ASSERT_NE(window, nullptr);
  // The window already exists in the instantiated prefab, but FindShown reports it only after the
  // SetActive call below.
  EXPECT_EQ(gameui::PrivacyPolicyWindow::FindShown(), nullptr);

  // Capture starts before activation, because the awake message is logged while the window is
  // being activated.
  engine::LogCapture log;
  window->GetObject().SetActive(true);
  EXPECT_EQ(gameui::PrivacyPolicyWindow::FindShown(), window);
  EXPECT_EQ(log.Count("Policy window awake"), 1);
  int accepted = 0;
  window->Init([&] { ++accepted; });
  ASSERT_EQ(window->OpenButtons().size(), 2u);
  for (const auto& open : window->OpenButtons()) open->OnClick.Invoke();
  EXPECT_EQ(runtime.Browser().Opened, (std::vector<std::string>{"https://example.com/privacy",
                                                                "https://example.com/privacy"}));
  // Reading the policy, even twice, must not count as consent.
  EXPECT_EQ(accepted, 0);
  window->AcceptButton()->OnClick.Invoke();
  EXPECT_EQ(accepted, 1);
}

}  // namespace
