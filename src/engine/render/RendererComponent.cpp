/*
 * Fills single material slots and supplies one shared grey material for renderers that have none.
 */
#include "engine/render/RendererComponent.h"

namespace engine {

void RendererComponent::SetMaterial(std::size_t index, std::shared_ptr<Material> material) {
  // Only grows: index 2 on an empty list leaves slots 0 and 1 null.
  if (_materials.size() <= index) _materials.resize(index + 1);
  _materials[index] = std::move(material);
}

const Material& DefaultMaterial() {
  static const Material material(Color{0.8f, 0.8f, 0.8f, 1});
  return material;
}

}  // namespace engine
