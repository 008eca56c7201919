#pragma once

namespace engine {
class TypeRegistry;
}

namespace ads {

// The ads folder's reflected types: the mediation service, its config and the bidder's settings.
void RegisterAdsTypes(engine::TypeRegistry& registry);

}  // namespace ads
