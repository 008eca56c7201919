#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// An on/off switch: a click flips it while it is interactable; its graphic (the check mark)
// shows only while it is on.
class Toggle : public Behaviour, public IPointerClickHandler {
 public:
  bool Interactable = true;
  Ref<Graphic> CheckGraphic;
  Event<bool> OnValueChanged;

  template <class D>
  static void Describe(D& d) {
    d.Field("interactable", &Toggle::Interactable);
    d.Field("isOn", &Toggle::_isOn);
    d.Field("graphic", &Toggle::CheckGraphic);
  }

  bool IsOn() const { return _isOn; }
  // Tells OnValueChanged only when the value changes and `notify` is set.
  void SetIsOn(bool on, bool notify = true);
  bool IsInteractable() const;

  void Start() override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void ShowCheck();

  bool _isOn = false;
};

}  // namespace engine
