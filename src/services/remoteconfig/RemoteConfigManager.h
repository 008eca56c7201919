#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "services/remoteconfig/IRemoteConfigService.h"
#include "services/remoteconfig/RemoteConfigDefaults.h"

namespace services {

// The one source of the game's tunable values. Registers the defaults on start, fetches the
// remote values once and activates them; every read asks the service for the active value.
// The first manager lives for the whole run; any later one destroys its own object.
class RemoteConfigManager : public engine::Behaviour {
 public:
  ~RemoteConfigManager() override;

  static RemoteConfigManager* Instance() { return _instance; }

  int OfferChestProgressIncreaseChance() const;
  std::string store_button_color() const;
  std::string bubble_speech() const;
  std::string sign_speech() const;
  int store_reward() const;
  int level_balls() const;
  int money_for_level() const;
  int level_funnel_id() const;
  bool internet_window_active() const;
  int inter_timer() const;

  // What SetDefaults registers: every key with its default from `defaults`, and the ranges.
  static RemoteConfigValues RegisteredDefaults(const RemoteConfigDefaults& defaults);
  static RemoteConfigRanges RegisteredRanges();

  void SetDefaults();
  void FetchDataAsync();
  void FetchComplete(const RemoteConfigTask& task);

  // The defaults asset in use: the authored one, else one holding the built-in values.
  const RemoteConfigDefaults& Defaults() const;
  void SetDefaultValues(std::shared_ptr<RemoteConfigDefaults> defaults) {
    _defaultValues = std::move(defaults);
  }
  // The URL fetched: $ZTR_REMOTE_CONFIG_URL when set (even to nothing), else the authored one.
  std::string ConfigUrl() const;
  void SetConfigUrl(std::string url) { _configUrl = std::move(url); }
  void SetShowDebugInfo(bool show) { _showDebugInfo = show; }
  void SetFetchLimits(float timeoutSeconds, int maxResponseBytes) {
    _fetchTimeoutSeconds = timeoutSeconds;
    _maxResponseBytes = maxResponseBytes;
  }
  // Replaces the service the manager would make on start; call before Start.
  void SetService(std::shared_ptr<IRemoteConfigService> service) { _service = std::move(service); }
  IRemoteConfigService* Service() const { return _service.get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  template <class D>
  static void Describe(D& d) {
    d.Field("_defaultValues", &RemoteConfigManager::_defaultValues);
    d.Field("_showDebugInfo", &RemoteConfigManager::_showDebugInfo);
    d.Field("_configUrl", &RemoteConfigManager::_configUrl);
    d.Field("_fetchTimeoutSeconds", &RemoteConfigManager::_fetchTimeoutSeconds);
    d.Field("_maxResponseBytes", &RemoteConfigManager::_maxResponseBytes);
  }

 private:
  int ReadInt(const char* key, int RemoteConfigDefaults::*fallback) const;
  std::string ReadText(const char* key, std::string RemoteConfigDefaults::*fallback) const;
  void CreateService();

  static inline RemoteConfigManager* _instance = nullptr;

  std::shared_ptr<RemoteConfigDefaults> _defaultValues;
  bool _showDebugInfo = false;
  std::string _configUrl;
  float _fetchTimeoutSeconds = 10;
  int _maxResponseBytes = 64 * 1024;

  std::shared_ptr<IRemoteConfigService> _service;
  bool _defaultsRegistered = false;
  bool _duplicate = false;
};

}  // namespace services
