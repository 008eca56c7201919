/*
 * Enters the game's UI types into the type registry under fixed names, the core screen types
 * directly and each panel's types through its own function. Methods callable by name go to
 * UIEventMethods instead, which is not handed the registry.
 */
#include "ui/UiGameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/boxreward/BoxRewardTypes.h"
#include "ui/core/UICore.h"
#include "ui/dailyreward/DailyRewardTypes.h"
#include "ui/debug/DebugTypes.h"
#include "ui/hud/HudTypes.h"
#include "ui/rateus/RateUsTypes.h"
#include "ui/rewards/RewardsTypes.h"
#include "ui/settings/SettingsTypes.h"
#include "ui/shop/ShopTypes.h"

namespace gameui {

namespace {

void RegisterScreenTypes(engine::TypeRegistry& r) {
  using namespace UICoreECS;
  r.Component<ECSUIScreen>("ECSUIScreen");
  r.Component<ActiveSwitcher>("ActiveSwitcher");
  r.Component<CanvasSwitcher>("CanvasSwitcher");
  r.Component<RaycasterSwitcher>("RaycasterSwitcher");
  r.Component<MoveScreenSwitch>("MoveScreenSwitch");
  // The registered name repeats the type's spelling; a lookup by name has to use exactly these
  // letters.
  r.Component<SleepSwithcer>("SleepSwithcer");
  r.Component<UAnimScreenSwitch>("UAnimScreenSwitch");
  r.Component<ShowScreenButton>("ShowScreenButton");
  r.Component<SafeAreaFitter>("SafeAreaFitter");
  r.Component<UICoreSystemsProvider>("UICoreSystemsProvider");
  r.Asset<ScreensCollection>("ScreensCollection");
  r.Struct<ScreenCollectionLayer>("ScreenCollectionLayer");
  r.Struct<ScreenIDEntry>("ScreenIDEntry");
  r.Struct<UIEvent>("UIEvent");
  r.Struct<UIScreen>("UIScreen");
  r.Struct<UIEventCall>("UIEventCall");

  // The string is separate from the C++ name, so renaming the method leaves the registered name as
  // it was.
  UIEventMethods::Register<ECSUIScreen>("ShowSelf", &ECSUIScreen::ShowSelf);
  UIEventMethods::Register<WordEventButton>("Do", &WordEventButton::Do);
}

}  // namespace

void RegisterGameUiTypes(engine::TypeRegistry& r) {
  RegisterSettingsTypes(r);
  RegisterScreenTypes(r);
  RegisterHudTypes(r);
  RegisterShopTypes(r);
  RegisterRewardsTypes(r);
  RegisterDailyRewardTypes(r);
  RegisterBoxRewardTypes(r);
  RegisterRateUsTypes(r);
  RegisterDebugTypes(r);
}

}  // namespace gameui
