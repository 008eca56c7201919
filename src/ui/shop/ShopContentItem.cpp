/*
 * Draws one shop entry and passes presses on to the content box. Init must run before Show, which
 * stores a pointer to the entry; UpdateView reads the entry again on each redraw, so a purchase
 * shows up without rebinding. Hide leaves that pointer set, so Shown is what tells a live card
 * from a pooled one.
 */
#include "ui/shop/ShopContentItem.h"

#include <string>

#include "engine/tween/TransformTweens.h"
#include "ui/shop/ShopContentBox.h"

namespace gameui {

namespace {
constexpr float kPopScale = 1.05f;
constexpr float kPopSeconds = 0.2f;
}  // namespace

void ShopContentItem::Init(ShopContentBox& contentBox, engine::TransformRef upEdge) {
  _contentBox = &contentBox;
  _shopContentUpEdge = std::move(upEdge);
}

void ShopContentItem::Show(ShopContentEntry& entry) {
  // A card already shown keeps its group as it is and only pops again with its new entry.
  if (!Shown)
    if (engine::CanvasGroup* group = _viewGroup.Get()) {
      engine::Tweener::Kill(group);
      group->Interactable = true;
      group->Alpha = 1;
    }
  GetObject().SetActive(true);
  Pop();
  _currentEntry = &entry;
  UpdateView();
  Shown = true;
}

void ShopContentItem::Hide() {
  engine::CanvasGroup* group = _viewGroup.Get();
  if (Shown) {
    if (engine::Transform* root = _root.Get()) engine::Tweener::Kill(root);
    if (group) {
      engine::Tweener::Kill(group);
      group->Alpha = 0;
    }
    Shown = false;
    GetObject().SetActive(false);
  }
  // Outside the Shown test, so a second Hide still turns interaction off.
  if (group) group->Interactable = false;
}

void ShopContentItem::ForceHide() {
  // Set so that Hide does not skip its main branch.
  Shown = true;
  Hide();
}

void ShopContentItem::UpdateView() {
  ShopContentBox* box = _contentBox.Get();
  if (!_currentEntry || !box) return;
  const ShopContentEntry& entry = *_currentEntry;
  if (engine::Image* icon = _itemIcon.Get()) {
    icon->Material = entry.Acquired ? box->UnlockedItem : box->LockedItem;
    icon->Sprite = entry.Icon();
  }
  // An owned item and one found in boxes both show no price.
  const bool forSale = !entry.isRewarded() && !entry.Acquired;
  if (engine::Object* priceBox = _priceBox.Get()) priceBox->SetActive(forSale);
  if (engine::Text* price = _price.Get(); price && forSale)
    price->SetText(std::to_string(entry.Price()));
  if (engine::Image* background = _background.Get())
    background->Sprite = box->InUse(entry) ? box->EquippedIcon : box->UnequippedIcon;
}

void ShopContentItem::Update() {
  engine::Image* icon = _itemIcon.Get();
  if (!icon) return;
  // Cards scrolled above the list's top edge lose their icons rather than overlap the tabs.
  engine::Transform* edge = _shopContentUpEdge.Get();
  // Without an edge the icon stays on.
  icon->SetEnabled(!edge || icon->GetTransform().Position().y < edge->Position().y);
}

void ShopContentItem::OnPointerDown(const engine::PointerEventData&) {
  ShopContentBox* box = _contentBox.Get();
  if (!Shown || !box || !_currentEntry) return;
  // A refused press, such as on an item too dear, gives no pop.
  if (box->Press(*_currentEntry)) Pop();
}

void ShopContentItem::Pop() {
  engine::Transform* root = _root.Get();
  if (!root) return;
  engine::Tweener::Kill(root);
  root->SetLocalScale(engine::Vec3(kPopScale));
  engine::tween::Scale(*root, 1.0f, kPopSeconds);
}

}  // namespace gameui
