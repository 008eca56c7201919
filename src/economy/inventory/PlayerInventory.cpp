/*
 * Keeps which slingshots and balls the player owns and which are selected, both in memory and in
 * the preference store. The constructor loads the stored ids and then resolves the selected ones
 * to views through the catalogues. After that, adding or selecting an item updates the members and
 * writes the changed key at once, while Save() writes all four keys. Views are looked up by
 * catalogue position but ownership by ID, so the two have to agree.
 */
#include "economy/inventory/PlayerInventory.h"

#include <algorithm>

#include "core/storage/IntArrayPrefs.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

namespace economy {

namespace {

constexpr const char* kOwner = "PlayerInventory";

bool Owns(const std::vector<std::int32_t>& owned, std::int32_t id) {
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

std::vector<std::int32_t> ReadOwned(const char* key) {
  std::vector<std::int32_t> owned = core::IntArrayPrefs::GetIntArray(key);
  // Item 0 counts as owned from the start: an absent, malformed or empty list reads as {0}. The
  // store itself is not changed here.
  if (owned.empty()) owned.push_back(0);
  return owned;
}

// The view of entry `id`, or of entry 0 when `id` is outside the catalogue.
template <class Entry>
engine::Ref<engine::Object> ViewAt(const std::vector<Entry>& entries, std::int32_t id,
                                   const char* what) {
  // With three entries, ids 0 to 2 are used as positions, while -1 and 3 fall through to entry 0.
  if (id >= 0 && static_cast<std::size_t>(id) < entries.size()) return entries[id].View;
  if (!entries.empty()) return entries.front().View;
  engine::Log::Error(std::string(kOwner) + ": the " + what + " catalogue is empty; no " + what +
                     " is selected");
  return {};
}

// Copies the entries whose ID is not owned, in catalogue order; the result is empty once
// everything is owned.
template <class Entry>
std::vector<Entry> NotOwned(const std::vector<Entry>& entries,
                            const std::vector<std::int32_t>& owned) {
  std::vector<Entry> result;
  for (const Entry& entry : entries)
    if (!Owns(owned, entry.ID)) result.push_back(entry);
  return result;
}

void Append(std::vector<std::int32_t>& owned, std::int32_t id, const char* key) {
  // An id already owned returns before any write, which keeps the list free of duplicates and
  // saves a flush.
  if (Owns(owned, id)) return;
  owned.push_back(id);
  core::IntArrayPrefs::SetIntArray(key, owned);
  engine::Prefs::Save();
}

}  // namespace

PlayerInventory::PlayerInventory(std::shared_ptr<SlinghshotsGroup> slingshots,
                                 std::shared_ptr<BulletsGroup> bullets)
    : _slingshots(std::move(slingshots)), _bullets(std::move(bullets)) {
  if (!_slingshots) engine::Log::Error("PlayerInventory: no slingshot catalogue");
  if (!_bullets) engine::Log::Error("PlayerInventory: no ball catalogue");
  // An empty catalogue stands in for a missing one, so the code below can dereference both
  // pointers.
  if (!_slingshots) _slingshots = std::make_shared<SlinghshotsGroup>();
  if (!_bullets) _bullets = std::make_shared<BulletsGroup>();
  _bullets->OnEnable();  // Catalogues made in code were never enabled by a load.
  // Must run before PickViews(), which looks up the ids read here.
  Load();
  AllSlingshotsNumber = static_cast<std::int32_t>(_slingshots->Slingshots.size());
  // Counted after OnEnable(), because a catalogue made in code has no Bullets until then.
  AllBulletsNumber = static_cast<std::int32_t>(_bullets->Bullets.size());
  PickViews();
}

// Only the views fall back to entry 0; a selected id outside the catalogue stays in its member as
// it was loaded.
void PlayerInventory::PickViews() {
  SelectedSlingshot = ViewAt(_slingshots->Slingshots, CurrentSlingShot, "slingshot");
  SelectedBullet = ViewAt(_bullets->Bullets, SelectedBulletID, "ball");
}

void PlayerInventory::Load() {
  PurchasedSlingshots = ReadOwned(ITEMS_SAVE_KEY);
  CurrentSlingShot = engine::Prefs::Store().Read(kOwner, SELECTED_SAVE_KEY, 0);
  PurchasedBullets = ReadOwned(BULLETS_SAVE_KEY);
  SelectedBulletID = engine::Prefs::Store().Read(kOwner, CURRENT_BULLET_KEY, 0);
}

void PlayerInventory::Save() {
  core::IntArrayPrefs::SetIntArray(ITEMS_SAVE_KEY, PurchasedSlingshots);
  engine::Prefs::SetInt(SELECTED_SAVE_KEY, CurrentSlingShot);
  core::IntArrayPrefs::SetIntArray(BULLETS_SAVE_KEY, PurchasedBullets);
  engine::Prefs::SetInt(CURRENT_BULLET_KEY, SelectedBulletID);
  engine::Prefs::Save();
}

void PlayerInventory::Addbullet(std::int32_t id) {
  Append(PurchasedBullets, id, BULLETS_SAVE_KEY);
}

void PlayerInventory::AddSlingshot(std::int32_t id) {
  Append(PurchasedSlingshots, id, ITEMS_SAVE_KEY);
}

void PlayerInventory::SetBullet(const BulletData& target) {
  SelectedBullet = target.View;
  SelectedBulletID = target.ID;
  engine::Prefs::SetInt(CURRENT_BULLET_KEY, SelectedBulletID);
  engine::Prefs::Save();
}

void PlayerInventory::SetSlingshot(const SlinghshotData& target) {
  // Raised before the members change, so a listener that reads SelectedSlingshot still sees the
  // old view; the new one is the second argument. Selecting the current slingshot again raises it
  // too.
  if (!SelectionChanged.Empty()) SelectionChanged.Invoke(SelectedSlingshot, target.View);
  SelectedSlingshot = target.View;
  CurrentSlingShot = target.ID;
  engine::Prefs::SetInt(SELECTED_SAVE_KEY, CurrentSlingShot);
  engine::Prefs::Save();
}

// Filters the catalogue passed in, which need not be the one this inventory holds.
std::vector<SlinghshotData> PlayerInventory::GetNoAquiredSlingshots(
    const SlinghshotsGroup& from) const {
  return NotOwned(from.Slingshots, PurchasedSlingshots);
}

std::vector<BulletData> PlayerInventory::GetNoAquiredBullets(const BulletsGroup& from) const {
  return NotOwned(from.Bullets, PurchasedBullets);
}

void PlayerInventory::AddAllBullets() {
  // Each new ball is written and flushed separately: with three balls and only 0 owned, ids 1 and
  // 2 cause two writes.
  for (std::int32_t id = 0; id < AllBulletsNumber; ++id) Addbullet(id);
}

void PlayerInventory::AddAllSlingshots() {
  for (std::int32_t id = 0; id < AllSlingshotsNumber; ++id) AddSlingshot(id);
}

}  // namespace economy
