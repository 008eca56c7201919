#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace core::detail {

// A non-owning pointer that reads null once its target dies, when the target is an engine
// object, behaviour or asset; other targets must outlive the link. Containers keep their
// top container, installers and initializables this way, so a container that outlives a
// destroyed scene container does not follow a dangling pointer.
template <class T>
class WeakLink {
 public:
  WeakLink() = default;
  WeakLink(T* target) : _ptr(target) {
    if (auto* trackable = dynamic_cast<engine::Trackable*>(target)) _anchor = trackable->Anchor();
  }

  T* Get() const { return _anchor && !_anchor->Target ? nullptr : _ptr; }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<engine::detail::Anchor> _anchor;
};

}  // namespace core::detail
