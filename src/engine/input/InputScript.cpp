/*
 * Turns input script text into frame-stamped events, and single events back into script lines.
 * LoadInputScript reads a whole file and hands it to ParseInputScript, which cuts each line at its
 * comment, splits it into words, reads the frame and lets ParseEvent fill the event from the rest.
 * A bad line is logged and skipped, and parsing goes on with the next one. The events are sorted
 * by frame at the end, so the text may list its frames in any order. FormatInputLine goes the
 * other way and takes pointer and touch verbs from the tables the parser searches, so both spell
 * them alike.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Verb {
  std::string_view Name;
  InputEventType Type;
};

constexpr Verb PointerVerbs[] = {{"down", InputEventType::PointerDown},
                                 {"move", InputEventType::PointerMove},
                                 {"up", InputEventType::PointerUp}};
constexpr Verb TouchVerbs[] = {{"touchdown", InputEventType::TouchDown},
                               {"touchmove", InputEventType::TouchMove},
                               {"touchup", InputEventType::TouchUp}};

// The words are views into `line`, so the text behind it must outlive them. '\r' counts as a
// blank, which lets files with CRLF line ends parse. A blank line gives an empty list.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word has to be a number: from_chars stops at the first character that does not fit, so
// "12x" leaves `end` short of the word's end and fails. An empty word or an out-of-range value
// fails through `ec`.
template <class T>
bool ParseNumber(std::string_view word, T& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc{} && end == word.data() + word.size();
}

// Coordinates are finite: a nan or inf would reach every hit test and layout as such.
bool ParsePosition(std::string_view x, std::string_view y, Vec2& out) {
  return ParseNumber(x, out.x) && ParseNumber(y, out.y) && std::isfinite(out.x) &&
         std::isfinite(out.y);
}

const Verb* FindVerb(std::string_view name, const Verb* begin, const Verb* end) {
  for (const Verb* v = begin; v != end; ++v)
    if (v->Name == name) return v;
  return nullptr;
}

// Parses the words after the frame; returns an error text, empty on success. `tap` is set for
// "key", which also needs a release in the next frame.
std::string ParseEvent(const std::vector<std::string_view>& w, InputEvent& e, bool& tap) {
  const std::string_view verb = w[1];
  // Counts the words after the frame and the verb: "120 down 270 480" has four words and so two
  // args. With fewer than two words the unsigned subtraction would wrap, so ParseInputScript
  // checks the count before it calls.
  const size_t args = w.size() - 2;
  if (const Verb* v = FindVerb(verb, std::begin(PointerVerbs), std::end(PointerVerbs))) {
    e.Type = v->Type;
    if (args < 2 || args > 3 || !ParsePosition(w[2], w[3], e.Position))
      return "expected finite x y [button]";
    if (args == 3 &&
        (!ParseNumber(w[4], e.Button) || e.Button < 0 || e.Button >= Input::MaxButtons))
      return "button must be 0, 1 or 2";
    return {};
  }
  if (const Verb* v = FindVerb(verb, std::begin(TouchVerbs), std::end(TouchVerbs))) {
    e.Type = v->Type;
    // A touch carries its finger number in Button, the field a pointer event uses for its button.
    if (args != 3 || !ParseNumber(w[2], e.Button) || e.Button < 0 ||
        !ParsePosition(w[3], w[4], e.Position))
      return "expected a finger and finite x y";
    return {};
  }
  if (verb == "key" || verb == "keydown" || verb == "keyup") {
    e.Type = verb == "keyup" ? InputEventType::KeyUp : InputEventType::KeyDown;
    tap = verb == "key";
    if (args != 1) return "expected a key name";
    e.KeyCode = KeyFromName(w[2]);
    if (e.KeyCode == Key::None) return "unknown key '" + std::string(w[2]) + "'";
    return {};
  }
  if (verb == "focus" || verb == "pause") {
    e.Type = verb == "focus" ? InputEventType::Focus : InputEventType::Pause;
    if (args != 1 || (w[2] != "0" && w[2] != "1")) return "expected 0 or 1";
    e.Flag = w[2] == "1";
    return {};
  }
  if (verb == "quit") {
    e.Type = InputEventType::Quit;
    return args == 0 ? std::string{} : "quit takes no arguments";
  }
  return "unknown event '" + std::string(verb) + "'";
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so 270
// becomes "270" and a finite coordinate survives being written and parsed again.
std::string FormatNumber(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

std::string_view VerbName(InputEventType type) {
  for (const Verb& v : PointerVerbs)
    if (v.Type == type) return v.Name;
  for (const Verb& v : TouchVerbs)
    if (v.Type == type) return v.Name;
  return {};
}

}  // namespace

std::vector<ScriptedEvent> ParseInputScript(std::string_view text, std::string_view source) {
  std::vector<ScriptedEvent> events;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    // With no newline left, `end` is the text's size and `pos` becomes one more than that, which
    // ends the loop. A last line without a newline is still parsed.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto w = Words(line);
    if (w.empty()) continue;
    ScriptedEvent se;
    bool tap = false;
    std::string error;
    constexpr std::int64_t kLastFrame = std::numeric_limits<std::int64_t>::max();
    if (w.size() < 2 || !ParseNumber(w[0], se.Frame) || se.Frame < 0)
      error = "expected a frame number and an event";
    else
      error = ParseEvent(w, se.Event, tap);
    // A press releases in the next frame, which the last frame does not have.
    if (error.empty() && tap && se.Frame == kLastFrame)
      error = "a key press needs a frame after it";
    if (!error.empty()) {
      Log::Warning(std::string(source) + ":" + std::to_string(lineNo) + ": " + error +
                   ", line skipped: " + std::string(line));
      continue;
    }
    events.push_back(se);
    // The release is the same event with another type: "200 key Escape" stores a KeyDown at frame
    // 200 and a KeyUp at 201.
    if (tap) {
      se.Frame += 1;
      se.Event.Type = InputEventType::KeyUp;
      events.push_back(se);
    }
  }
  // The sort must be stable so that events of one frame keep the order they were added in. It is
  // needed even for text in frame order: "200 key Escape" then "200 quit" is stored as 200, 201,
  // 200, and the quit has to move ahead of the release.
  std::stable_sort(
      events.begin(), events.end(),
      [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.Frame < b.Frame; });
  return events;
}

bool LoadInputScript(const std::string& path, std::vector<ScriptedEvent>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Input script " + path + " cannot be read");
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // Replaces what `out` held. When the file cannot be opened the function has already returned and
  // `out` is unchanged.
  out = ParseInputScript(buffer.str(), path);
  return true;
}

std::string FormatInputLine(const ScriptedEvent& se) {
  const InputEvent& e = se.Event;
  std::string line = std::to_string(se.Frame) + " ";
  switch (e.Type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp:
      line += std::string(VerbName(e.Type)) + " " + FormatNumber(e.Position.x) + " " +
              FormatNumber(e.Position.y);
      // Button 0 is left to the reader's default, and a move names no button: a press at (270,
      // 480) in frame 120 gives "120 down 270 480", with button 1 "120 down 270 480 1".
      if (e.Button != 0 && e.Type != InputEventType::PointerMove)
        line += " " + std::to_string(e.Button);
      break;
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
      line += std::string(VerbName(e.Type)) + " " + std::to_string(e.Button) + " " +
              FormatNumber(e.Position.x) + " " + FormatNumber(e.Position.y);
      break;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
      line += (e.Type == InputEventType::KeyDown ? "keydown " : "keyup ") +
              std::string(KeyName(e.KeyCode));
      break;
    case InputEventType::Focus:
    case InputEventType::Pause:
      line +=
          (e.Type == InputEventType::Focus ? "focus " : "pause ") + std::string(e.Flag ? "1" : "0");
      break;
    case InputEventType::Quit:
      line += "quit";
      break;
  }
  return line;
}

}  // namespace engine
