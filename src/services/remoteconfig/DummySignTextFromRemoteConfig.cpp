/*
 * Reads sign_speech at the moment of enabling and does not follow later changes; a missing
 * TextMesh or manager leaves the text alone.
 */
#include "services/remoteconfig/DummySignTextFromRemoteConfig.h"

#include "engine/render/TextMesh.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace services {

void DummySignTextFromRemoteConfig::OnEnable() {
  auto* text = GetComponent<engine::TextMesh>();
  RemoteConfigManager* config = RemoteConfigManager::Instance();
  if (text && config) text->Text = config->sign_speech();
}

}  // namespace services
