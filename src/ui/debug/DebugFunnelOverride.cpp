/*
 * Holds the debug window's funnel switch and typed text, and turns the text into a number each
 * time FunnelId is asked.
 */
#include "ui/debug/DebugFunnelOverride.h"

#include <charconv>

#include "engine/core/Log.h"

namespace gameui {

DebugFunnelOverride::DebugFunnelOverride(std::optional<int> launchFunnel, bool testLevels)
    : _enabled(launchFunnel.has_value()),
      _testLevels(testLevels),
      _text(launchFunnel ? std::to_string(*launchFunnel) : "") {}

void DebugFunnelOverride::SetFunnelText(std::string text) {
  // Only a different text may log again; setting the same one keeps it quiet.
  if (text != _text) _badTextLogged = false;
  _text = std::move(text);
}

std::optional<int> DebugFunnelOverride::FunnelId() const {
  if (!_enabled) return std::nullopt;
  int id = 0;
  const auto [end, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), id);
  // from_chars stops at the first character it cannot use, so "12a" yields 12 with `end` before
  // the "a" and is refused here.
  if (!_text.empty() && ec == std::errc() && end == _text.data() + _text.size()) return id;
  if (!_badTextLogged)
    engine::Log::Error("DebugManager: funnel ID \"" + _text +
                       "\" is not a whole number; the remote funnel holds");
  _badTextLogged = true;
  return std::nullopt;
}

}  // namespace gameui
