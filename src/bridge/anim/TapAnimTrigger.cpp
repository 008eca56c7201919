/*
 * Falls back to an Animator found among the object's children when none is assigned, then sets the
 * trigger on it at each pointer press.
 */
#include "bridge/anim/TapAnimTrigger.h"

#include "engine/core/Log.h"

namespace bridge {

void TapAnimTrigger::Awake() {
  if (_animator) return;
  _animator = GetObject().GetComponentInChildren<engine::Animator>(true);
  engine::Log::Warning("Animator not set (" + GetObject().Name() + ")");
}

void TapAnimTrigger::OnPointerDown(const engine::PointerEventData&) {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(_triggerKey);
}

}  // namespace bridge
