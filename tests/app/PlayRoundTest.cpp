#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>

#include "app/GameHost.h"
#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"
#include "economy/inventory/PlayerRewardGroup.h"
#include "economy/wallets/WalletsFacade.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputDevice.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/LineRenderer.h"
#include "game/levels/LevelComponents.h"
#include "game/levels/LevelProgressionInfo.h"
#include "game/levels/LevelSpawnerProvider.h"
#include "game/shooting/BulletView.h"
#include "game/world/BallComponents.h"
#include "game/world/GameStateComponents.h"
#include "game/world/LevelObjectComponents.h"
#include "game/world/StateFactory.h"
#include "support/TestSupport.h"
#include "ui/core/ScreenComponents.h"

namespace {

using UICoreECS::MainScreens;
using UICoreECS::RoundCompletedScreens;

// Pointer events the test hands to the game for the next frame, as a finger would.
class Finger final : public engine::IInputBackend {
 public:
  void Poll(std::int64_t, std::vector<engine::InputEvent>& out) override {
    for (auto& e : _next) out.push_back(e);
    _next.clear();
  }
  void Queue(engine::InputEventType type, float x, float y) {
    engine::InputEvent e;
    e.Type = type;
    e.Position = {x, y};
    _next.push_back(e);
  }

 private:
  std::vector<engine::InputEvent> _next;
};

// The real game headless on the default 540 x 960 screen, with the test as the player.
class PlayRound : public ::testing::Test {
 protected:
  void Boot() {
    app::CommandLine cl;
    cl.Headless = true;
    cl.DataDir = data.Path().string();
    host = std::make_unique<app::GameHost>(cl);
    auto backend = std::make_unique<Finger>();
    finger = backend.get();
    host->AddInputBackend(std::move(backend));
  }
  void TearDown() override { host.reset(); }

  // Steps frames until `done` holds; false when it never does within `limit` frames.
  bool Until(const std::function<bool()>& done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      host->Frame();
    }
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->Frame();
  }
  template <class... T>
  int Count() {
    ecs::World* w = host->World();
    return w ? w->Filter<ecs::Inc<T...>>().Count() : 0;
  }
  template <UICoreECS::ScreenId Id>
  bool ScreenActive(Id id) {
    ecs::World* w = host->World();
    if (!w) return false;
    for (ecs::Entity e : w->Filter<ecs::Inc<UICoreECS::UIScreen>>()) {
      const auto& s = w->Get<UICoreECS::UIScreen>(e);
      if (s.Is(id) && s.Active) return true;
    }
    return false;
  }
  void Tap(float x, float y) {
    finger->Queue(engine::InputEventType::PointerDown, x, y);
    host->Frame();
    finger->Queue(engine::InputEventType::PointerUp, x, y);
    host->Frame();
  }
  game::LevelProgressionInfo& Progression() {
    auto* provider = host->Runtime()
                         .Scenes()
                         .ActiveScene()
                         ->Find("[LevelSpawner]")
                         ->GetComponent<game::LevelSpawnerProvider>();
    return *provider->Progression();
  }
  economy::WalletsFacade& Wallets() {
    return *core::SceneContainer::Instance()->Component<economy::WalletsFacade>();
  }
  // Press the start control, then drag from the middle of the lower half down by `pull`
  // pixels to aim, and release.
  void StartAndShoot(float dx, float pull) {
    ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); })) << "no tap-to-start screen";
    Tap(270, 480);
    ASSERT_TRUE(Until([&] { return Count<game::GamePlayState>() == 1; }, 30));
    finger->Queue(engine::InputEventType::PointerDown, 270, 300);
    host->Frame();
    for (int i = 1; i <= 20; ++i) {
      finger->Queue(engine::InputEventType::PointerMove, 270 + dx * i / 20, 300 - pull * i / 20);
      host->Frame();
      if (i == 10) {
        ecs::World& w = *host->World();
        ecs::Entity line = w.Filter<ecs::Inc<game::TrajectoryLine>>().First();
        ASSERT_TRUE(w.IsAlive(line));
        engine::LineRenderer* lr = w.Get<game::TrajectoryLine>(line).Line.Get();
        ASSERT_NE(lr, nullptr);
        EXPECT_TRUE(lr->GetObject().ActiveInHierarchy()) << "the aiming line shows on drag";
        EXPECT_EQ(Count<game::Bullet>(), 1) << "a ball is loaded on drag start";
      }
    }
    finger->Queue(engine::InputEventType::PointerUp, 270 + dx, 300 - pull);
    host->Frame();
  }

  testsupport::TempDir data;
  std::unique_ptr<app::GameHost> host;
  Finger* finger = nullptr;
};

