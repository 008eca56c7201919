#include "ui/settings/SettingsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/settings/AudioGroup.h"
#include "ui/settings/PrivacyPolicyWindow.h"

namespace gameui {

void RegisterSettingsTypes(engine::TypeRegistry& r) {
  r.Component<AudioGroup>("AudioGroup");
  r.Component<PrivacyPolicyWindow>("PrivacyPolicyWindow");
}

}  // namespace gameui
