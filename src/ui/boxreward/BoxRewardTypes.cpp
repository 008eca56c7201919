/*
 * Registers the BoxRewardUI component with the registry, and three of its methods with
 * UIEventMethods under fixed strings that do not follow a C++ rename.
 */
#include "ui/boxreward/BoxRewardTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/boxreward/BoxRewardUI.h"
#include "ui/core/UIEvent.h"

namespace gameui {

void RegisterBoxRewardTypes(engine::TypeRegistry& r) {
  using UICoreECS::UIEventMethods;
  r.Component<BoxRewardUI>("BoxRewardUI");
  UIEventMethods::Register<BoxRewardUI>("Show", &BoxRewardUI::Show);
  UIEventMethods::Register<BoxRewardUI>("Hide", &BoxRewardUI::Hide);
  UIEventMethods::Register<BoxRewardUI>("RequestReward", &BoxRewardUI::RequestReward);
}

}  // namespace gameui
