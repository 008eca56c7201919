#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"
#include "economy/EconomyTypes.h"
#include "economy/StoreFixture.h"
#include "economy/roundend/RoundEndSequenceRunner.h"
#include "economy/roundend/RoundEndSequenceSO.h"
#include "economy/roundend/RoundEndSequencerInstaller.h"
#include "economy/roundend/RoundEndStates.h"
#include "ecs/Ecs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/world/GameStateComponents.h"
#include "support/TestSupport.h"
#include "ui/core/ScreenComponents.h"

namespace roundendtest {

using ScreenPair = std::pair<int, int>;  // Layer, id.

// A state that writes its number into a journal and waits or not, as told.
class ScriptedState final : public economy::RoundEndSequenceStateSO {
 public:
  ScriptedState(int id, bool waits, std::vector<int>& journal)
      : _id(id), _waits(waits), _journal(journal) {}
  bool Apply(ecs::World&) override {
    _journal.push_back(_id);
    return _waits;
  }

 private:
  int _id;
  bool _waits;
  std::vector<int>& _journal;
};

// A scene with its container filled by the shipped installer, over a project container, with
// the preference store in a temporary directory; the shipped assets are the asset root.
class RoundEndWorld : public economytest::StoreFixture {
 protected:
  RoundEndWorld() {
    economy::RegisterEconomyTypes(engine::TypeRegistry::Instance());
    project = &engine::Object::Create("[ProjectContainer]")->AddComponent<core::ProjectContainer>();
    scene = &engine::Object::Create("[SceneContainer]")->AddComponent<core::SceneContainer>();
    auto installer = engine::AssetDatabase::Load<economy::RoundEndSequencerInstaller>(
        "config/roundend/installer.json");
    EXPECT_TRUE(installer);
    if (installer) installer->Install(*scene);
    runner = scene->Component<economy::RoundEndSequenceRunner>().get();
    group = scene->Component<economy::RoundEndSequencesGroup>();
  }
  // What the round state processing does when a round ends.
  void StartRun(std::shared_ptr<economy::IRoundEndSequence> sequence) {
    runner->SetTargetWorld(world).SetSequence(std::move(sequence)).ResetStateID().MoveNext();
  }

  std::shared_ptr<economy::RoundEndSequenceSO> Scripted(const char* waits) {
    std::vector<std::shared_ptr<economy::RoundEndSequenceStateSO>> states;
    for (int i = 0; waits[i]; ++i)
      states.push_back(std::make_shared<ScriptedState>(i, waits[i] == 'W', journal));
    auto sequence = std::make_shared<economy::RoundEndSequenceSO>();
    sequence->SetStates(std::move(states));
    return sequence;
  }

  // Screen requests waiting in the world, in the order they were made.
  std::vector<ScreenPair> Requests() {
    std::vector<ScreenPair> pairs;
    for (ecs::Entity e : world.Filter<ecs::Inc<UICoreECS::ShowScreenTag>>()) {
      const auto& tag = world.Get<UICoreECS::ShowScreenTag>(e);
      pairs.emplace_back(tag.Layer, tag.ID);
    }
    return pairs;
  }
  int NextLevelStates() {
    return world.Filter<ecs::Inc<game::NextLevelState, game::GameState, game::StateEnter>>()
        .Count();
  }

  engine::LogCapture log;
  ecs::World world;
  core::ProjectContainer* project = nullptr;
  core::SceneContainer* scene = nullptr;
  economy::RoundEndSequenceRunner* runner = nullptr;
  std::shared_ptr<economy::RoundEndSequencesGroup> group;
  std::vector<int> journal;
};

}  // namespace roundendtest
