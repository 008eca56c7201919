/*
 * Checks what each round end state does to the world, first alone and then within the shipped
 * sequences. A state looks up what it needs in the project or scene container as it is applied;
 * when that is missing or offers nothing, it skips itself and the walk goes on in the same call.
 * Screens are seen as request entities in the world, and coins go to the round reward wallet. The
 * runner's FastLastExecute ties the states together: reward screens set it, and the last state
 * then starts the next level directly instead of showing a screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/storage/PrefsDataStorage.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/rewards/BoxRewardGenerator.h"
#include "economy/rewards/ChestsProgression.h"
#include "economy/roundend/NextSequenceStateButton.h"
#include "economy/roundend/RoundEndFixture.h"
#include "economy/wallets/WalletsFacade.h"
#include "game/world/RoundData.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace roundendtest {
namespace {

// The binding helpers are public because the setup functions in the state table call them from
// outside the class.
class StatesWorld : public RoundEndWorld {
 public:
  void BindChests(int keys) {
    // Three keys are needed to open, so BindChests(2) makes the chest state skip and BindChests(3)
    // makes it show its screen.
    auto chests =
        std::make_shared<economy::ChestsProgression>(std::make_shared<core::PrefsDataStorage>(), 3);
    chests->SetCollectedKeys(keys);
    project->Bind(chests);
  }
  // One ball and one slingshot besides the ones a new player owns.
  void BindBoxes(bool somethingToWin) {
    auto balls = std::make_shared<economy::BulletsGroup>();
    auto slingshots = std::make_shared<economy::SlinghshotsGroup>();
    // Item 0 of each kind belongs to a new player, so item 1 is what is left to win.
    for (int i = 0; i < 2; ++i) {
      balls->bullets.emplace_back().ID = i;
      slingshots->Slingshots.emplace_back().ID = i;
    }
    balls->OnEnable();
    auto inventory = std::make_shared<economy::PlayerInventory>(slingshots, balls);
    // Ownership has to be complete before the generator is built below, as it works out what is
    // left at that moment.
    if (!somethingToWin) {
      inventory->AddAllBullets();
      inventory->AddAllSlingshots();
    }
    project->Bind(
        std::make_shared<economy::BoxRewardGenerator>(inventory, balls, slingshots, -1, 1, 1));
  }
  std::shared_ptr<game::RoundData> BindRoundData(bool proposed) {
    auto round = std::make_shared<game::RoundData>();
    // True means the extra balls were already offered in this attempt, which makes the offer state
    // skip itself.
    round->GetBallsProposed = proposed;
    scene->Bind(round);
    return round;
  }
  // The level's coins as remote configuration gives them before any fetch.
  void MakeRemoteConfig(int moneyForLevel) {
    auto defaults = std::make_shared<services::RemoteConfigDefaults>();
    defaults->default_money_for_level = moneyForLevel;
    engine::Object::Create("RemoteConfig")
        ->AddComponent<services::RemoteConfigManager>()
        .SetDefaultValues(defaults);
  }
  std::shared_ptr<economy::WalletsFacade> BindWallets() {
    auto wallets = std::make_shared<economy::WalletsFacade>(3, world);
    scene->Bind(wallets);
    return wallets;
  }
};

struct StateCase {
  const char* Name;
  // A factory rather than a state, because the table is built before any test's world exists.
  std::function<std::shared_ptr<economy::RoundEndSequenceStateSO>()> Make;
  // Left empty when the state should find nothing bound.
  std::function<void(StatesWorld&)> Setup;
  bool Waits;
  std::vector<ScreenPair> Screens;
  // The expected value of the runner's FastLastExecute after the run.
  bool MarksRewardShown;
};

template <class T>
std::shared_ptr<economy::RoundEndSequenceStateSO> Make() {
  return std::make_shared<T>();
}

// Each state applied on its own, followed by a state that waits: a skipped state lets the walk
// reach it in the same call.
class StateTable : public StatesWorld, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateTable, AppliesOrSkipsItself) {
  const StateCase& c = GetParam();
  // Bindings have to be in place before the run starts, since the state looks them up when it is
  // applied.
  if (c.Setup) c.Setup(*this);
  auto sequence = std::make_shared<economy::RoundEndSequenceSO>();
  sequence->SetStates({c.Make(), std::make_shared<ScriptedState>(1, true, journal)});
  StartRun(sequence);
  // A waiting state holds the id at 0 and leaves the journal empty. A skipped one lets the
  // scripted state at index 1 run, which writes one entry.
  EXPECT_EQ(runner->GetStateID(), c.Waits ? 0 : 1);
  EXPECT_EQ(journal.size(), c.Waits ? 0u : 1u);
  EXPECT_EQ(Requests(), c.Screens);
  EXPECT_EQ(runner->FastLastExecute, c.MarksRewardShown);
  // Even the transit state only asks for its screen here, as no reward was shown before it.
  EXPECT_EQ(NextLevelStates(), 0);
  // A missing binding is a normal reason to skip and is not logged.
  EXPECT_EQ(log.Lines().size(), 0u);
}

using economy::ShowChestsRewardScreen;
using economy::ShowGetBallsScreen;
using economy::ShowGiftBoxScreen;

// The extra balls screen waits like the reward screens but does not count as a reward, so its last
// column is false. The grant case has coins configured, which shows that the missing wallets alone
// are enough to skip it.
INSTANTIATE_TEST_SUITE_P(
    States, StateTable,
    ::testing::Values(
        StateCase{"CoinsScreen", Make<economy::ShowCoinsRewardScreen>, {}, true, {{3, 2}}, true},
        StateCase{"ChestsNotBound", Make<ShowChestsRewardScreen>, {}, false, {}, false},
        StateCase{"ChestsWithTwoKeys",
                  Make<ShowChestsRewardScreen>,
                  [](StatesWorld& w) { w.BindChests(2); },
                  false,
                  {},
                  false},
        StateCase{"ChestsWithThreeKeys",
                  Make<ShowChestsRewardScreen>,
                  [](StatesWorld& w) { w.BindChests(3); },
                  true,
                  {{3, 1}},
                  true},
        StateCase{"GiftBoxNotBound", Make<ShowGiftBoxScreen>, {}, false, {}, false},
        StateCase{"GiftBoxNothingToWin",
                  Make<ShowGiftBoxScreen>,
                  [](StatesWorld& w) { w.BindBoxes(false); },
                  false,
                  {},
                  false},
        StateCase{"GiftBoxToWin",
                  Make<ShowGiftBoxScreen>,
                  [](StatesWorld& w) { w.BindBoxes(true); },
                  true,
                  {{3, 0}},
                  true},
        StateCase{"GetBallsWithoutRoundData", Make<ShowGetBallsScreen>, {}, false, {}, false},
        StateCase{"GetBallsAlreadyOffered",
                  Make<ShowGetBallsScreen>,
                  [](StatesWorld& w) { w.BindRoundData(true); },
                  false,
                  {},
                  false},
        StateCase{"GetBallsOffered",
                  Make<ShowGetBallsScreen>,
                  [](StatesWorld& w) { w.BindRoundData(false); },
                  true,
                  {{1, 4}},
                  false},
        StateCase{"TransitWithoutRewardShown",
                  Make<economy::TransitToNextLevelState>,
                  {},
                  true,
                  {{3, 3}},
                  false},
        StateCase{"GrantWithoutWallets",
                  Make<economy::GrantFixedRoundReward>,
                  [](StatesWorld& w) { w.MakeRemoteConfig(100); },
                  false,
                  {},
                  false}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(StatesWorld, ShowScreenStateShowsItsScreenAndWaitsUnlessTold) {
  auto goesOn = std::make_shared<economy::ShowScreenSequenceState>();
  goesOn->Layer = 4;
  goesOn->SceenID = 1;
  // Makes the state go on after its request, so both screens are asked for in a single MoveNext.
  goesOn->TransitToNextState = true;
  auto waits = std::make_shared<economy::ShowScreenSequenceState>();
  waits->Layer = 1;
  waits->SceenID = 5;
  auto sequence = std::make_shared<economy::RoundEndSequenceSO>();
  sequence->SetStates({goesOn, waits});
  StartRun(sequence);
  EXPECT_EQ(Requests(), (std::vector<ScreenPair>{{4, 1}, {1, 5}}));
  // The last state waits, yet the walk counts as complete because that state has been applied.
  EXPECT_TRUE(runner->IsCompleted());
  EXPECT_FALSE(runner->FastLastExecute);
}

TEST_F(StatesWorld, ExtraBallsAreOfferedOncePerLevelAttempt) {
  auto round = BindRoundData(false);
  auto offer = std::make_shared<economy::RoundEndSequenceSO>();
  offer->SetStates({std::make_shared<ShowGetBallsScreen>(),
                    std::make_shared<economy::TransitToNextLevelState>()});
  // The offer waits at state 0 and also marks the round data, which is what later runs look at.
  StartRun(offer);
  EXPECT_EQ(runner->GetStateID(), 0);
  // Accepted, played on, failed again before the next level: no second offer.
  world.DelAll<UICoreECS::ShowScreenTag>();
  StartRun(offer);
  // The offer skips itself this time and the transit state runs in the same call. With no reward
  // shown it asks for the next-level screen.
  EXPECT_EQ(Requests(), (std::vector<ScreenPair>{{3, 3}}));
  round->Reset();  // The next level spawned.
  world.DelAll<UICoreECS::ShowScreenTag>();
  StartRun(offer);
  EXPECT_EQ(Requests(), (std::vector<ScreenPair>{{1, 4}}));
}

// No chests or boxes are bound, so any gift box and chest states skip themselves and the coins
// screen is the first to wait.
TEST_F(StatesWorld, ShippedCompletedRunPaysTheLevelShowsCoinsAndGoesOnFromThere) {
  MakeRemoteConfig(40);
  auto wallets = BindWallets();
  BindRoundData(false);
  auto& next = engine::Object::Create("Next")->AddComponent<economy::NextSequenceStateButton>();
  for (const auto& sequence : {group->OnRegularRoundCompleted, group->OnBonusRoundCompleted}) {
    SCOPED_TRACE(sequence->Key());
    // Both sequences run in one world, so requests, level states and coins left by the first would
    // be counted again for the second.
    world.DelAll<UICoreECS::ShowScreenTag>();
    world.DelAll<game::NextLevelState>();
    wallets->ClearReward();
    // Lets the button's one-second lockout from the previous pass run out.
    runtime.Frame(1.0f);

    StartRun(sequence);
    EXPECT_EQ(wallets->RoundReward().Amount(), 40);
    // The level's coins wait in the round reward and are not yet added to the player's own
    // balance.
    EXPECT_EQ(wallets->Player().Amount(), 0);
    EXPECT_EQ(Requests(), (std::vector<ScreenPair>{{3, 2}}));
    EXPECT_FALSE(runner->IsCompleted());
    EXPECT_EQ(NextLevelStates(), 0);

    next.Press();
    // The coins screen has marked a reward as shown, so the transit state creates the next-level
    // state itself.
    EXPECT_EQ(NextLevelStates(), 1);
    EXPECT_EQ(Requests(), (std::vector<ScreenPair>{{3, 2}}));  // No next-level screen.
    EXPECT_TRUE(runner->IsCompleted());
    // No frame has run since the last press and the walk is already complete, so a repeated press
    // must not start a second level.
    next.Press();
    EXPECT_EQ(NextLevelStates(), 1);
  }
}

TEST_F(StatesWorld, ShippedCompletedRunPaysNothingWhenTheLevelIsWorthNothing) {
  MakeRemoteConfig(0);
  auto wallets = BindWallets();
  StartRun(group->OnRegularRoundCompleted);
  EXPECT_EQ(wallets->RoundReward().Amount(), 0);
  // The coins screen appears even when there is nothing to pay.
  EXPECT_EQ(Requests(), (std::vector<ScreenPair>{{3, 2}}));
}

TEST_F(StatesWorld, ShippedRegularWinWalksGiftBoxChestsAndCoinsOneScreenAPress) {
  MakeRemoteConfig(40);
  BindWallets();
  BindChests(3);
  BindBoxes(true);
  auto& next = engine::Object::Create("Next")->AddComponent<economy::NextSequenceStateButton>();
  StartRun(group->OnRegularRoundCompleted);
  // Requests are never removed in this test, so each expected list holds the earlier screens as
  // well as the new one.
  const std::vector<ScreenPair> screens[] = {{{3, 0}}, {{3, 0}, {3, 1}}, {{3, 0}, {3, 1}, {3, 2}}};
  for (const auto& shown : screens) {
    EXPECT_EQ(Requests(), shown);
    EXPECT_EQ(NextLevelStates(), 0);
    // Without a full second between presses the button would drop the next one, and the walk would
    // stay on the same screen.
    runtime.Frame(1.0f);
    next.Press();
  }
  // The third press leaves the coins screen and reaches the transit state, which starts the level
  // without another screen.
  EXPECT_EQ(NextLevelStates(), 1);
  EXPECT_TRUE(runner->IsCompleted());
}

TEST_F(StatesWorld, ShippedBonusWinOffersOnlyTheCoins) {
  MakeRemoteConfig(40);
  BindWallets();
  // Three keys and an unowned item would be enough for both other screens, so their absence comes
  // from the bonus sequence itself.
  BindChests(3);
  BindBoxes(true);
  StartRun(group->OnBonusRoundCompleted);
  EXPECT_EQ(Requests(), (std::vector<ScreenPair>{{3, 2}}));
}

TEST_F(StatesWorld, ShippedFailedRunOffersBallsThenShowsTheFailureAndTheNextLevelScreen) {
  for (const auto& sequence : {group->OnRegularRoundFailed, group->OnBonusRoundFailed}) {
    SCOPED_TRACE(sequence->Key());
    // Each pass needs fresh round data, because the offer made in the first would make the second
    // skip its own.
    BindRoundData(false);
    world.DelAll<UICoreECS::ShowScreenTag>();
    StartRun(sequence);
    EXPECT_EQ(Requests(), (std::vector<ScreenPair>{{1, 4}}));
    runner->MoveNext();  // No thanks.
    // The failure screen does not wait, so the next-level screen is requested in the same call. No
    // reward was shown, so no level state is created yet.
    EXPECT_EQ(Requests(), (std::vector<ScreenPair>{{1, 4}, {1, 3}, {3, 3}}));
    EXPECT_TRUE(runner->IsCompleted());
    EXPECT_FALSE(runner->FastLastExecute);
    EXPECT_EQ(NextLevelStates(), 0);
  }
  EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
}  // namespace roundendtest
