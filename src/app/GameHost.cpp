#include "app/GameHost.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/AppTypes.h"
#include "app/EcsStartup.h"
#include "app/LaunchAdsOptions.h"
#include "app/LaunchFunnelOverride.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/LevelReport.h"
#include "app/inspector/Inspector.h"
#include "bridge/time/LocalClock.h"
#include "ecs/Report.h"
#include "engine/anim/AnimationUpdater.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputDevice.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataDirLock.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Network.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderDevice.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Ui.h"

namespace app {
namespace {

// Silences the speaker while the game is in the background, as a phone does.
class AudioPauser final : public engine::Behaviour {
 public:
  explicit AudioPauser(engine::SdlAudioDevice& device) : _device(device) {}
  void OnApplicationPause(bool paused) override { _device.SetPaused(paused); }

 private:
  engine::SdlAudioDevice& _device;
};

// The engine's services, then the platform's, in the runtime's table order.
void AddServices(engine::Runtime& runtime, const CommandLine& cl) {
  runtime.Add<engine::AssetCache>();
  runtime.Add<engine::AssetWorker>();
  runtime.Add<engine::TweenPool>();
  runtime.Add<engine::AnimationUpdater>();
  runtime.Add<engine::DataPaths>(cl.DataDir);
  runtime.Add<engine::PrefsStore>(engine::Paths::DataDir() / engine::PrefsStore::FileName);
  std::unique_ptr<engine::IReachability> reachability;
  if (cl.Offline || cl.Online)
    reachability = std::make_unique<engine::ScriptedReachability>(cl.Online);
  else
    reachability = std::make_unique<engine::InterfaceReachability>();
  std::unique_ptr<engine::IBrowser> browser;
  if (cl.Headless)
    browser = std::make_unique<engine::LogBrowser>();
  else
    browser = std::make_unique<engine::SdlBrowser>();
  runtime.Add<engine::NetworkModule>(std::move(reachability), std::move(browser));
}

// The window's renderer when one can be opened and asked for, else the null renderer.
std::unique_ptr<engine::RenderBackend> MakeRenderer(engine::Runtime& runtime,
                                                    const CommandLine& cl) {
  if (!cl.Headless) {
    engine::WindowOptions options;
    options.Width = cl.WindowWidth;
    options.Height = cl.WindowHeight;
    if (auto window = engine::MakeGlRenderer(runtime, options)) return window;
  }
  if (!cl.Headless) engine::Log::Warning("No window could be opened; running headless");
  return engine::MakeNullRenderer(runtime);
}

// The input device with its backends; returns the SDL backend of a window run, else null.
engine::SdlInputBackend* AddInput(engine::Runtime& runtime, const CommandLine& cl, bool headless) {
  runtime.Add<engine::InputState>();
  auto& input = runtime.Add<engine::InputDevice>();
  engine::SdlInputBackend* sdl = nullptr;
  if (headless) {
    input.AddBackend(std::make_unique<engine::QuitSignalBackend>());
  } else {
    auto backend = std::make_unique<engine::SdlInputBackend>();
    // A scripted or bot-played window takes its pointer from the script or the bot alone.
    backend->SetDeviceInput(cl.InputScript.empty() && !cl.Autoplay);
    sdl = backend.get();
    input.AddBackend(std::move(backend));
  }
  if (!cl.InputScript.empty())
    input.AddBackend(engine::ScriptedInputBackend::FromFile(cl.InputScript));
  if (!cl.RecordInput.empty()) input.RecordTo(cl.RecordInput);
  return sdl;
}

// The speaker of a window run, paused while the game is in the background.
std::unique_ptr<engine::SdlAudioDevice> OpenSpeaker(engine::Runtime& runtime, bool headless) {
  std::unique_ptr<engine::SdlAudioDevice> speaker;
  if (!headless) speaker = engine::SdlAudioDevice::Open();
  if (speaker) {
    engine::Object* pauser =
        engine::Object::Create("[AudioPause]", &runtime.Scenes().PersistentScene());
    pauser->AddComponent<AudioPauser>(*speaker);
  }
  return speaker;
}

// The devices the command line asks for, in the runtime's table order; true when headless.
// `sdl` is the window's event pump, when there is one.
bool AddDevices(engine::Runtime& runtime, const CommandLine& cl, engine::SdlInputBackend*& sdl) {
  const bool headless = runtime.Add(MakeRenderer(runtime, cl)).Device().Headless();
  sdl = AddInput(runtime, cl, headless);
  runtime.Add<engine::HapticsModule>(
      std::make_unique<engine::DesktopHaptics>([sdl](float low, float high, int ms) {
        if (sdl) sdl->Rumble(low, high, ms);
      }));
  runtime.Add<engine::PhysicsModule>();
  runtime.Add<engine::AudioModule>(OpenSpeaker(runtime, headless));
  runtime.Add<engine::UiModule>();
  return headless;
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
  // Held until the runtime has gone and saved.
  std::unique_ptr<engine::DataDirLock> Lock;
  std::unique_ptr<engine::Runtime> Runtime;
  bool Headless = true;
  bool Ok = true;
  std::unique_ptr<Inspector> DevInspector;
};

namespace {

// One game per data directory: a second one would overwrite the first's progress with its
// own, or take its live store for a broken one.
std::unique_ptr<engine::DataDirLock> LockDataDir(const CommandLine& cl) {
  const std::filesystem::path dir =
      cl.DataDir.empty() ? engine::Paths::DefaultDataDir() : std::filesystem::path(cl.DataDir);
  auto lock = std::make_unique<engine::DataDirLock>(dir);
  if (lock->HeldElsewhere()) {
    engine::Log::Error("The game is already running on the data directory '" + dir.string() +
                       "'; this instance exits without touching it");
    return nullptr;
  }
  if (!lock->Held())
    engine::Log::Warning("The data directory '" + dir.string() + "' cannot be locked (" +
                         lock->Problem() + "); running without the lock");
  return lock;
}

}  // namespace

GameHost::GameHost(const CommandLine& cl) : _state(std::make_unique<State>()) {
  _state->Options = cl;
  _state->Lock = LockDataDir(cl);
  if (!_state->Lock) {
    _state->Ok = false;
    return;
  }
  ecs::SetReportSink([](std::string_view line) { engine::Log::Error(line); });
  LaunchFunnelOverride::SetForProcess(cl.Funnel, cl.TestLevels);
  LaunchAdsOptions::SetForProcess({cl.NoAds, cl.Ads, cl.Region});
  bridge::LocalClock::SetToday(cl.Date);
  RegisterAllTypes(engine::TypeRegistry::Instance());

  engine::RuntimeOptions options;
  options.SimulatedClock = cl.Headless || cl.SimulatedClock;
  options.Seed = cl.Seed;
  _state->Runtime = std::make_unique<engine::Runtime>(options);
  engine::Runtime& runtime = *_state->Runtime;
  AddServices(runtime, cl);
  // A development jump: the stored progress moves to the level asked for.
  if (cl.Level) {
    engine::Prefs::SetInt("ls_current_level", *cl.Level);
    engine::Prefs::Save();
  }
  engine::LoadProjectSettings(runtime);
  engine::SdlInputBackend* sdl = nullptr;
  _state->Headless = AddDevices(runtime, cl, sdl);
  if (sdl) _state->DevInspector = Inspector::Attach(runtime, *sdl, cl.Inspector);
  if (cl.Inspector && !_state->DevInspector)
    engine::Log::Warning("Inspector: it draws over a window and this run has none");
  ScheduleScreenshots(runtime, cl);
  if (runtime.Scenes().BuildList().empty()) {
    engine::Log::Error("No scenes to run: assets/project.json lists none");
    _state->Ok = false;
    return;
  }
  RequestFirstScene(runtime, cl.Scene);
  if (cl.Autoplay) {
    auto bot = std::make_unique<AutoPlayer>(*this, cl.AimError, cl.Seed);
    _state->Bot = bot.get();
    AddInputBackend(std::move(bot));
  }
}

// The runtime takes its modules out in reverse table order; what the quit left unsaved is
// saved before the store goes.
GameHost::~GameHost() {
  _state->DevInspector.reset();  // Its GL objects go while the window's context exists.
  if (_state->Runtime) {
    _state->Runtime->Shutdown();
    engine::Prefs::Save();
  }
  _state.reset();
}

bool GameHost::Ok() const {
  return _state->Ok;
}
const AutoPlayer* GameHost::Bot() const {
  return _state->Bot;
}
Inspector* GameHost::GetInspector() const {
  return _state->DevInspector.get();
}
bool GameHost::Headless() const {
  return _state->Headless;
}
engine::Runtime& GameHost::Runtime() {
  return *_state->Runtime;
}
ecs::World* GameHost::World() const {
  return _state->Runtime ? FindWorld(*_state->Runtime) : nullptr;
}
void GameHost::Frame() {
  if (_state->Runtime) _state->Runtime->Frame();
}

void GameHost::AddInputBackend(std::unique_ptr<engine::IInputBackend> backend) {
  _state->Runtime->Module<engine::InputDevice>().AddBackend(std::move(backend));
}

int GameHost::Run() {
  if (!_state->Ok) return 1;
  _state->Runtime->Run(_state->Options.Frames);
  return 0;
}

void GameHost::PrintSummary() const {
  if (!_state->Runtime) return;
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
  if (host.Bot() && !cl.Report.empty() &&
      !WriteLevelReport(host.Bot()->Results(), cl.Report, cl.AimError))
    exitCode = 1;
  return exitCode;
}

}  // namespace app
