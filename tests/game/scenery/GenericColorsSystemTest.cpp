/*
 * Tests how the scene's colour preset is chosen and applied when a level is spawned. The fixture
 * builds four recognisable presets, and Start adds the colour system, enters the next-level state
 * and runs one frame without a spawn. Each Advance then sends one spawn signal, after which tests
 * read the preset back from the sky and compare it with the system's shuffled order or with the
 * level's own choice. The last test checks the shipped configuration instead.
 */
#include <memory>
#include <set>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/levels/LevelComponents.h"
#include "game/scenery/GenericColorsSystem.h"
#include "game/scenery/Location.h"
#include "game/scenery/SceneryWorld.h"
#include "game/world/GameStateComponents.h"

namespace scenerytest {
namespace {

using engine::Color;

// Red carries the preset and green the slot, so a wrong colour shows where it came from: preset 2,
// slot 3 gives red 0.2 and green 0.03.
Color Shade(int preset, int slot) {
  return Color{0.1f * static_cast<float>(preset), 0.01f * static_cast<float>(slot), 0.5f, 1};
}

// Four presets in code, each colour naming its preset and slot, over two shared materials,
// the cloud and character materials and a main camera. Advance() plays a level spawned in
// the next-level state; the signal is gone at the end of the frame.
class ColorsTest : public SceneryWorld {
 protected:
  static constexpr int kPresets = 4;

  ColorsTest() {
    auto config = std::make_shared<game::GenericColorsConfig>();
    for (int p = 0; p < kPresets; ++p) {
      game::ColorsCollection preset;
      // Slots 0 and 1 are for the shared materials, 2 for clouds, 3 for characters and 4 for the
      // sky; ExpectAllOf and Shown count on this numbering.
      preset.Colors = {Shade(p, 0), Shade(p, 1)};
      preset.CloudColor = Shade(p, 2);
      preset.CharactersColor = Shade(p, 3);
      preset.SkyColor = Shade(p, 4);
      config->Presets.push_back(preset);
    }
    config->Cloud = std::make_shared<engine::Material>();
    config->characterMaterial = std::make_shared<engine::Material>();
    group = std::make_shared<game::GenericColorsGroup>();
    group->Config = config;
    group->Materials = {std::make_shared<engine::Material>(), std::make_shared<engine::Material>()};
    group->Init();
    engine::Object* cameraObject = engine::Object::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = &cameraObject->AddComponent<engine::Camera>();
  }
  void Start() {
    auto system = std::make_unique<game::GenericColorsSystem>(group);
    colors = system.get();
    systems.Add(std::move(system));
    // Must stay behind the colour system in the group; ahead of it, the signal would be removed
    // before it could be read.
    systems.DelHere<game::LevelSpawnedSignal>();
    Begin();
    world.Add<game::NextLevelState>(world.NewEntity());
    Frame();
  }
  void Advance() {
    world.Add<game::LevelSpawnedSignal>(world.NewEntity());
    Frame();
  }
  // The preset the scene shows, read back from the sky; -1 for none of them.
  int Shown() const {
    // Exact comparison works because Shade computes the same floats here as it did when the
    // presets were filled.
    for (int p = 0; p < kPresets; ++p)
      if (camera->BackgroundColor == Shade(p, 4)) return p;
    return -1;
  }
  void ExpectAllOf(int p) const {
    EXPECT_EQ(group->Materials[0]->GetColor(), Shade(p, 0));
    EXPECT_EQ(group->Materials[1]->GetColor(), Shade(p, 1));
    EXPECT_EQ(group->Config->Cloud->GetColor(), Shade(p, 2));
    EXPECT_EQ(group->Config->characterMaterial->GetColor(), Shade(p, 3));
    EXPECT_EQ(camera->BackgroundColor, Shade(p, 4));
  }

