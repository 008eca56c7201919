/*
 * Copies log lines into a fixed ring and shows the latest of them as one text. The observer
 * formats each line under _mutex and sets _dirty; Update redraws only when that flag is set and
 * the panel is shown.
 */
#include "ui/debug/LogConsole.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace gameui {

namespace {

constexpr std::size_t kLineRoom = 256;

}  // namespace

void LogConsole::Format(const engine::LogLine& line, std::string& text) {
  text.clear();
  text += line.Level == engine::LogLevel::Error     ? "E "
          : line.Level == engine::LogLevel::Warning ? "W "
                                                    : "  ";
  // Module tags colour lines in the phone's console; here they would only be noise.
  for (std::size_t i = 0; i < line.Text.size();) {
    if (line.Text.compare(i, 7, "<color=") == 0 || line.Text.compare(i, 8, "</color>") == 0) {
      const std::size_t close = line.Text.find('>', i);
      // A tag with no closing ">" is kept as ordinary text.
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    text += line.Text[i++];
  }
}

void LogConsole::Awake() {
  {
    std::lock_guard lock(_mutex);
    // The ring must have its full size before the observer is added, because the observer indexes
    // into it.
    _lines.resize(KeptLines);
    for (std::string& line : _lines) line.reserve(kLineRoom);
  }
  _observer = engine::Log::AddObserver([this](const engine::LogLine& line) {
    std::lock_guard lock(_mutex);
    // Writes just past the newest line. Once full, with _first at 5, (5 + 400) % 400 is 5: the
    // oldest line is overwritten and _first moves to 6.
    Format(line, _lines[(_first + _count) % KeptLines]);
    if (_count < KeptLines)
      ++_count;
    else
      _first = (_first + 1) % KeptLines;
    _dirty = true;
  });
  if (engine::Button* close = _closeButton.Get())
    _closeToken = close->OnClick.Subscribe([this] { Show(false); });
  Show(false);
}

void LogConsole::OnDestroy() {
  if (_observer >= 0) engine::Log::RemoveObserver(_observer);
  if (engine::Button* close = _closeButton.Get()) close->OnClick.Unsubscribe(_closeToken);
}

void LogConsole::Update() {
  if (_dirty && IsShown()) Redraw();
}

void LogConsole::Show(bool shown) {
  if (engine::Object* panel = _panel.Get()) panel->SetActive(shown);
  // Update skips redrawing while hidden, so opening catches up at once.
  if (shown) Redraw();
}

bool LogConsole::IsShown() const {
  engine::Object* panel = _panel.Get();
  return panel && panel->ActiveSelf();
}

std::vector<std::string> LogConsole::Lines() const {
  std::lock_guard lock(_mutex);
  std::vector<std::string> lines;
  lines.reserve(_count);
  for (std::size_t i = 0; i < _count; ++i) lines.push_back(_lines[(_first + i) % KeptLines]);
  return lines;
}

void LogConsole::Redraw() {
  // Cleared before the lines are read, so one logged during the redraw sets it again for the next
  // Update.
  _dirty = false;
  engine::Text* text = _text.Get();
  if (!text) return;
  std::lock_guard lock(_mutex);
  // A negative _shownLines counts as 0. With 400 lines kept and 30 shown, the loop starts at 370.
  const std::size_t shown = std::min(_count, static_cast<std::size_t>(std::max(_shownLines, 0)));
  _body.clear();
  for (std::size_t i = _count - shown; i < _count; ++i) {
    _body += _lines[(_first + i) % KeptLines];
    _body += '\n';
  }
  text->SetText(_body);
}

}  // namespace gameui
