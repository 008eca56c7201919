/*
 * Passes the loaded slingshots to the shared id check, labelled with the asset's key.
 */
#include "economy/inventory/SlinghshotsGroup.h"

#include "economy/inventory/CatalogueIds.h"

namespace economy {

void SlinghshotsGroup::OnLoaded() {
  detail::CheckCatalogueIds(Slingshots, "SlinghshotsGroup '" + Key() + "': Slingshots");
}

}  // namespace economy
