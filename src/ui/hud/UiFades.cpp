/*
 * Fades a canvas group and keeps its object's active state in step: on before a fade-in, off only
 * after a fade-out.
 */
#include "ui/hud/UiFades.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace gameui {

void FadeIn(engine::Object& object, engine::CanvasGroup* group, float seconds) {
  object.SetActive(true);
  if (!group) return;
  engine::Tweener::Kill(group);
  engine::tween::Fade(*group, 1, seconds);
}

void FadeOut(engine::Object& object, engine::CanvasGroup* group, float seconds) {
  if (!group) {
    object.SetActive(false);
    return;
  }
  engine::Tweener::Kill(group);
  // The callback runs later, when the object may be gone, so it holds a Ref and checks it.
  engine::Ref<engine::Object> target(&object);
  engine::tween::Fade(*group, 0, seconds).OnComplete([target] {
    if (engine::Object* o = target.Get()) o->SetActive(false);
  });
}

}  // namespace gameui
