/*
 * Runs the area-of-effect system through whole frames and checks which entities get an area's hit
 * marks and which blocks change material. The fixture places targets exactly on and just past the
 * rim; a test then adds an area entity carrying some hit components and runs one frame. Marks last
 * only for that frame, so the `look` callback copies them after the systems have run and before
 * the end-of-frame removals. Materials stay, so they are read after the frame.
 */
#include <gtest/gtest.h>

#include "HitWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/interactions/AreaOfEffectSystem.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace hitstest {
namespace {

using engine::Vec3;

constexpr float kRadius = 2;
// Each target lies on one axis, so a rim target's distance is exactly 2, which a float holds
// without rounding, and a far one's is about 2.001. The pair pins the limit as inclusive.
constexpr float kHair = 1e-3f;

// Shipped dummies and wooden blocks around an area hit of radius 2 at the origin: one of each
// exactly on the rim, one a hair beyond, and a dummy inside that is already dying.
class AreaOfEffectTest : public HitWorld {
 protected:
  // The fire config must be in `parts` before Begin, which builds the round's systems from it. The
  // pointer is kept as well, so a test can compare a block's material with the very one the config
  // holds.
  AreaOfEffectTest() {
    config = parts.Fire = Load<game::FireConfig>("config/fire.json");
    Begin(game::RoundAssembly::Only<game::AreaOfEffectSystem>());
    rimDummy = SpawnAt("prefabs/dummy/dummy.json", {kRadius, 0, 0});
    farDummy = SpawnAt("prefabs/dummy/dummy.json", {-kRadius - kHair, 0, 0});
    dyingDummy = SpawnAt("prefabs/dummy/dummy.json", {0, 0, 1});
    world.Add<bridge::DestroyTag>(dyingDummy).DestroyTime = 1;
    rimBlock = SpawnAt("prefabs/blocks/wood.json", {0, kRadius, 0});
    farBlock = SpawnAt("prefabs/blocks/wood.json", {0, 0, -kRadius - kHair});
    wood = Material(rimBlock);
  }

  struct Marks {
    bool bullet, ice, fire, electro;
    bool operator==(const Marks&) const = default;
  };
  Marks MarksOn(ecs::Entity e) {
    return {world.Has<game::BulletHit>(e), world.Has<game::IceHit>(e), world.Has<game::FireHit>(e),
            world.Has<game::ElectroHit>(e)};
  }
  void Area(const Marks& m) {
    ecs::Entity area = world.NewEntity();
    world.Add<game::AreaOfEffect>(area) = {{0, 0, 0}, kRadius};
    if (m.bullet) world.Add<game::BulletHit>(area);
    if (m.ice) world.Add<game::IceHit>(area);
    if (m.fire) world.Add<game::FireHit>(area);
    if (m.electro) world.Add<game::ElectroHit>(area);
  }
  // Compares by identity, not by look. The block must have a renderer, so after a test clears one
  // this may be asked only of the other block.
  engine::Material* Material(ecs::Entity block) {
    return world.Get<game::Block>(block).MeshRenderer->SharedMaterial();
  }

  std::shared_ptr<game::FireConfig> config;
  ecs::Entity rimDummy, farDummy, dyingDummy, rimBlock, farBlock;
  engine::Material* wood = nullptr;
};

TEST_F(AreaOfEffectTest, MarksDummiesWithinTheRadiusAndCharsBlocksOnlyForFireAndElectricity) {
  struct Case {
    Marks area;
    bool charsBlocks;
  } cases[] = {
      {{true, false, false, false}, false}, {{true, false, true, false}, true},
      {{true, true, false, false}, false},  {{true, false, false, true}, true},
      {{false, true, true, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.area.bullet << c.area.ice << c.area.fire << c.area.electro);
    // A charred block stays charred after its frame, so the rim block takes its wood back from the
    // far block, which no area here reaches. Without this the third case, bullet and ice, would
    // still see the burned material left by the second.
    world.Get<game::Block>(rimBlock).MeshRenderer->SetSharedMaterial(
        world.Get<game::Block>(farBlock).MeshRenderer->Materials()[0]);
    Area(c.area);
    Marks rim{}, dying{}, far{}, block{};
    // Captures this pass's locals by reference, so it must be set again for each case before Frame
    // runs it.
    look = [&] {
      rim = MarksOn(rimDummy);
      dying = MarksOn(dyingDummy);
      far = MarksOn(farDummy);
      block = MarksOn(rimBlock);
    };
    Frame();
    EXPECT_EQ(rim, c.area);
    EXPECT_EQ(dying, c.area);
    EXPECT_EQ(far, (Marks{}));
    EXPECT_EQ(block, (Marks{}));  // Blocks are recoloured, never marked.
    EXPECT_EQ(Material(rimBlock), c.charsBlocks ? config->BurnedMaterial.get() : wood);
    EXPECT_EQ(Material(farBlock), wood);
    // The round's removals leave nothing for the next case.
    EXPECT_EQ(MarksOn(rimDummy), (Marks{}));
    EXPECT_TRUE(world.Filter<ecs::Inc<game::AreaOfEffect>>().IsEmpty());
  }
}

TEST_F(AreaOfEffectTest, BlockWithoutRendererAndAnAreaReachingNothingAreHarmless) {
  // The block stays within the burning area, so the system meets a null renderer on the path that
  // would recolour it.
  world.Get<game::Block>(rimBlock).MeshRenderer = nullptr;
  Area({true, false, true, false});
  ecs::Entity elsewhere = world.NewEntity();
  // The nearest target is the rim dummy, 48 units from this centre, against a radius of 1.
  world.Add<game::AreaOfEffect>(elsewhere) = {{50, 0, 0}, 1};
  world.Add<game::FireHit>(elsewhere);
  bool rimBurns = false, farBurns = false;
  look = [&] {
    rimBurns = world.Has<game::FireHit>(rimDummy);
    farBurns = world.Has<game::FireHit>(farDummy);
  };
  Frame();
  EXPECT_EQ(Material(farBlock), wood);
  EXPECT_TRUE(rimBurns);
  EXPECT_FALSE(farBurns);
}

}  // namespace
}  // namespace hitstest
