/*
 * Feeds SDL events to the SDL input backend and checks the engine events that come out. The
 * fixture pushes them into SDL's queue, polls the backend once and returns what it produced, so
 * the translation is tested without a mouse, a finger or a user. Expected positions are in engine
 * pixels with y pointing up, while SDL counts y down from the top. A window size change yields no
 * event but shows in the engine's screen size.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/SdlInputBackend.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;

// The which field names the source device. SDL puts SDL_TOUCH_MOUSEID there for mouse events it
// makes out of touches.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// For a size event the two data fields carry width and height; the other window events here leave
// them zero.
SDL_Event Window(Uint8 event, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

// Events pushed into SDL's real queue come out of the pump as the engine's events.
class SdlInputBackendTest : public ::testing::Test {
 protected:
  std::vector<InputEvent> Pump(std::vector<SDL_Event> events) {
    // SDL copies the event into its queue, so the local vector may go away afterwards.
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    std::vector<InputEvent> out;
    _backend.Poll(1, out);
    return out;
  }

  // Declared before the backend, so it is built first and destroyed last.
  engine::Runtime _runtime;
  engine::SdlInputBackend _backend;
};

TEST_F(SdlInputBackendTest, MouseBecomesThePointerWithYUp) {
  SDL_Event moves[2]{};
  for (int i = 0; i < 2; ++i) {
    moves[i].type = SDL_MOUSEMOTION;
    moves[i].motion.x = 10 + i;
    moves[i].motion.y = 20;
  }
  auto out = Pump({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), moves[0], moves[1],
                   MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0),
                   // Fingers copied as mouse clicks are dropped: the touch already counted.
                   MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(out.size(), 3u);  // The two moves collapse into the last.
  EXPECT_EQ(out[0].Type, InputEventType::PointerDown);
  // The screen is 960 high, so y 200 from the top becomes 960 - 200 = 760. The move below works
  // the same way: 960 - 20 = 940.
  EXPECT_EQ(out[0].Position, engine::Vec2(100, 760));
  EXPECT_EQ(out[1].Type, InputEventType::PointerMove);
  EXPECT_EQ(out[1].Position, engine::Vec2(11, 940));
  EXPECT_EQ(out[2].Type, InputEventType::PointerUp);
  // The right button has index 1, the left one index 0.
  EXPECT_EQ(out[2].Button, 1);
}

TEST_F(SdlInputBackendTest, KeysIgnoreRepeatsAndFingersGetSmallIds) {
  SDL_Event key{}, repeat{};
  key.type = repeat.type = SDL_KEYDOWN;
  key.key.keysym.scancode = repeat.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  // The same key-down with the repeat mark set is what a held key sends; it must not count as a
  // second press.
  repeat.key.repeat = 1;
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 987654;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  auto out = Pump({key, repeat, finger});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].KeyCode, engine::Key::Escape);
  EXPECT_EQ(out[1].Type, InputEventType::TouchDown);
  // SDL's finger id can be any large number, here 987654; the first finger down gets slot 0.
  EXPECT_EQ(out[1].Button, 0);
  // SDL gives fingers as fractions of the window: 0.5 * 540 = 270, and (1 - 0.25) * 960 = 720
  // after the flip.
  EXPECT_EQ(out[1].Position, engine::Vec2(270, 720));
}

TEST_F(SdlInputBackendTest, WindowEventsBecomeApplicationEvents) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Seven events go in and five come out: the second minimize changes nothing, and the resize only
  // updates the screen.
  auto out = Pump({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
                   Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
                   Window(SDL_WINDOWEVENT_FOCUS_GAINED),
                   Window(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 800), quit});
  struct Expected {
    InputEventType Type;
    bool Flag;
  };
  const Expected expected[] = {{InputEventType::Focus, false},
                               {InputEventType::Pause, true},
                               {InputEventType::Pause, false},
                               {InputEventType::Focus, true},
                               {InputEventType::Quit, true}};
  ASSERT_EQ(out.size(), std::size(expected));
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].Type, expected[i].Type) << i;
    EXPECT_EQ(out[i].Flag, expected[i].Flag) << i;
  }
  EXPECT_EQ(engine::Screen::Width(), 600);
  EXPECT_EQ(engine::Screen::Height(), 800);
}

// A developer window over the game takes the presses it wants; listeners still see them all.
TEST_F(SdlInputBackendTest, AFilterKeepsWhatItTakesFromTheGameButNotFromListeners) {
  int heard = 0;
  const int token = _backend.AddListener([&](const SDL_Event&) { ++heard; });
  // Returning true takes the event, so the press stops here and the release goes on to the game.
  _backend.SetFilter([](const SDL_Event& e) { return e.type == SDL_MOUSEBUTTONDOWN; });
  auto out = Pump({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10),
                   MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10)});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Type, InputEventType::PointerUp);
  EXPECT_EQ(heard, 2);
  _backend.SetFilter(nullptr);
  EXPECT_EQ(Pump({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10)}).size(), 1u);
  // The listener holds a reference to the local counter and the backend outlives this function, so
  // it has to be removed here.
  _backend.RemoveListener(token);
}

}  // namespace
