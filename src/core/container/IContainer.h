#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>

#include "core/container/Reflector.h"
#include "engine/core/Ref.h"

namespace core {

class IInitializable;

// One binding: the object as a pointer to the key type, plus what injection by runtime type
// needs. Non-owning bindings of engine objects, behaviours and assets read null once their
// target is destroyed, instead of dangling.
struct Binding {
  std::shared_ptr<void> Instance;  // Points to an object of the key type.
  void* MostDerived = nullptr;     // The whole object, for its runtime type's fields.
  std::type_index RuntimeType = typeid(void);
  std::shared_ptr<engine::detail::Anchor> Anchor;

  std::shared_ptr<void> Get() const { return Anchor && !Anchor->Target ? nullptr : Instance; }

  template <class T>
  static Binding Of(std::shared_ptr<T> instance, bool owned) {
    static_assert(!std::is_const_v<T>, "bind mutable objects");
    Binding b;
    if (instance) {
      if constexpr (std::is_polymorphic_v<T>) {
        b.MostDerived = dynamic_cast<void*>(instance.get());
        b.RuntimeType = typeid(*instance);
        if (!owned)
          if (auto* trackable = dynamic_cast<engine::Trackable*>(instance.get()))
            b.Anchor = trackable->Anchor();
      } else {
        b.MostDerived = instance.get();
        b.RuntimeType = typeid(T);
      }
    }
    b.Instance = std::move(instance);
    Reflector::Reflect<T>();  // Describes T for injecting objects whose own type is unknown.
    return b;
  }
};

// A dependency container keyed by type. Lookups that miss go to the top container.
// The typed members are thin wrappers over the type-erased virtual operations; classes that
// override those bring the typed names back with `using IContainer::...`.
class IContainer {
 public:
  virtual ~IContainer() = default;

  virtual void Install() = 0;
  virtual void Init() = 0;
  // The object bound under `type` here or up the chain; throws InjectorException if none is.
  virtual std::shared_ptr<void> Component(std::type_index type) = 0;
  // Replaces any earlier binding under `type`; `binding.Instance` must point to a `type`.
  virtual void Bind(std::type_index type, Binding binding) = 0;
  // Fills the injectable fields `type` describes; `object` is the address of that type.
  virtual void Inject(void* object, std::type_index type) = 0;
  virtual void RegisterInitializable(IInitializable* initializable) = 0;
  virtual void SetTopContainer(IContainer* container) = 0;
  virtual bool TryGetComponent(std::type_index type, std::shared_ptr<void>& component) = 0;

  template <class T>
  std::shared_ptr<T> Component() {
    return std::static_pointer_cast<T>(Component(std::type_index(typeid(T))));
  }

  // Services the container shares ownership of.
  template <class T>
  void Bind(std::shared_ptr<T> component) {
    Bind(std::type_index(typeid(T)), Binding::Of<T>(std::move(component), true));
  }
  // Objects the container does not own: engine objects, behaviours, long-lived services.
  template <class T>
  void Bind(T* component) {
    Bind(std::type_index(typeid(T)),
         Binding::Of<T>(std::shared_ptr<T>(std::shared_ptr<T>(), component), false));
  }
  template <class T>
  void Bind(T& component) {
    Bind<T>(&component);
  }

  // Fills the injectable fields of T (not of the object's runtime type).
  template <class T>
  void Inject(T& object) {
    Reflector::Reflect<T>();
    Inject(static_cast<void*>(&object), std::type_index(typeid(T)));
  }

  // Never throws the not-found error: reports absence by returning false and a null.
  template <class T>
  bool TryGetComponent(std::shared_ptr<T>& component) {
    std::shared_ptr<void> found;
    bool present = TryGetComponent(std::type_index(typeid(T)), found);
    component = std::static_pointer_cast<T>(std::move(found));
    return present;
  }
  template <class T>
  bool TryGetComponent(T*& component) {
    std::shared_ptr<T> found;
    bool present = TryGetComponent(found);
    component = found.get();
    return present;
  }
};

}  // namespace core
