/*
 * Supplies the game's tunable values from a config service, with an asset or the built-in defaults
 * behind it. Start makes a service unless one was given, and a chain of continuations then
 * registers the defaults, fetches, and activates a successful result. Until registration has been
 * confirmed, reads come straight from Defaults(); after that they ask the service by key. A failed
 * fetch therefore leaves the game running on the values it already had.
 */
#include "services/remoteconfig/RemoteConfigManager.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "services/remoteconfig/RemoteConfigService.h"

namespace services {
namespace {

// These names must match the members of the served JSON. Registration, ranges and getters share
// them, so a renamed key no longer picks up a value served under the old name.
constexpr const char* kOfferChance = "config_offer_chest_progress_increase_chance";
constexpr const char* kStoreButtonColor = "store_button_color";
constexpr const char* kBubbleSpeech = "bubble_speech";
constexpr const char* kSignSpeech = "sign_speech";
constexpr const char* kStoreReward = "store_reward";
constexpr const char* kLevelBalls = "level_balls";
constexpr const char* kMoneyForLevel = "money_for_level";
constexpr const char* kLevelFunnelId = "level_funnel_id";
constexpr const char* kInternetWindowActive = "internet_window_active";
constexpr const char* kInterTimer = "inter_timer";

// The object is built at first use and lives until the program ends, so the returned reference
// stays valid.
const RemoteConfigDefaults& BuiltInDefaults() {
  static const RemoteConfigDefaults defaults;
  return defaults;
}

void LogValue(const char* key, const std::string& value) {
  engine::Log::Info(std::string("REMOTE CONFIG VALUE ") + key + " IS: " + value);
}

}  // namespace

// Covers a manager that goes away without OnDestroy; the comparison keeps a dying duplicate from
// clearing the live manager's pointer.
RemoteConfigManager::~RemoteConfigManager() {
  if (_instance == this) _instance = nullptr;
}

void RemoteConfigManager::Awake() {
  if (_instance && _instance != this) {
    // Makes Start do nothing should it still run for this object, so a duplicate sends no fetch of
    // its own.
    _duplicate = true;
    engine::Destroy(&GetObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&GetObject());
}

void RemoteConfigManager::Start() {
  if (_duplicate) return;
  if (!_defaultValues)
    engine::Log::Warning("RemoteConfigManager: no _defaultValues set; using the built-in defaults");
  // A service given through SetService is kept.
  if (!_service) CreateService();
  SetDefaults();
}

void RemoteConfigManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

const RemoteConfigDefaults& RemoteConfigManager::Defaults() const {
  return _defaultValues ? *_defaultValues : BuiltInDefaults();
}

std::string RemoteConfigManager::ConfigUrl() const {
  // Set but empty, the variable keeps the network out of it: the service fails an empty URL
  // without a request.
  const char* overridden = std::getenv("ZTR_REMOTE_CONFIG_URL");
  return overridden ? std::string(overridden) : _configUrl;
}

void RemoteConfigManager::CreateService() {
  RemoteConfigServiceOptions options;
  options.Url = ConfigUrl();
  // Seconds become milliseconds, so 2.5 gives 2500; zero or less leaves the option's own limit in
  // force.
  if (_fetchTimeoutSeconds > 0)
    options.Limits.TimeoutMs = static_cast<int>(_fetchTimeoutSeconds * 1000);
  else
    engine::Log::Warning("RemoteConfigManager: _fetchTimeoutSeconds must be above 0; using " +
                         std::to_string(options.Limits.TimeoutMs / 1000) + " s");
  if (_maxResponseBytes > 0)
    options.Limits.MaxBytes = static_cast<std::size_t>(_maxResponseBytes);
  else
    engine::Log::Warning("RemoteConfigManager: _maxResponseBytes must be above 0; using " +
                         std::to_string(options.Limits.MaxBytes));
  auto service = std::make_shared<RemoteConfigService>(std::move(options));
  // The runtime's hook is what drives the service's Poll. With no current runtime the service is
  // still made, but not hooked up.
  if (engine::Runtime* runtime = engine::Runtime::Current()) service->AttachTo(*runtime);
  _service = std::move(service);
}

// The alternative stored for a key also fixes the type a served value must have: an integer for
// store_reward, text for sign_speech.
RemoteConfigValues RemoteConfigManager::RegisteredDefaults(const RemoteConfigDefaults& d) {
  return {
      {kOfferChance, std::int64_t{d.defaultOfferChestProgressIncreaseChance}},
      {kStoreButtonColor, d.default_store_button_color},
      {kBubbleSpeech, d.default_bubble_speech},
      {kSignSpeech, d.default_sign_speech},
      {kStoreReward, std::int64_t{d.default_store_reward}},
      {kLevelBalls, std::int64_t{d.default_level_balls}},
      {kMoneyForLevel, std::int64_t{d.default_money_for_level}},
      {kLevelFunnelId, std::int64_t{d.default_level_funnel_id}},
      {kInternetWindowActive, d.default_internet_window_active},
      {kInterTimer, std::int64_t{d.default_inter_timer}},
  };
}

RemoteConfigRanges RemoteConfigManager::RegisteredRanges() {
  using R = RemoteConfigDefaults;
  // Lists the integer keys only, as text and booleans have no range. An integer key left out here
  // would be held only to 32 bits.
  return {
      {kOfferChance, R::OfferChanceRange},     {kStoreReward, R::StoreRewardRange},
      {kLevelBalls, R::LevelBallsRange},       {kMoneyForLevel, R::MoneyForLevelRange},
      {kLevelFunnelId, R::LevelFunnelIdRange}, {kInterTimer, R::InterTimerRange},
  };
}

void RemoteConfigManager::SetDefaults() {
  // This method is public and may be called before Start, so it makes sure of the service itself.
  if (!_service) CreateService();
  RemoteConfigValues defaults = RegisteredDefaults(Defaults());
  RemoteConfigRanges ranges = RegisteredRanges();
  // The service is shared and may outlive the manager, so the continuation holds a Ref and tests
  // it before use.
  engine::Ref<RemoteConfigManager> self(this);
  _service->SetDefaultsAsync(std::move(defaults), std::move(ranges),
                             [self](const RemoteConfigTask&) {
                               if (RemoteConfigManager* manager = self.Get()) {
                                 // Set before the fetch begins, because the fetch may complete
                                 // inside the call and reads must then go to the service.
                                 manager->_defaultsRegistered = true;
                                 manager->FetchDataAsync();
                               }
                             });
}

void RemoteConfigManager::FetchDataAsync() {
  engine::Log::Info("Fetching data...");
  engine::Ref<RemoteConfigManager> self(this);
  // Zero rules out an answer from the cache, though a throttle still in force holds the request
  // back.
  _service->FetchAsync(std::chrono::seconds(0), [self](const RemoteConfigTask& task) {
    if (RemoteConfigManager* manager = self.Get()) manager->FetchComplete(task);
  });
}

// The task decides only the first log line; what follows depends on the status the service has
// recorded.
void RemoteConfigManager::FetchComplete(const RemoteConfigTask& task) {
  if (task.IsCanceled)
    engine::Log::Info("Fetch canceled.");
  else if (task.IsFaulted)
    engine::Log::Info("Fetch encountered an error.");
  else
    engine::Log::Info("Fetch completed successfully!");

  const RemoteConfigInfo& info = _service->Info();
  switch (info.LastFetchStatus) {
    case FetchStatus::Success: {
      engine::Ref<RemoteConfigManager> self(this);
      // Fetched values are not read until this step, so the other cases leave the active ones
      // unchanged.
      _service->ActivateAsync([self](const RemoteConfigTask&) {
        if (RemoteConfigManager* manager = self.Get())
          engine::Log::Info("Remote data loaded and ready (last fetch time " +
                            FormatRemoteConfigTime(manager->_service->Info().FetchTime) + ").");
      });
      break;
    }
    case FetchStatus::Pending:
      engine::Log::Info("Latest Fetch call still pending.");
      break;
    case FetchStatus::Failure:
      // Any other reason, such as the Unknown a cancelled fetch leaves, adds no second log line.
      if (info.LastFetchFailureReason == FetchFailure::Throttled)
        engine::Log::Info("Fetch throttled until " + FormatRemoteConfigTime(info.ThrottledEndTime));
      else if (info.LastFetchFailureReason == FetchFailure::Error)
        engine::Log::Info("Fetch failed for unknown reason");
      break;
  }
}

int RemoteConfigManager::ReadInt(const char* key, int RemoteConfigDefaults::*fallback) const {
  // `fallback` is the defaults field that belongs to `key`; it is read only while registration is
  // outstanding.
  std::int64_t raw = _defaultsRegistered ? _service->GetInt64(key) : Defaults().*fallback;
  // Nothing is lost in the cast as long as the service keeps to the registered ranges, the widest
  // being -1000000 to 1000000.
  int value = static_cast<int>(raw);
  if (_showDebugInfo) LogValue(key, std::to_string(value));
  return value;
}

std::string RemoteConfigManager::ReadText(const char* key,
                                          std::string RemoteConfigDefaults::*fallback) const {
  std::string value = _defaultsRegistered ? _service->GetString(key) : Defaults().*fallback;
  if (_showDebugInfo) LogValue(key, value);
  return value;
}

// Each getter from here on pairs a key with its own defaults field. A wrong pair would show only
// before registration, because afterwards the key alone decides.
int RemoteConfigManager::OfferChestProgressIncreaseChance() const {
  return ReadInt(kOfferChance, &RemoteConfigDefaults::defaultOfferChestProgressIncreaseChance);
}
std::string RemoteConfigManager::store_button_color() const {
  return ReadText(kStoreButtonColor, &RemoteConfigDefaults::default_store_button_color);
}
std::string RemoteConfigManager::bubble_speech() const {
  return ReadText(kBubbleSpeech, &RemoteConfigDefaults::default_bubble_speech);
}
std::string RemoteConfigManager::sign_speech() const {
  return ReadText(kSignSpeech, &RemoteConfigDefaults::default_sign_speech);
}
int RemoteConfigManager::store_reward() const {
  return ReadInt(kStoreReward, &RemoteConfigDefaults::default_store_reward);
}
int RemoteConfigManager::level_balls() const {
  return ReadInt(kLevelBalls, &RemoteConfigDefaults::default_level_balls);
}
int RemoteConfigManager::money_for_level() const {
  return ReadInt(kMoneyForLevel, &RemoteConfigDefaults::default_money_for_level);
}
int RemoteConfigManager::level_funnel_id() const {
  return ReadInt(kLevelFunnelId, &RemoteConfigDefaults::default_level_funnel_id);
}
int RemoteConfigManager::inter_timer() const {
  return ReadInt(kInterTimer, &RemoteConfigDefaults::default_inter_timer);
}

// The one boolean key is read in place by the same rule as ReadInt: the service once registered,
// the defaults before.
bool RemoteConfigManager::internet_window_active() const {
  bool value = _defaultsRegistered ? _service->GetBool(kInternetWindowActive)
                                   : Defaults().default_internet_window_active;
  if (_showDebugInfo) LogValue(kInternetWindowActive, value ? "True" : "False");
  return value;
}

}  // namespace services
