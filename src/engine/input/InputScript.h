#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// A text file of frame-stamped device events, written by the recorder and read by the scripted
// backend, one event a line:
//
//   # comment (also after an event)
//   120 down 270 480        pointer button 0 goes down at (270, 480); an optional 4th number
//   121 move 275 470        picks the button (0 left, 1 right, 2 middle)
//   150 up 300 400
//   160 touchdown 1 100 200 finger 1; touchmove and touchup take the same arguments
//   200 key Escape          pressed in frame 200, released in frame 201
//   210 keydown Space       keyup releases it
//   300 focus 0             focus lost (1: gained); "pause 1" / "pause 0" likewise
//   400 quit
//
// Frames count from 1, the first frame the runtime runs. Coordinates are pixels of the 540x960
// reference screen with y up; playback scales them to the current screen size.
struct ScriptedEvent {
  std::int64_t Frame = 0;
  InputEvent Event;
};

inline constexpr float ScriptReferenceWidth = 540;
inline constexpr float ScriptReferenceHeight = 960;

// Events in frame order. A malformed line logs one warning naming `source`:line and is skipped.
std::vector<ScriptedEvent> ParseInputScript(std::string_view text, std::string_view source);
// False (with a log line) when the file cannot be read.
bool LoadInputScript(const std::string& path, std::vector<ScriptedEvent>& out);
// One line of the format, without the newline; coordinates as given (reference pixels).
std::string FormatInputLine(const ScriptedEvent& event);

}  // namespace engine
