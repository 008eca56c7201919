#pragma once

#include <tuple>

#include "ecs/FilterView.h"
#include "ecs/System.h"
#include "ecs/World.h"

namespace ecs {

template <class IncT, class ExcT = Exc<>>
class Filter;

// A system field bound to the world's cached filter when the group initialises. Declare it as
// `ecs::Filter<ecs::Inc<A, B>, ecs::Exc<C>> _f{this};`, or bind it to a world directly.
// Get<A>(e) reads through pools looked up once.
template <class... Is, class ExcT>
class Filter<Inc<Is...>, ExcT> final : detail::IMember {
 public:
  explicit Filter(ISystem* owner) { owner->RegisterMember(*this); }
  explicit Filter(World& world) { Bind(world); }
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;

  FilterView::Iterator begin() { return _view->begin(); }
  FilterView::Sentinel end() const { return {}; }
  int Count() const { return _view->Count(); }
  bool IsEmpty() const { return _view->IsEmpty(); }
  Entity First() const { return _view->First(); }
  FilterView& View() const { return *_view; }
  World& GetWorld() const { return *_world; }

  // For a member of the filter; any other component type goes through the world.
  template <class T>
  T& Get(Entity e) {
    if constexpr ((std::is_same_v<T, Is> || ...)) {
      return std::get<Pool<T>*>(_pools)->GetFast(e);
    } else {
      return _world->Get<T>(e);
    }
  }
  template <class T>
  Pool<T>& GetPool() {
    if constexpr ((std::is_same_v<T, Is> || ...)) {
      return *std::get<Pool<T>*>(_pools);
    } else {
      return _world->GetPool<T>();
    }
  }

 private:
  void Fill(const detail::InjectContext& context) override { Bind(context.TargetWorld); }
  void Bind(World& world) {
    _world = &world;
    _view = &world.Filter<Inc<Is...>, ExcT>();
    _pools = std::tuple<Pool<Is>*...>(&world.GetPool<Is>()...);
  }

  World* _world = nullptr;
  FilterView* _view = nullptr;
  std::tuple<Pool<Is>*...> _pools{};
};

}  // namespace ecs
