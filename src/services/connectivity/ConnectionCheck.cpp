/*
 * Opens and closes the no-connection window on signals from ad loading, polling or level changes,
 * depending on the check type. They all end in SetState, which keeps `_blocking` and the window's
 * objects in step. Coming back to the app only swaps the message and leaves the decision to a
 * later check or ad event.
 */
#include "services/connectivity/ConnectionCheck.h"

#include "core/container/ProjectContainer.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Network.h"
#include "sdk/IMediationSdk.h"
#include "services/remoteconfig/RemoteConfigDefaults.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace services {
namespace {

// A reference that yields no object is skipped, so a window may lack some of its parts.
void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.Get()) o->SetActive(shown);
}

}  // namespace

ConnectionCheck* ConnectionCheck::InLoadedScenes() {
  engine::SceneManager& scenes = engine::Runtime::Get().Scenes();
  for (engine::Scene* scene : {scenes.ActiveScene(), &scenes.PersistentScene()}) {
    if (!scene) continue;
    for (const auto& root : scene->Roots())
      if (auto* check = root->GetComponentInChildren<ConnectionCheck>(true)) return check;
  }
  return nullptr;
}

void ConnectionCheck::CheckRemoteConfig() {
  const RemoteConfigManager* remote = RemoteConfigManager::Instance();
  _active = remote ? remote->internet_window_active()
                   : RemoteConfigDefaults{}.default_internet_window_active;
}

void ConnectionCheck::Start() {
  CheckRemoteConfig();
  _blocking = false;
  // Only the ad strategy subscribes, and only here, so that type has to be set before Start runs.
  if (_connectionCheckType != ConnectionCheckType::AdLoadCheck) return;
  if (auto* project = core::ProjectContainer::Instance()) project->TryGetComponent(_mediation);
  if (!_mediation) return;
  sdk::MediationEvents& events = _mediation->Events();
  _loadedToken = events.InterstitialLoaded.Subscribe(
      [this](const std::string& unit, const sdk::AdInfo&) { OnInterstitialLoadedEvent(unit); });
  _failedToken = events.InterstitialLoadFailed.Subscribe(
      [this](const std::string& unit, const sdk::ErrorInfo& error) {
        OnInterstitialFailedEvent(unit, error.Code);
      });
}

void ConnectionCheck::OnDestroy() {
  // `_mediation` is looked up only for the ad strategy, so null means nothing was subscribed. The
  // handlers capture `this` and must not outlive the component.
  if (!_mediation) return;
  _mediation->Events().InterstitialLoaded.Unsubscribe(_loadedToken);
  _mediation->Events().InterstitialLoadFailed.Unsubscribe(_failedToken);
}

void ConnectionCheck::SetState(bool value) {
  if (!_active) return;
  _blocking = value;
  if (value) {
    SetShown(_content, true);
    SetShown(_noConnection, true);
    SetShown(_pleaseWait, false);
    return;
  }
  SetShown(_content, false);
  // Closing cancels a pending recheck, which has nothing left to decide; an id of 0 means none is
  // pending.
  if (_delayedCheck != 0) StopRoutine(_delayedCheck);
  _delayedCheck = 0;
}

void ConnectionCheck::OnInterstitialLoadedEvent(const std::string&) {
  SetState(false);
}

void ConnectionCheck::OnInterstitialFailedEvent(const std::string&, int) {
  SetState(true);
}

// Acts only when the network state and the window disagree. Polling while offline and already
// blocking therefore leaves the please-wait message up until DelayedCheck replaces it.
void ConnectionCheck::ReachabilityCheck() {
  const bool reachable = engine::Network::Reachable();
  if (reachable && _blocking)
    SetState(false);
  else if (!reachable && !_blocking)
    SetState(true);
}

void ConnectionCheck::LevelChange() {
  if (_active && _connectionCheckType == ConnectionCheckType::ReachabilityCheckBetweenLevels)
    ReachabilityCheck();
}

void ConnectionCheck::Update() {
  if (!_active) return;
  // Between levels, polling runs only while blocking: it closes the window once the network is
  // back, but a loss in mid-level waits for LevelChange.
  if (_connectionCheckType == ConnectionCheckType::ReachabilityCheckConstant ||
      (_connectionCheckType == ConnectionCheckType::ReachabilityCheckBetweenLevels && _blocking))
    ReachabilityCheck();
}

void ConnectionCheck::OnApplicationFocus(bool focused) {
  if (focused) ComeBack();
}

void ConnectionCheck::OnApplicationPause(bool paused) {
  if (!paused) ComeBack();
}

void ConnectionCheck::ComeBack() {
  if (!_active || !_blocking) return;
  SetShown(_noConnection, false);
  SetShown(_pleaseWait, true);
  if (_connectionCheckType == ConnectionCheckType::AdLoadCheck) return;
  // Focus and pause can both report one return; restarting the wait leaves a single check, timed
  // from the last of them.
  if (_delayedCheck != 0) StopRoutine(_delayedCheck);
  _delayedCheck = StartRoutine(DelayedCheck());
}

engine::Routine ConnectionCheck::DelayedCheck() {
  co_await engine::WaitForSeconds(RecheckSeconds);
  _delayedCheck = 0;
  // SetState(true) puts the no-connection message back. If the network is reachable nothing is
  // done here, as the polling in Update closes the window.
  if (!engine::Network::Reachable()) SetState(true);
}

}  // namespace services
