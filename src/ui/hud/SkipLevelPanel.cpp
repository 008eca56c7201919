/*
 * Offers a rewarded ad that skips the level, and reports button presses to analytics. Init
 * publishes the panel on the screen's entity, Awake finds the ads service and subscribes the
 * click, and Show and Hide keep the _shown flag that Do checks.
 */
#include "ui/hud/SkipLevelPanel.h"

#include "ads/AdActions.h"
#include "ads/AdPlacements.h"
#include "ads/IAdsService.h"
#include "core/container/ProjectContainer.h"
#include "ecs/World.h"
#include "game/world/HudComponents.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "ui/hud/UiFades.h"

namespace gameui {

namespace {
constexpr float kFadeSeconds = 0.33f;
}

void SkipLevelPanel::Init(ecs::World& world, ecs::Entity screen) {
  world.Add<game::SkipLevelView>(screen).View = this;
}

void SkipLevelPanel::Awake() {
  // A service already given through SetAdsService is kept; the project container is only the
  // fallback.
  if (!_adsService)
    if (auto* project = core::ProjectContainer::Instance()) project->TryGetComponent(_adsService);
  if (engine::Button* button = _skip.Get())
    _clickToken = button->OnClick.Subscribe([this] { Do(); });
}

void SkipLevelPanel::OnDestroy() {
  // The subscribed lambda captures this, so it must not outlive the panel.
  if (engine::Button* button = _skip.Get()) button->OnClick.Unsubscribe(_clickToken);
  _clickToken = 0;
}

void SkipLevelPanel::Show() {
  if (_shown) return;
  FadeIn(GetObject(), _group.Get(), kFadeSeconds);
  _shown = true;
}

void SkipLevelPanel::Hide() {
  if (!_shown) return;
  FadeOut(GetObject(), _group.Get(), kFadeSeconds);
  _shown = false;
}

void SkipLevelPanel::Do() {
  bool requested = false;
  // The flag drops as soon as the fade-out starts, so a press on the fading button requests no ad.
  if (_shown && _adsService && _adsService->RewardedAvailable()) {
    _adsService->ShowRewarded(std::make_shared<ads::SkipLevel>(), ads::placements::SkipLevel);
    requested = true;
  }
  std::shared_ptr<services::IAnalyticsProvider> analytics;
  if (auto* project = core::ProjectContainer::Instance()) project->TryGetComponent(analytics);
  // Sent for presses that led to no ad as well, with requested false.
  if (analytics)
    analytics->VideoAdAvailable(ads::placements::Rewarded, ads::placements::SkipLevel, requested);
}

}  // namespace gameui
