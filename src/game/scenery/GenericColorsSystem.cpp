/*
 * Recolours the shared materials and the camera background when the player moves on to a new
 * level. Run first asks ShouldChange, then ChoosePreset picks the location's own theme or the next
 * shuffled one, and Apply writes it out. Without presets nothing is changed.
 */
#include "game/scenery/GenericColorsSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/scenery/Location.h"

namespace game {

namespace {

// Treats a missing group or config like an empty list, so callers need just one check.
int PresetCount(const GenericColorsGroup* group) {
  return group && group->Config ? static_cast<int>(group->Config->Presets.size()) : 0;
}

}  // namespace

// The shuffle is sized from _group, since the colorsGroup parameter is empty after the move.
GenericColorsSystem::GenericColorsSystem(std::shared_ptr<GenericColorsGroup> colorsGroup)
    : _group(std::move(colorsGroup)), _shuffle(PresetCount(_group.get())) {
  _camera = engine::Camera::Main();
  if (PresetCount(_group.get()) == 0)
    engine::Log::Error(
        "GenericColorsSystem: the colours config has no presets; themes stay as "
        "authored");
}

GenericColorsSystem::~GenericColorsSystem() = default;

void GenericColorsSystem::Run(ecs::Systems&) {
  if (PresetCount(_group.get()) == 0 || !ShouldChange()) return;
  Apply(_group->Config->Presets[ChoosePreset()]);
}

void GenericColorsSystem::Destroy(ecs::Systems&) {
  _shuffle.Shuffle();
}

// A level reached after a loss keeps its theme, because the failure count is then above zero. The
// C key forces a change at any time.
bool GenericColorsSystem::ShouldChange() {
  const bool advanced =
      !_levelSpawned.IsEmpty() && !_nextLevel.IsEmpty() && _session->FailedLevelsInRow <= 0;
  return advanced || engine::Input::GetKeyDown(engine::Key::C);
}

int GenericColorsSystem::ChoosePreset() {
  const Location* location = Location::Current();
  // An id outside the list falls back to the shuffle: with 5 presets, 0 to 4 are taken as given. A
  // fixed id does not use up a shuffled theme.
  if (location && location->colorPresetId >= 0 &&
      location->colorPresetId < PresetCount(_group.get()))
    return location->colorPresetId;
  return _shuffle.Next();
}

void GenericColorsSystem::Apply(const ColorsCollection& preset) {
  const GenericColorsConfig& config = *_group->Config;
  // Surplus entries on either side are ignored: with 6 materials and 4 colours, the last two
  // materials keep their colour.
  const size_t count = std::min(_group->Materials.size(), preset.Colors.size());
  for (size_t i = 0; i < count; ++i) {
    engine::Material* material = _group->Materials[i].get();
    if (!material) {
      engine::Log::Error("COLORS SYSTEM: MATERIAL IS NULL: " + std::to_string(i));
      continue;
    }
    material->SetColor(preset.Colors[i]);
  }
  if (config.Cloud) config.Cloud->SetColor(preset.CloudColor);
  if (config.characterMaterial) config.characterMaterial->SetColor(preset.CharactersColor);
  // The camera found at construction may be gone by now, so it is looked up again when the
  // reference is empty.
  if (!_camera) _camera = engine::Camera::Main();
  if (engine::Camera* camera = _camera.Get()) camera->BackgroundColor = preset.SkyColor;
}

}  // namespace game
