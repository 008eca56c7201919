/*
 * Drives the panel that opens a gift box and shows the reward inside. Show generates a reward,
 * clears what an earlier opening left behind and starts Reveal, the timed routine that fades the
 * gift, turns on the confetti and grows the item on its stand. The button leads to RequestReward,
 * which makes a rewarded-ad offer. Hide stops the routine and resets the scales, so the panel can
 * be shown again.
 */
#include "ui/boxreward/BoxRewardUI.h"

#include "ads/AdActions.h"
#include "ads/AdPlacements.h"
#include "ads/IAdsService.h"
#include "economy/rewards/BoxRewardGenerator.h"
#include "ecs/World.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"
#include "ui/rewards/RewardOffers.h"
#include "ui/shop/PreviewGroup.h"

namespace gameui {

namespace {

constexpr float kButtonFadeIn = 0.25f;
constexpr float kButtonFadeOut = 0.33f;
constexpr float kGiftGrowScale = 1.5f;
constexpr float kGiftGrowSeconds = 0.35f;
constexpr float kBeforeGiftFade = 0.15f;
constexpr float kGiftFadeSeconds = 0.25f;
constexpr float kBeforeItem = 0.1f;
// A factor on the stand's rest scale: a stand resting at 2 starts at 0.2.
constexpr float kItemStartScale = 0.1f;
constexpr float kItemGrowSeconds = 0.3f;

// The stand for the offered item's kind, and the object that shows the item on it.
struct OfferedItem {
  PreviewSlot* Slot = nullptr;
  engine::Object* Model = nullptr;
};

// A missing reward still yields the stand, with a null Model, so the caller has to allow for
// either pointer being null.
OfferedItem Offered(const economy::BoxRewardGenerator& generator, PreviewGroup& preview) {
  if (generator.IsBullet)
    return {preview.BallPreview.Get(),
            generator.BulletReward ? generator.BulletReward->View.Get() : nullptr};
  if (!generator.SlingshotReward) return {preview.SlingshotPreview.Get(), nullptr};
  const economy::SlinghshotData& slingshot = *generator.SlingshotReward;
  // The slingshot's preview model sits centred on the stand, as in the shop.
  return {preview.SlingshotPreview.Get(),
          slingshot.PreviewObject ? slingshot.PreviewObject.Get() : slingshot.View.Get()};
}

}  // namespace

void BoxRewardUI::Init(ecs::World& world, ecs::Entity screen) {
  world.Add<game::BoxRewardUIView>(screen).View = this;
  Prepare();
}

// Called from both Init and Show, so the panel works whichever comes first. The guard prevents a
// second click subscription and a second confetti copy. Because the flag is set before the
// lookups, one that finds nothing is not repeated.
void BoxRewardUI::Prepare() {
  if (_prepared) return;
  _prepared = true;
  _boxRewardGenerator = FromProject<economy::BoxRewardGenerator>();
  _adService = FromProject<ads::IAdsService>();
  _preview = FromScene<PreviewGroup>().get();
  if (engine::Button* button = GetRewardButton.Get())
    _clickToken = button->OnClick.Subscribe([this] { RequestReward(); });
  // Comes after _preview is set, since the spawn point may be taken from it.
  SpawnConfetti();
}

void BoxRewardUI::SpawnConfetti() {
  const engine::Object* original = _confetti.Get();
  if (!original) return;
  // The confetti flies in the preview's space, where its camera sees it around the item: the
  // interface draws over the game's own world.
  if (!_confettiSpawnPoint && _preview) _confettiSpawnPoint = _preview->EffectsPoint;
  engine::Transform* point = _confettiSpawnPoint.Get();
  engine::Object* copy =
      point ? engine::Instantiate(*original, point->Position(), original->GetTransform().Rotation())
            : engine::Instantiate(*original);
  if (!copy) return;
  if (point) SetLayerInChildren(*copy, point->GetObject().Layer());
  // Stays inactive until Reveal turns it on; the same copy serves each later opening.
  copy->SetActive(false);
  _spawnedConfetti = copy;
}

void BoxRewardUI::OnDestroy() {
  // The subscribed handler captures `this`, so it must not outlive the panel.
  if (engine::Button* button = GetRewardButton.Get()) button->OnClick.Unsubscribe(_clickToken);
  _clickToken = 0;
  if (engine::Object* confetti = _spawnedConfetti.Get()) engine::Destroy(confetti);
}

void BoxRewardUI::Show() {
  // The panel lies over the gift box it opens, hidden until the box is full.
  GetObject().SetActive(true);
  Prepare();
  // A missing part is only logged: the panel still opens, and Reveal skips the item.
  if (!_boxRewardGenerator || !_preview)
    engine::Log::Error("BoxRewardUI on " + GetObject().Name() + ": no " +
                       (_boxRewardGenerator ? "PreviewGroup in the scene container"
                                            : "BoxRewardGenerator in the project container") +
                       "; the box reward shows no item");
  // Must come before Reveal starts, which reads the generated reward.
  if (_boxRewardGenerator) _boxRewardGenerator->Generate(false);
  if (engine::Button* button = GetRewardButton.Get()) button->GetObject().SetActive(true);
  if (engine::CanvasGroup* group = GetReward.Get()) {
    // A fade-out begun by Hide could still be running and would compete for the same alpha.
    engine::Tweener::Kill(group);
    engine::tween::Fade(*group, 1, kButtonFadeIn);
    // Undoes the lock set by Hide or OnGetReward. The button reacts at once, without waiting for
    // the fade-in.
    group->Interactable = true;
  }
  // A box opened before left its image faded out; this one starts whole.
  if (engine::CanvasGroup* gift = _giftImageGroup.Get()) {
    engine::Tweener::Kill(gift);
    gift->Alpha = 1;
  }
  // Showing the panel again during a reveal restarts it instead of running two side by side.
  if (_rewardSequence) StopRoutine(_rewardSequence);
  _rewardSequence = StartRoutine(Reveal());
  if (PreviewGroup* preview = _preview.Get()) {
    preview->Show();
    preview->SetSwapShake(false);
  }
  if (engine::RawImage* icon = _previewIcon.Get()) icon->GetObject().SetActive(false);
}

engine::Routine BoxRewardUI::Reveal() {
  if (engine::Image* gift = _giftImage.Get())
    engine::tween::Scale(gift->GetTransform(), kGiftGrowScale, kGiftGrowSeconds);
  co_await engine::WaitForSeconds(kBeforeGiftFade);
  if (engine::CanvasGroup* gift = _giftImageGroup.Get())
    engine::tween::Fade(*gift, 0, kGiftFadeSeconds);
  if (engine::Object* confetti = _spawnedConfetti.Get()) confetti->SetActive(true);
  co_await engine::WaitForSeconds(kBeforeItem);
  if (engine::RawImage* icon = _previewIcon.Get()) icon->GetObject().SetActive(true);
  PreviewGroup* preview = _preview.Get();
  if (preview && _boxRewardGenerator) {
    OfferedItem item = Offered(*_boxRewardGenerator, *preview);
    if (item.Slot) {
      item.Slot->SetObject(item.Model);
      item.Slot->Show();
      engine::Transform& stand = item.Slot->GetTransform();
      // An earlier growth still running on this stand would overwrite the small starting scale set
      // next.
      engine::Tweener::Kill(&stand);
      stand.SetLocalScale(item.Slot->RestScale() * kItemStartScale);
      engine::tween::Scale(stand, item.Slot->RestScale(), kItemGrowSeconds);
    }
  }
  // Marks the routine as finished, so Show and Hide do not try to stop it later.
  _rewardSequence = 0;
}

void BoxRewardUI::RequestReward() {
  OfferRewarded(_adService.get(), std::make_shared<ads::GetBoxReward>(),
                ads::placements::GetBoxReward);
}

// Locks the button against a second press; it stays locked until the next Show.
void BoxRewardUI::OnGetReward() {
  if (engine::CanvasGroup* group = GetReward.Get()) group->Interactable = false;
  MoveSequenceOn();
}

void BoxRewardUI::Hide() {
  if (engine::CanvasGroup* group = GetReward.Get()) {
    group->Interactable = false;
    engine::Tweener::Kill(group);
    engine::tween::Fade(*group, 0, kButtonFadeOut);
  }
  if (engine::Button* button = GetRewardButton.Get()) button->GetObject().SetActive(false);
  if (engine::Object* confetti = _spawnedConfetti.Get()) confetti->SetActive(false);
  // A reveal left running would turn the confetti and the item's icon back on after the panel was
  // closed.
  if (_rewardSequence) StopRoutine(_rewardSequence);
  _rewardSequence = 0;
  if (PreviewGroup* preview = _preview.Get()) {
    // A stand still growing goes back to its size, so the next preview starts from it.
    for (PreviewSlot* slot : {preview->BallPreview.Get(), preview->SlingshotPreview.Get()})
      if (slot) {
        engine::Tweener::Kill(&slot->GetTransform());
        slot->GetTransform().SetLocalScale(slot->RestScale());
      }
    preview->Hide();
  }
  // Reveal leaves the gift at 1.5 times its size. The scale is reset here, whereas its alpha is
  // restored in Show.
  if (engine::Image* gift = _giftImage.Get()) {
    engine::Tweener::Kill(&gift->GetTransform());
    gift->GetTransform().SetLocalScale(engine::Vec3(1));
  }
  if (engine::RawImage* icon = _previewIcon.Get()) icon->GetObject().SetActive(false);
  GetObject().SetActive(false);
}

}  // namespace gameui
