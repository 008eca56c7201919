/*
 * Drives a tree of systems through injection, pre-init, init, run, destroy and post-destroy. Add
 * sorts each system by the steps it implements, and every later pass walks the entries, descending
 * into nested groups in place. Each pass covers the whole tree before the next begins, so an Init
 * step can rely on every PreInit step having finished. The public calls act on the group they are
 * called on and guard the order: Run and Destroy do nothing before Init or after Destroy.
 */
#include "ecs/Systems.h"

#include <atomic>
#include <chrono>

#include "ecs/EcsError.h"

namespace ecs {

namespace detail {

// The registrations visible to one group: its own, then its parents' outwards.
class InjectionScope {
 public:
  using Registry = std::unordered_map<std::type_index, std::shared_ptr<void>>;

  InjectionScope(const Registry& own, const InjectionScope* parent) : _own(&own), _parent(parent) {}

  void* Find(std::type_index type) const {
    // The nearest registration wins, so a nested group can override its parent's object for its
    // own systems. A null registered nearer also ends the search, and Require then throws.
    for (const InjectionScope* scope = this; scope; scope = scope->_parent) {
      auto it = scope->_own->find(type);
      if (it != scope->_own->end()) return it->second.get();
    }
    return nullptr;
  }

 private:
  const Registry* _own;
  const InjectionScope* _parent;
};

void* InjectContext::Require(const std::type_info& type) const {
  if (void* object = Scope.Find(type)) return object;
  throw EcsError("System \"" + Owner.Name() + "\" needs an injected \"" + ShortTypeName(type) +
                 "\", but none was registered");
}

}  // namespace detail

ISystem::~ISystem() = default;

std::string ISystem::Name() const {
  // typeid of a polymorphic object gives its most derived class, so each system reports its own
  // name.
  return detail::ShortTypeName(typeid(*this));
}

Systems::Systems(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

Systems::~Systems() = default;

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
  if (!system) return *this;
  Entry entry;
  // The casts happen once here, so the passes only test pointers. A group skips the step casts
  // because the tree methods drive it.
  entry.Group = dynamic_cast<Systems*>(system.get());
  if (!entry.Group) {
    entry.PreInit = dynamic_cast<IPreInitSystem*>(system.get());
    entry.Init = dynamic_cast<IInitSystem*>(system.get());
    entry.Run = dynamic_cast<IRunSystem*>(system.get());
    entry.Destroy = dynamic_cast<IDestroySystem*>(system.get());
    entry.PostDestroy = dynamic_cast<IPostDestroySystem*>(system.get());
  }
  _members.push_back(system.get());
  entry.System = std::move(system);
  _entries.push_back(std::move(entry));
  return *this;
}

Systems& Systems::Register(std::type_index type, std::shared_ptr<void> object) {
  // A second object of the same type replaces the first. Inject fields keep the raw pointer they
  // got during Init, so register before that.
  _injections[type] = std::move(object);
  return *this;
}

void Systems::Init() {
  if (_initialised) return;
  InjectTree(nullptr);
  MarkInitialised();
  PreInitTree();
  InitTree();
}

void Systems::Run() {
  if (!_initialised || _destroyed || !IsActive()) return;
  {
    // A system may hold a component reference while an add replaces that pool's array; the hold
    // keeps old arrays until this block closes.
    const World::StorageHold hold(*_world);
    RunMembers();
  }
  _world->ReportMisses();
}

void Systems::Destroy() {
  if (!_initialised || _destroyed) return;
  DestroyTree();
  PostDestroyTree();
}

void Systems::InjectTree(const detail::InjectionScope* parent) {
  // Lives only for this call and is linked by pointer from child scopes, so a member's Fill must
  // not keep the context.
  const detail::InjectionScope scope(_injections, parent);
  for (Entry& entry : _entries) {
    if (entry.Group) {
      entry.Group->InjectTree(&scope);
      continue;
    }
    const detail::InjectContext context{*_world, scope, *entry.System};
    for (detail::IMember* member : entry.System->_members) member->Fill(context);
  }
}

// Only once every wrapper resolved, so a failed Init leaves nothing to destroy.
void Systems::MarkInitialised() {
  _initialised = true;
  for (Entry& entry : _entries) {
    if (entry.Group) entry.Group->MarkInitialised();
  }
}

void Systems::PreInitTree() {
  for (Entry& entry : _entries) {
    if (entry.Group) {
      entry.Group->PreInitTree();
    } else if (entry.PreInit) {
      entry.PreInit->PreInit(*this);
    }
  }
}

void Systems::InitTree() {
  for (Entry& entry : _entries) {
    if (entry.Group) {
      entry.Group->InitTree();
    } else if (entry.Init) {
      entry.Init->Init(*this);
    }
  }
}

// Indexed so that a member added while running cannot invalidate the loop.
namespace {
std::atomic<bool> timed{false};
}

void Systems::SetTimed(bool on) {
  timed.store(on, std::memory_order_relaxed);
}
bool Systems::Timed() {
  return timed.load(std::memory_order_relaxed);
}

void Systems::RunMembers() {
  // Read once per pass, so a switch made midway does not leave an entry with a start time but no
  // end.
  const bool timing = Timed();
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& entry = _entries[i];
    if (!entry.System->IsActive()) continue;
    if (!timing) {
      RunEntry(entry);
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    RunEntry(entry);
    entry.RunNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  }
}

void Systems::RunEntry(Entry& entry) {
  if (entry.Group)
    entry.Group->RunMembers();
  else if (entry.Run)
    entry.Run->Run(*this);
}

void Systems::DestroyTree() {
  // Set before any step runs, so a step that calls Destroy or Run on this group returns at once.
  _destroyed = true;
  // Teardown mirrors setup: systems added as A, B, C are destroyed as C, B, A. The test decrements
  // after comparing, so the unsigned index visits 2, 1, 0 and stops.
  for (size_t i = _entries.size(); i-- > 0;) {
    Entry& entry = _entries[i];
    if (entry.Group) {
      entry.Group->DestroyTree();
    } else if (entry.Destroy) {
      entry.Destroy->Destroy(*this);
    }
  }
}

void Systems::PostDestroyTree() {
  for (size_t i = _entries.size(); i-- > 0;) {
    Entry& entry = _entries[i];
    if (entry.Group) {
      entry.Group->PostDestroyTree();
    } else if (entry.PostDestroy) {
      entry.PostDestroy->PostDestroy(*this);
    }
  }
}

}  // namespace ecs
