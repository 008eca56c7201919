#pragma once

#include <memory>
#include <vector>

#include "core/container/IComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace gameui {

class PlayerSettings;

// The interface sounds of the game scene, by sound id: 0 when a round is completed, 1 when
// a chest opens. They play only while the player has sound on.
class AudioGroup final : public engine::Behaviour, public core::IComponent {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_sources", &AudioGroup::_sources);
  }

  // Without a project container there is nothing to ask for settings: the group removes
  // itself. Otherwise it takes PlayerSettings from the containers.
  void Awake() override;
  // Binds itself as AudioGroup.
  void Register(core::IContainer& container) override;
  void PlaySound(int id);

  std::vector<engine::Ref<engine::AudioSource>>& Sources() { return _sources; }

 private:
  std::vector<engine::Ref<engine::AudioSource>> _sources;
  std::shared_ptr<PlayerSettings> _playerSettings;
};

}  // namespace gameui