TEST_F(PlayRound, ANewPlayerWinsLevelOneCollectsTheCoinsAndMovesOn) {
  Boot();
  StartAndShoot(0, 60);
  ecs::World& w = *host->World();
  ecs::Entity ball = w.Filter<ecs::Inc<game::Bullet, game::LaunchedBullet>>().First();
  ASSERT_TRUE(w.IsAlive(ball)) << "the ball launches on release";
  auto* view = w.Get<game::Bullet>(ball).View.Get();
  ASSERT_NE(view, nullptr);
  host->Frame();
  EXPECT_NEAR(glm::length(view->Rigidbody->Velocity()), 20.0f, 1.0f);

  ASSERT_TRUE(Until([&] { return Count<game::TargetDummy>() == 0; }, 240)) << "dummy not hit";
  ASSERT_TRUE(Until([&] { return Count<game::RoundCompletedState>() == 1; }, 120));
  EXPECT_EQ(Progression().CurrentLevel, 1);
  EXPECT_EQ(engine::Prefs::GetInt("ls_current_level", 0), 1) << "the advance is saved at once";

  // The coins screen shows the level's reward; its button moves on to the next level.
  ASSERT_TRUE(Until([&] { return Wallets().RoundReward().Amount() == 100; }, 240));
  Frames(60);
  Tap(270, 320);
  ASSERT_TRUE(Until([&] { return Count<game::NextLevelState>() == 1; }, 240));
  Frames(2);
  EXPECT_EQ(Wallets().Player().Amount(), 100);
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }, 240));
  EXPECT_EQ(Progression().LastSpawnedLevel, "[levels/level_02.json]");
}

TEST_F(PlayRound, RunningOutOfBallsFailsAndLoadsTheSameLevelAgain) {
  std::string config = data / "remote.json";
  std::ofstream(config) << "{ \"level_balls\": 1 }";
  setenv("ZTR_REMOTE_CONFIG_URL", ("file://" + config).c_str(), 1);
  Boot();
  StartAndShoot(-250, 10);  // Far to the left of the dummy.
  ASSERT_TRUE(Until([&] { return Count<game::RoundFailedState>() == 1; }, 600));
  EXPECT_EQ(Progression().CurrentLevel, 0);
  ASSERT_TRUE(Until(
      [&] {
        return ScreenActive(MainScreens::RoundFailed) ||
               ScreenActive(RoundCompletedScreens::EmptyScreen);
      },
      240));
  ASSERT_TRUE(Until([&] { return ScreenActive(RoundCompletedScreens::EmptyScreen); }, 600))
      << "no next-level screen";
  Frames(30);
  Tap(270, 185);  // Its "Continue" button near the bottom.
  ASSERT_TRUE(Until([&] { return Count<game::NextLevelState>() == 1; }, 240));
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }, 240));
  EXPECT_EQ(Progression().LastSpawnedLevel, "[levels/level_01.json]");
  unsetenv("ZTR_REMOTE_CONFIG_URL");
}

TEST_F(PlayRound, WinsFillTheGiftBoxByHalvesThenFifthsAndAFullBoxEmptiesOnTheNextLevel) {
  Boot();
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  auto rewards = core::ProjectContainer::Instance()->Component<economy::PlayerRewardGroup>();
  struct Win {
    int levelAfter;
    float progressAfter;
  } wins[] = {{1, 0.5f}, {2, 1.0f}, {3, 1.2f}};
  for (const Win& win : wins) {
    game::StateFactory::CreateState<game::RoundCompletedState>(*host->World());
    host->Frame();
    EXPECT_EQ(Progression().CurrentLevel, win.levelAfter);
    EXPECT_NEAR(rewards->GiftBoxProgress, win.progressAfter, 1e-5);
  }
  struct Next {
    float progress;
    bool emptied;
  } nexts[] = {{0.98f, false}, {0.981f, true}};
  for (const Next& next : nexts) {
    rewards->GiftBoxProgress = rewards->PrevGiftBoxProgress = next.progress;
    game::StateFactory::CreateState<game::NextLevelState>(*host->World());
    host->Frame();
    EXPECT_EQ(rewards->GiftBoxProgress == 0, next.emptied) << next.progress;
  }
}

}  // namespace
