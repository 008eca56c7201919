/*
 * Guards the shared fades with Shown, so a repeated call does not restart them; without a group
 * the object is simply switched on or off.
 */
#include "ui/hud/RoundEndBackground.h"

#include "ui/hud/UiFades.h"

namespace gameui {

namespace {
constexpr float kShowSeconds = 0.5f;
constexpr float kHideSeconds = 0.33f;
}  // namespace

void RoundEndBackground::Show() {
  if (Shown) return;
  FadeIn(GetObject(), _group.Get(), kShowSeconds);
  Shown = true;
}

void RoundEndBackground::Hide() {
  if (!Shown) return;
  FadeOut(GetObject(), _group.Get(), kHideSeconds);
  Shown = false;
}

}  // namespace gameui
