#include "engine/ui/PointerHandlers.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine::detail {

namespace {

using Callback = void (Behaviour::*)(const PointerEventData&);
using Code = void (*)(Behaviour*, const PointerEventData&);

// A behaviour that overrides nothing, to learn where the default callbacks live.
class PlainBehaviour final : public Behaviour {};

Callback CallbackOf(PointerEvent event) {
  switch (event) {
    case PointerEvent::Down:
      return &Behaviour::OnPointerDown;
    case PointerEvent::Up:
      return &Behaviour::OnPointerUp;
    case PointerEvent::Click:
      break;
  }
  return &Behaviour::OnPointerClick;
}

// The code a virtual call on `b` would run. Behaviours have no "handles this" flag, so the
// router compares the final overrider with the base's (a documented g++ extension).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
Code Resolve(const Behaviour& b, Callback callback) {
  auto& self = const_cast<Behaviour&>(b);
  return reinterpret_cast<Code>(self.*callback);
}
#pragma GCC diagnostic pop

Code Default(PointerEvent event) {
  // Never freed: it must outlive every router call, also during static teardown.
  static const Behaviour* plain = new PlainBehaviour();
  return Resolve(*plain, CallbackOf(event));
}

bool HasLiveHandler(const Object& o, PointerEvent event) {
  for (const auto& b : o.Components())
    if (b->IsActiveAndEnabled() && HandlesPointer(*b, event)) return true;
  return false;
}

}  // namespace

bool HandlesPointer(const Behaviour& behaviour, PointerEvent event) {
  return Resolve(behaviour, CallbackOf(event)) != Default(event);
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
  std::size_t base = targets.size();
  for (const auto& b : object.Components())
    if (b->IsActiveAndEnabled() && HandlesPointer(*b, event)) targets.emplace_back(b.get());
  Callback callback = CallbackOf(event);
  for (std::size_t i = base; i < targets.size(); ++i)
    if (Behaviour* b = targets[i].Get(); b && b->IsActiveAndEnabled()) (b->*callback)(data);
  targets.resize(base);
}

}  // namespace engine::detail
