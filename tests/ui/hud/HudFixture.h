#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"
#include "economy/EconomyTypes.h"
#include "economy/StoreFixture.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/roundend/RoundEndSequencerInstaller.h"
#include "ecs/Ecs.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTypes.h"
#include "game/RoundTypes.h"
#include "game/shooting/SessionBulletsSystem.h"
#include "game/world/SessionData.h"
#include "support/TestSupport.h"
#include "ui/UiGameTypes.h"
#include "ui/core/UICore.h"
#include "ui/hud/RoundEndBackground.h"

namespace hudtest {

// Runs after the UI core group and receives what the provider injects into the main group.
class ProbeSystem final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems&) override { Background = _background.Get(); }
  static inline gameui::RoundEndBackground* Background = nullptr;

 private:
  ecs::Inject<gameui::RoundEndBackground> _background{this};
};

// The shipped UI root with the real UI core group (and the remaining-balls drawer after it)
// over a tiny world, a scene container filled by the shipped round-end installer, the
// inventory over the shipped catalogues, the item preview, and the preference store in a
// temporary directory. Frames are 1/8 s.
class HudWorld : public economytest::StoreFixture {
 protected:
  // Systems (and their services) a fixture adds after the UI core group: it constructs the
  // world with Later and calls Build once its own members exist.
  using Extension = std::function<void(ecs::Systems&)>;
  struct Later {};

  HudWorld() { Build({}); }
  explicit HudWorld(Later) {}

  void Build(const Extension& extend) {
    auto& r = engine::TypeRegistry::Instance();
    engine::RegisterAssetTypes(r);
    engine::RegisterAnimTypes(r);
    engine::RegisterRenderTypes(r);
    engine::RegisterUiTypes(r);
    gameui::RegisterGameUiTypes(r);
    economy::RegisterEconomyTypes(r);
    // The shop's catalogues bring the ball and slingshot prefabs.
    gametest::RegisterRoundTypes();

    project = &engine::Object::Create("[ProjectContainer]")->AddComponent<core::ProjectContainer>();
    scene = &engine::Object::Create("[SceneContainer]")->AddComponent<core::SceneContainer>();
    if (auto installer = engine::AssetDatabase::Load<economy::RoundEndSequencerInstaller>(
            "config/roundend/installer.json"))
      installer->Install(*scene);
    bullets = engine::AssetDatabase::Load<economy::BulletsGroup>("catalogues/balls.json");
    slingshots =
        engine::AssetDatabase::Load<economy::SlinghshotsGroup>("catalogues/slingshots.json");
    inventory = std::make_shared<economy::PlayerInventory>(slingshots, bullets);
    project->Bind<economy::PlayerInventory>(inventory);
    // The item preview binds itself into the scene container.
    if (auto rig = engine::AssetDatabase::Load<engine::Prefab>("prefabs/preview/item_preview.json"))
      engine::Instantiate(*rig);

    auto prefab = engine::AssetDatabase::Load<engine::Prefab>("screens/ui_root.json");
    EXPECT_TRUE(prefab);
    if (!prefab) return;
    uiRoot = engine::Instantiate(*prefab);
    auto* provider = uiRoot->GetComponent<UICoreECS::UICoreSystemsProvider>();
    auto endFrame = std::make_unique<ecs::Systems>(world, "EndFrame");
    systems.Add(provider->GetSystems(world, *endFrame, systems));
    if (extend) extend(systems);
    systems.Add<game::SessionBulletsSystem>().Add<ProbeSystem>().Inject(session);
    systems.Add(std::move(endFrame));
    systems.Init();
  }
  ~HudWorld() override { systems.Destroy(); }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      systems.Run();
      runtime.Frame(0.125f);
    }
  }
  template <UICoreECS::ScreenId Id>
  void Request(Id id) {
    UICoreECS::RequestScreen(world, id);
  }
  // The entity of screen (layer, id), or the null entity.
  ecs::Entity ScreenEntity(int layer, int id) {
    for (ecs::Entity e : world.Filter<ecs::Inc<UICoreECS::UIScreen>>()) {
      const auto& s = world.Get<UICoreECS::UIScreen>(e);
      if (s.Layer == layer && s.ID == id) return e;
    }
    return {};
  }
  template <class Id>
  ecs::Entity ScreenEntity(UICoreECS::Layers layer, Id id) {
    return ScreenEntity(static_cast<int>(layer), static_cast<int>(id));
  }
  template <class Id>
  engine::Object* ScreenObject(UICoreECS::Layers layer, Id id) {
    ecs::Entity e = ScreenEntity(layer, id);
    if (e.IsNull()) return nullptr;
    UICoreECS::ECSUIScreen* screen = world.Get<UICoreECS::UIScreen>(e).Screen.Get();
    return screen ? &screen->GetObject() : nullptr;
  }
  // A tap (down and up in one frame) at the centre of `object`'s rectangle.
  static void Tap(engine::Object& object) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::Rect& r = object.GetComponent<engine::RectTransform>()->ScreenRect();
    engine::EventSystem::Current().Process(true, false, true, r.Center());
  }
  template <class T>
  int Count() {
    return world.Filter<ecs::Inc<T>>().Count();
  }
  int Problems() const {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.Level != engine::LogLevel::Info;
    return n;
  }

  engine::LogCapture log;
  ecs::World world;
  ecs::Systems systems{world};
  game::SessionData session;
  core::ProjectContainer* project = nullptr;
  core::SceneContainer* scene = nullptr;
  engine::Object* uiRoot = nullptr;
  std::shared_ptr<economy::BulletsGroup> bullets;
  std::shared_ptr<economy::SlinghshotsGroup> slingshots;
  std::shared_ptr<economy::PlayerInventory> inventory;
};

}  // namespace hudtest
