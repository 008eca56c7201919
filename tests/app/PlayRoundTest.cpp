/*
 * Runs whole rounds in the headless game: a win, a loss, the filling of the gift box and a skipped
 * level. Most steps wait with Until for a state entity or a screen, within a frame limit, and then
 * tap the next control. The gift box test instead creates the state entities itself, so it needs
 * no shot. Progress counts levels from 0 while the level files count from 1, so stored level 1
 * goes with level_02.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayFixture.h"
#include "engine/render/Camera.h"
#include "game/interactions/RagdollComponent.h"

namespace {

using playtest::PlayRound;
using UICoreECS::MainScreens;
using UICoreECS::RoundCompletedScreens;

TEST_F(PlayRound, ANewPlayerWinsLevelOneCollectsTheCoinsAndMovesOn) {
  Boot();
  StartAndShoot(0, 60);
  ecs::World& w = *host->World();
  // StartAndShoot has already stepped the release frame, so the ball must carry its launched mark
  // by now.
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

  // The gift box fills to half, then the coins screen shows the level's reward; its way on
  // comes after the offer to multiply it.
  ASSERT_TRUE(Until([&] { return ScreenActive(RoundCompletedScreens::GiftBox); }, 240));
  ASSERT_TRUE(Until(
      [&] {
        // The button is in the tree before it is shown, so finding it is not enough. TapControl
        // does not check this: it taps the middle of the control's rectangle even when the control
        // is hidden.
        return Control(RoundCompletedScreens::GiftBox, {"Card", "Continue"}) &&
               Control(RoundCompletedScreens::GiftBox, {"Card", "Continue"})->ActiveInHierarchy();
      },
      120));
  TapControl(RoundCompletedScreens::GiftBox, {"Card", "Continue"});
  ASSERT_TRUE(Until([&] { return ScreenActive(RoundCompletedScreens::BonusCoins); }, 60));
  // The reward sits in its own wallet at this point; the player's wallet is checked only after the
  // next level has been asked for.
  EXPECT_EQ(Wallets().RoundReward().Amount(), 100);
  Frames(4 * 60);
  TapControl(RoundCompletedScreens::BonusCoins, {"Panel", "Next"});
  ASSERT_TRUE(Until([&] { return Count<game::NextLevelState>() == 1; }, 240));
  Frames(2);
  EXPECT_EQ(Wallets().Player().Amount(), 100);
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }, 240));
  EXPECT_EQ(Progression().LastSpawnedLevel, "[levels/level_02.json]");
}

TEST_F(PlayRound, RunningOutOfBallsFailsAndLoadsTheSameLevelAgain) {
  std::string config = data / "remote.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game boots and reads it. The variable below must likewise be set before Boot.
  std::ofstream(config) << "{ \"level_balls\": 1 }";
  setenv("ZTR_REMOTE_CONFIG_URL", ("file://" + config).c_str(), 1);
  Boot();
  StartAndShoot(-250, 10);  // Far to the left of the dummy.
  ASSERT_TRUE(Until([&] { return Count<game::RoundFailedState>() == 1; }, 600));
  EXPECT_EQ(Progression().CurrentLevel, 0);
  // Three more balls are offered first; no thanks comes after a moment.
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::GetBalls); }, 240));
  Frames(3 * 60);
  TapControl(MainScreens::GetBalls, {"NoThanks"});
  // Either screen will do here, since the failed screen may already have given way to the next
  // one; the wait after this insists on the latter.
  ASSERT_TRUE(Until(
      [&] {
        return ScreenActive(MainScreens::RoundFailed) ||
               ScreenActive(RoundCompletedScreens::EmptyScreen);
      },
      240));
  ASSERT_TRUE(Until([&] { return ScreenActive(RoundCompletedScreens::EmptyScreen); }, 600))
      << "no next-level screen";
  Frames(30);
  TapControl(RoundCompletedScreens::EmptyScreen, {"Continue"});
  ASSERT_TRUE(Until([&] { return Count<game::NextLevelState>() == 1; }, 240));
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }, 240));
  EXPECT_EQ(Progression().LastSpawnedLevel, "[levels/level_01.json]");
  // The variable belongs to the whole process and would otherwise reach games booted by later
  // tests.
  unsetenv("ZTR_REMOTE_CONFIG_URL");
}

TEST_F(PlayRound, WinsFillTheGiftBoxByHalvesThenFifthsAndAFullBoxEmptiesOnTheNextLevel) {
  Boot();
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  auto rewards = core::ProjectContainer::Instance()->Component<economy::PlayerRewardGroup>();
  // Starting from an empty box, the three wins add 0.5, 0.5 and 0.2. The last value, 1.2, shows
  // that progress is not capped at 1.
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
  // The two values stand close on either side of the limit: 0.98 does not yet count as full, 0.981
  // does. An emptied box is compared with exactly 0.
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

// A skipped level throws its dummies away into the scene: every ragdoll body stays in front of
// the camera and inside the picture until the dummy is gone, on a near and a far level.
TEST_F(PlayRound, SkippedDummiesFlyAwayInsideTheView) {
  for (int level : {0, 9}) {  // Stored levels count from 0.
    SCOPED_TRACE(level);
    // The old host goes first, so anything it stores while shutting down is deleted too. On the
    // first pass there is no host and no file, and removing a missing file is harmless.
    host.reset();
    std::filesystem::remove(data / engine::PrefsStore::FileName);  // A first start each time.
    Boot([&](app::CommandLine& cl) { cl.Level = level; });
    ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
    Tap(270, 480);
    ASSERT_TRUE(Until([&] { return Count<game::GamePlayState>() == 1; }, 30));
    ecs::World& w = *host->World();
    // Collected before the skip, while the dummies still have their entities. The references are
    // looked up again in each frame because a body may be destroyed on the way, and such a body is
    // passed over.
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    for (ecs::Entity e : w.Filter<ecs::Inc<game::TargetDummy, game::RagdollComponent>>())
      for (const auto& rb : w.Get<game::RagdollComponent>(e).Rigidbodies) bodies.push_back(rb);
    ASSERT_FALSE(bodies.empty());
    engine::InputEvent skip;
    skip.Type = engine::InputEventType::KeyDown;
    skip.KeyCode = engine::Key::A;
    finger->Queue(skip);
    int looked = 0;
    for (int frame = 0; frame < 200 && Count<game::TargetDummy>() > 0; ++frame) {
      host->Frame();
      const engine::Camera& camera = *engine::Camera::Main();
      for (const auto& body : bodies) {
        const engine::Rigidbody* rb = body.Get();
        if (!rb) continue;
        // In viewport space the picture spans 0 to 1 in x and y, and z is the distance in front of
        // the camera, so z must exceed the near plane.
        const engine::Vec3 v = camera.WorldToViewportPoint(rb->GetTransform().Position());
        ++looked;
        ASSERT_TRUE(v.z > camera.NearClipPlane && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1)
            << "frame " << frame << " at " << v.x << ", " << v.y << ", " << v.z;
      }
    }
    EXPECT_EQ(Count<game::TargetDummy>(), 0);
    // Guards against an empty pass: if the dummies vanished at once, hardly any position would
    // have been checked. With 10 bodies more than 200 looks are needed, an average of over 20
    // frames each.
    EXPECT_GT(looked, 20 * static_cast<int>(bodies.size()));
  }
}

}  // namespace
