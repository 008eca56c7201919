/*
 * Makes the calendar and its day record known to the type registry, and lets templates bind a
 * UIEvent to Close by name.
 */
#include "ui/dailyreward/DailyRewardTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/core/UIEvent.h"
#include "ui/dailyreward/DailyReward.h"

namespace gameui {

void RegisterDailyRewardTypes(engine::TypeRegistry& r) {
  r.Component<DailyReward>("DailyReward");
  r.Struct<DailyRewardInfo>("DailyRewardInfo");
  UICoreECS::UIEventMethods::Register<DailyReward>("Close", &DailyReward::Close);
}

}  // namespace gameui
