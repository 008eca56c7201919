#include "ui/shop/PreviewGroup.h"

#include "core/container/SceneContainer.h"

namespace gameui {

void PreviewGroup::Awake() {
  // Bound as soon as it exists, so a panel made in the same frame finds it.
  if (auto* scene = core::SceneContainer::Instance()) scene->Bind<PreviewGroup>(this);
  Hide();
}

void PreviewGroup::Show() {
  GetObject().SetActive(true);
}

void PreviewGroup::Hide() {
  GetObject().SetActive(false);
  if (PreviewSlot* slot = BallPreview.Get()) slot->Hide();
  if (PreviewSlot* slot = SlingshotPreview.Get()) slot->Hide();
}

void PreviewGroup::SetSwapShake(bool shake) {
  if (PreviewSlot* slot = BallPreview.Get()) slot->swapShake = shake;
  if (PreviewSlot* slot = SlingshotPreview.Get()) slot->swapShake = shake;
}

}  // namespace gameui
