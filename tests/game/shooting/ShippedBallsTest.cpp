/*
 * Shoots each ball of the catalogue once in a small round and checks what it does to a dummy. The
 * fixture loads the catalogue and the fire settings, begins a round with the hit and effect
 * systems kept, and enters game play. The parameterised test then picks a ball, places dummy and
 * wall, pulls, releases and runs the round on. Meanwhile a probe hung on the look hook gathers
 * what shows into a Seen record, and at the end that record is compared with the one in the table
 * row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bridge/time/DestroyTag.h"
#include "bridge/viewhub/ViewElement.h"
#include "economy/EconomyTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/UiTypes.h"
#include "game/effects/BurnEffector.h"
#include "game/effects/ElectroEffector.h"
#include "game/effects/IceEffector.h"
#include "game/interactions/AreaOfEffectSystem.h"
#include "game/interactions/DummyHItDestructor.h"
#include "game/interactions/FireConfig.h"
#include "game/interactions/SplitBallOnCollision.h"
#include "game/shooting/RoundWorld.h"

namespace roundtest {
namespace {

// Each shipped ball shot from the round's slingshot at a wall 8 m ahead, with a real dummy on
// its path or beside the wall, through the hit systems and effectors of the round.
class ShippedBallsTest : public RoundWorld {
 protected:
  // The types are registered before the catalogue is loaded, because its entries refer to them.
  ShippedBallsTest() {
    engine::RegisterUiTypes(engine::TypeRegistry::Instance());  // The catalogue's icons.
    economy::RegisterEconomyTypes(engine::TypeRegistry::Instance());
    bullets = Load<economy::BulletsGroup>("catalogues/balls.json");
    parts.Fire = Load<game::FireConfig>("config/fire.json");
    Begin(ShootingRound()
              .Keep<game::AreaOfEffectSystem, game::DummyHItDestructor, game::ElectroEffector,
                    game::BurnEffector, game::IceEffector>());
    // Loading a ball takes one from this stock, so 2 remain after the single shot of a test.
    session.RemainingBullets = 3;
    world.Add<game::TargetDummy>(world.NewEntity());  // Far away: the round goes on.
    game::StateFactory::CreateState<game::GamePlayState>(world);
  }

  // A dummy spawned as the level spawner does.
  engine::Object* Dummy(Vec3 at) {
    auto prefab = Load<engine::Prefab>("prefabs/dummy/dummy.json");
    if (!prefab) {
      // A prefab that fails to load turns the logged lines into test failures, and the null result
      // then stops the test at its assertion.
      for (const auto& line : log.Lines()) ADD_FAILURE() << line.Text;
      return nullptr;
    }
    engine::Object* dummy = engine::Instantiate(*prefab);
    dummy->GetTransform().SetPosition(at);
    ecs::Entity e = world.NewEntity();
    dummy->GetComponent<bridge::ViewElement>()->Spawn(e, world);
    world.Add<bridge::UView>(e).Deactivate = true;
    dummyEntity = e;
    return dummy;
  }

  // Set by Dummy() so that the probe can ask this entity for its DestroyTag.
  ecs::Entity dummyEntity{};
};

// Serves both as the expected outcome in a table row and as the record of what was observed.
struct Seen {
  bool dying = false, burning = false, frozen = false, shocked = false;
  int pieces = 0;  // Most active ball volumes under the ball at once.
};

// The id is an index into the catalogue's list, so reordering the catalogue changes which ball a
// row shoots. The kind ends up in the test's name and must stay unique, made of letters, digits
// and underscores.
struct Case {
  int id;
  const char* kind;
  bool onPath;  // Else the dummy stands beside the wall's face, within the area radius.
  Seen expected;
};

class ShippedBallTest : public ShippedBallsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ShippedBallTest, ItsHitHasItsEffectInARound) {
  const Case& c = GetParam();
  ASSERT_LT(c.id, static_cast<int>(bullets->Bullets.size()));
  inventory->SetBullet(bullets->Bullets[c.id]);
  // On the path the dummy stands 2 m short of the wall's centre. Otherwise it is 1.2 m off the
  // line and 1 m short, where only an area effect should reach it.
  engine::Object* dummy = Dummy(c.onPath ? Vec3{0, 0, 6} : Vec3{1.2f, 0, 7});
  ASSERT_NE(dummy, nullptr);
  Box({0, kSpawnHeight, 8}, {6, 6, 1});
  auto shown = [dummy](const char* name) {
    engine::Object* fx = dummy->FindChild(name);
    return fx && fx->ActiveSelf();
  };
  game::BulletView* ball = nullptr;
  Seen seen;
  // The flags are joined with |=, so an effect that has ended before the last frame still counts.
  // The ball is null until the pull has loaded it, hence the early return.
  look = [&] {
    seen.dying |= world.Has<bridge::DestroyTag>(dummyEntity);
    seen.burning |= shown("FireFx");
    seen.frozen |= shown("IceBlock") && shown("IceFx");
    seen.shocked |= shown("ElectroFx");
    if (!ball) return;
    int pieces = 0;
    for (engine::Collider* collider : ball->GetObject().GetComponentsInChildren<engine::Collider>())
      pieces += collider->Enabled() && collider->GetObject().Layer() == game::kBallsLayer;
    // The peak is kept, since colliders may be switched off later in the flight.
    seen.pieces = std::max(seen.pieces, pieces);
  };
  PressAndDrag();
  ball = LoadedBall();
  ASSERT_NE(ball, nullptr);
  Release();
  // At 0.02 s a frame this is 0.8 s for flight, hit and effects.
  Frame(40);
  EXPECT_EQ(seen.dying, c.expected.dying);
  EXPECT_EQ(seen.burning, c.expected.burning);
  EXPECT_EQ(seen.frozen, c.expected.frozen);
  EXPECT_EQ(seen.shocked, c.expected.shocked);
  EXPECT_EQ(seen.pieces, c.expected.pieces);
  if (auto* split = ball->GetComponent<game::SplitBallOnCollision>()) {
    // The halves part: they end further apart than they sat in the ball.
    const Vec3 a = split->_childColliders[0]->GetTransform().Position();
    const Vec3 b = split->_childColliders[1]->GetTransform().Position();
    EXPECT_GT(glm::length(a - b), 1.0f);
  }
}

// The flags stand in the order dying, burning, frozen, shocked, then pieces. So fire_split expects
// a dummy that dies and burns, and two active volumes, while split beside the wall must leave the
// dummy untouched.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ShippedBallTest,
    ::testing::Values(Case{0, "plain", true, {true, false, false, false, 1}},
                      Case{1, "fire", true, {true, true, false, false, 1}},
                      Case{2, "area_damage", false, {true, false, false, false, 1}},
                      Case{3, "ice", true, {true, false, true, false, 1}},
                      Case{4, "electric", true, {true, false, false, true, 1}},
                      Case{5, "split", false, {false, false, false, false, 2}},
                      Case{6, "fire_split", true, {true, true, false, false, 2}}),
    [](const auto& param) { return std::string(param.param.kind); });

}  // namespace
}  // namespace roundtest
