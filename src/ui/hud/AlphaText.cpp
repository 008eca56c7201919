#include "ui/hud/AlphaText.h"

#include "engine/routines/Routine.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiTweens.h"

namespace gameui {

namespace {

constexpr float kPulseSeconds = 1;

// A cross-fade replaces the one before it (finished, so each leg starts from its end) and
// moves evenly, unlike the eased fades of panels.
void CrossFade(const engine::Ref<engine::Text>& text, float alpha) {
  engine::Text* t = text.Get();
  if (!t) return;
  engine::Tweener::Kill(t, true);
  engine::tween::Fade(*t, alpha, kPulseSeconds).SetEase(engine::Ease::Linear);
}

engine::Routine Pulse(engine::Ref<engine::Text> text, float alpha) {
  while (true) {
    CrossFade(text, 0);
    co_await engine::WaitForSeconds(kPulseSeconds);
    CrossFade(text, alpha);
    co_await engine::WaitForSeconds(kPulseSeconds);
  }
}

}  // namespace

void AlphaText::Awake() {
  if (engine::Text* t = text.Get()) _alpha = t->Color.a;
}

void AlphaText::Show() {
  if (_routine) StopRoutine(_routine);
  _routine = StartRoutine(Pulse(text, _alpha));
}

void AlphaText::Hide() {
  if (_routine) StopRoutine(_routine);
  _routine = 0;
  if (engine::Text* t = text.Get()) engine::Tweener::Kill(t);
}

}  // namespace gameui
