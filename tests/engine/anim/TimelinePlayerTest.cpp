/*
 * Plays one timeline asset on a stage with a Door and a Sign, and checks time, pose and play state
 * across pausing, stopping and replaying. Activating the stage starts playback, so tests begin
 * with a playing timeline whose first frame shows time 0.
 */
#include "AnimFixture.h"
#include "engine/anim/TimelinePlayer.h"

namespace {

using namespace engine;

class TimelineTest : public animtest::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    stage = WithChild("Stage", "Door");
    Object::Create("Sign")->SetParent(stage, false);
    // Fields go in before the player wakes, as a loaded scene does it.
    stage->SetActive(false);
    player = &stage->AddComponent<TimelinePlayer>();
    player->Timeline = Load<TimelineAsset>("timelines/intro.json");
    player->WrapMode = TimelineWrapMode::None;
    // Subscribed while the stage is inactive, so no stop can come before the counter is listening.
    player->Stopped.Subscribe([this] { ++stops; });
    stage->SetActive(true);
  }
  float DoorX() { return stage->FindChild("Door")->GetTransform().LocalPosition().x; }
  bool SignOn() { return stage->FindChild("Sign")->ActiveSelf(); }

  Object* stage = nullptr;
  TimelinePlayer* player = nullptr;
  int stops = 0;
};

TEST_F(TimelineTest, PauseKeepsTimeAndPoseUntilResumed) {
  EXPECT_EQ(player->State(), TimelinePlayState::Playing);
  EXPECT_FLOAT_EQ(player->Duration(), 2);
  Frames(1);  // Shows the first frame.
  EXPECT_FALSE(SignOn());
  Frames(5);
  EXPECT_NEAR(player->Time(), 0.5f, 1e-5f);
  EXPECT_TRUE(SignOn());
  player->Pause();
  Frames(5);
  EXPECT_EQ(player->State(), TimelinePlayState::Paused);
  EXPECT_NEAR(player->Time(), 0.5f, 1e-5f);
  EXPECT_NEAR(DoorX(), 1, 1e-4f);
  // Resuming has no extra frame for showing a pose: all five frames count, from 0.5 to 1.0.
  player->Resume();
  Frames(5);
  EXPECT_NEAR(player->Time(), 1.0f, 1e-5f);
  EXPECT_NEAR(DoorX(), 2, 1e-4f);
}

TEST_F(TimelineTest, WithoutWrapItStopsAtTheEndOnItsLastPose) {
  // 2.5 s of frames run well past the 2 s duration, so a repeated Stopped event would raise the
  // count above one.
  Frames(25);
  EXPECT_EQ(player->State(), TimelinePlayState::Stopped);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(DoorX(), 4);
  EXPECT_FALSE(SignOn());
  player->Play();  // From the start again.
  // The first frame shows time 0 and two more reach 0.2 s; the door moves 2 units a second, hence
  // 0.4.
  Frames(3);
  EXPECT_NEAR(DoorX(), 0.4f, 1e-4f);
}

}  // namespace
