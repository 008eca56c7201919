/*
 * Builds the world that the reward screen tests run in: small catalogues, the economy services
 * over stored preferences, an ads service that needs no real ads, and the systems that pay out
 * rewards. Install creates the services in order of need, binds them to the project or scene
 * container where the screens look them up, and hands the same objects to the round systems. A tap
 * on a screen and the grant in a later frame therefore meet in the same shared state, which tests
 * read through the protected members.
 */
#pragma once

#include <memory>
#include <string>

#include "ads/AdActionStorage.h"
#include "ads/AdActionsDispatcher.h"
#include "ads/AddCoinsProcessing.h"
#include "ads/AddKeysProcessing.h"
#include "ads/BonusRewardCoinsProcessing.h"
#include "ads/GetBoxRewardProcessing.h"
#include "ads/NoAdsService.h"
#include "ads/X2ProgressProcessing.h"
#include "core/storage/PrefsDataStorage.h"
#include "economy/inventory/PlayerRewardGroup.h"
#include "economy/rewards/BoxRewardGenerator.h"
#include "economy/rewards/ChestRewardGenerator.h"
#include "economy/rewards/ChestsProgression.h"
#include "economy/roundend/RoundEndSequenceRunner.h"
#include "economy/wallets/WalletsFacade.h"
#include "engine/core/Random.h"
#include "engine/platform/Haptics.h"
#include "game/levels/LevelProgressionInfo.h"
#include "game/round/GetBallsProcessing.h"
#include "game/round/RoundAssembly.h"
#include "services/analytics/LogAnalyticsProvider.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "ui/hud/HudFixture.h"
#include "ui/settings/PlayerSettings.h"

namespace rewardstest {

// The shipped reward screens over the real economy services, the no-ads service and the
// round's grant systems, as the game scene has them. The catalogues are small: three balls and
// three slingshots, item 0 owned by a new player, ball 2 the first-chest guarantee, slingshot 1
// the first gift box. Frames are 1/8 s.
class RewardsWorld : public hudtest::HudWorld {
 protected:
  // Serves as both ID and index, so it has to stay below the three items made in Install.
  static constexpr int FirstChestBall = 2;

  // Install uses the members below, and those exist only after the base constructor has returned.
  // Later makes the base wait, and the world is built from this body instead.
  RewardsWorld() : HudWorld(Later{}) {
    Build([this](ecs::Systems& group) { Install(group); });
  }
  // With round systems of a deriving fixture after the grant systems; `more` runs before that
  // fixture's own members exist.
  explicit RewardsWorld(const Extension& more) : HudWorld(Later{}) {
    Build([this, more](ecs::Systems& group) {
      Install(group);
      more(group);
    });
  }