  std::shared_ptr<game::GenericColorsGroup> group;
  engine::Camera* camera = nullptr;
  game::GenericColorsSystem* colors = nullptr;
};

TEST_F(ColorsTest, EachPassThroughTheShuffleShowsEveryPresetOnce) {
  Start();
  EXPECT_EQ(Shown(), -1);  // Nothing changes until a level is spawned.
  // Copied by value, since the order starts over on the fourth advance. The position begins at 0
  // and moves before showing, so advances 1 to 3 show entries 1 to 3.
  const std::vector<int> first = colors->Shuffle().IDS;
  for (int advance = 1; advance <= 3; ++advance) {
    Advance();
    EXPECT_EQ(Shown(), first[advance]) << "advance " << advance;
  }
  ExpectAllOf(first[3]);
  Advance();
  // The fourth advance wraps round to entry 0 of the new order; advances 5 to 7 then show its
  // entries 1 to 3.
  const std::vector<int> second = colors->Shuffle().IDS;
  EXPECT_EQ(colors->Shuffle().Current, 0);
  EXPECT_EQ(Shown(), second[0]);
  for (int advance = 5; advance <= 7; ++advance) {
    Advance();
    EXPECT_EQ(Shown(), second[advance - 4]) << "advance " << advance;
  }
  EXPECT_EQ(std::set<int>(second.begin(), second.end()), (std::set<int>{0, 1, 2, 3}));

  // The system object outlives this call, so its state can still be read. The fixture's destructor
  // calls Destroy again, so this test also relies on a second call being allowed.
  systems.Destroy();  // A torn-down world starts a fresh order.
  EXPECT_EQ(colors->Shuffle().Current, 0);
}

TEST_F(ColorsTest, LevelPresetWinsOnlyWhenItIsAValidIndex) {
  struct Case {
    int PresetId;
    bool Forced;
  };
  // With four presets the valid indices are 0 to 3; -1 and 4 lie just outside each end.
  for (const Case c : {Case{2, true}, Case{0, true}, Case{-1, false}, Case{kPresets, false}}) {
    SCOPED_TRACE(c.PresetId);
    engine::Object* level = engine::Object::Create("Level");
    level->AddComponent<game::Location>().colorPresetId = c.PresetId;
    // The world is started once, with the first case's level already present; later cases carry on
    // with the same shuffle.
    if (!colors) Start();
    for (int i = 0; i < 3; ++i) {
      const int before = colors->Shuffle().Current;
      Advance();
      if (c.Forced) {
        EXPECT_EQ(Shown(), c.PresetId);
        EXPECT_EQ(colors->Shuffle().Current, before);  // The order is not used up.
      } else {
        EXPECT_EQ(Shown(), colors->Shuffle().IDS[colors->Shuffle().Current]);
      }
    }
    // The old level is switched off and destroyed, and a frame passes, so that its preset can't
    // decide the next case. That frame has no spawn signal and leaves the order alone.
    level->SetActive(false);
    engine::Destroy(level);
    Frame();
  }
}

TEST_F(ColorsTest, NewestLevelsLocationIsTheOneThatCounts) {
  engine::Object* old = engine::Object::Create("Old Level");
  old->AddComponent<game::Location>().colorPresetId = 1;
  engine::Object* fresh = engine::Object::Create("New Level");
  fresh->AddComponent<game::Location>().colorPresetId = 3;
  Start();
  Advance();
  EXPECT_EQ(Shown(), 3);
  // With the newer level gone, the older one's preset counts again, so the choice is made afresh
  // at each spawn.
  engine::Destroy(fresh);
  Frame();
  Advance();
  EXPECT_EQ(Shown(), 1);
}

TEST_F(ColorsTest, RetryOrNoNextLevelStateKeepsTheColours) {
  Start();
  Advance();
  const int shown = Shown();
  ASSERT_NE(shown, -1);
  // A failed level in the row marks a retry: spawn signals still arrive, but the colours stay.
  session.FailedLevelsInRow = 1;
  for (int i = 0; i < 4; ++i) Advance();
  EXPECT_EQ(Shown(), shown);

  session.FailedLevelsInRow = 0;
  // The two conditions are now tried one at a time: first a spawn without the next-level state,
  // then the state without a spawn.
  world.DelAll<game::NextLevelState>();
  Advance();
  EXPECT_EQ(Shown(), shown);
  world.Add<game::NextLevelState>(world.NewEntity());
  Frame();  // A state without a spawned level changes nothing either.
  EXPECT_EQ(Shown(), shown);
}

TEST_F(ColorsTest, MissingMaterialIsReportedAndTheOthersAreStillColoured) {
  // The gap is in the middle, at index 1, to show that the entries on both sides of it are still
  // handled: index 0 is coloured and index 2 is left as it was.
  group->Materials = {std::make_shared<engine::Material>(), nullptr,
                      std::make_shared<engine::Material>()};
  Start();
  Advance();
  const int shown = Shown();
  ASSERT_NE(shown, -1);
  EXPECT_EQ(log.Count("COLORS SYSTEM: MATERIAL IS NULL: 1"), 1);
  EXPECT_EQ(group->Materials[0]->GetColor(), Shade(shown, 0));
  // The preset has two colours; the third material keeps its own.
  EXPECT_EQ(group->Materials[2]->GetColor(), engine::Material().GetColor());
  EXPECT_EQ(group->Config->Cloud->GetColor(), Shade(shown, 2));
}

TEST_F(ColorsTest, ShippedThemesColourEverySharedMaterial) {
  auto config = Load<game::GenericColorsConfig>("config/colors.json");
  ASSERT_NE(config, nullptr);
  EXPECT_GE(config->Presets.size(), 5u);
  EXPECT_NE(config->Cloud, nullptr);
  EXPECT_NE(config->characterMaterial, nullptr);
  ASSERT_FALSE(config->Materials.empty());
  for (const std::string& key : config->Materials)
    EXPECT_NE(engine::AssetDatabase::Load<engine::Material>(key), nullptr) << key;
  // Colours and materials are paired by index, so equal counts mean that no material goes
  // uncoloured and no colour is left over.
  for (const game::ColorsCollection& preset : config->Presets)
    EXPECT_EQ(preset.Colors.size(), config->Materials.size());
  EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
}  // namespace scenerytest
