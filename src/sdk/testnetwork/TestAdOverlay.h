#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sdk {

enum class TestAdFormat { Interstitial, Rewarded, Banner };

// The test network's full-screen ad, drawn above every screen of the game. It plays on real
// time, since the game's time may stand still behind it. An interstitial can be closed once it
// has played `length` seconds; a rewarded video can be closed at any time but has earned its
// reward only when it played to the end.
class TestAdOverlay final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_title", &TestAdOverlay::_title);
    d.Field("_caption", &TestAdOverlay::_caption);
    d.Field("_countdown", &TestAdOverlay::_countdown);
    d.Field("_progress", &TestAdOverlay::_progress);
    d.Field("_body", &TestAdOverlay::_body);
    d.Field("_close", &TestAdOverlay::_close);
  }

  void Open(TestAdFormat format, std::string_view caption, float length);
  void Hide();

  bool IsOpen() const { return _open; }
  TestAdFormat Format() const { return _format; }
  // Played its whole length: a rewarded video has earned its reward.
  bool PlayedToTheEnd() const { return _open && _elapsed >= _length; }
  bool Closable() const;
  engine::Button* CloseButton() const { return _close.Get(); }
  engine::Button* Body() const { return _body.Get(); }

  // Raised once per showing when it has played to the end, and on each press of close or of
  // the ad itself.
  engine::Event<> PlayedOut;
  engine::Event<> CloseClicked;
  engine::Event<> AdClicked;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Refresh();

  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _caption;
  engine::Ref<engine::Text> _countdown;
  engine::Ref<engine::Image> _progress;
  engine::Ref<engine::Button> _body;
  engine::Ref<engine::Button> _close;

  TestAdFormat _format = TestAdFormat::Interstitial;
  float _length = 0;
  float _elapsed = 0;
  bool _open = false;
  bool _playedOut = false;
  int _shownSeconds = -1;
  int _closeToken = 0;
  int _bodyToken = 0;
};

}  // namespace sdk
