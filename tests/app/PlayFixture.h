#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>

#include "app/GameHost.h"
#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"
#include "economy/inventory/PlayerRewardGroup.h"
#include "economy/wallets/WalletsFacade.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputDevice.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Network.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/LevelComponents.h"
#include "game/levels/LevelProgressionInfo.h"
#include "game/levels/LevelSpawnerProvider.h"
#include "game/shooting/BulletView.h"
#include "game/world/BallComponents.h"
#include "game/world/GameStateComponents.h"
#include "game/world/LevelObjectComponents.h"
#include "game/world/StateFactory.h"
#include "support/TestSupport.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/core/ScreenComponents.h"
#include "ui/rateus/RateUSProcessing.h"

namespace playtest {

using UICoreECS::MainScreens;
using UICoreECS::RoundCompletedScreens;

// Pointer events the test hands to the game for the next frame, as a finger would.
class Finger final : public engine::IInputBackend {
 public:
  void Poll(std::int64_t, std::vector<engine::InputEvent>& out) override {
    for (auto& e : _next) out.push_back(e);
    _next.clear();
  }
  void Queue(engine::InputEventType type, float x, float y) {
    engine::InputEvent e;
    e.Type = type;
    e.Position = {x, y};
    _next.push_back(e);
  }
  void Queue(const engine::InputEvent& e) { _next.push_back(e); }

 private:
  std::vector<engine::InputEvent> _next;
};

// The real game headless on the default 540 x 960 screen, with the test as the player. Booting
// again is the next launch on the same stored data.
class PlayRound : public ::testing::Test {
 protected:
  // `more` sets further flags (a date, the bot) on the headless command line.
  void Boot(const std::function<void(app::CommandLine&)>& more = {}) {
    app::CommandLine cl;
    cl.Headless = true;
    cl.DataDir = data.Path().string();
    if (more) more(cl);
    host.reset();
    host = std::make_unique<app::GameHost>(cl);
    // The device's network is the test's: there (unless launched offline) until it says not.
    auto source = std::make_unique<engine::ScriptedReachability>(!cl.Offline);
    network = source.get();
    host->Runtime().Replace<engine::NetworkModule>(std::move(source),
                                                   std::make_unique<engine::RecordingBrowser>());
    auto backend = std::make_unique<Finger>();
    finger = backend.get();
    host->AddInputBackend(std::move(backend));
    // A player who has been asked for a rating already, unless the test is about the prompt:
    // it would stand over whatever level a test jumps to.
    if (!askToRate && !engine::Prefs::Store().HasKey(gameui::RateUSProcessing::RateUSKey))
      engine::Prefs::SetInt(gameui::RateUSProcessing::RateUSKey, 1);
  }
  void TearDown() override { host.reset(); }

  // Steps frames until `done` holds; false when it never does within `limit` frames.
  bool Until(const std::function<bool()>& done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      host->Frame();
    }
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->Frame();
  }
  template <class... T>
  int Count() {
    ecs::World* w = host->World();
    return w ? w->Filter<ecs::Inc<T...>>().Count() : 0;
  }
  template <UICoreECS::ScreenId Id>
  bool ScreenActive(Id id) {
    ecs::World* w = host->World();
    if (!w) return false;
    for (ecs::Entity e : w->Filter<ecs::Inc<UICoreECS::UIScreen>>()) {
      const auto& s = w->Get<UICoreECS::UIScreen>(e);
      if (s.Is(id) && s.Active) return true;
    }
    return false;
  }
  void Tap(float x, float y) {
    finger->Queue(engine::InputEventType::PointerDown, x, y);
    host->Frame();
    finger->Queue(engine::InputEventType::PointerUp, x, y);
    host->Frame();
  }
  // The object at `path` under the root of active screen `id`, or null.
  template <UICoreECS::ScreenId Id>
  engine::Object* Control(Id id, std::initializer_list<const char*> path) {
    ecs::World* w = host->World();
    if (!w) return nullptr;
    for (ecs::Entity e : w->Filter<ecs::Inc<UICoreECS::UIScreen>>()) {
      const auto& s = w->Get<UICoreECS::UIScreen>(e);
      if (!s.Is(id) || !s.Active || !s.Screen) continue;
      engine::Object* o = &s.Screen->GetObject();
      for (const char* name : path) o = o ? o->FindChild(name) : nullptr;
      return o;
    }
    return nullptr;
  }
  // A finger on the middle of `control` as it is on screen now.
  template <UICoreECS::ScreenId Id>
  void TapControl(Id id, std::initializer_list<const char*> path) {
    engine::Object* control = Control(id, path);
    ASSERT_NE(control, nullptr) << *path.begin();
    TapObject(*control);
  }
  void TapObject(engine::Object& control) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vec2 at = control.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    Tap(at.x, at.y);
  }
  game::LevelProgressionInfo& Progression() {
    auto* provider = host->Runtime()
                         .Scenes()
                         .ActiveScene()
                         ->Find("[LevelSpawner]")
                         ->GetComponent<game::LevelSpawnerProvider>();
    return *provider->Progression();
  }
  economy::WalletsFacade& Wallets() {
    return *core::SceneContainer::Instance()->Component<economy::WalletsFacade>();
  }
  // Press the start control, then drag from the middle of the lower half down by `pull`
  // pixels to aim, and release.
  void StartAndShoot(float dx, float pull) {
    ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); })) << "no tap-to-start screen";
    Tap(270, 480);
    ASSERT_TRUE(Until([&] { return Count<game::GamePlayState>() == 1; }, 30));
    finger->Queue(engine::InputEventType::PointerDown, 270, 300);
    host->Frame();
    for (int i = 1; i <= 20; ++i) {
      finger->Queue(engine::InputEventType::PointerMove, 270 + dx * i / 20, 300 - pull * i / 20);
      host->Frame();
      if (i == 10) {
        ecs::World& w = *host->World();
        ecs::Entity line = w.Filter<ecs::Inc<game::TrajectoryLine>>().First();
        ASSERT_TRUE(w.IsAlive(line));
        engine::LineRenderer* lr = w.Get<game::TrajectoryLine>(line).Line.Get();
        ASSERT_NE(lr, nullptr);
        EXPECT_TRUE(lr->GetObject().ActiveInHierarchy()) << "the aiming line shows on drag";
        EXPECT_EQ(Count<game::Bullet>(), 1) << "a ball is loaded on drag start";
      }
    }
    finger->Queue(engine::InputEventType::PointerUp, 270 + dx, 300 - pull);
    host->Frame();
  }

  testsupport::TempDir data;
  std::unique_ptr<app::GameHost> host;
  Finger* finger = nullptr;
  engine::ScriptedReachability* network = nullptr;
  bool askToRate = false;  // Set before Boot: the first start has never been asked to rate.
};

}  // namespace playtest
