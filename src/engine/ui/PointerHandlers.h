#pragma once

namespace engine {

class Behaviour;
class Object;
struct PointerEventData;

enum class PointerEvent { Down, Up, Click };

namespace detail {

// Whether a behaviour's type overrides the pointer callback for `event`; events bubble up to
// the nearest object with a behaviour that does.
bool HandlesPointer(const Behaviour& behaviour, PointerEvent event);
// `object` or its nearest ancestor with a live behaviour handling `event`, or null.
Object* FindPointerHandler(Object* object, PointerEvent event);
// Calls the callback on every live behaviour of `object` that handles it.
void SendPointer(Object& object, PointerEvent event, const PointerEventData& data);

}  // namespace detail
}  // namespace engine
