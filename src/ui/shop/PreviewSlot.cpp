/*
 * Keeps at most one live copy of a template under the slot. SetObject remembers the template and
 * swaps the copy, Hide destroys the copy but keeps the template, and Show rebuilds from it. The
 * active flag gates both turning and hiding.
 */
#include "ui/shop/PreviewSlot.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"

namespace gameui {

namespace {

constexpr float kSwapPunch = 0.05f;
constexpr float kSwapPunchSeconds = 0.5f;
constexpr int kSwapVibrato = 10;

}  // namespace

void SetLayerInChildren(engine::Object& object, int layer) {
  object.SetLayer(layer);
  for (const auto& child : object.Children()) SetLayerInChildren(*child, layer);
}

void PreviewSlot::Show() {
  GetObject().SetActive(true);
  // With neither template nor copy, an empty child stands in, so CurrentObject is not null.
  if (!_lastSettedObject && !_currentObject) {
    engine::Object* empty = engine::Object::Create("Empty", GetObject().GetScene());
    empty->SetParent(&GetObject(), false);
    _currentObject = empty;
  } else if (!_currentObject) {
    if (engine::Object* item = _lastSettedObject.Get()) MakeCopy(*item);
  }
  if (engine::Object* current = _currentObject.Get())
    current->GetTransform().SetPosition(GetTransform().Position());
  _active = true;
}

void PreviewSlot::Hide() {
  if (!_active) return;
  DropCurrent();
  GetObject().SetActive(false);
  _active = false;
}

engine::Object* PreviewSlot::SetObject(engine::Object* item) {
  _lastSettedObject = item;
  if (swapShake)
    if (engine::Object* current = _currentObject.Get()) engine::Tweener::Kill(current);
  DropCurrent();
  // Null clears the slot: the old copy is gone and the remembered template is forgotten too.
  if (!item) return nullptr;
  engine::Object* copy = MakeCopy(*item);
  if (copy && swapShake)
    engine::tween::PunchPosition(copy->GetTransform(), {0, kSwapPunch, 0}, kSwapPunchSeconds,
                                 kSwapVibrato, 1);
  return copy;
}

// Scaled by frame time: 90 degrees per second over a 0.02 s frame turns 1.8 degrees.
void PreviewSlot::Update() {
  if (!_active || !isRotating) return;
  engine::Object* current = _currentObject.Get();
  if (!current) return;
  // Turned in small steps rather than through Euler angles read back, which flip past 90°.
  current->GetTransform().Rotate(Rotation * engine::Time::Delta());
}

engine::Object* PreviewSlot::MakeCopy(const engine::Object& item) {
  engine::Object* copy = engine::Instantiate(item, &GetTransform());
  if (!copy) return nullptr;
  // The template may be inactive, and its copy would then stay invisible.
  copy->SetActive(true);
  copy->GetTransform().SetLocalPosition({0, 0, 0});
  SetLayerInChildren(*copy, GetObject().Layer());
  _currentObject = copy;
  return copy;
}

void PreviewSlot::DropCurrent() {
  engine::Object* current = _currentObject.Get();
  if (!current) return;
  // Destruction lands at the end of the frame; hidden now, the old copy never shares a frame
  // with the new one.
  current->SetActive(false);
  engine::Destroy(current);
  // Cleared at once, so a Show in the same frame sees no copy and builds a new one.
  _currentObject.Reset();
}

}  // namespace gameui
