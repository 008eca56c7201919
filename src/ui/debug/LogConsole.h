#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace gameui {

// The in-game log console: the latest lines of the engine log, newest at the bottom, in a
// panel the debug window opens. It listens from the moment the game scene is built.
class LogConsole final : public engine::Behaviour {
 public:
  static constexpr std::size_t KeptLines = 400;

  template <class D>
  static void Describe(D& d) {
    d.Field("_panel", &LogConsole::_panel);
    d.Field("_text", &LogConsole::_text);
    d.Field("_closeButton", &LogConsole::_closeButton);
    d.Field("_shownLines", &LogConsole::_shownLines);
  }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Show(bool shown);
  bool IsShown() const;
  // The kept lines, oldest first: "E ", "W " or "  " and the text without colour tags.
  std::vector<std::string> Lines() const;
  // The line as the console shows it, in `out`.
  static void Format(const engine::LogLine& line, std::string& out);

 private:
  void Redraw();

  engine::Ref<engine::Object> _panel;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Button> _closeButton;
  int _shownLines = 30;
  // Loader and fetch threads log too.
  mutable std::mutex _mutex;
  // A ring of KeptLines lines, made with room when the console wakes: a line logged in play
  // reuses the oldest one's memory.
  std::vector<std::string> _lines;
  std::size_t _first = 0;
  std::size_t _count = 0;
  std::string _body;
  std::atomic<bool> _dirty = true;
  int _observer = -1;
  int _closeToken = 0;
};

}  // namespace gameui
