#include "ui/debug/LogConsole.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace gameui {

std::string LogConsole::Format(const engine::LogLine& line) {
  std::string text;
  text.reserve(line.Text.size() + 2);
  text += line.Level == engine::LogLevel::Error     ? "E "
          : line.Level == engine::LogLevel::Warning ? "W "
                                                    : "  ";
  // Module tags colour lines in the phone's console; here they would only be noise.
  for (std::size_t i = 0; i < line.Text.size();) {
    if (line.Text.compare(i, 7, "<color=") == 0 || line.Text.compare(i, 8, "</color>") == 0) {
      const std::size_t close = line.Text.find('>', i);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    text += line.Text[i++];
  }
  return text;
}

void LogConsole::Awake() {
  _observer = engine::Log::AddObserver([this](const engine::LogLine& line) {
    std::string text = Format(line);
    std::lock_guard lock(_mutex);
    _lines.push_back(std::move(text));
    if (_lines.size() > KeptLines) _lines.pop_front();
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
  if (shown) Redraw();
}

bool LogConsole::IsShown() const {
  engine::Object* panel = _panel.Get();
  return panel && panel->ActiveSelf();
}

std::deque<std::string> LogConsole::Lines() const {
  std::lock_guard lock(_mutex);
  return _lines;
}

void LogConsole::Redraw() {
  _dirty = false;
  engine::Text* text = _text.Get();
  if (!text) return;
  std::lock_guard lock(_mutex);
  const std::size_t shown =
      std::min(_lines.size(), static_cast<std::size_t>(std::max(_shownLines, 0)));
  std::string body;
  for (std::size_t i = _lines.size() - shown; i < _lines.size(); ++i) {
    body += _lines[i];
    body += '\n';
  }
  text->SetText(std::move(body));
}

}  // namespace gameui
