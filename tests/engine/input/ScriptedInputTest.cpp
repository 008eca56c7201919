/*
 * Plays text scripts through the engine's input and checks what game code then reads. A script is
 * parsed into events stamped with frame numbers, a scripted backend hands them to the input
 * device, and running the runtime's frames turns them into the state behind the static Input
 * calls. Other tests stay with the parser and its error lines, record a session and load it again,
 * or follow focus, pause and quit to the runtime. Script frames count from the runtime's start,
 * not from the moment a device is added, so a script played later in a test has to offset them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "support/TestRuntime.h"
#include "support/TestSupport.h"

namespace {

using engine::Input;
using engine::InputEventType;
using engine::Key;
using engine::Vec2;

// What the pointer and one key looked like in a frame, as game code reads them.
struct FrameState {
  // Down and Up are edges, true for the one frame of the change; Held is the state the frame ends
  // with.
  bool Down, Held, Up;
  Vec2 Position;
  bool KeyDown, Key, KeyUp;
};

FrameState Read() {
  return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0),       Input::GetMouseButtonUp(0),
          Input::MousePosition(),       Input::GetKeyDown(Key::Escape), Input::GetKey(Key::Escape),
          Input::GetKeyUp(Key::Escape)};
}

class ScriptedInputTest : public ::testing::Test {
 protected:
  // The input state is added once and stays for the whole test, while devices come and go on top
  // of it.
  ScriptedInputTest() { _runtime.Add<engine::InputState>(); }

  // A new input device, in place of the one before, and input state starting over.
  engine::InputDevice& NewDevice() {
    // Also runs on the first call, when there is no device yet. The reference returned below is
    // good until the next call or Remove.
    _runtime.Remove<engine::InputDevice>();
    // The state outlives the device, so a button held under the old one would otherwise still read
    // as held.
    Input::Reset();
    return _runtime.Add<engine::InputDevice>();
  }

  // Runs `frames` frames with the script and returns the state seen in each (index = frame).
  std::vector<FrameState> Play(const std::string& script, int frames) {
    engine::InputDevice& device = NewDevice();
    device.AddBackend(std::make_unique<engine::ScriptedInputBackend>(
        engine::ParseInputScript(script, "test.script")));
    // Entry 0 is a placeholder, so seen[3] is frame 3 and the result has frames + 1 entries. This
    // only lines up on a runtime that has run no frames yet.
    std::vector<FrameState> seen(1);
    for (int i = 0; i < frames; ++i) {
      _runtime.Frame();
      seen.push_back(Read());
    }
    return seen;
  }

  testsupport::TestRuntime _runtime;
};

TEST_F(ScriptedInputTest, PressHoldAndReleaseLandOnTheirFrames) {
  auto seen = Play(
      "# a drag\n"
      "3 down 270 480\n"
      "4 move 275 470   # trailing comment\n"
      "6 up 300 400\n"
      "8 key Escape\n",
      10);
  struct Case {
    int Frame;
    bool Down, Held, Up;
    Vec2 Position;
  };
  // Frames 5 and 7 have no event of their own: the pointer keeps its last position and the edges
  // are gone again.
  const Case cases[] = {
      {2, false, false, false, {0, 0}},    {3, true, true, false, {270, 480}},
      {4, false, true, false, {275, 470}}, {5, false, true, false, {275, 470}},
      {6, false, false, true, {300, 400}}, {7, false, false, false, {300, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.Frame));
    const FrameState& s = seen[c.Frame];
    EXPECT_EQ(s.Down, c.Down);
    EXPECT_EQ(s.Held, c.Held);
    EXPECT_EQ(s.Up, c.Up);
    EXPECT_EQ(s.Position, c.Position);
  }
  // A key tap is down in its frame and released in the next.
  EXPECT_TRUE(seen[8].KeyDown && seen[8].Key && !seen[8].KeyUp);
  // One "key" line at frame 8 makes two events, the press at 8 and a release at 9. Playing ten
  // frames shows the release edge clearing too.
  EXPECT_TRUE(!seen[9].KeyDown && !seen[9].Key && seen[9].KeyUp);
  EXPECT_FALSE(seen[10].KeyUp);
}

TEST_F(ScriptedInputTest, PressAndReleaseInOneFrameReportBothEdges) {
  auto seen = Play("2 down 10 10\n2 up 12 12\n", 3);
  EXPECT_TRUE(seen[2].Down);
  EXPECT_TRUE(seen[2].Up);
  // Held follows the last event of the frame, so a press that is already over leaves only its two
  // edges.
  EXPECT_FALSE(seen[2].Held);
  EXPECT_FALSE(seen[3].Down || seen[3].Up);
}

TEST_F(ScriptedInputTest, PositionsScaleToTheCurrentScreen) {
  engine::Screen::SetSize(1080, 1920);
  auto seen = Play("1 down 270 480\n", 1);
  // Script coordinates are meant for a 540 by 960 screen. At 1080 by 1920 both double: 270 becomes
  // 540 and 480 becomes 960.
  EXPECT_EQ(seen[1].Position, Vec2(540, 960));
}

TEST_F(ScriptedInputTest, MalformedLinesLogFileAndLineAndAreSkipped) {
  engine::LogCapture log;
  auto events = engine::ParseInputScript(
      "1 down 10 20\n"
      "2 jump 1 2\n"
      "x down 1 2\n"
      "\n"
      "5 down 1\n"
      "6 key Nope\n"
      "7 up 10 20\n"
      "8 move nan 20\n"
      "9 touchdown 1 10 inf\n"
      "10 move -infinity 20\n"
      "9223372036854775807 key Space\n",  // Found by the fuzzer: its release overflowed.
      "replay.txt");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Event.Type, InputEventType::PointerDown);
  EXPECT_EQ(events[1].Event.Type, InputEventType::PointerUp);
  ASSERT_EQ(log.Lines().size(), 8u);
  for (const char* where : {"replay.txt:2:", "replay.txt:3:", "replay.txt:5:", "replay.txt:6:",
                            "replay.txt:8:", "replay.txt:9:", "replay.txt:10:", "replay.txt:11:"})
    EXPECT_EQ(log.Count(where), 1) << where;
}

// Found by the fuzzer: a press in the next-to-last frame releases in the last, and the
// release must still read back.
TEST_F(ScriptedInputTest, APressInTheFramesBeforeTheLastReadsBackAsWritten) {
  constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
  // One frame earlier than the refused tap above: the release falls on the largest frame number
  // and still fits.
  auto events = engine::ParseInputScript(std::to_string(kLast - 1) + " key Space\n", "end.txt");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].Frame, kLast);
  // The release is written as a line of its own kind, not as a tap, so reading it back gives one
  // event and needs no later frame.
  auto again = engine::ParseInputScript(engine::FormatInputLine(events[1]), "again.txt");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].Frame, kLast);
  EXPECT_EQ(again[0].Event.Type, InputEventType::KeyUp);
}

TEST_F(ScriptedInputTest, RecordingReadsBackAsTheSameEvents) {
  testsupport::TempDir dir;
  // Thirteen lines for thirteen events, as presses and releases are spelled out. They cover a
  // second button, a touch, a fraction, and pairs that share a frame and must keep their order.
  const std::string script =
      "1 down 100.5 200\n"
      "2 move 110 190\n"
      "2 down 5 5 1\n"
      "3 up 120 180\n"
      "3 up 5 5 1\n"
      "4 touchdown 2 50 60\n"
      "5 touchup 2 55 65\n"
      "6 keydown Space\n"
      "7 keyup Space\n"
      "8 focus 0\n"
      "8 pause 1\n"
      "9 pause 0\n"
      "9 focus 1\n";
  const auto original = engine::ParseInputScript(script, "original");
  {
    engine::InputDevice& device = NewDevice();
    device.AddBackend(std::make_unique<engine::ScriptedInputBackend>(original));
    ASSERT_TRUE(device.RecordTo(dir / "rec.txt"));
    // The last events are at frame 9, so ten frames take in the whole script.
    _runtime.Run(10);
    // Taking the device out ends the recording before the file is read.
    _runtime.Remove<engine::InputDevice>();
  }
  std::vector<engine::ScriptedEvent> replay;
  ASSERT_TRUE(engine::LoadInputScript(dir / "rec.txt", replay));
  ASSERT_EQ(replay.size(), original.size());
  // Comparing the formatted lines checks frame, type and values in one go.
  for (size_t i = 0; i < replay.size(); ++i)
    EXPECT_EQ(engine::FormatInputLine(replay[i]), engine::FormatInputLine(original[i]));
}

TEST_F(ScriptedInputTest, MultiTouchOffReportsOnlyTheFirstFinger) {
  for (bool multi : {true, false}) {
    // Frames continue from the previous case, so the script starts after them.
    auto at = [base = _runtime.FrameCount()](int frame) { return std::to_string(base + frame); };
    const std::string script = at(1) + " touchdown 0 10 10\n" + at(2) + " touchdown 1 90 90\n" +
                               at(3) + " touchmove 0 20 20\n" + at(4) + " touchup 0 30 30\n";
    SCOPED_TRACE(multi ? "multi-touch on" : "multi-touch off");
    engine::InputDevice& device = NewDevice();
    // Comes after NewDevice, whose Reset starts the input state over.
    Input::SetMultiTouchEnabled(multi);
    device.AddBackend(
        std::make_unique<engine::ScriptedInputBackend>(engine::ParseInputScript(script, "touch")));
    _runtime.Run(2);
    EXPECT_EQ(Input::TouchCount(), multi ? 2 : 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    _runtime.Run(1);
    // The first finger is the primary pointer whatever the others do.
    EXPECT_EQ(Input::MousePosition(), Vec2(20, 20));
    EXPECT_EQ(Input::GetTouch(0).Phase, engine::TouchPhase::Moved);
    // The finger went from 10, 10 to 20, 20 in this frame.
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vec2(10, 10));
    _runtime.Run(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).Phase, engine::TouchPhase::Ended);
    _runtime.Run(1);
    // An ended touch is still listed in its last frame and gone in the next, which leaves the
    // second finger if it was counted at all.
    EXPECT_EQ(Input::TouchCount(), multi ? 1 : 0);
  }
}

class AppEventProbe : public engine::Behaviour {
 public:
  std::vector<std::string> Seen;
  void OnApplicationPause(bool paused) override { Seen.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { Seen.push_back(focused ? "focus" : "blur"); }
};

TEST_F(ScriptedInputTest, ApplicationEventsReachTheRuntime) {
  auto& probe = engine::Object::Create("probe")->AddComponent<AppEventProbe>();
  engine::InputDevice& device = NewDevice();
  device.AddBackend(std::make_unique<engine::ScriptedInputBackend>(
      engine::ParseInputScript("2 focus 0\n2 pause 1\n3 pause 0\n3 focus 1\n5 quit\n", "app")));
  // Stops one frame short of the quit at frame 5, so the flag can be seen unset first.
  _runtime.Run(4);
  EXPECT_EQ(probe.Seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_FALSE(_runtime.QuitRequested());
  // Without a count the run goes on until something asks it to quit. The quitting frame is counted
  // too, hence 5 below.
  _runtime.Run();
  EXPECT_TRUE(_runtime.QuitRequested());
  EXPECT_EQ(_runtime.FrameCount(), 5);
}

TEST_F(ScriptedInputTest, QuitSignalEndsTheRunAtTheNextPoll) {
  engine::InputDevice& device = NewDevice();
  device.AddBackend(std::make_unique<engine::QuitSignalBackend>());
  _runtime.Run(3);
  EXPECT_FALSE(_runtime.QuitRequested());
  // Raise is static and needs no backend object; the request waits until the device polls.
  engine::QuitSignalBackend::Raise();
  // The 100 is only an upper bound. The poll of the fourth frame sees the request and the run ends
  // there.
  _runtime.Run(100);
  EXPECT_TRUE(_runtime.QuitRequested());
  EXPECT_EQ(_runtime.FrameCount(), 4);
}

}  // namespace
