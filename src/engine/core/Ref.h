#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class Trackable;

namespace detail {
// Shared by a target and every Ref to it; the target clears it when it dies.
struct Anchor {
  Trackable* Target = nullptr;
};
}  // namespace detail

// Base of everything a Ref can point to (objects, behaviours, assets).
class Trackable {
 public:
  Trackable() = default;
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() {
    if (_anchor) _anchor->Target = nullptr;
  }

  const std::shared_ptr<detail::Anchor>& Anchor() {
    if (!_anchor) _anchor = std::make_shared<detail::Anchor>(detail::Anchor{this});
    return _anchor;
  }

 private:
  std::shared_ptr<detail::Anchor> _anchor;
};

// A non-owning handle that reads null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(U* target) {
    if (target) {
      _anchor = static_cast<Trackable*>(target)->Anchor();
      _ptr = target;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // For targets known only through an interface or base: checks the dynamic type.
  template <class U>
  static Ref<T> Cast(U* target) {
    return Ref<T>(dynamic_cast<T*>(target));
  }

  T* Get() const { return _anchor && _anchor->Target ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() {
    _anchor.reset();
    _ptr = nullptr;
  }

 private:
  std::shared_ptr<detail::Anchor> _anchor;
  T* _ptr = nullptr;
};

}  // namespace engine