  // Creation comes first, then binding, then the systems, since each stage uses the objects of the
  // one before.
  void Install(ecs::Systems& group) {
    // A fixed seed gives the same chest amounts on each run; tests still check ranges and not
    // exact sums.
    engine::Random::InitState(7);
    auto storage = std::make_shared<core::PrefsDataStorage>();
    for (int i = 0; i < 3; ++i) {
      economy::BulletData ball;
      ball.ID = i;
      // True for ball 2 alone, which marks it as a reward.
      ball.IsRewarded = i == FirstChestBall;
      ball.View = engine::Object::Create("Ball" + std::to_string(i));
      ball.Icon = engine::Sprite::Generated("circle", 32);
      balls->bullets.push_back(ball);
      economy::SlinghshotData slingshot;
      slingshot.ID = i;
      slingshot.View = engine::Object::Create("Slingshot" + std::to_string(i));
      slingshot.Icon = engine::Sprite::Generated("rounded", 32);
      slingshots->Slingshots.push_back(slingshot);
    }
    // Has to follow the loop, once bullets is filled; the tests look balls up through Bullets.
    balls->OnEnable();
    // The inventory takes both catalogues, the box generator takes the inventory, and the chest
    // generator takes the box generator, so these lines cannot change places.
    inventory = std::make_shared<economy::PlayerInventory>(slingshots, balls);
    boxes = std::make_shared<economy::BoxRewardGenerator>(inventory, balls, slingshots,
                                                          FirstChestBall, 1, 1);
    // Nine matches the chests on the panel; 100 and 300 bound the coins in one chest.
    chestRewards = std::make_shared<economy::ChestRewardGenerator>(9, boxes, 100, 300);
    chests = std::make_shared<economy::ChestsProgression>(storage, 3);
    rewards = std::make_shared<economy::PlayerRewardGroup>(storage);
    // The ads service and the dispatcher below share this storage. With two separate ones, a
    // watched ad would not reach the systems that grant its reward.
    actions = std::make_shared<ads::AdActionStorage>(4);
    adsService = std::make_shared<ads::NoAdsService>(actions);
    wallets = std::make_shared<economy::WalletsFacade>(3, world);
    project->Bind(inventory);
    project->Bind(balls);
    project->Bind(slingshots);
    project->Bind(boxes);
    project->Bind(chestRewards);
    project->Bind(chests);
    project->Bind(rewards);
    project->Bind(actions);
    // Bound under the interface, as the analytics are, because a plain Bind would take the
    // concrete class as the type to look up.
    project->Bind<ads::IAdsService>(adsService);
    project->Bind<services::IAnalyticsProvider>(analytics);
    project->Bind(std::make_shared<gameui::PlayerSettings>(nullptr));
    // The wallets are tied to this world, so they go to the scene container and not to the
    // project.
    scene->Bind(wallets);
    // The manager has to exist before a test reaches for RemoteConfigManager::Instance().
    engine::Object::Create("RemoteConfig")->AddComponent<services::RemoteConfigManager>();

    // The parts are the very objects bound above, so a grant made by a system shows up on the
    // screens.
    game::RoundParts parts;
    parts.AdActions = actions;
    parts.Chests = chests;
    parts.Rewards = rewards;
    parts.BoxRewards = boxes;
    // Limits the round to the dispatcher and the grant systems, so no other part of a round
    // changes the state under test.
    game::RoundAssembly::Only<ads::AdActionsDispatcher, game::GetBallsProcessing,
                              ads::X2ProgressProcessing, ads::GetBoxRewardProcessing,
                              ads::AddKeysProcessing, ads::AddKeysDailyRewardProcessing,
                              ads::AddCoinsProcessing, ads::AddCoinsDailyRewardProcessing,
                              ads::BonusRewardCoinsProcessing>()
        .AddTo(group, parts);
    group.Inject(wallets)
        .Inject<services::IAnalyticsProvider>(analytics)
        .Inject(progression)
        .Inject(*scene->Component<economy::RoundEndSequenceRunner>());
  }

  economy::RoundEndSequenceRunner& Runner() {
    return *scene->Component<economy::RoundEndSequenceRunner>();
  }
  // Whether `button` is on screen and would take a press now.
  static bool Pressable(const engine::Button* button) {
    // A null button reads as not pressable. Asking for the hierarchy also rules out a button whose
    // own flag is on under a hidden parent.
    return button && button->GetObject().ActiveInHierarchy() && button->IsInteractable();
  }
  // Counts logged offers for one placement. The text has to match the analytics line exactly, in
  // the order of its fields.
  int AdOffers(const std::string& placement, bool shown) const {
    return log.Count("Analytics: VideoAdAvailable adType=rewarded adPlacement=" + placement +
                     " available=" + (shown ? "true" : "false"));
  }

  // The catalogues are created here because Install fills them; the empty pointers further down
  // are set by Install itself.
  std::shared_ptr<economy::BulletsGroup> balls = std::make_shared<economy::BulletsGroup>();
  std::shared_ptr<economy::SlinghshotsGroup> slingshots =
      std::make_shared<economy::SlinghshotsGroup>();
  std::shared_ptr<economy::PlayerInventory> inventory;
  std::shared_ptr<economy::BoxRewardGenerator> boxes;
  std::shared_ptr<economy::ChestRewardGenerator> chestRewards;
  std::shared_ptr<economy::ChestsProgression> chests;
  std::shared_ptr<economy::PlayerRewardGroup> rewards;
  std::shared_ptr<ads::AdActionStorage> actions;
  std::shared_ptr<ads::NoAdsService> adsService;
  std::shared_ptr<economy::WalletsFacade> wallets;
  std::shared_ptr<services::LogAnalyticsProvider> analytics =
      std::make_shared<services::LogAnalyticsProvider>();
  engine::RecordingHaptics& haptics = runtime.Haptics();
  game::LevelProgressionInfo progression;
};

}  // namespace rewardstest
