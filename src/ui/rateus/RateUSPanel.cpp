/*
 * Runs the star prompt. A press on a star reaches RateUSPanel::Mark, which stores the star's index
 * in result and repaints the row, so -1 means no rating and 4 means five stars. Awake must number
 * the stars before a press can mean anything. OnShow clears the rating, OnRate closes the pop-up
 * and may open the store, and OnHide reports the count.
 */
#include "ui/rateus/RateUSPanel.h"

#include "core/container/ProjectContainer.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweener.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "ui/core/ScreenComponents.h"

namespace gameui {

namespace {
constexpr int kFiveStars = 4;  // The index of the fifth star.
}

void RateUSStar::SetUp(RateUSPanel& controller, int id) {
  _controller = &controller;
  _id = id;
  // Leaves the icon alone, so a first Mark(-1) finds nothing changed and the authored material
  // stays.
  _marked = false;
}

void RateUSStar::SetMarked(bool marked, const std::shared_ptr<engine::Material>& material) {
  // Mark calls this for the whole row; going from two stars to four pops only the third and
  // fourth.
  if (marked == _marked) return;
  _marked = marked;
  engine::Image* icon = _icon.Get();
  if (!icon) return;
  engine::Transform& transform = icon->GetObject().GetTransform();
  engine::Tweener::Kill(&transform);
  transform.SetLocalScale(engine::Vec3(PopFrom));
  engine::tween::Scale(transform, 1.0f, PopSeconds);
  icon->Material = material;
}

void RateUSStar::OnPointerDown(const engine::PointerEventData&) {
  if (RateUSPanel* controller = _controller.Get()) controller->Mark(_id);
}

void RateUSPanel::Awake() {
  for (size_t i = 0; i < _stars.size(); ++i)
    if (RateUSStar* star = _stars[i].Get()) star->SetUp(*this, static_cast<int>(i));
  if (engine::Button* rate = _rateButton.Get()) {
    // Stays off until Mark receives an index of 0 or more.
    rate->Interactable = false;
    _rateToken = rate->OnClick.Subscribe([this] { OnRate(); });
  }
  result = -1;
  if (_rateUSConfig) {
    _fiveStarsRedirect = _rateUSConfig->AndroidConfig.FiveStarsOnlyRedirect;
    _redirectUrl = _rateUSConfig->AndroidConfig.RedirectURL;
  } else {
    engine::Log::Error("RateUSPanel on '" + GetObject().Name() +
                       "': no _rateUSConfig; rating opens no store page");
  }
  if (auto* project = core::ProjectContainer::Instance()) project->TryGetComponent(_analytics);
}

void RateUSPanel::OnDestroy() {
  if (engine::Button* rate = _rateButton.Get()) rate->OnClick.Unsubscribe(_rateToken);
}

void RateUSPanel::Init(ecs::World& world, ecs::Entity) {
  _world = &world;
}

void RateUSPanel::Mark(int id) {
  result = id;
  for (size_t i = 0; i < _stars.size(); ++i)
    if (RateUSStar* star = _stars[i].Get()) {
      // Marks the chosen star and those before it: id 2 marks indices 0, 1 and 2, and -1 marks
      // none.
      const bool marked = static_cast<int>(i) <= id;
      star->SetMarked(marked, marked ? ActiveIcon : InActiveIcon);
    }
  if (engine::Button* rate = _rateButton.Get()) rate->Interactable = result >= 0;
}

void RateUSPanel::OnRate() {
  // Requested ahead of the returns below, so the prompt closes whatever the rating.
  if (_world) UICoreECS::RequestHide(*_world, UICoreECS::Layers::PopUps);
  // With the five-star rule on, four stars (index 3) stop here and index 4 goes on.
  if (_fiveStarsRedirect && result < kFiveStars) return;
  if (_redirectUrl.empty()) return;
  engine::Log::Info("<color=darkblue>ZTR.RateUSPanel: </color>Redirect to store");
  engine::Network::OpenUrl(_redirectUrl);
}

void RateUSPanel::OnShow() {
  Mark(-1);
}

void RateUSPanel::OnHide() {
  // Turns the index into a count, -1 into 0 and 4 into 5, even if the rate button was not pressed.
  if (_analytics) _analytics->RateUS(result + 1);
}

}  // namespace gameui
