#pragma once

// Header only: the devices it adds are linked by the benchmarks that include it.

#include <filesystem>

#include "engine/anim/AnimationUpdater.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Network.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/RenderBackend.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Ui.h"

namespace benchsupport {

struct BenchModules {
  std::filesystem::path Assets{};  // Empty: the shipped assets.
  std::filesystem::path Prefs{};   // Empty: a store in memory.
  bool UiInFrame = false;
};

// A headless runtime with the game's modules in table order: the asset cache and loader,
// tweens, animation, the preference store, a network that is always reachable, the null
// renderer, input state, logging haptics, physics, a null audio device and the UI.
class BenchRuntime : public engine::Runtime {
 public:
  explicit BenchRuntime(const BenchModules& modules = {}) {
    Add<engine::AssetCache>(modules.Assets);
    Add<engine::AssetWorker>();
    Add<engine::TweenPool>();
    Add<engine::AnimationUpdater>();
    if (modules.Prefs.empty())
      Add<engine::PrefsStore>();
    else
      Add<engine::PrefsStore>(modules.Prefs);
    Add<engine::NetworkModule>(std::make_unique<engine::ScriptedReachability>(true),
                               std::make_unique<engine::LogBrowser>());
    Add(engine::MakeNullRenderer(*this));
    Add<engine::InputState>();
    Add<engine::HapticsModule>();
    Add<engine::PhysicsModule>();
    Add<engine::AudioModule>();
    Add<engine::UiModule>(modules.UiInFrame);
  }
};

}  // namespace benchsupport
