#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/LineRenderer.h"

namespace game {

// The two bands of a slingshot, stretched each frame from the prongs to the pocket.
class SlinghshotModelLine final : public engine::Behaviour {
 public:
  engine::TransformRef LeftStartSpot;
  engine::TransformRef RightStartSpot;
  engine::TransformRef LeftEndPos;
  engine::TransformRef RightEndPos;
  engine::Ref<engine::LineRenderer> LeftLR;
  engine::Ref<engine::LineRenderer> RightLR;

  template <class D>
  static void Describe(D& d) {
    d.Field("LeftStartSpot", &SlinghshotModelLine::LeftStartSpot);
    d.Field("RightStartSpot", &SlinghshotModelLine::RightStartSpot);
    d.Field("LeftEndPos", &SlinghshotModelLine::LeftEndPos);
    d.Field("RightEndPos", &SlinghshotModelLine::RightEndPos);
    d.Field("LeftLR", &SlinghshotModelLine::LeftLR);
    d.Field("RightLR", &SlinghshotModelLine::RightLR);
  }

  // Late, so the bands follow the pose that aiming and animation gave the pocket this frame.
  void LateUpdate() override;
};

}  // namespace game
