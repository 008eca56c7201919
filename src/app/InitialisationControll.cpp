/*
 * Without a project container, Awake requests scene 0 and destroys the whole object; otherwise
 * Start removes just this component.
 */
#include "app/InitialisationControll.h"

#include "core/container/ProjectContainer.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"

namespace app {

void InitialisationControll::Awake() {
  if (core::ProjectContainer::Instance()) return;
  engine::Runtime::Get().Scenes().LoadScene(0);
  engine::Haptics::Vibrate();
  engine::Destroy(&GetObject());
}

void InitialisationControll::Start() {
  engine::Destroy(this);
}

}  // namespace app
