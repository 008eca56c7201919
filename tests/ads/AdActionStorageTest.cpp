/*
 * Checks the queue of ad actions alone, then with the system that dispatches it into an ECS world.
 * The first group queues actions that write their id into a shared list, so the list shows both
 * which actions ran and in what order. The second group queues real requests, runs the systems and
 * counts the signal entities that appear. The last test feeds the same storage through
 * NoAdsService.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ads/AdActionStorage.h"
#include "ads/AdActions.h"
#include "ads/AdActionsDispatcher.h"
#include "ads/NoAdsService.h"
#include "ecs/Ecs.h"
#include "engine/core/Log.h"
#include "game/world/SignalComponents.h"

namespace {

using ads::AdActionStorage;

// Records its id when dispatched; optionally does more.
class RecordingAction final : public ads::IAdAction {
 public:
  RecordingAction(std::vector<int>& order, int id, std::function<void()> more = {})
      : _order(order), _id(id), _more(std::move(more)) {}
  void Dispatch(ecs::World&) override {
    _order.push_back(_id);
    if (_more) _more();
  }

 private:
  // Held by reference, so the list must outlive the actions; the fixture owns it, and the storages
  // are locals of the tests.
  std::vector<int>& _order;
  int _id;
  std::function<void()> _more;
};

struct StorageTest : ::testing::Test {
  engine::LogCapture log;
  ecs::World world;
  std::vector<int> order;

  // Ids are queued in list order, so the last one is the newest.
  void Queue(AdActionStorage& storage, std::initializer_list<int> ids) {
    for (int id : ids) storage.RegisterAction(std::make_shared<RecordingAction>(order, id));
  }
};

TEST_F(StorageTest, DispatchesNewestFirstAndEmpties) {
  AdActionStorage storage(4);
  EXPECT_TRUE(storage.Empty());
  Queue(storage, {1, 2});
  EXPECT_FALSE(storage.Empty());
  storage.DispatchActions(world);
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  EXPECT_TRUE(storage.Empty());
  EXPECT_EQ(storage.Count(), 0);
  storage.DispatchActions(world);
  EXPECT_EQ(order.size(), 2u);  // Each action is dispatched once.
}

TEST_F(StorageTest, AFullQueueLosesTheNewestPendingActionOnly) {
  AdActionStorage storage(4);
  Queue(storage, {1, 2, 3, 4, 5});
  EXPECT_EQ(storage.Count(), 4);
  storage.DispatchActions(world);
  // With 4 slots taken, 5 replaces 4, the newest, and the older 3, 2 and 1 survive.
  EXPECT_EQ(order, (std::vector<int>{5, 3, 2, 1}));
}

TEST_F(StorageTest, TheQueueIsUsableAgainAfterDispatch) {
  AdActionStorage storage(2);
  Queue(storage, {1, 2, 3});
  storage.DispatchActions(world);
  Queue(storage, {4, 5});
  storage.DispatchActions(world);
  // The list keeps growing over both rounds. With capacity 2, action 3 replaces 2, giving 3, 1;
  // then 4 and 5 fit and come out as 5, 4.
  EXPECT_EQ(order, (std::vector<int>{3, 1, 5, 4}));
}

TEST_F(StorageTest, AnActionQueuedWhileDispatchingWaitsForTheNextDispatch) {
  AdActionStorage storage(4);
  // The lambda queues action 2 while action 1 is still being dispatched.
  storage.RegisterAction(std::make_shared<RecordingAction>(order, 1, [&] { Queue(storage, {2}); }));
  storage.DispatchActions(world);
  EXPECT_EQ(order, std::vector<int>{1});
  // Action 2 is neither run at once nor lost when the dispatch empties the queue.
  EXPECT_EQ(storage.Count(), 1);
  storage.DispatchActions(world);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(StorageTest, BadArgumentsAreNamedAndIgnored) {
  AdActionStorage storage(0);
  EXPECT_TRUE(log.Contains("AdActionStorage: capacity 0 must be at least 1; using 1"));
  EXPECT_EQ(storage.Capacity(), 1);
  storage.RegisterAction(nullptr);
  EXPECT_TRUE(log.Contains("AdActionStorage: RegisterAction got no action; nothing queued"));
  EXPECT_TRUE(storage.Empty());
  // With one slot, 2 replaces 1, so only 2 is dispatched.
  Queue(storage, {1, 2});
  storage.DispatchActions(world);
  EXPECT_EQ(order, std::vector<int>{2});
}

// The storage and the dispatcher on a tiny round world.
struct DispatcherTest : ::testing::Test {
  ecs::World world;
  ecs::Systems systems{world};
  // Shared with the dispatcher, so a test queues directly and the next Run delivers.
  std::shared_ptr<AdActionStorage> storage = std::make_shared<AdActionStorage>(4);

  DispatcherTest() {
    systems.Add<ads::AdActionsDispatcher>(storage);
    systems.Init();
  }
  // Runs before the members are destroyed, so the systems shut down while the world and storage
  // still exist.
  ~DispatcherTest() override { systems.Destroy(); }

  template <class Signal>
  int Signals() {
    return world.Filter<ecs::Inc<Signal>>().Count();
  }
};

TEST_F(DispatcherTest, EachRequestCreatesOneEntityWithItsSignal) {
  using namespace game;
  struct Case {
    std::shared_ptr<ads::IAdAction> Request;
    // A member function pointer called with the fixture, so each row can count a different signal
    // type.
    std::function<int(DispatcherTest&)> Count;
  };
  const std::vector<Case> cases = {
      {std::make_shared<ads::AddCoins>(50), &DispatcherTest::Signals<AddCoinsSignal>},
      {std::make_shared<ads::AddCoinsDailyReward>(70),
       &DispatcherTest::Signals<AddCoinsDailyRewardSignal>},
      {std::make_shared<ads::AddKeys>(), &DispatcherTest::Signals<AddKeysSignal>},
      {std::make_shared<ads::AddKeysDailyReward>(),
       &DispatcherTest::Signals<AddKeysDailyRewardSignal>},
      {std::make_shared<ads::BonusRewardCoins>(), &DispatcherTest::Signals<BonusRewardCoinsSignal>},
      {std::make_shared<ads::GetBalls>(), &DispatcherTest::Signals<GetBallsSignal>},
      {std::make_shared<ads::GetBoxReward>(), &DispatcherTest::Signals<GetBoxRewardSignal>},
      {std::make_shared<ads::SkipLevel>(), &DispatcherTest::Signals<SkipLevelSignal>},
      {std::make_shared<ads::X2Progress>(), &DispatcherTest::Signals<X2ProgressSignal>},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("request " + std::to_string(i));
    // Signals of earlier rows stay in the world, as no system here removes them, so the test
    // compares the growth, not the total.
    const int before = world.EntityCount();
    storage->RegisterAction(cases[i].Request);
    systems.Run();
    EXPECT_EQ(world.EntityCount(), before + 1);
    // Exactly 1 holds because no signal type appears in two rows.
    EXPECT_EQ(cases[i].Count(*this), 1);
  }
}

TEST_F(DispatcherTest, CoinRequestsCarryTheirAmounts) {
  storage->RegisterAction(std::make_shared<ads::AddCoins>(50));
  storage->RegisterAction(std::make_shared<ads::AddCoins>(100));
  storage->RegisterAction(std::make_shared<ads::AddCoinsDailyReward>(70));
  systems.Run();
  std::vector<int> amounts;
  for (ecs::Entity e : world.Filter<ecs::Inc<game::AddCoinsSignal>>())
    amounts.push_back(world.Get<game::AddCoinsSignal>(e).Amount);
  EXPECT_EQ(amounts, (std::vector<int>{100, 50}));  // Dispatched newest first.
  ecs::Entity daily = world.Filter<ecs::Inc<game::AddCoinsDailyRewardSignal>>().First();
  EXPECT_EQ(world.Get<game::AddCoinsDailyRewardSignal>(daily).Amount, 70);
}

TEST_F(DispatcherTest, GrantsWaitInTheStorageWhileNoRoundWorldRuns) {
  storage->RegisterAction(std::make_shared<ads::GetBalls>());
  // Queuing alone touches no world; the signal appears only after a Run.
  EXPECT_EQ(Signals<game::GetBallsSignal>(), 0);
  systems.Run();
  EXPECT_EQ(Signals<game::GetBallsSignal>(), 1);
  systems.Run();
  EXPECT_EQ(Signals<game::GetBallsSignal>(), 1);  // Nothing dispatched twice.
}

TEST_F(DispatcherTest, WithNoAdsServiceEveryRewardedRequestIsGrantedInTheNextFrame) {
  engine::LogCapture log;
  ads::NoAdsService service(storage);
  ASSERT_TRUE(service.RewardedAvailable());
  ASSERT_TRUE(service.InterstitialAvailvable());
  // Both requests go into the shared storage, and a single Run turns them into signals.
  service.ShowRewarded(std::make_shared<ads::SkipLevel>(), "skip_level");
  service.ShowRewarded(std::make_shared<ads::AddCoins>(25), "get_coins_shop");
  EXPECT_EQ(log.Count("Rewarded shown"), 2);
  systems.Run();
  EXPECT_EQ(Signals<game::SkipLevelSignal>(), 1);
  EXPECT_EQ(Signals<game::AddCoinsSignal>(), 1);
}

}  // namespace
