/*
 * Makes the settings behaviours known to the type registry by name; PlayerSettings is not among
 * them, being a plain class that is fetched from the containers.
 */
#include "ui/settings/SettingsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/settings/AudioGroup.h"
#include "ui/settings/BackButton.h"
#include "ui/settings/PrivacyPolicyWindow.h"
#include "ui/settings/SettingsPanel.h"

namespace gameui {

void RegisterSettingsTypes(engine::TypeRegistry& r) {
  r.Component<AudioGroup>("AudioGroup");
  r.Component<SettingsPanel>("SettingsPanel");
  r.Component<BackButton>("BackButton");
  r.Component<PrivacyPolicyWindow>("PrivacyPolicyWindow");
}

}  // namespace gameui
