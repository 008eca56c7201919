/*
 * Stores each image's alpha once in Awake, fades from zero back to it on every enable, and turns
 * the images each frame. _alphas matches images by index, so Awake must run before OnEnable and
 * the list must keep its order.
 */
#include "ui/hud/RotateImages.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiTweens.h"

namespace gameui {

namespace {
constexpr float kFadeSeconds = 0.8f;
constexpr float kBaseDegreesPerSecond = 50;
constexpr float kDegreesPerSecondStep = 10;
}  // namespace

void RotateImages::Awake() {
  // An empty reference still adds an entry, so the later indices stay aligned.
  for (const auto& ref : images) _alphas.push_back(ref ? ref->Color.a : 1);
}

// The fade ends at each image's authored alpha, so translucent rays stay translucent.
void RotateImages::OnEnable() {
  for (size_t i = 0; i < images.size() && i < _alphas.size(); ++i) {
    engine::Image* image = images[i].Get();
    if (!image) continue;
    // Ends a fade left from an earlier enable, which would otherwise keep writing the alpha reset
    // below.
    engine::Tweener::Kill(image);
    image->Color.a = 0;
    engine::tween::Fade(*image, _alphas[i], kFadeSeconds).SetEase(engine::Ease::Linear);
  }
}

void RotateImages::Update() {
  const float dt = engine::Time::Delta();
  for (size_t i = 0; i < images.size(); ++i) {
    engine::Image* image = images[i].Get();
    if (!image) continue;
    // Image 0 turns at 50 degrees a second and image 2 at 70, whatever the frame rate.
    const float speed = kBaseDegreesPerSecond + kDegreesPerSecondStep * static_cast<float>(i);
    image->GetTransform().Rotate({0, 0, speed * dt});
  }
}

}  // namespace gameui
