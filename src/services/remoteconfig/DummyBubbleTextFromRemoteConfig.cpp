/*
 * Copies bubble_speech once per enable, so a value activated later shows only at the next one;
 * without a TextMesh or manager nothing changes.
 */
#include "services/remoteconfig/DummyBubbleTextFromRemoteConfig.h"

#include "engine/render/TextMesh.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace services {

void DummyBubbleTextFromRemoteConfig::OnEnable() {
  auto* text = GetComponent<engine::TextMesh>();
  RemoteConfigManager* config = RemoteConfigManager::Instance();
  if (text && config) text->Text = config->bubble_speech();
}

}  // namespace services
