#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ecs/System.h"
#include "ecs/TypeName.h"
#include "ecs/World.h"

namespace ecs {

// An ordered, optionally named list of systems that is itself a system. Init() first fills
// every member wrapper across the whole tree, then runs PreInit in tree order, then Init in tree
// order. Run() runs the active members in order, nested groups in place. Destroy() runs Destroy
// in reverse tree order, then PostDestroy in reverse tree order. Run and Destroy do nothing
// before Init or after Destroy. Each step receives the group that holds the system.
class Systems final : public ISystem {
 public:
  explicit Systems(World& world, std::string name = "");
  ~Systems() override;

  std::string Name() const override { return _name; }
  World& GetWorld() const { return *_world; }

  Systems& Add(std::unique_ptr<ISystem> system);
  template <class T, class... Args>
  Systems& Add(Args&&... args) {
    return Add(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // A one-frame removal step here: when it runs, T leaves every entity that has it.
  template <class T>
  Systems& DelHere();

  // Registers an object for injection under T. Registrations reach every nested group; a
  // nested group's own registration of the same type wins inside that group.
  template <class T>
  Systems& Inject(T& object) {
    return Register(typeid(T), std::shared_ptr<void>(std::shared_ptr<void>(),
                                                     const_cast<std::remove_cv_t<T>*>(&object)));
  }
  template <class T>
  Systems& Inject(std::shared_ptr<T> object) {
    return Register(typeid(T), std::const_pointer_cast<std::remove_cv_t<T>>(std::move(object)));
  }

  const std::vector<ISystem*>& Members() const { return _members; }
  // While on (a tool watching), every group times each member's Run; groups total theirs.
  static void SetTimed(bool on);
  static bool Timed();
  // The last timed Run of member `index`, in nanoseconds (0 when never timed).
  std::int64_t LastRunNs(size_t index) const {
    return index < _entries.size() ? _entries[index].RunNs : 0;
  }

  void Init();
  void Run();
  void Destroy();

 private:
  struct Entry {
    std::unique_ptr<ISystem> System;
    Systems* Group = nullptr;
    IPreInitSystem* PreInit = nullptr;
    IInitSystem* Init = nullptr;
    IRunSystem* Run = nullptr;
    IDestroySystem* Destroy = nullptr;
    IPostDestroySystem* PostDestroy = nullptr;
    std::int64_t RunNs = 0;
  };

  Systems& Register(std::type_index type, std::shared_ptr<void> object);
  void InjectTree(const detail::InjectionScope* parent);
  void MarkInitialised();
  void PreInitTree();
  void InitTree();
  void RunMembers();
  void RunEntry(Entry& entry);
  void DestroyTree();
  void PostDestroyTree();

  World* _world;
  std::string _name;
  std::vector<Entry> _entries;
  std::vector<ISystem*> _members;
  std::unordered_map<std::type_index, std::shared_ptr<void>> _injections;
  bool _initialised = false;
  bool _destroyed = false;
};

namespace detail {

template <class T>
class DelHereSystem final : public IRunSystem {
 public:
  std::string Name() const override { return "DelHere<" + ShortTypeName(typeid(T)) + ">"; }
  void Run(Systems& systems) override { systems.GetWorld().DelAll<T>(); }
};

}  // namespace detail

template <class T>
Systems& Systems::DelHere() {
  return Add(std::make_unique<detail::DelHereSystem<T>>());
}

}  // namespace ecs
