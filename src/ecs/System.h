#pragma once

#include <string>
#include <typeinfo>
#include <vector>

namespace ecs {

class ISystem;
class Systems;
class World;

namespace detail {

class InjectionScope;

// What a member wrapper gets when its group initialises.
struct InjectContext {
  World& TargetWorld;
  const InjectionScope& Scope;
  const ISystem& Owner;

  // The object registered under `type`; throws EcsError naming the owner and the type if none.
  void* Require(const std::type_info& type) const;
};

// A field of a system that its group fills before any init step runs (Inject, Filter).
class IMember {
 public:
  virtual void Fill(const InjectContext& context) = 0;

 protected:
  ~IMember() = default;
};

}  // namespace detail

// Base of every system. Step interfaces derive from it virtually, so a system may implement any
// combination of them and still be one ISystem.
class ISystem {
 public:
  virtual ~ISystem();
  ISystem(const ISystem&) = delete;
  ISystem& operator=(const ISystem&) = delete;

  // By default the class name without namespaces.
  virtual std::string Name() const;
  // An inactive system (or group) is skipped by Run(); init and destroy steps still happen.
  void SetActive(bool active) { _active = active; }
  bool IsActive() const { return _active; }

  // Used by member wrappers from their constructors.
  void RegisterMember(detail::IMember& member) { _members.push_back(&member); }

 protected:
  ISystem() = default;

 private:
  friend class Systems;
  std::vector<detail::IMember*> _members;
  bool _active = true;
};

class IPreInitSystem : public virtual ISystem {
 public:
  virtual void PreInit(Systems& systems) = 0;
};

class IInitSystem : public virtual ISystem {
 public:
  virtual void Init(Systems& systems) = 0;
};

class IRunSystem : public virtual ISystem {
 public:
  virtual void Run(Systems& systems) = 0;
};

class IDestroySystem : public virtual ISystem {
 public:
  virtual void Destroy(Systems& systems) = 0;
};

class IPostDestroySystem : public virtual ISystem {
 public:
  virtual void PostDestroy(Systems& systems) = 0;
};

}  // namespace ecs
