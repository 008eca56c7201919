/*
 * Tests that a round assembly adds a chosen subset of systems in the round's own order, and that
 * types it doesn't know are logged and left out. Each test picks systems with Only, attaches named
 * probes with After, adds the result to an empty group and inspects the group's members.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/Ecs.h"
#include "engine/core/Log.h"
#include "game/collisions/FixedTrackIssuer.h"
#include "game/round/RoundAssembly.h"
#include "game/world/GameInit.h"
#include "game/world/PhysicsRunner.h"
#include "game/world/StateCleanupSystem.h"

namespace {

using namespace game;

// Does nothing when run; its name alone shows where it landed. Being no part of the round, it also
// serves as the unknown type in the error test.
class Marker final : public ecs::IRunSystem {
 public:
  explicit Marker(std::string name) : _name(std::move(name)) {}
  std::string Name() const override { return _name; }
  void Run(ecs::Systems&) override {}

 private:
  std::string _name;
};

std::vector<std::string> Names(const ecs::Systems& group) {
  std::vector<std::string> out;
  for (const ecs::ISystem* s : group.Members()) out.push_back(s->Name());
  return out;
}

// Fixtures rely on this: whatever order they name systems in, they get the round's, and a
// probe sits at its place even when the system there is not kept.
TEST(RoundAssemblyTest, KeepsTheRoundsOrderAndPutsProbesAfterTheirPlaces) {
  ecs::World world;
  ecs::Systems group{world};
  // The types are named in the reverse of the expected order, so an assembly that kept the
  // caller's order would fail.
  RoundAssembly round = RoundAssembly::Only<StateCleanupSystem, PhysicsRunner, GameInit>();
  round.After<FixedTrackIssuer>(std::make_unique<Marker>("after the tick"));
  round.After<StateCleanupSystem>(std::make_unique<Marker>("after the cleanup"));
  round.AddTo(group, {});
  EXPECT_EQ(Names(group), (std::vector<std::string>{"GameInit", "after the tick", "PhysicsRunner",
                                                    "StateCleanupSystem", "after the cleanup"}));
}

TEST(RoundAssemblyTest, ATypeOrPlaceOutsideTheRoundIsAnErrorAndAddsNothing) {
  engine::LogCapture log;
  ecs::World world;
  ecs::Systems group{world};
  RoundAssembly round = RoundAssembly::Only<Marker>();
  round.After<Marker>(std::make_unique<Marker>("stray"));
  round.AddTo(group, {});
  EXPECT_TRUE(group.Members().empty());
  // One line is for the unknown type given to Only, the other for the unknown place given to
  // After.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("is not a round system"));
  EXPECT_TRUE(log.Contains("no place after"));
}

}  // namespace
