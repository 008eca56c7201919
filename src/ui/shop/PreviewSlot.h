#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace gameui {

// Puts `object` and everything below it on `layer` (the preview's, which only its camera sees).
void SetLayerInChildren(engine::Object& object, int layer);

// One stand of the item preview: it shows one copy of an item template, turning when asked.
// Copies take the slot's layer, so only the preview camera sees them.
class PreviewSlot final : public engine::Behaviour {
 public:
  // Punch a new copy upwards, as a swap feels in the shop.
  bool swapShake = false;
  bool isRotating = false;
  // Degrees per second about x, y and z.
  engine::Vec3 Rotation{0, 0, 0};

  template <class D>
  static void Describe(D& d) {
    d.Field("swapShake", &PreviewSlot::swapShake);
    d.Field("isRotating", &PreviewSlot::isRotating);
    d.Field("Rotation", &PreviewSlot::Rotation);
  }

  // Activates the slot and shows a copy of the last template (an empty object before any).
  void Show();
  // Drops the copy and deactivates the slot.
  void Hide();
  // Replaces the copy with one of `item`; returns it (null without a template).
  engine::Object* SetObject(engine::Object* item);

  bool IsActive() const { return _active; }
  engine::Object* CurrentObject() const { return _currentObject.Get(); }
  engine::Object* LastSettedObject() const { return _lastSettedObject.Get(); }
  // The authored scale, which reveal tweens grow the stand to.
  const engine::Vec3& RestScale() const { return _restScale; }

  void Awake() override { _restScale = GetTransform().LocalScale(); }
  void Update() override;

 private:
  engine::Object* MakeCopy(const engine::Object& item);
  void DropCurrent();

  engine::Ref<engine::Object> _currentObject;
  engine::Ref<engine::Object> _lastSettedObject;
  bool _active = false;
  engine::Vec3 _restScale{1, 1, 1};
};

}  // namespace gameui
