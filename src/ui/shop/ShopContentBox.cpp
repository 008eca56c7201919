/*
 * Fills the shop's card grid from a tab's entries and carries out presses on the cards. Init must
 * come first, since it makes the pool and stores the inventory that selecting and buying need. A
 * card hands its press to Press, which goes on to Select or Buy; both change the inventory, redraw
 * the shown cards and preview the item. The inventory decides what is in use, while ownership is
 * read from the entry's own flag, so Buy must update both.
 */
#include "ui/shop/ShopContentBox.h"

#include <algorithm>

#include "economy/rewards/BoxRewardGenerator.h"
#include "economy/wallets/WalletsFacade.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "ui/rewards/RewardOffers.h"
#include "ui/settings/PlayerSettings.h"
#include "ui/shop/PreviewGroup.h"
#include "ui/shop/ShopContentItem.h"

namespace gameui {

namespace {

constexpr float kTitlePopScale = 1.05f;
constexpr float kTitlePopSeconds = 0.2f;
constexpr const char* kShopUnlock = "shop_currency";

// Silent when the settings are missing or the player has vibration off.
void Haptic(engine::HapticPattern pattern) {
  auto settings = FromProject<PlayerSettings>();
  if (settings && settings->VibroEnbaled) engine::Haptics::Play(pattern);
}

}  // namespace

void ShopContentBox::Init(std::shared_ptr<economy::PlayerInventory> inventory) {
  PlayerInventory = std::move(inventory);
  if (!_shopContentItemTemplate)
    engine::Log::Error("ShopContentBox on " + GetObject().Name() +
                       ": no _shopContentItemTemplate; the shop lists nothing");
  // Fresh cards need ForceHide, because plain Hide does not deactivate a card whose Shown is still
  // false.
  for (int i = 0; i < kPooledItems; ++i)
    if (ShopContentItem* item = NewItem()) item->ForceHide();
  _preview = FromScene<PreviewGroup>().get();
  if (!_preview)
    engine::Log::Error("ShopContentBox on " + GetObject().Name() +
                       ": no PreviewGroup in the scene container; the shop shows no preview");
}

// Returns null without a template. The pool size before the append is the new card's grid index,
// so Place must run before emplace_back.
ShopContentItem* ShopContentBox::NewItem() {
  const ShopContentItem* original = _shopContentItemTemplate.Get();
  if (!original) return nullptr;
  ShopContentItem* item = engine::Instantiate(*original, _shopContentItemsParent.Get());
  if (!item) return nullptr;
  item->Init(*this, _shopContentUpEdge);
  Place(*item, static_cast<int>(_items.size()));
  _items.emplace_back(item);
  return item;
}

// Columns are centred around x = 0 and rows grow downwards. With 3 columns and 300 by 300 cells,
// index 0 sits at (-300, 0) and index 4, column 1 of row 1, at (0, -300).
void ShopContentBox::Place(ShopContentItem& item, int index) const {
  auto* rect = item.GetComponent<engine::RectTransform>();
  if (!rect || _columns < 1) return;
  const int column = index % _columns, row = index / _columns;
  rect->AnchoredPosition = {(static_cast<float>(column) - (_columns - 1) * 0.5f) * _cellSize.x,
                            -static_cast<float>(row) * _cellSize.y};
}

void ShopContentBox::SetItems(std::vector<ShopContentEntry>& entries, int amount) {
  amount = std::clamp(amount, 0, static_cast<int>(entries.size()));
  // Runs over the longer of the two, so cards left from a fuller tab are hidden: 4 entries with 6
  // cards hide the last 2.
  const int count = std::max(amount, static_cast<int>(_items.size()));
  for (int i = 0; i < count; ++i) {
    ShopContentItem* item = i < static_cast<int>(_items.size()) ? _items[i].Get() : NewItem();
    if (!item) continue;
    if (i < amount)
      item->Show(entries[i]);
    else
      item->Hide();
  }
}

void ShopContentBox::SetTitle(const std::string& text) {
  engine::Text* title = _title.Get();
  if (!title) return;
  // An unfinished pop from a quick tab change would otherwise keep changing the scale.
  engine::Tweener::Kill(&title->GetTransform());
  title->SetText(text);
  title->GetTransform().SetLocalScale(engine::Vec3(kTitlePopScale));
  engine::tween::Scale(title->GetTransform(), 1.0f, kTitlePopSeconds);
}

void ShopContentBox::PreviewInUse(const std::vector<ShopContentEntry>& entries, int amount) {
  amount = std::min(amount, static_cast<int>(entries.size()));
  // An empty tab leaves the preview as it was.
  if (amount <= 0) return;
  auto inUse = std::find_if(entries.begin(), entries.begin() + amount,
                            [this](const ShopContentEntry& e) { return InUse(e); });
  DoPreview(inUse != entries.begin() + amount ? *inUse : entries.front());
}

void ShopContentBox::Show() {
  if (PreviewGroup* preview = _preview.Get()) {
    preview->Show();
    preview->SetSwapShake(true);
  }
}

void ShopContentBox::Hide() {
  if (PreviewGroup* preview = _preview.Get()) preview->Hide();
}

void ShopContentBox::UpdateUI() {
  for (const auto& ref : _items)
    if (ShopContentItem* item = ref.Get(); item && item->Shown) item->UpdateView();
}

void ShopContentBox::DoPreview(const ShopContentEntry& entry) {
  PreviewGroup* preview = _preview.Get();
  if (!preview) return;
  PreviewSlot* show = entry.IsBullet ? preview->BallPreview.Get() : preview->SlingshotPreview.Get();
  PreviewSlot* hide = entry.IsBullet ? preview->SlingshotPreview.Get() : preview->BallPreview.Get();
  // Both stands are seen by one camera, so only the one for this kind of item stays active.
  if (hide && hide->IsActive()) hide->Hide();
  if (!show) return;
  if (!show->IsActive()) show->Show();
  if (entry.IsBullet)
    show->SetObject(entry.Bullet.View.Get());
  else
    show->SetObject(entry.SlingShot.PreviewObject ? entry.SlingShot.PreviewObject.Get()
                                                  : entry.SlingShot.View.Get());
}

bool ShopContentBox::InUse(const ShopContentEntry& entry) const {
  if (!PlayerInventory) return false;
  return entry.IsBullet ? entry.Bullet.ID == PlayerInventory->SelectedBulletID
                        : entry.SlingShot.ID == PlayerInventory->CurrentSlingShot;
}

bool ShopContentBox::Press(ShopContentEntry& entry) {
  if (!PlayerInventory) return false;
  // Ownership is tested first, so a box item can be selected once owned, yet is not for sale
  // before.
  if (entry.Acquired) {
    Select(entry);
    return true;
  }
  if (entry.isRewarded()) return false;
  return Buy(entry);
}

void ShopContentBox::Select(const ShopContentEntry& entry) {
  if (entry.IsBullet)
    PlayerInventory->SetBullet(entry.Bullet);
  else
    PlayerInventory->SetSlingshot(entry.SlingShot);
  // Every shown card is redrawn, because the one used before must lose its equipped background.
  UpdateUI();
  DoPreview(entry);
}

bool ShopContentBox::Buy(ShopContentEntry& entry) {
  auto wallets = FromScene<economy::WalletsFacade>();
  // The exact price is enough: 200 coins buy a 200 item and leave 0, while 199 fail with nothing
  // changed.
  if (!wallets || wallets->Player().Amount() < entry.Price()) {
    Haptic(engine::HapticPattern::Failure);
    return false;
  }
  economy::Wallet& player = wallets->Player();
  player.SetAmount(player.Amount() - entry.Price());
  engine::Object* view = nullptr;
  if (entry.IsBullet) {
    PlayerInventory->Addbullet(entry.Bullet.ID);
    PlayerInventory->SetBullet(entry.Bullet);
    // Read after SetBullet, so that the name reported to analytics is the new ball's.
    view = PlayerInventory->SelectedBullet.Get();
  } else {
    PlayerInventory->AddSlingshot(entry.SlingShot.ID);
    PlayerInventory->SetSlingshot(entry.SlingShot);
    view = PlayerInventory->SelectedSlingshot.Get();
  }
  if (auto analytics = FromProject<services::IAnalyticsProvider>())
    analytics->SkinUnlock(view ? view->Name() : "", kShopUnlock, entry.IsBullet);
  // Must precede UpdateUI, which reads this flag to unlock the icon and hide the price.
  entry.Acquired = true;
  UpdateUI();
  DoPreview(entry);
  Haptic(engine::HapticPattern::Success);
  if (auto generator = FromProject<economy::BoxRewardGenerator>())
    generator->CheckAvailableRewards();
  return true;
}

}  // namespace gameui
