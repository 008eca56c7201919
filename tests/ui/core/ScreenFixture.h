#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/Ecs.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "support/GameRuntime.h"
#include "support/TestSupport.h"
#include "ui/UiGameTypes.h"
#include "ui/core/UICore.h"

namespace screentest {

// What the test switchers and panels did, in order.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A switcher that writes "<label>+<current>" when shown and "<label>-<current>" when hidden.
class TestRecorder final : public UICoreECS::AScreenSwitcher {
 public:
  using AScreenSwitcher::Hide;
  using AScreenSwitcher::Show;
  template <class D>
  static void Describe(D& d) {
    d.Field("label", &TestRecorder::Label);
  }
  void Show(int current) override {
    Journal().push_back(Label + "+" + std::to_string(current));
    ShowNext(current);
  }
  void Hide(int current) override {
    Journal().push_back(Label + "-" + std::to_string(current));
    HideNext(current);
  }
  std::string Label;
};

class TestPanel;
struct TestPanelView {
  engine::Ref<TestPanel> Panel;
};

// A panel extension in the usual shape: Init puts a view of it on the screen entity; its
// show and hide methods are bound to the screen's events on the template.
class TestPanel final : public UICoreECS::AUIEntity {
 public:
  template <class D>
  static void Describe(D&) {}
  void Init(ecs::World& world, ecs::Entity screen) override {
    Entity = screen;
    world.Add<TestPanelView>(screen).Panel = this;
  }
  void Shown() { ++ShownCount; }
  void Hidden() { ++HiddenCount; }
  ecs::Entity Entity{};
  int ShownCount = 0;
  int HiddenCount = 0;
};

class TestBackground final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D&) {}
};

// Runs after the UI core group: sees the one-frame components before the frame ends, and
// needs the background the provider injects.
class ProbeSystem final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems&) override {
    UIUpdates = _updates.Count();
    ScreenUpdates = _screenUpdates.Count();
  }
  static inline int UIUpdates = 0;
  static inline int ScreenUpdates = 0;

 private:
  ecs::Filter<ecs::Inc<UICoreECS::UIUpdate>> _updates{this};
  ecs::Filter<ecs::Inc<UICoreECS::ScreenUpdateTag>> _screenUpdates{this};
  ecs::Inject<TestBackground> _background{this};
};

// Runs the world's main group in Update, as the world host does.
class SystemsHost final : public engine::Behaviour {
 public:
  void Update() override { Group->Run(); }
  ecs::Systems* Group = nullptr;
};

inline void RegisterTestTypes() {
  auto& r = engine::TypeRegistry::Instance();
  engine::RegisterUiTypes(r);
  engine::RegisterAnimTypes(r);
  gameui::RegisterGameUiTypes(r);
  r.Component<TestRecorder>("TestRecorder");
  r.Component<TestPanel>("TestPanel");
  r.Component<TestBackground>("TestBackground");
  UICoreECS::UIEventMethods::Register<TestPanel>("Shown", &TestPanel::Shown);
  UICoreECS::UIEventMethods::Register<TestPanel>("Hidden", &TestPanel::Hidden);
  UICoreECS::UICoreSystemsProvider::SetEndBackType<TestBackground>();
}

// A tiny world with the real UI core group built by its provider from the fixture's UI root,
// run by the frame loop with frames of 1/8 s.
class ScreensWorld : public ::testing::Test {
 protected:
  ScreensWorld() {
    RegisterTestTypes();
    Journal().clear();
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>("ui_root.json");
    EXPECT_TRUE(prefab);
    uiRoot = engine::Instantiate(*prefab);
    provider = uiRoot->GetComponent<UICoreECS::UICoreSystemsProvider>();
    auto endFrame = std::make_unique<ecs::Systems>(world, "EndFrame");
    endFrameGroup = endFrame.get();
    systems.Add(provider->GetSystems(world, *endFrame, systems));
    systems.Add<ProbeSystem>();
    systems.Add(std::move(endFrame));
    systems.Init();
    engine::Object::Create("Host")->AddComponent<SystemsHost>().Group = &systems;
  }
  ~ScreensWorld() override { systems.Destroy(); }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) runtime.Frame(kDelta);
  }
  template <UICoreECS::ScreenId Id>
  void Request(Id id) {
    UICoreECS::RequestScreen(world, id);
  }
  // The entity of screen (layer, id), or the null entity.
  ecs::Entity ScreenEntity(int layer, int id) {
    for (ecs::Entity e : screens) {
      const auto& s = world.Get<UICoreECS::UIScreen>(e);
      if (s.Layer == layer && s.ID == id) return e;
    }
    return {};
  }
  template <class Id>
  UICoreECS::UIScreen* Screen(UICoreECS::Layers layer, Id id) {
    ecs::Entity e = ScreenEntity(static_cast<int>(layer), static_cast<int>(id));
    return e.IsNull() ? nullptr : &world.Get<UICoreECS::UIScreen>(e);
  }
  template <class Id>
  engine::Object* ScreenObject(UICoreECS::Layers layer, Id id) {
    UICoreECS::UIScreen* s = Screen(layer, id);
    return s && s->Screen ? &s->Screen->GetObject() : nullptr;
  }

  static constexpr float kDelta = 0.125f;  // Exact in binary, so time sums stay exact.

  testsupport::GameRuntime runtime{{.Assets = testsupport::SourceDir() / "tests/fixtures/ui"}};
  ecs::World world;
  ecs::Systems systems{world};
  ecs::Systems* endFrameGroup = nullptr;
  ecs::Filter<ecs::Inc<UICoreECS::UIScreen>> screens{world};
  ecs::Filter<ecs::Inc<UICoreECS::ShowScreenTag>> requests{world};
  engine::Object* uiRoot = nullptr;
  UICoreECS::UICoreSystemsProvider* provider = nullptr;
};

}  // namespace screentest
