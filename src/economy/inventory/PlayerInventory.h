#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "economy/inventory/BulletsGroup.h"
#include "economy/inventory/SlinghshotsGroup.h"
#include "engine/core/Event.h"

namespace economy {

// The balls and slingshots the player owns and has chosen, for the whole run. Every change is
// written through to the preference store at once.
class PlayerInventory {
 public:
  static constexpr const char* ITEMS_SAVE_KEY = "ztr_items";
  static constexpr const char* SELECTED_SAVE_KEY = "ztr_items_current";
  static constexpr const char* BULLETS_SAVE_KEY = "ztr_bullets";
  static constexpr const char* CURRENT_BULLET_KEY = "ztr_bullets_current";

  // Loads the stored state and picks the views of the current items. A current id outside
  // its catalogue shows entry 0; the stored id itself is kept.
  PlayerInventory(std::shared_ptr<SlinghshotsGroup> slingshots,
                  std::shared_ptr<BulletsGroup> bullets);

  // (previous view, new view), raised before the selected slingshot changes.
  engine::Event<SlingshotViewTemplate, SlingshotViewTemplate> SelectionChanged;
  SlingshotViewTemplate SelectedSlingshot;
  std::vector<std::int32_t> PurchasedSlingshots;
  std::int32_t CurrentSlingShot = 0;
  std::vector<std::int32_t> PurchasedBullets;
  BulletViewTemplate SelectedBullet;
  std::int32_t SelectedBulletID = 0;
  std::int32_t AllBulletsNumber = 0;
  std::int32_t AllSlingshotsNumber = 0;

  // An empty owned list becomes [0] in memory only, so a new player owns and uses item 0.
  void Load();
  void Save();

  // Appends a new id and writes the owned list; an owned id changes nothing. Does not select.
  void Addbullet(std::int32_t id);
  void AddSlingshot(std::int32_t id);
  void SetBullet(const BulletData& target);
  void SetSlingshot(const SlinghshotData& target);

  // The catalogue entries not owned yet, in catalogue order.
  std::vector<SlinghshotData> GetNoAquiredSlingshots(const SlinghshotsGroup& from) const;
  std::vector<BulletData> GetNoAquiredBullets(const BulletsGroup& from) const;

  // Owns every item of each catalogue (debug tools).
  void AddAllBullets();
  void AddAllSlingshots();

 private:
  void PickViews();

  // Held so the view templates, which live in the catalogues' prefabs, stay loaded.
  std::shared_ptr<SlinghshotsGroup> _slingshots;
  std::shared_ptr<BulletsGroup> _bullets;
};

}  // namespace economy
