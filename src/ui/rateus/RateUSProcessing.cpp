/*
 * Decides at level spawns whether to request the rate-us screen, and keeps the stage in the
 * preferences. Init loads that stage into two flags, Run moves it on, and once both flags are set
 * Run returns at once. The stage is written before ShowPrompt, whose save then covers it.
 */
#include "ui/rateus/RateUSProcessing.h"

#include <chrono>
#include <string>

#include "bridge/time/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "ui/core/ScreenComponents.h"

namespace gameui {

// _levelToShow reads _config because the parameter has been moved from by then; this relies on
// _config being declared before it in the class.
RateUSProcessing::RateUSProcessing(std::shared_ptr<RateUSBehaviourConfig> config)
    : _config(std::move(config)), _levelToShow(_config ? _config->AndroidConfig.ShowLevel : 0) {
  if (!_config)
    engine::Log::Error("RateUSProcessing: no RateUSBehaviourConfig; it asks at level 0");
}

void RateUSProcessing::Init(ecs::Systems&) {
  const engine::PrefsStore& store = engine::Prefs::Store();
  // The key's presence marks the first prompt and the value 1 the second, so a stored 0 means the
  // second is still due.
  _firstRateUSShown = store.HasKey(RateUSKey);
  _rateUSShown = store.Read<int>("RateUSProcessing", RateUSKey, 0, {0, 1}) == 1;
}

void RateUSProcessing::Run(ecs::Systems&) {
  if (_spawned.IsEmpty() || (_firstRateUSShown && _rateUSShown)) return;
  const int level = _progression->CurrentLevel;
  // With ShowLevel 3 the first prompt can come at index 3 and the second only from index 4. As
  // branches of one if, they cannot both fire on the same spawn.
  if (level >= _levelToShow && !engine::Prefs::HasKey(RateUSKey)) {
    _firstRateUSShown = true;
    engine::Prefs::SetInt(RateUSKey, 0);
    engine::Prefs::SetString(TimeCollectedKey,
                             bridge::LocalClock::FormatTime(bridge::LocalClock::Now().Local()));
    ShowPrompt();
  } else if (level > _levelToShow && _progression->IsWin && ADayHasPassed()) {
    _rateUSShown = true;
    engine::Prefs::SetInt(RateUSKey, 1);
    ShowPrompt();
  }
}

bool RateUSProcessing::ADayHasPassed() {
  const std::string stored = engine::Prefs::GetString(TimeCollectedKey);
  const auto collected = bridge::LocalClock::ParseTime(stored);
  // A missing or malformed time counts as no day passed. Run can ask again on later spawns, so
  // _badTimeLogged keeps the error to one line.
  if (!collected) {
    if (!_badTimeLogged)
      engine::Log::Error(engine::Prefs::HasKey(TimeCollectedKey)
                             ? "RateUSProcessing: stored \"timeCollected\" (\"" + stored +
                                   "\") is not a date and time; the second prompt is not shown"
                             : "RateUSProcessing: no \"timeCollected\" is stored; the second "
                               "prompt is not shown");
    _badTimeLogged = true;
    return false;
  }
  // Measures a full 24 hours, not a change of date: from 20:00 to 19:00 the next day is too short.
  return bridge::LocalClock::Now().Local() - *collected >= std::chrono::hours(24);
}

void RateUSProcessing::ShowPrompt() {
  UICoreECS::RequestScreen(*_world, UICoreECS::PopUpScreens::RateUs);
  engine::Prefs::Save();
}

}  // namespace gameui
