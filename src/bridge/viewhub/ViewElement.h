#pragma once

#include <string>
#include <vector>

#include "bridge/viewhub/ViewComponent.h"

namespace bridge {

// Binds one engine object to one entity, once; the element removes itself afterwards.
class ViewElement : public engine::Behaviour, public IUViewElement {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("id", &ViewElement::id);
    d.Field("_components", &ViewElement::_components);
  }

  const std::string& ID() const { return id; }
  std::vector<engine::Ref<ViewComponent>>& Components() { return _components; }

  void Spawn(ecs::Entity entity, ecs::World& world);
  // Instantiates a copy of this element's object and spawns the copy.
  void Allocate(ecs::Entity entity, ecs::World& world) override;

 protected:
  virtual void OnSpawn(ecs::Entity entity, ecs::World& world);

  std::string id;
  std::vector<engine::Ref<ViewComponent>> _components;
};

}  // namespace bridge
