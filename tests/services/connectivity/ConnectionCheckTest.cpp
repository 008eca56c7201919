/*
 * Exercises the no-connection window, built from its shipped prefab, for each way it can notice a
 * lost network: at a level change, in every frame, or by a failed interstitial load. Make builds
 * the window with the wanted type; the test then switches the scripted reachability, steps frames,
 * and reads Blocking and the active objects of the prefab. While blocking, the Content object is
 * shown with one of two messages. Remote config and the ad network are set up before the prefab is
 * instantiated.
 */
#include "services/connectivity/ConnectionCheck.h"

#include <gtest/gtest.h>

#include "core/container/ProjectContainer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/UiTypes.h"
#include "sdk/SdkTypes.h"
#include "sdk/testnetwork/TestAdNetwork.h"
#include "services/ServicesTypes.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "support/GameRuntime.h"

namespace {

using services::ConnectionCheck;
using services::ConnectionCheckType;

// The shipped no-connection window in a headless runtime whose network the test scripts.
class ConnectionWorld : public ::testing::Test {
 protected:
  // The prefab names its components by type, so the types must be in the registry before Make
  // loads and instantiates it.
  ConnectionWorld() {
    auto& r = engine::TypeRegistry::Instance();
    engine::RegisterUiTypes(r);
    sdk::RegisterSdkTypes(r);
    services::RegisterServicesTypes(r);
  }
  // With `windowActive` false the remote switch is off.
  void Make(ConnectionCheckType type, bool windowActive = true) {
    if (!windowActive) {
      // The switch is turned off before the window exists, so the window meets it from its first
      // frame.
      auto defaults = std::make_shared<services::RemoteConfigDefaults>();
      defaults->default_internet_window_active = false;
      engine::Object::Create("[RemoteConfig]")
          ->AddComponent<services::RemoteConfigManager>()
          .SetDefaultValues(defaults);
    }
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>("screens/no_connection.json");
    // The ASSERT macros return from the function they stand in, which is why Make is void and not
    // a function that returns the window.
    ASSERT_TRUE(prefab);
    root = engine::Instantiate(*prefab);
    check = root->GetComponent<ConnectionCheck>();
    ASSERT_NE(check, nullptr);
    // Set before the first frame runs, so that frame already works with the type under test.
    check->SetType(type);
    runtime.Frame();
  }
  // Both flags are needed: a text may keep its own active flag while the Content around it is
  // switched off. The name must be that of a child of Card.
  bool Shown(const char* message) {
    engine::Object* content = root->FindChild("Content");
    engine::Object* text = content->FindChild("Card")->FindChild(message);
    return content->ActiveSelf() && text->ActiveSelf();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame();
  }

