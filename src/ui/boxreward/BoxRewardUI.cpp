#include "ui/boxreward/BoxRewardUI.h"

#include "ads/AdActions.h"
#include "ads/AdPlacements.h"
#include "economy/rewards/BoxRewardGenerator.h"
#include "ecs/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiTweens.h"
#include "ui/rewards/RewardOffers.h"

namespace gameui {

void BoxRewardUI::Init(ecs::World& world, ecs::Entity screen) {
  world.Add<game::BoxRewardUIView>(screen).View = this;
}

void BoxRewardUI::Awake() {
  _boxRewardGenerator = FromProject<economy::BoxRewardGenerator>();
  _adService = FromProject<ads::IAdsService>();
  if (engine::Image* gift = _giftImage.Get()) _giftSprite = gift->Sprite;
  if (engine::Button* button = GetRewardButton.Get())
    _clickToken = button->OnClick.Subscribe([this] { RequestReward(); });
}

void BoxRewardUI::OnDestroy() {
  if (engine::Button* button = GetRewardButton.Get()) button->OnClick.Unsubscribe(_clickToken);
}

void BoxRewardUI::Show() {
  GetObject().SetActive(true);
  if (_boxRewardGenerator) _boxRewardGenerator->Generate(false);
  if (engine::Button* button = GetRewardButton.Get()) {
    button->GetObject().SetActive(true);
    button->Interactable = true;
  }
  if (engine::CanvasGroup* group = GetReward.Get()) {
    engine::Tweener::Kill(group);
    engine::tween::Fade(*group, 1, FadeSeconds);
    group->Interactable = true;
  }
  if (_rewardSequence) StopRoutine(_rewardSequence);
  _rewardSequence = StartRoutine(Reveal());
}

engine::Routine BoxRewardUI::Reveal() {
  engine::Image* gift = _giftImage.Get();
  if (gift) engine::tween::Scale(gift->GetTransform(), 1.5f, GrowSeconds);
  co_await engine::WaitForSeconds(GrowSeconds + 0.15f);
  // The box turns into the item it holds.
  if ((gift = _giftImage.Get()) && _boxRewardGenerator) {
    const economy::BoxRewardGenerator& box = *_boxRewardGenerator;
    gift->Sprite = box.IsBullet ? (box.BulletReward ? box.BulletReward->Icon : nullptr)
                                : (box.SlingshotReward ? box.SlingshotReward->Icon : nullptr);
    engine::tween::Scale(gift->GetTransform(), 1.0f, GrowSeconds);
  }
  _rewardSequence = 0;
}

void BoxRewardUI::RequestReward() {
  OfferRewarded(_adService.get(), std::make_shared<ads::GetBoxReward>(),
                ads::placements::GetBoxReward);
}

void BoxRewardUI::OnGetReward() {
  if (engine::CanvasGroup* group = GetReward.Get()) group->Interactable = false;
  MoveSequenceOn();
}

void BoxRewardUI::Hide() {
  if (engine::CanvasGroup* group = GetReward.Get()) {
    group->Interactable = false;
    engine::Tweener::Kill(group);
    engine::tween::Fade(*group, 0, 0.33f);
  }
  if (engine::Button* button = GetRewardButton.Get()) button->GetObject().SetActive(false);
  if (_rewardSequence) StopRoutine(_rewardSequence);
  _rewardSequence = 0;
  if (engine::Image* gift = _giftImage.Get()) {
    engine::Tweener::Kill(&gift->GetTransform());
    gift->GetTransform().SetLocalScale({1, 1, 1});
    gift->Sprite = _giftSprite;
  }
  GetObject().SetActive(false);
}

}  // namespace gameui
