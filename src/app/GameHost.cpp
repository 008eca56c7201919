#include "app/GameHost.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/AppTypes.h"
#include "app/EcsStartup.h"
#include "app/LaunchFunnelOverride.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/LevelReport.h"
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
struct DeviceSet {
  std::unique_ptr<engine::RenderBackend> Render;
  std::unique_ptr<engine::InputDevice> Input;
  engine::SdlInputBackend* Sdl = nullptr;
  std::unique_ptr<engine::SdlAudioDevice> Audio;
  std::unique_ptr<engine::IHaptics> Haptics;
  bool Headless = true;

  ~DeviceSet() {
    engine::Audio::SetDevice(nullptr);
    engine::Haptics::SetBackend(nullptr);
  }
};

// Silences the speaker while the game is in the background, as a phone does.
class AudioPauser final : public engine::Behaviour {
 public:
  explicit AudioPauser(engine::SdlAudioDevice& device) : _device(device) {}
  void OnApplicationPause(bool paused) override { _device.SetPaused(paused); }

 private:
  engine::SdlAudioDevice& _device;
};

void OpenDevices(engine::Runtime& runtime, const CommandLine& cl, DeviceSet& d) {
  if (!cl.Headless) {
    engine::WindowOptions window;
    window.Width = cl.WindowWidth;
    window.Height = cl.WindowHeight;
    d.Render = engine::InstallGlRenderer(runtime, window);
  }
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
    // A scripted or bot-played window takes its pointer from the script or the bot alone.
    sdl->SetDeviceInput(cl.InputScript.empty() && !cl.Autoplay);
    d.Sdl = sdl.get();
    d.Input->AddBackend(std::move(sdl));
    d.Audio = engine::SdlAudioDevice::Open();
    engine::Audio::SetDevice(d.Audio.get());
    if (d.Audio) {
      engine::Object* pauser =
          engine::Object::Create("[AudioPause]", &runtime.Scenes().PersistentScene());
      pauser->AddComponent<AudioPauser>(*d.Audio);
    }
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
void RequestFirstScene(engine::Runtime& runtime, const std::string& name) {
  engine::SceneManager& scenes = runtime.Scenes();
  if (name.empty()) {
    scenes.LoadScene(0);
    return;
  }
  int index = scenes.IndexOf(name);
  if (index < 0) {
    auto list = scenes.BuildList();
    list.push_back({name, "scenes/" + name + ".json"});
    scenes.SetBuildList(list);
    index = static_cast<int>(list.size()) - 1;
  }
  scenes.LoadScene(index);
}

ecs::World* FindWorld(engine::Runtime& runtime) {
  engine::Scene* scene = runtime.Scenes().ActiveScene();
  if (!scene) return nullptr;
  for (const auto& root : scene->Roots())
    if (auto* host = root->GetComponentInChildren<EcsStartup>(true); host && host->World())
      return host->World();
  return nullptr;
}

}  // namespace

struct GameHost::State {
  AutoPlayer* Bot = nullptr;
  CommandLine Options;
  std::unique_ptr<engine::Runtime> Runtime;
  DeviceSet Devices;
  engine::UiHooks Ui;
  bool Ok = true;
};

GameHost::GameHost(const CommandLine& cl) : _state(std::make_unique<State>()) {
  _state->Options = cl;
  engine::Paths::SetDataDir(cl.DataDir.empty() ? engine::Paths::DefaultDataDir()
                                               : std::filesystem::path(cl.DataDir));
  engine::Prefs::Open(engine::Paths::DataDir() / engine::PrefsStore::FileName);
  // A development jump: the stored progress moves to the level asked for.
  if (cl.Level) {
    engine::Prefs::SetInt("ls_current_level", *cl.Level);
    engine::Prefs::Save();
  }

  LaunchFunnelOverride::SetForProcess(cl.Funnel, cl.TestLevels);

  engine::RuntimeOptions options;
  options.SimulatedClock = cl.Headless || cl.SimulatedClock;
  options.Seed = cl.Seed;
  _state->Runtime = std::make_unique<engine::Runtime>(options);
  engine::Runtime& runtime = *_state->Runtime;
  RegisterAllTypes(engine::TypeRegistry::Instance());
  engine::InstallAssets(runtime);
  engine::InstallTweens(runtime);
  engine::InstallAnimation(runtime);
  OpenDevices(runtime, cl, _state->Devices);
  _state->Ui = engine::InstallUi(runtime);
  ScheduleScreenshots(runtime, cl);
  if (runtime.Scenes().BuildList().empty()) {
    engine::Log::Error("No scenes to run: assets/project.json lists none");
    _state->Ok = false;
    return;
  }
  RequestFirstScene(runtime, cl.Scene);
  if (cl.Autoplay) {
    auto bot = std::make_unique<AutoPlayer>(*this);
    _state->Bot = bot.get();
    AddInputBackend(std::move(bot));
  }
}

GameHost::~GameHost() {
  engine::Runtime& runtime = *_state->Runtime;
  runtime.Shutdown();
  engine::UninstallUi(runtime, _state->Ui);
  _state.reset();
  engine::Prefs::Close();
}

bool GameHost::Ok() const {
  return _state->Ok;
}
const AutoPlayer* GameHost::Bot() const {
  return _state->Bot;
}
bool GameHost::Headless() const {
  return _state->Devices.Headless;
}
engine::Runtime& GameHost::Runtime() {
  return *_state->Runtime;
}
ecs::World* GameHost::World() const {
  return FindWorld(*_state->Runtime);
}
void GameHost::Frame() {
  _state->Runtime->Frame();
}

void GameHost::AddInputBackend(std::unique_ptr<engine::IInputBackend> backend) {
  _state->Devices.Input->AddBackend(std::move(backend));
}

int GameHost::Run() {
  if (!_state->Ok) return 1;
  _state->Runtime->Run(_state->Options.Frames);
  return 0;
}

void GameHost::PrintSummary() const {
  engine::Runtime& runtime = *_state->Runtime;
  engine::Scene* scene = runtime.Scenes().ActiveScene();
  ecs::World* world = FindWorld(runtime);
  std::printf("ztr: ran %lld frames headless; active scene '%s' (index %d)",
              static_cast<long long>(runtime.FrameCount()), scene ? scene->Name().c_str() : "none",
              scene ? scene->BuildIndex() : -1);
  if (world) std::printf("; world entities: %d", world->EntityCount());
  std::printf("\n");
  if (_state->Bot) _state->Bot->PrintReport();
}

int RunGame(const CommandLine& cl) {
  GameHost host(cl);
  int exitCode = host.Run();
  if (host.Headless()) host.PrintSummary();
  if (host.Bot() && !cl.Report.empty() && !WriteLevelReport(host.Bot()->Results(), cl.Report))
    exitCode = 1;
  return exitCode;
}

}  // namespace app
