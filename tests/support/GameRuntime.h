#pragma once

// Header only: the devices it adds are linked by the tests that include it.

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Ui.h"
#include "support/StoreRuntime.h"

namespace testsupport {

// A StoreRuntime with every device, as a headless game has them, and test doubles where a test
// looks: the null renderer, input state fed by the test, recording haptics, physics, a null
// audio device and the UI, driven by hand (no routing or drawing hooks).
class GameRuntime : public StoreRuntime {
 public:
  explicit GameRuntime(const TestRuntimeOptions& options = {}) : StoreRuntime(options) {
    engine::RegisterPhysicsTypes(engine::TypeRegistry::Instance());
    Add(engine::MakeNullRenderer(*this));
    Add<engine::InputState>();
    auto haptics = std::make_unique<engine::RecordingHaptics>();
    _haptics = haptics.get();
    Add<engine::HapticsModule>(std::move(haptics));
    Add<engine::PhysicsModule>();
    auto audio = std::make_unique<engine::NullAudioDevice>();
    _audio = audio.get();
    Add<engine::AudioModule>(std::move(audio));
    Add<engine::UiModule>(false);
  }

  engine::NullAudioDevice& Audio() { return *_audio; }
  engine::RecordingHaptics& Haptics() { return *_haptics; }

 private:
  engine::NullAudioDevice* _audio = nullptr;
  engine::RecordingHaptics* _haptics = nullptr;
};

}  // namespace testsupport
