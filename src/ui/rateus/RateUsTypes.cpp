/*
 * Registers the prompt's components, config asset and settings struct by name, along with the two
 * panel methods that the screen's show and hide events bind.
 */
#include "ui/rateus/RateUsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/core/UIEvent.h"
#include "ui/rateus/RateUSPanel.h"

namespace gameui {

void RegisterRateUsTypes(engine::TypeRegistry& r) {
  r.Component<RateUSStar>("RateUSStar");
  r.Component<RateUSPanel>("RateUSPanel");
  r.Asset<RateUSBehaviourConfig>("RateUSBehaviourConfig");
  r.Struct<RateUSConfig>("RateUSConfig");
  UICoreECS::UIEventMethods::Register<RateUSPanel>("OnShow", &RateUSPanel::OnShow);
  UICoreECS::UIEventMethods::Register<RateUSPanel>("OnHide", &RateUSPanel::OnHide);
}

}  // namespace gameui
