#include <gtest/gtest.h>

#include "bridge/input/InputComponents.h"
#include "bridge/input/PointerDisplacementSystem.h"
#include "bridge/input/TapTrackerSystem.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "support/GameRuntime.h"

namespace {

using namespace bridge;
using engine::InputEvent;
using engine::InputEventType;

// The two input systems on a tiny world, fed pointer events frame by frame. The screen is
// 100 x 100 pixels so pixel moves read directly as hundredths in normalised units.
struct InputWorld : ::testing::Test {
  testsupport::GameRuntime runtime;
  ecs::World world;
  ecs::Systems systems{world};
  ecs::Systems endFrame{world, "EndFrame"};

  InputWorld() {
    engine::Screen::SetSize(100, 100);
    systems.Add<TapTrackerSystem>().Add<PointerDisplacementSystem>(0.25f);
    endFrame.DelHere<OnDragStarted>();
    systems.Init();
    endFrame.Init();
  }
  ~InputWorld() override {
    systems.Destroy();
    endFrame.Destroy();
  }

  template <class T>
  int Count() {
    return world.Filter<ecs::Inc<T>>().Count();
  }
  const OnScreenHold* Hold() {
    auto& f = world.Filter<ecs::Inc<OnScreenHold>>();
    return f.IsEmpty() ? nullptr : &world.Get<OnScreenHold>(*f.begin());
  }
  // One frame: apply the events, run the systems; `drag` reports OnDragStarted seen this frame.
  bool Frame(std::initializer_list<InputEvent> events) {
    engine::Input::BeginFrame();
    for (const InputEvent& e : events) engine::Input::Apply(e);
    systems.Run();
    bool drag = Count<OnDragStarted>() > 0;
    endFrame.Run();
    return drag;
  }
  static InputEvent At(InputEventType type, float x, float y) {
    InputEvent e;
    e.Type = type;
    e.Position = {x, y};
    return e;
  }
  static InputEvent Down(float x, float y) { return At(InputEventType::PointerDown, x, y); }
  static InputEvent Move(float x, float y) { return At(InputEventType::PointerMove, x, y); }
  static InputEvent Up(float x, float y) { return At(InputEventType::PointerUp, x, y); }
};

TEST_F(InputWorld, PressWithoutMovementIsTapDownHoldTapUpAndNoDrag) {
  EXPECT_FALSE(Frame({Down(50, 50)}));
  EXPECT_EQ(Count<OnScreenTapDown>(), 1);
  ASSERT_NE(Hold(), nullptr);
  EXPECT_EQ(Hold()->XDisplacement, 0);
  EXPECT_FALSE(Frame({}));
  EXPECT_EQ(Count<OnScreenTapDown>(), 0);
  EXPECT_NE(Hold(), nullptr);
  EXPECT_FALSE(Frame({Up(50, 50)}));
  EXPECT_EQ(Count<OnScreenTapUp>(), 1);
  EXPECT_EQ(Hold(), nullptr);
  Frame({});
  EXPECT_EQ(Count<OnScreenTapUp>(), 0);
  EXPECT_EQ(world.EntityCount(), 0);
}

TEST_F(InputWorld, DragStartsOnlyBeyondTheThresholdOfSummedAxisDistances) {
  Frame({Down(50, 50)});
  // 0.125 + 0.125 = exactly the threshold: no drag.
  EXPECT_FALSE(Frame({Move(62.5f, 62.5f)}));
  EXPECT_NEAR(Hold()->XDisplacement, 0.125f, 1e-6);
  EXPECT_FALSE(Hold()->DragStarted);
  EXPECT_TRUE(Frame({Move(63, 62.5f)}));
  EXPECT_TRUE(Hold()->DragStarted);
  EXPECT_NEAR(Hold()->XDisplacement, 0.005f, 1e-6);
  // Back at the press point: still a drag, and it never starts twice.
  EXPECT_FALSE(Frame({Move(50, 50)}));
  EXPECT_TRUE(Hold()->DragStarted);
  EXPECT_FALSE(Frame({Move(90, 90)}));
}

TEST_F(InputWorld, DownReportedTwiceInARowLeavesNoTapDownOnTheSecondFrame) {
  Frame({Down(10, 10)});
  Frame({Up(10, 10), Down(10, 10)});
  EXPECT_EQ(Count<OnScreenTapDown>(), 0);
}

TEST_F(InputWorld, MovingWithoutPressChangesNothing) {
  Frame({Move(20, 20)});
  Frame({Move(80, 30)});
  EXPECT_EQ(world.EntityCount(), 0);
}

}  // namespace
