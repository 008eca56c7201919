#pragma once

namespace engine {

class TypeRegistry;

// The animation module's types: Animator and TimelinePlayer components, and the assets
// AnimationClip ("animation" files), AnimatorController ("animator") and TimelineAsset
// ("timeline") with their parts. Safe to call more than once.
void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace engine
