#include "app/GameHost.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/AppTypes.h"
#include "app/EcsStartup.h"
#include "engine/anim/AnimationUpdater.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputDevice.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderDevice.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Ui.h"

namespace app {
namespace {

// Every device the run uses, created in dependency order and released in reverse.
struct Devices {
  std::unique_ptr<engine::RenderBackend> Render;
  std::unique_ptr<engine::InputDevice> Input;
  engine::SdlInputBackend* Sdl = nullptr;
  std::unique_ptr<engine::SdlAudioDevice> Audio;
  std::unique_ptr<engine::IHaptics> Haptics;
  bool Headless = true;

  ~Devices() {
    engine::Audio::SetDevice(nullptr);
    engine::Haptics::SetBackend(nullptr);
  }
};

void OpenDevices(engine::Runtime& runtime, const CommandLine& cl, Devices& d) {
  if (!cl.Headless) d.Render = engine::InstallGlRenderer(runtime);
  d.Headless = !d.Render;
  if (d.Headless) {
    if (!cl.Headless) engine::Log::Warning("No window could be opened; running headless");
    d.Render = engine::InstallNullRenderer(runtime);
  }
  d.Input = std::make_unique<engine::InputDevice>(runtime);
  if (d.Headless) {
    d.Input->AddBackend(std::make_unique<engine::QuitSignalBackend>());
  } else {
    auto sdl = std::make_unique<engine::SdlInputBackend>();
    d.Sdl = sdl.get();
    d.Input->AddBackend(std::move(sdl));
    d.Audio = engine::SdlAudioDevice::Open();
    engine::Audio::SetDevice(d.Audio.get());
  }
  if (!cl.InputScript.empty())
    d.Input->AddBackend(engine::ScriptedInputBackend::FromFile(cl.InputScript));
  if (!cl.RecordInput.empty()) d.Input->RecordTo(cl.RecordInput);
  engine::SdlInputBackend* sdl = d.Sdl;
  d.Haptics = std::make_unique<engine::DesktopHaptics>([sdl](float low, float high, int ms) {
    if (sdl) sdl->Rumble(low, high, ms);
  });
  engine::Haptics::SetBackend(d.Haptics.get());
}

void ScheduleScreenshots(engine::Runtime& runtime, const CommandLine& cl) {
  for (const CommandLine::Screenshot& shot : cl.Screenshots)
    runtime.AddHook(engine::Runtime::Phase::PollInput, [&runtime, shot] {
      if (runtime.FrameCount() == shot.Frame) engine::Renderer::RequestScreenshot(shot.File);
    });
}

// The named scene: one of the build list, or any scene asset under scenes/.
bool RequestFirstScene(engine::Runtime& runtime, const std::string& name) {
  engine::SceneManager& scenes = runtime.Scenes();
  if (name.empty()) {
    scenes.LoadScene(0);
    return true;
  }
  int index = scenes.IndexOf(name);
  if (index < 0) {
    auto list = scenes.BuildList();
    list.push_back({name, "scenes/" + name + ".json"});
    scenes.SetBuildList(list);
    index = static_cast<int>(list.size()) - 1;
  }
  scenes.LoadScene(index);
  return true;
}

void PrintSummary(engine::Runtime& runtime) {
  engine::Scene* scene = runtime.Scenes().ActiveScene();
  int entities = -1;
  if (scene)
    for (const auto& root : scene->Roots())
      if (auto* host = root->GetComponentInChildren<EcsStartup>(true); host && host->World())
        entities = host->World()->EntityCount();
  std::printf("ztr: ran %lld frames headless; active scene '%s' (index %d)",
              static_cast<long long>(runtime.FrameCount()), scene ? scene->Name().c_str() : "none",
              scene ? scene->BuildIndex() : -1);
  if (entities >= 0) std::printf("; world entities: %d", entities);
  std::printf("\n");
}

}  // namespace

int RunGame(const CommandLine& cl) {
  engine::Paths::SetDataDir(cl.DataDir.empty() ? engine::Paths::DefaultDataDir()
                                               : std::filesystem::path(cl.DataDir));
  engine::Prefs::Open(engine::Paths::DataDir() / engine::PrefsStore::FileName);

  engine::RuntimeOptions options;
  options.SimulatedClock = cl.Headless || cl.SimulatedClock;
  options.Seed = cl.Seed;
  int exitCode = 0;
  {
    engine::Runtime runtime(options);
    RegisterAllTypes(engine::TypeRegistry::Instance());
    engine::InstallAssets(runtime);
    engine::InstallTweens(runtime);
    engine::InstallAnimation(runtime);
    Devices devices;
    OpenDevices(runtime, cl, devices);
    engine::UiHooks ui = engine::InstallUi(runtime);
    ScheduleScreenshots(runtime, cl);

    if (runtime.Scenes().BuildList().empty()) {
      engine::Log::Error("No scenes to run: assets/project.json lists none");
      exitCode = 1;
    } else if (RequestFirstScene(runtime, cl.Scene)) {
      runtime.Run(cl.Frames);
    }
    if (devices.Headless) PrintSummary(runtime);
    runtime.Shutdown();
    engine::UninstallUi(runtime, ui);
  }
  engine::Prefs::Close();
  return exitCode;
}

}  // namespace app
