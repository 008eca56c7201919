#pragma once

#include <memory>
#include <string_view>

#include "ads/IAdsService.h"
#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"

namespace gameui {

// The project's service of type T, or null.
template <class T>
std::shared_ptr<T> FromProject() {
  std::shared_ptr<T> found;
  if (auto* project = core::ProjectContainer::Instance()) project->TryGetComponent(found);
  return found;
}
template <class T>
std::shared_ptr<T> FromScene() {
  std::shared_ptr<T> found;
  if (auto* scene = core::SceneContainer::Instance()) scene->TryGetComponent(found);
  return found;
}

// A rewarded-ad offer's button: shows the ad with `action` when one is available and `allowed`,
// and in every case reports to analytics whether it was shown. Returns whether it was.
bool OfferRewarded(ads::IAdsService* adsService, std::shared_ptr<ads::IAdAction> action,
                   std::string_view placement, bool allowed = true);

// Moves the round-end run on, when the scene has a runner.
void MoveSequenceOn();

}  // namespace gameui
