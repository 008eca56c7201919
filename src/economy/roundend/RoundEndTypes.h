#pragma once

namespace engine {
class TypeRegistry;
}

namespace economy {

// Registers the round-end sequencer: sequence and state assets, the installer, the button.
void RegisterRoundEndTypes(engine::TypeRegistry& registry);

}  // namespace economy
