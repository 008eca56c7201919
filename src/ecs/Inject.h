#pragma once

#include <type_traits>
#include <typeinfo>

#include "ecs/System.h"
#include "ecs/World.h"

namespace ecs {

// A system field receiving the object registered under T (or the group's world when T is
// World) when the group initialises. Declare it as `ecs::Inject<T> _x{this};`.
template <class T>
class Inject final : detail::IMember {
 public:
  explicit Inject(ISystem* owner) { owner->RegisterMember(*this); }
  Inject(const Inject&) = delete;
  Inject& operator=(const Inject&) = delete;

  T* Get() const { return _object; }
  T* operator->() const { return _object; }
  T& operator*() const { return *_object; }
  explicit operator bool() const { return _object != nullptr; }

 private:
  void Fill(const detail::InjectContext& context) override {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, World>) {
      _object = &context.TargetWorld;
    } else {
      _object = static_cast<T*>(context.Require(typeid(T)));
    }
  }

  T* _object = nullptr;
};

}  // namespace ecs
