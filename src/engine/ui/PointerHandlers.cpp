/*
 * Routes a pointer event to behaviours by the handler interfaces they implement, found with
 * dynamic_cast. FindPointerHandler climbs from an object to the nearest one with an active
 * handler, passing over objects whose handlers are all disabled. SendPointer calls the handlers of
 * one object and does not climb.
 */
#include "engine/ui/PointerHandlers.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine::detail {

namespace {

void Call(Behaviour& b, PointerEvent event, const PointerEventData& data) {
  switch (event) {
    case PointerEvent::Down:
      if (auto* h = dynamic_cast<IPointerDownHandler*>(&b)) h->OnPointerDown(data);
      return;
    case PointerEvent::Up:
      if (auto* h = dynamic_cast<IPointerUpHandler*>(&b)) h->OnPointerUp(data);
      return;
    case PointerEvent::Click:
      if (auto* h = dynamic_cast<IPointerClickHandler*>(&b)) h->OnPointerClick(data);
      return;
  }
}

bool HasLiveHandler(const Object& o, PointerEvent event) {
  for (const auto& b : o.Components())
    if (b->IsActiveAndEnabled() && HandlesPointer(*b, event)) return true;
  return false;
}

}  // namespace

bool HandlesPointer(const Behaviour& behaviour, PointerEvent event) {
  switch (event) {
    case PointerEvent::Down:
      return dynamic_cast<const IPointerDownHandler*>(&behaviour) != nullptr;
    case PointerEvent::Up:
      return dynamic_cast<const IPointerUpHandler*>(&behaviour) != nullptr;
    case PointerEvent::Click:
      return dynamic_cast<const IPointerClickHandler*>(&behaviour) != nullptr;
  }
  return false;
}

Object* FindPointerHandler(Object* object, PointerEvent event) {
  for (Object* o = object; o; o = o->Parent())
    if (HasLiveHandler(*o, event)) return o;
  return nullptr;
}

void SendPointer(Object& object, PointerEvent event, const PointerEventData& data) {
  // Handlers may destroy, add or disable behaviours; call only those present at the start
  // and still live when their turn comes.
  static thread_local std::vector<Ref<Behaviour>> targets;
  // A handler may send another pointer event, which appends to this same vector. Each call
  // therefore works from its own base: if the outer call holds 2 targets, the nested one starts at
  // 2 and cuts back to 2, leaving the outer entries in place.
  std::size_t base = targets.size();
  for (const auto& b : object.Components())
    if (b->IsActiveAndEnabled() && HandlesPointer(*b, event)) targets.emplace_back(b.get());
  // An index stays valid when a nested call makes the vector reallocate; an iterator would not.
  for (std::size_t i = base; i < targets.size(); ++i)
    if (Behaviour* b = targets[i].Get(); b && b->IsActiveAndEnabled()) Call(*b, event, data);
  targets.resize(base);
}

}  // namespace engine::detail
