#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A pressable element: OnClick fires when the pointer goes down and up on it while it is
// interactable. Its target graphic (by default the one on the same object) is tinted by
// state: pressed while held, disabled while not interactable.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  bool Interactable = true;
  Event<> OnClick;
  Ref<Graphic> TargetGraphic;
  engine::Color NormalColor{1, 1, 1, 1};
  engine::Color PressedColor{0.78f, 0.78f, 0.78f, 1};
  engine::Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  template <class D>
  static void Describe(D& d) {
    d.Field("interactable", &Button::Interactable);
    d.Field("targetGraphic", &Button::TargetGraphic);
    d.Field("normalColor", &Button::NormalColor);
    d.Field("pressedColor", &Button::PressedColor);
    d.Field("disabledColor", &Button::DisabledColor);
  }

  // Its own flag and every canvas group above it allow interaction.
  bool IsInteractable() const;
  bool IsPressed() const { return _pressed; }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void ApplyTint();

  bool _pressed = false;
};

}  // namespace engine
