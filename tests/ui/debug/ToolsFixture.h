#pragma once

#include <fstream>
#include <optional>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "game/round/RoundAssembly.h"
#include "game/world/GameStateComponents.h"
#include "ui/debug/DebugAccessCode.h"
#include "ui/debug/DebugFunnelOverride.h"
#include "ui/debug/DebugManager.h"
#include "ui/debug/DebugMenuSystem.h"
#include "ui/rateus/RateUSProcessing.h"
#include "ui/rewards/RewardsFixture.h"
#include "ui/settings/SettingsPanel.h"

namespace toolstest {

// The reward world with the shipped tools (settings, debug window, chroma key) over it, the
// status overlay shown (its debug menu and back button), the round's rate-us and debug-menu
// systems, and the debug level-order override bound as the start-up binds it.
class ToolsWorld : public rewardstest::RewardsWorld {
 protected:
  static constexpr const char* Code = "314159";

  ToolsWorld() : RewardsWorld([](ecs::Systems& group) { AddRoundTools(group); }) {}

  static void AddRoundTools(ecs::Systems& group) {
    game::RoundParts parts;
    parts.RateUS =
        engine::AssetDatabase::Load<gameui::RateUSBehaviourConfig>("config/rate_us.json");
    game::RoundAssembly::Only<gameui::RateUSProcessing, gameui::DebugMenuSystem>().AddTo(group,
                                                                                         parts);
  }

  // The tools as the game scene builds them; with `code` the tester's access-code file is
  // there first.
  void OpenTools(std::optional<std::string> code = Code) {
    if (code)
      std::ofstream(engine::Paths::DataDir() / gameui::DebugAccessCode::FileName)
          << "{\"accessCode\": \"" << *code << "\"}";
    project->Bind(funnel);
    project->Bind<game::IFunnelOverride>(funnel);
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>("screens/tools.json");
    ASSERT_TRUE(prefab);
    tools = engine::Instantiate(*prefab);
    Request(UICoreECS::BackwardScreens::StatusOverlay);
    Frame();
  }

  engine::Object& Find(std::initializer_list<const char*> path) {
    engine::Object* o = tools;
    for (const char* name : path) {
      o = o ? o->FindChild(name) : nullptr;
      EXPECT_NE(o, nullptr) << name;
    }
    return o ? *o : *tools;
  }
  engine::Object& Settings(const char* name) { return Find({"Settings Canvas", "Settings", name}); }
  engine::Object& Option(const char* name) {
    return Find({"Settings Canvas", "Settings", "Options", name});
  }
  engine::Object& Key(int digit) {
    return Find({"Settings Canvas", "Settings", "Options", "Keypad",
                 ("Key" + std::to_string(digit)).c_str()});
  }
  engine::Object& Window(const char* name) {
    return Find({"Debug Canvas", "DebugWindow", "Card", name});
  }
  gameui::DebugManager& Manager() {
    return *Find({"Debug Canvas"}).GetComponent<gameui::DebugManager>();
  }
  gameui::SettingsPanel& SettingsPanel() {
    return *Find({"Settings Canvas", "Settings"}).GetComponent<gameui::SettingsPanel>();
  }
  // Taps `object` and lets a frame pass.
  void Press(engine::Object& object) {
    Tap(object);
    Frame();
  }
  // One frame in which `key` goes down.
  void PressKey(engine::Key key) {
    engine::Input::BeginFrame();
    engine::Input::Apply({engine::InputEventType::KeyDown, {}, 0, key});
    Frame();
    engine::Input::BeginFrame();
    engine::Input::Apply({engine::InputEventType::KeyUp, {}, 0, key});
  }
  void Type(const std::string& digits) {
    for (char c : digits)
      PressKey(static_cast<engine::Key>(static_cast<int>(engine::Key::Alpha0) + (c - '0')));
  }

  std::shared_ptr<gameui::DebugFunnelOverride> funnel =
      std::make_shared<gameui::DebugFunnelOverride>(std::nullopt, false);
  engine::Object* tools = nullptr;
};

}  // namespace toolstest
