#pragma once

namespace engine {

class TypeRegistry;

// The UI module's components (RectTransform, Canvas, GraphicRaycaster, CanvasGroup, Image,
// RawImage, Text, Button) and the Sprite asset of "sprite" files. Safe to call more than once.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
