#pragma once

#include "engine/core/Behaviour.h"
#include "ui/shop/PreviewSlot.h"

namespace gameui {

// The item preview of the shop and the box reward: a ball stand and a slingshot stand seen by
// a camera of their own that draws into the texture the panels show. Panels find it in the
// scene container.
class PreviewGroup final : public engine::Behaviour {
 public:
  engine::Ref<PreviewSlot> BallPreview;
  engine::Ref<PreviewSlot> SlingshotPreview;
  // Where effects shown with the item (the box reward's confetti) play, in the camera's view.
  engine::TransformRef EffectsPoint;

  template <class D>
  static void Describe(D& d) {
    d.Field("BallPreview", &PreviewGroup::BallPreview);
    d.Field("SlingshotPreview", &PreviewGroup::SlingshotPreview);
    d.Field("EffectsPoint", &PreviewGroup::EffectsPoint);
  }

  void Show();
  // Deactivates the group (its camera draws nothing then) and hides both stands.
  void Hide();
  void SetSwapShake(bool shake);
  bool IsShown() const { return GetObject().ActiveSelf(); }

  // Binds the group into the scene container, then hides it until a panel shows it.
  void Awake() override;
};

}  // namespace gameui
