/*
 * Registers the UI components and the sprite asset by name in the type registry. A new component
 * needs its own line here to be registered with the others.
 */
#include "engine/ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Ui.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& r) {
  r.Component<RectTransform>("RectTransform");
  r.Component<Canvas>("Canvas");
  r.Component<GraphicRaycaster>("GraphicRaycaster");
  r.Component<CanvasGroup>("CanvasGroup");
  r.Component<Image>("Image");
  r.Component<RawImage>("RawImage");
  r.Component<Text>("Text");
  r.Component<UiParticles>("UiParticles");
  r.Component<Button>("Button");
  r.Component<Toggle>("Toggle");
  r.Component<InputField>("InputField");
  r.Asset<Sprite>("Sprite", "sprite");
}

}  // namespace engine