  testsupport::GameRuntime runtime;
  engine::Object* root = nullptr;
  ConnectionCheck* check = nullptr;
};

TEST_F(ConnectionWorld, BetweenLevelsTheNetworkLostMidLevelBlocksOnlyAtTheNextLevelChange) {
  Make(ConnectionCheckType::ReachabilityCheckBetweenLevels);
  runtime.Reachability().Set(false);
  // Two seconds at 60 frames a second without a network, to show that time alone does not block in
  // this mode.
  Frames(120);
  EXPECT_FALSE(check->Blocking()) << "mid-level nothing blocks";
  check->LevelChange();
  EXPECT_TRUE(check->Blocking());
  EXPECT_TRUE(Shown("NoConnection"));
  EXPECT_FALSE(Shown("PleaseWait"));
  Frames(60);
  EXPECT_TRUE(check->Blocking());
  // No second LevelChange is needed for the release; one frame with the network back is enough.
  runtime.Reachability().Set(true);
  runtime.Frame();
  EXPECT_FALSE(check->Blocking()) << "rechecked every frame while blocking";
  EXPECT_FALSE(root->FindChild("Content")->ActiveSelf());
}

TEST_F(ConnectionWorld, ConstantlyItBlocksAndReleasesInTheFirstFrameOfTheChange) {
  Make(ConnectionCheckType::ReachabilityCheckConstant);
  runtime.Reachability().Set(false);
  runtime.Frame();
  EXPECT_TRUE(check->Blocking());
  runtime.Reachability().Set(true);
  runtime.Frame();
  EXPECT_FALSE(check->Blocking());
}

// Back in the app while blocking: please wait at once, the no-connection message again after
// 2 s without a network.
TEST_F(ConnectionWorld, ComingBackWhileBlockingSaysPleaseWaitThenNoConnection) {
  for (auto type : {ConnectionCheckType::ReachabilityCheckConstant,
                    ConnectionCheckType::ReachabilityCheckBetweenLevels}) {
    SCOPED_TRACE(static_cast<int>(type));
    Make(type);
    runtime.Reachability().Set(false);
    // This is what blocks in the between-levels mode; in the constant mode the frame after it
    // would do so without the call.
    check->LevelChange();
    runtime.Frame();
    ASSERT_TRUE(check->Blocking());
    // The message changes within this call, as no frame is run before the checks.
    runtime.SendApplicationFocus(true);
    EXPECT_TRUE(Shown("PleaseWait"));
    EXPECT_FALSE(Shown("NoConnection"));
    // At 60 frames a second, 110 frames are about 1.83 s and the 15 after them bring it to about
    // 2.08 s, so the two checks lie on either side of the 2 s limit.
    Frames(110);
    EXPECT_TRUE(Shown("PleaseWait"));
    Frames(15);
    EXPECT_TRUE(Shown("NoConnection"));
    EXPECT_FALSE(Shown("PleaseWait"));
    // The network is restored and the window destroyed before the next type's turn; the frame lets
    // the destruction take effect, so the two windows do not overlap.
    runtime.Reachability().Set(true);
    engine::Destroy(root);
    runtime.Frame();
  }
}

TEST_F(ConnectionWorld, ByInterstitialLoadsAFailedLoadBlocksAndTheNextLoadReleases) {
  auto& project = engine::Object::Create("[Project]")->AddComponent<core::ProjectContainer>();
  auto settings = engine::AssetDatabase::Load<sdk::TestAdNetworkSettings>("sdk/test_network.json");
  sdk::TestAdNetworkTuning tuning = settings->Tuning;
  // Apply returns an error text, empty on success. With these settings a load is filled after 0.1
  // s, so the 30 frames given to each load, half a second at 60 a second, leave ample time.
  ASSERT_EQ(tuning.Apply("fill=1,latency=0.1"), "");
  auto network = std::make_shared<sdk::TestAdNetwork>(settings, tuning, 1, "US");
  // Bound under the interface type and before Make, so that the window can find the network by
  // that type when it starts.
  project.Bind<sdk::IMediationSdk>(std::static_pointer_cast<sdk::IMediationSdk>(network));
  Make(ConnectionCheckType::AdLoadCheck);
  network->InitializeSdk();
  Frames(30);
  runtime.Reachability().Set(false);
  // The fill setting would let this load succeed; it is the missing network that makes it fail.
  network->LoadInterstitial("unit");
  Frames(30);
  EXPECT_TRUE(check->Blocking());
  EXPECT_TRUE(Shown("NoConnection"));
  runtime.Reachability().Set(true);
  // In this mode the network coming back is not what releases the window: a load has to succeed.
  network->LoadInterstitial("unit");
  Frames(30);
  EXPECT_FALSE(check->Blocking());
}

TEST_F(ConnectionWorld, WithTheRemoteSwitchOffTheWindowNeverShows) {
  Make(ConnectionCheckType::ReachabilityCheckConstant, false);
  runtime.Reachability().Set(false);
  Frames(10);
  // From here the other ways to bring up the window are tried in turn: a level change, a direct
  // SetState and a return to the app, followed by frames enough for a delayed message.
  check->LevelChange();
  check->SetState(true);
  runtime.SendApplicationFocus(true);
  Frames(200);
  EXPECT_FALSE(check->Active());
  EXPECT_FALSE(check->Blocking());
  EXPECT_FALSE(root->FindChild("Content")->ActiveSelf());
}

}  // namespace
