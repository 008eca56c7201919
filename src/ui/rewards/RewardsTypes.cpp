/*
 * Ties C++ types and methods to the strings they are looked up by: first the components, then the
 * panel methods that events can call.
 */
#include "ui/rewards/RewardsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/core/UIEvent.h"
#include "ui/rewards/AddCoinsButton.h"
#include "ui/rewards/BonusCoinsPanel.h"
#include "ui/rewards/ChestUI.h"
#include "ui/rewards/ChestsPanel.h"
#include "ui/rewards/GetBallsPanel.h"
#include "ui/rewards/GiftBoxPanel.h"
#include "ui/rewards/KeyCollectionPanel.h"

namespace gameui {

void RegisterRewardsTypes(engine::TypeRegistry& r) {
  using UICoreECS::UIEventMethods;
  // The name is a separate string, so renaming the class does not change it. This panel has no
  // event methods below: its Show needs a key count and is reached through the view that Init
  // adds.
  r.Component<KeyCollectionPanel>("KeyCollectionPanel");
  r.Component<ChestsPanel>("ChestsPanel");
  r.Component<ChestUI>("ChestUI");
  r.Component<GiftBoxPanel>("GiftBoxPanel");
  r.Component<BonusCoinsPanel>("BonusCoinsPanel");
  r.Component<GetBallsPanel>("GetBallsPanel");
  r.Component<AddCoinsButton>("AddCoinsButton");
  r.Component<AddCoinsForAd>("AddCoinsForAd");

  UIEventMethods::Register<ChestsPanel>("Show", &ChestsPanel::Show);
  UIEventMethods::Register<ChestsPanel>("Hide", &ChestsPanel::Hide);
  UIEventMethods::Register<GiftBoxPanel>("Show", &GiftBoxPanel::Show);
  UIEventMethods::Register<GiftBoxPanel>("Hide", &GiftBoxPanel::Hide);
  UIEventMethods::Register<BonusCoinsPanel>("Show", &BonusCoinsPanel::Show);
  UIEventMethods::Register<BonusCoinsPanel>("Hide", &BonusCoinsPanel::Hide);
  // Only Show is registered for this panel, so Hide cannot be bound by name here.
  UIEventMethods::Register<GetBallsPanel>("Show", &GetBallsPanel::Show);
}

}  // namespace gameui
