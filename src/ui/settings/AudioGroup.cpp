/*
 * Plays interface sounds by index into _sources, once Awake has found the player's settings.
 */
#include "ui/settings/AudioGroup.h"

#include <string>

#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"
#include "engine/core/Log.h"
#include "ui/settings/PlayerSettings.h"

namespace gameui {

void AudioGroup::Awake() {
  core::ProjectContainer* project = core::ProjectContainer::Instance();
  if (!project) {
    engine::Destroy(this);
    // _playerSettings is still null here, so PlaySound stays silent if it is called before the
    // removal takes effect.
    return;
  }
  // The scene container falls back to the project container for what it lacks.
  core::IContainer* containers = core::SceneContainer::Instance();
  if (!containers) containers = project;
  if (!containers->TryGetComponent(_playerSettings))
    engine::Log::Error("AudioGroup on '" + GetObject().Name() +
                       "': no PlayerSettings is bound; no sound is played");
}

void AudioGroup::Register(core::IContainer& container) {
  container.Bind<AudioGroup>(this);
}

void AudioGroup::PlaySound(int id) {
  // Tested before the id, so with sound off or no settings even a bad id passes without a log
  // entry.
  if (!_playerSettings || !_playerSettings->SoundsEnabled) return;
  // The slot must exist and hold a source: with two sources, id 2 is logged and nothing plays.
  if (id < 0 || static_cast<std::size_t>(id) >= _sources.size() || !_sources[id]) {
    engine::Log::Error("AudioGroup on '" + GetObject().Name() + "': no audio source for sound " +
                       std::to_string(id));
    return;
  }
  _sources[id]->Play();
}

}  // namespace gameui
