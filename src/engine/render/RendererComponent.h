#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

// What every drawable component shares: its list of shared materials and the enabled flag
// (a disabled renderer draws nothing). Game code holds renderers through this type.
class RendererComponent : public Behaviour {
 public:
  const std::vector<std::shared_ptr<Material>>& Materials() const { return _materials; }
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
  }
  // The first material, or null.
  Material* SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0].get(); }
  void SetSharedMaterial(std::shared_ptr<Material> material) {
    SetMaterial(0, std::move(material));
  }
  // Puts `material` into slot `index`, growing the list with empty slots when needed.
  void SetMaterial(std::size_t index, std::shared_ptr<Material> material);

  template <class D>
  static void Describe(D& d) {
    d.Field("materials", &RendererComponent::_materials);
  }

 protected:
  std::vector<std::shared_ptr<Material>> _materials;
};

// Drawn in place of a missing material.
const Material& DefaultMaterial();

}  // namespace engine
