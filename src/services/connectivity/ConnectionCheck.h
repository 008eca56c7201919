#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace sdk {
class IMediationSdk;
}

namespace services {

enum class ConnectionCheckType : std::int32_t {
  // Block when an interstitial fails to load, release when one loads.
  AdLoadCheck = 0,
  // Every frame: block while the device reports no network.
  ReachabilityCheckConstant = 1,
  // Check when the game moves to a new level; once blocking, every frame until reachable.
  ReachabilityCheckBetweenLevels = 2,
};

// The no-connection window: it blocks the game while the device is offline, by the strategy
// set on it. The remote switch "internet_window_active", read once at start, turns it off
// altogether. Coming back to the app while blocking shows a please-wait message while it
// checks again.
class ConnectionCheck final : public engine::Behaviour {
 public:
  static constexpr float RecheckSeconds = 2;

  template <class D>
  static void Describe(D& d) {
    d.Field("_connectionCheckType", &ConnectionCheck::_connectionCheckType);
    d.Field("_content", &ConnectionCheck::_content);
    d.Field("_noConnection", &ConnectionCheck::_noConnection);
    d.Field("_pleaseWait", &ConnectionCheck::_pleaseWait);
  }

  void CheckRemoteConfig();
  // The one way the window opens (true) or closes; ignored while switched off.
  void SetState(bool value);
  void OnInterstitialLoadedEvent(const std::string& adUnitId);
  void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
  // The game moves to a new level.
  void LevelChange();

  bool Blocking() const { return _blocking; }
  bool Active() const { return _active; }
  ConnectionCheckType Type() const { return _connectionCheckType; }
  void SetType(ConnectionCheckType type) { _connectionCheckType = type; }

  // The check of the loaded scenes, if there is one.
  static ConnectionCheck* InLoadedScenes();

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void ReachabilityCheck();
  void ComeBack();
  engine::Routine DelayedCheck();

  ConnectionCheckType _connectionCheckType = ConnectionCheckType::ReachabilityCheckBetweenLevels;
  engine::Ref<engine::Object> _content;
  engine::Ref<engine::Object> _noConnection;
  engine::Ref<engine::Object> _pleaseWait;
  bool _active = true;
  bool _blocking = false;
  engine::RoutineId _delayedCheck = 0;
  std::shared_ptr<sdk::IMediationSdk> _mediation;
  int _loadedToken = 0;
  int _failedToken = 0;
};

}  // namespace services
