/*
 * Checks how coin balances are written, stored, signalled and shown, in a world driven by the real
 * currency provider. A test writes through the shared facade; the write reaches the stored
 * preferences at once and adds a signal to the world. The next Frame() redraws the labels, lets
 * Observer count the signals and then clears them, so signal counts are read before Frame() and
 * label text after it. The last test builds the provider's group without the fixture, to cover a
 * missing scene container.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fstream>

#include "core/container/SceneContainer.h"
#include "economy/EconomyTypes.h"
#include "economy/StoreFixture.h"
#include "economy/wallets/CurrencyProvider.h"
#include "economy/wallets/WalletComponents.h"
#include "economy/wallets/WalletUI.h"
#include "economy/wallets/WalletsFacade.h"
#include "ecs/Ecs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "support/GameRuntime.h"
#include "ui/core/ScreenComponents.h"

namespace {

using economy::CurrencyChangedSignal;
using economy::WalletsFacade;
using economy::WalletType;
using economy::WalletUI;
using economy::WalletUIWithPrefix;

// A main-group system after the currency group: what every other system sees.
class Observer final : public ecs::IRunSystem {
 public:
  // Runs between the currency group and EndFrame, so each entry is the number of signals still
  // present at that point of one frame.
  void Run(ecs::Systems&) override { SignalsSeen.push_back(_signals.Count()); }
  std::vector<int> SignalsSeen;
  ecs::Inject<WalletsFacade> Wallets{this};

 private:
  ecs::Filter<ecs::Inc<CurrencyChangedSignal>> _signals{this};
};

class CountingLabel final : public WalletUI {
 public:
  // Counts draws as well as drawing, because redrawing an unchanged amount leaves the same text
  // and could not be noticed there.
  void DrawCoins(std::int32_t amount) override {
    ++Draws;
    WalletUI::DrawCoins(amount);
  }
  int Draws = 0;
};

// A scene with its container and a world whose main group is built by the real provider.
class CurrencyWorld : public economytest::StoreFixture {
 protected:
  CurrencyWorld() {
    // The container has to exist before GetSystems(), which binds the facade in it; otherwise the
    // provider logs that the facade is not bound, and the lookup at the end would have nothing to
    // find.
    scene = &engine::Object::Create("[SceneContainer]")->AddComponent<core::SceneContainer>();
    auto endFrame = std::make_unique<ecs::Systems>(world, "EndFrame");
    auto observed = std::make_unique<Observer>();
    observer = observed.get();
    // The provider receives endFrame while it is still a local. The group is then added last, so
    // whatever runs in it comes after Observer.
    systems.Add(provider.GetSystems(world, *endFrame, systems));
    systems.Add(std::move(observed)).Add(std::move(endFrame));
    systems.Init();
    wallets = scene->Component<WalletsFacade>();
  }
  // Runs before the members are torn down, while the world and the provider still exist. A test
  // may have called Destroy() already, so a second call has to do nothing.
  ~CurrencyWorld() override { systems.Destroy(); }

  void Frame() { systems.Run(); }

  template <class Label = WalletUI>
  Label& MakeLabel(WalletType type, const std::string& prefix = "") {
    engine::Object* object = engine::Object::Create("Coins");
    auto& text = object->AddComponent<engine::Text>();
    auto& label = object->AddComponent<Label>();
    // Init() checks Wallet and Text and logs when either is unusable, so the fields are filled in
    // before it.
    label.Wallet = type;
    label.Text = &text;
    if constexpr (std::is_same_v<Label, WalletUIWithPrefix>) label.Prefix = prefix;
    label.Init(world, world.NewEntity());  // As the screen system does for its extensions.
    return label;
  }
  static std::string Shown(const WalletUI& label) { return label.Text->GetText(); }

  // Declared ahead of the systems, the facade pointer and the filters, which are built on it:
  // members are destroyed in reverse order, so the world goes after them.
  ecs::World world;
  ecs::Systems systems{world};
  economy::CurrencyProvider provider;
  core::SceneContainer* scene = nullptr;
  Observer* observer = nullptr;
  std::shared_ptr<WalletsFacade> wallets;
  ecs::Filter<ecs::Inc<CurrencyChangedSignal>> signals{world};
  ecs::Filter<ecs::Inc<economy::WalletUIView>> views{world};
};

TEST_F(CurrencyWorld, FirstLaunchReadsZeroAndWritesNothing) {
  ASSERT_TRUE(wallets);
  for (WalletType type : {WalletType::Player, WalletType::RoundReward, WalletType::OfflineEarnings})
    EXPECT_EQ(wallets->Get(type).Amount(), 0);
  EXPECT_FALSE(OnDisk()->HasKey("c_wallet_0"));
  EXPECT_TRUE(signals.IsEmpty());
}

TEST_F(CurrencyWorld, OnlyThePlayerBalanceCarriesIntoANewFacade) {
  wallets->Player().SetAmount(40);
  wallets->RoundReward().SetAmount(7);
  wallets->OfflineEarnings().SetAmount(3);
  auto disk = OnDisk();  // Every write is flushed at once.
  // The -1 default tells a missing entry from a stored 0.
  EXPECT_EQ(disk->GetInt("c_wallet_0", -1), 40);
  EXPECT_EQ(disk->GetInt("c_wallet_1", -1), 7);
  EXPECT_EQ(disk->GetInt("c_wallet_2", -1), 3);

  Relaunch();
  WalletsFacade next(3, world);
  EXPECT_EQ(next.Player().Amount(), 40);
  // The constructor restores the player's wallet alone; 7 and 3 are still stored, as the Load()
  // below shows.
  EXPECT_EQ(next.RoundReward().Amount(), 0);
  EXPECT_EQ(next.OfflineEarnings().Amount(), 0);
  next.Load();  // An explicit load reads every wallet back.
  EXPECT_EQ(next.RoundReward().Amount(), 7);
  EXPECT_EQ(next.OfflineEarnings().Amount(), 3);
}

TEST_F(CurrencyWorld, FacadeOperationsMoveCoinsAndSignalEachWrite) {
  wallets->Player().SetAmount(10);
  wallets->OfflineEarnings().SetAmount(8);
  Frame();
  struct Step {
    const char* Name;
    void (WalletsFacade::*Operation)();
    int Player, RoundReward, OfflineEarnings, Signals;
  };
  // Rows build on one another, so their order matters. From 10, 5 and 8, the transit makes the
  // player's 10 + 5 = 15 but leaves the reward at 5; clearing zeroes it; consuming makes 15 + 8 =
  // 23 and zeroes the offline wallet, which is two writes and so two signals.
  const Step steps[] = {
      {"TransitRewardToPlayer", &WalletsFacade::TransitRewardToPlayer, 15, 5, 8, 1},
      {"ClearReward", &WalletsFacade::ClearReward, 15, 0, 8, 1},
      {"ConsumeOfflineEarnings", &WalletsFacade::ConsumeOfflineEarnings, 23, 0, 0, 2},
  };
  wallets->AddRoundReward(5);
  EXPECT_EQ(wallets->RoundReward().Amount(), 5);
  // Clears the signal of AddRoundReward(), so the first row counts its own alone; the Frame()
  // ending each pass does the same for the next row.
  Frame();
  for (const Step& step : steps) {
    (wallets.get()->*step.Operation)();
    EXPECT_EQ(wallets->Player().Amount(), step.Player) << step.Name;
    EXPECT_EQ(wallets->RoundReward().Amount(), step.RoundReward) << step.Name;
    EXPECT_EQ(wallets->OfflineEarnings().Amount(), step.OfflineEarnings) << step.Name;
    EXPECT_EQ(signals.Count(), step.Signals) << step.Name;
    Frame();
  }
  EXPECT_EQ(OnDisk()->GetInt("c_wallet_0", -1), 23);
  EXPECT_EQ(OnDisk()->GetInt("c_wallet_2", -1), 0);
}

TEST_F(CurrencyWorld, EveryWriteSignalsForTheRestOfTheFrameAndRewritesTheEntry) {
  auto& label = MakeLabel<CountingLabel>(WalletType::Player);
  wallets->Player().SetAmount(10);
  Frame();
  ASSERT_EQ(label.Draws, 1);
  EXPECT_TRUE(signals.IsEmpty());

  // The same value again, with the stored entry changed behind the wallet's back.
  engine::Prefs::SetInt("c_wallet_0", 99);
  engine::Prefs::Save();
  // An equal amount is not skipped: it signals and writes again, which puts 10 back over the 99 in
  // the store.
  wallets->Player().SetAmount(10);
  EXPECT_EQ(signals.Count(), 1);
  EXPECT_EQ(OnDisk()->GetInt("c_wallet_0", -1), 10);
  Frame();
  EXPECT_EQ(label.Draws, 2);

  // Several writes in one frame: as many signals, one redraw.
  wallets->Player().SetAmount(11);
  wallets->Player().SetAmount(12);
  wallets->RoundReward().SetAmount(1);
  Frame();
  // Two writes to the player's wallet and one to the reward make three, all still there when
  // Observer runs after the currency group.
  EXPECT_EQ(observer->SignalsSeen.back(), 3);
  EXPECT_EQ(label.Draws, 3);
  EXPECT_EQ(Shown(label), "12");
  EXPECT_TRUE(signals.IsEmpty());
}

TEST_F(CurrencyWorld, LabelsRedrawTogetherOnAnyChangeOrUIUpdate) {
  auto& coins = MakeLabel(WalletType::Player);
  auto& reward = MakeLabel<WalletUIWithPrefix>(WalletType::RoundReward, "+");
  Frame();
  EXPECT_EQ(Shown(coins), "");  // Nothing asked for a redraw.

  UICoreECS::SignalUIUpdate(world);
  Frame();
  EXPECT_EQ(Shown(coins), "0");
  EXPECT_EQ(Shown(reward), "");  // A prefixed label does not draw 0.

  wallets->AddRoundReward(12);
  Frame();
  EXPECT_EQ(Shown(reward), "+12");

  // The player's label redraws on a change of another wallet.
  coins.Text->SetText("stale");
  wallets->RoundReward().SetAmount(0);
  Frame();
  EXPECT_EQ(Shown(coins), "0");
  // Skipping 0 leaves the label's earlier text in place; it does not blank it.
  EXPECT_EQ(Shown(reward), "+12");
}

TEST_F(CurrencyWorld, ALabelAuthoredInAScreenFileDraws) {
  engine::RegisterUiTypes(engine::TypeRegistry::Instance());
  economy::RegisterEconomyTypes(engine::TypeRegistry::Instance());
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before Load() opens it.
  std::ofstream(dir / "label.json") << R"({ "kind": "prefab", "root": { "name": "Reward",
      "components": [ { "type": "Text" },
                      { "type": "WalletUIWithPrefix", "Wallet": 1, "Text": "@self/Text",
                        "Prefix": "x" } ] } })";
  engine::AssetDatabase::SetRoot(dir.Path());
  auto prefab = engine::AssetDatabase::Load<engine::Prefab>("label.json");
  ASSERT_TRUE(prefab);
  auto* label = engine::Instantiate(*prefab)->GetComponent<WalletUIWithPrefix>();
  ASSERT_TRUE(label);
  label->Init(world, {});
  wallets->AddRoundReward(3);
  Frame();
  EXPECT_EQ(Shown(*label), "x3");
}

TEST_F(CurrencyWorld, BrokenOrDeadLabelsAreSkipped) {
  engine::LogCapture log;
  auto& unknown = MakeLabel(static_cast<WalletType>(7));
  engine::Object::Create("Coins")->AddComponent<WalletUI>().Init(world, {});
  auto& gone = MakeLabel(WalletType::Player);
  auto& good = MakeLabel(WalletType::Player);
  EXPECT_TRUE(
      log.Contains("WalletUI on 'Coins': Wallet 7 is not a wallet; the label is not drawn"));
  EXPECT_TRUE(log.Contains("WalletUI on 'Coins': Text is not set; the label is not drawn"));
  engine::Destroy(&gone.GetObject());
  runtime.Frame();
  // All four labels have a view, even the two that will not be drawn, and the destroyed label's
  // view outlasts runtime.Frame(). It goes when the systems next run, which is why the count is 3
  // after Frame().
  ASSERT_EQ(views.Count(), 4);

  wallets->Player().SetAmount(4);
  Frame();
  EXPECT_EQ(Shown(good), "4");
  EXPECT_EQ(Shown(unknown), "");
  EXPECT_EQ(views.Count(), 3);  // The destroyed label's entity went with it.
}

TEST_F(CurrencyWorld, ProviderSharesOneFacadeAndOutlivesTheWorld) {
  EXPECT_EQ(observer->Wallets.Get(), wallets.get());
  std::vector<std::string> names;
  for (ecs::ISystem* member : systems.Members()) names.push_back(member->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"currency", "Observer", "EndFrame"}));

  systems.Destroy();
  wallets->Player().SetAmount(3);  // The scene container still holds the facade.
  EXPECT_EQ(OnDisk()->GetInt("c_wallet_0", -1), 3);
  // A write after Destroy() is still saved but leaves no signal, which no system would be left to
  // clear.
  EXPECT_TRUE(signals.IsEmpty());
}

TEST_F(CurrencyWorld, AStoredValueOfAnotherTypeReadsZero) {
  engine::Prefs::SetString("c_wallet_0", "lots");
  engine::LogCapture log;
  WalletsFacade next(3, world);
  EXPECT_EQ(next.Player().Amount(), 0);
  EXPECT_TRUE(log.Contains(
      "Wallet 0: stored \"c_wallet_0\" is the text \"lots\", not an integer; it reads as 0"));
  EXPECT_EQ(engine::Prefs::GetString("c_wallet_0"), "lots");  // Kept until the next change.
}

TEST(CurrencyProviderTest, WithoutASceneContainerTheFacadeStillReachesTheSystems) {
  testsupport::GameRuntime runtime;
  ecs::World world;
  ecs::Systems systems(world);
  ecs::Systems endFrame(world, "EndFrame");
  economy::CurrencyProvider provider;
  // Set before GetSystems(), because the message logged there names the provider by this key.
  provider.SetKey("providers/Currency.json");
  engine::LogCapture log;
  auto group = provider.GetSystems(world, endFrame, systems);
  EXPECT_EQ(group->Name(), "currency");
  EXPECT_TRUE(log.Contains(
      "CurrencyProvider 'providers/Currency.json': there is no scene container; WalletsFacade "
      "is not bound"));
  auto observed = std::make_unique<Observer>();
  Observer* observer = observed.get();
  systems.Add(std::move(group)).Add(std::move(observed));
  systems.Init();
  // Observer sits in the outer group, not in the provider's, so GetSystems() has to register the
  // facade with the systems passed to it.
  ASSERT_TRUE(observer->Wallets);
  EXPECT_EQ(observer->Wallets->Player().ID(), 0);
  systems.Destroy();
}

}  // namespace
