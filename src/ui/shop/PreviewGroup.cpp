#include "ui/shop/PreviewGroup.h"

#include "core/container/SceneContainer.h"

namespace gameui {

void PreviewGroup::Start() {
  if (auto* scene = core::SceneContainer::Instance()) scene->Bind<PreviewGroup>(this);
  // Panels find the group only from now on, so nothing is previewed yet.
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
