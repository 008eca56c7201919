/*
 * Checks the authored ids and makes the run-time copy when the catalogue loads.
 */
#include "economy/inventory/BulletsGroup.h"

#include "economy/inventory/CatalogueIds.h"

namespace economy {

void BulletsGroup::OnEnable() {
  // A repeated load checks the ids again but keeps the first copy.
  if (_enabled) return;
  _enabled = true;
  Bullets = bullets;
}

void BulletsGroup::OnLoaded() {
  detail::CheckCatalogueIds(bullets, "BulletsGroup '" + Key() + "': bullets");
  OnEnable();
}

}  // namespace economy
