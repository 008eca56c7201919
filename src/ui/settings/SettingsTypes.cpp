#include "ui/settings/SettingsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/settings/AudioGroup.h"

namespace gameui {

void RegisterSettingsTypes(engine::TypeRegistry& r) {
  r.Component<AudioGroup>("AudioGroup");
}

}  // namespace gameui
