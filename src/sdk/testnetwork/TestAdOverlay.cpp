/*
 * Plays a full-screen ad by counting unscaled time from Open and showing the progress in whichever
 * widgets are set. Presses and the end of play are only reported through events; the overlay stays
 * up until its owner calls Hide.
 */
#include "sdk/testnetwork/TestAdOverlay.h"

#include <cmath>

#include "engine/core/Time.h"

namespace sdk {

void TestAdOverlay::Awake() {
  if (engine::Button* close = _close.Get())
    _closeToken = close->OnClick.Subscribe([this] { CloseClicked.Invoke(); });
  if (engine::Button* body = _body.Get())
    _bodyToken = body->OnClick.Subscribe([this] { AdClicked.Invoke(); });
}

void TestAdOverlay::OnDestroy() {
  if (engine::Button* close = _close.Get()) close->OnClick.Unsubscribe(_closeToken);
  if (engine::Button* body = _body.Get()) body->OnClick.Unsubscribe(_bodyToken);
}

void TestAdOverlay::Open(TestAdFormat format, std::string_view caption, float length) {
  _format = format;
  _length = length;
  _elapsed = 0;
  _open = true;
  _playedOut = false;
  // No countdown value is -1, so the Refresh below always writes the label for the new ad.
  _shownSeconds = -1;
  if (engine::Text* title = _title.Get())
    title->SetText(format == TestAdFormat::Rewarded ? "REWARDED VIDEO" : "INTERSTITIAL");
  if (engine::Text* text = _caption.Get()) text->SetText(caption);
  GetObject().SetActive(true);
  Refresh();
}

// Clearing _open also makes PlayedToTheEnd false, so whether the reward was earned must be read
// before this call.
void TestAdOverlay::Hide() {
  _open = false;
  GetObject().SetActive(false);
}

bool TestAdOverlay::Closable() const {
  return _open && (_format == TestAdFormat::Rewarded || _elapsed >= _length);
}

void TestAdOverlay::Update() {
  if (!_open) return;
  _elapsed += engine::Time::UnscaledDelta();
  if (!_playedOut && _elapsed >= _length) {
    // Set before the event, so that a handler opening another ad keeps the flag that Open has just
    // cleared.
    _playedOut = true;
    PlayedOut.Invoke();
  }
  Refresh();
}

void TestAdOverlay::Refresh() {
  // Rounded up: with a length of 3 and 2.1 s played, 0.9 s remain and the label says 1; it reaches
  // 0 only at the end.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, _length - _elapsed)));
  if (engine::Image* bar = _progress.Get())
    bar->FillAmount = _length > 0 ? std::min(1.0f, _elapsed / _length) : 1.0f;
  if (engine::Button* close = _close.Get()) close->GetObject().SetActive(Closable());
  // The label changes once a second; rebuilding it every frame would lay the text out again.
  if (left == _shownSeconds) return;
  _shownSeconds = left;
  engine::Text* countdown = _countdown.Get();
  if (!countdown) return;
  if (_format == TestAdFormat::Rewarded)
    countdown->SetText(left > 0 ? "Reward in " + std::to_string(left) : "Reward earned");
  else
    countdown->SetText(left > 0 ? "Close in " + std::to_string(left) : "");
}

}  // namespace sdk
