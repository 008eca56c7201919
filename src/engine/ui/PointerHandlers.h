#pragma once

namespace engine {

class Behaviour;
class Object;
struct PointerEventData;

// A behaviour that reacts to pointer events implements the matching interface next to its
// Behaviour base (Behaviour first); events bubble up to the nearest object with a live one.
class IPointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& data) = 0;

 protected:
  ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& data) = 0;

 protected:
  ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& data) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

enum class PointerEvent { Down, Up, Click };

namespace detail {

// Whether `behaviour` implements the handler interface for `event`.
bool HandlesPointer(const Behaviour& behaviour, PointerEvent event);
// `object` or its nearest ancestor with a live behaviour handling `event`, or null.
Object* FindPointerHandler(Object* object, PointerEvent event);
// Calls the callback on every live behaviour of `object` that handles it.
void SendPointer(Object& object, PointerEvent event, const PointerEventData& data);

}  // namespace detail
}  // namespace engine
