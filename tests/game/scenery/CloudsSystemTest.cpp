/*
 * Tests the life of scenery clouds: the first ones, later batches, drift, pop-in, shrinking and
 * reuse through a pool. Each test tunes the configuration first, then calls Start, which adds the
 * cloud system and initialises the world, and then steps frames of 1/16 s. Setting a minimum equal
 * to its maximum removes the chance from that value, so counts and times can be worked out by
 * hand.
 */
#include <cmath>
#include <set>
#include <vector>

#include "engine/tween/Tweener.h"
#include "game/scenery/CloudsSystem.h"
#include "game/scenery/SceneryWorld.h"

namespace scenerytest {
namespace {

using engine::Vec3;

// The shipped cloud looks under a configuration each test tunes before Begin().
class CloudsTest : public SceneryWorld {
 protected:
  CloudsTest() {
    shipped = Load<game::CloudsConfig>("config/clouds.json");
    config = std::make_shared<game::CloudsConfig>();
    if (shipped) config->Clouds = shipped->Clouds;
    // With no random offset, a cloud starts exactly at its spawn point, which the drift test needs
    // to predict positions.
    config->SpawnDelta = config->InitialSpawnDelta = {0, 0, 0};
  }
  // The group owns the system and the raw pointer only observes it. The system has to be added
  // before Begin, which puts the timed destructor behind it and initialises the group.
  void Start() {
    auto system = std::make_unique<game::CloudsSystem>(config);
    clouds = system.get();
    systems.Add(std::move(system));
    Begin();
  }
  // The pointers lead into the world's components, so tests ask again after frames that can add or
  // remove clouds.
  std::vector<game::Cloud*> Clouds() {
    std::vector<game::Cloud*> all;
    for (ecs::Entity e : world.Filter<ecs::Inc<game::Cloud>>())
      all.push_back(&world.Get<game::Cloud>(e));
    return all;
  }
  int CloudCount() { return world.Filter<ecs::Inc<game::Cloud>>().Count(); }

  std::shared_ptr<game::CloudsConfig> shipped;
  std::shared_ptr<game::CloudsConfig> config;
  game::CloudsSystem* clouds = nullptr;
};

TEST_F(CloudsTest, ShippedConfigHasThreeLooksThatLoad) {
  ASSERT_NE(shipped, nullptr);
  ASSERT_EQ(shipped->Clouds.size(), 3u);
  for (const auto& look : shipped->Clouds) EXPECT_NE(look.Get(), nullptr);
  EXPECT_LT(shipped->MinCloudsPerBatch, shipped->MaxCloudsPerBatch);
  EXPECT_GE(shipped->MaxClouds, game::CloudsSystem::kInitialClouds);
}

TEST_F(CloudsTest, BatchesAreCappedByTheCloudsThatExist) {
  config->MaxClouds = 6;
  config->MinCloudsPerBatch = 3;
  config->MaxCloudsPerBatch = 4;
  config->MinSpawnTime = config->MaxSpawnTime = 0.5f;
  config->MinLifeTime = config->MaxLifeTime = 100;
  Start();
  Frame();
  // Four clouds exist from the start, so a batch of 3 or 4 is cut to the room left: 6 - 4 = 2.
  EXPECT_EQ(clouds->CloudsBatch, 2);
  EXPECT_EQ(CloudCount(), 6);
  // Ten frames are 0.625 s, longer than the 0.5 s spawn time, so another batch comes due and is
  // cut to 6 - 6 = 0.
  Frame(10);  // Further batches find no room.
  EXPECT_EQ(clouds->CloudsBatch, 0);
  EXPECT_EQ(CloudCount(), 6);
  EXPECT_GT(clouds->LastSpawnTime, 0.5f);
}

TEST_F(CloudsTest, CloudsStartInEitherAreaAndDriftAcross) {
  config->MaxClouds = 40;
  config->MinCloudsPerBatch = config->MaxCloudsPerBatch = 10;
  config->MinSpawnTime = config->MaxSpawnTime = 100;
  config->MinLifeTime = config->MaxLifeTime = 100;
  config->MinSpeed = 1;
  config->MaxSpeed = 2;
  Start();
  Frame();
  // The 4 initial clouds and one full batch of 10, well under the limit of 40.
  ASSERT_EQ(CloudCount(), 14);
  std::set<bool> sides;
  for (game::Cloud* cloud : Clouds()) {
    const float speed = cloud->Direction.x;
    EXPECT_EQ(cloud->Direction.y, 0);
    EXPECT_EQ(cloud->Direction.z, 0);
    EXPECT_GE(std::abs(speed), 1);
    EXPECT_LE(std::abs(speed), 2);
    // The sign of the speed tells the side: clouds moving right start at the left point, the
    // others at the right point.
    const Vec3 start = speed > 0 ? config->LeftSpawnPoint : config->RightSpawnPoint;
    const Vec3 at = cloud->View->GetTransform().Position();
    // One frame of drift has already been applied; at speed 1.6 that is 1.6 / 16 = 0.1.
    EXPECT_NEAR(at.x, start.x + speed * kDelta, 1e-4f);
    EXPECT_EQ(at.y, start.y);
    sides.insert(speed > 0);
  }
  // The fixture seeds the random source, so the mix of sides is the same in every run.
  EXPECT_EQ(sides.size(), 2u);
}

TEST_F(CloudsTest, PopInSettlesAtEightyToHundredPercent) {
  config->MinSpawnTime = config->MaxSpawnTime = 100;
  config->MinLifeTime = config->MaxLifeTime = 100;
  config->MinCloudsPerBatch = config->MaxCloudsPerBatch = 0;
  Start();
  Frame();
  ASSERT_EQ(CloudCount(), 4);
  for (game::Cloud* cloud : Clouds())
    EXPECT_LT(cloud->View->GetTransform().LocalScale().x, cloud->InitScale.x * 0.5f);
  Frame(8);
  for (game::Cloud* cloud : Clouds()) {
    // Scaling the ratio by ten turns the allowed sizes 0.8, 0.9 and 1.0 into 8, 9 and 10, so a
    // size such as 0.85 fails the whole-number check.
    const float k = cloud->View->GetTransform().LocalScale().x / cloud->InitScale.x * 10;
    EXPECT_NEAR(k, std::round(k), 1e-3f);
    EXPECT_GE(std::round(k), 8);
    EXPECT_LE(std::round(k), 10);
    EXPECT_FALSE(cloud->KillEffectPlayed);
  }
}

TEST_F(CloudsTest, ShortLivedCloudShrinksAtOnceAndGoesBackToThePool) {
  config->MaxClouds = 4;
  config->MinCloudsPerBatch = config->MaxCloudsPerBatch = 0;
  config->MinSpawnTime = config->MaxSpawnTime = 100;
  config->MinLifeTime = config->MaxLifeTime = 1;
  Start();
  Frame();
  // Views and original sizes are copied now because the cloud components are gone once the clouds
  // expire.
  std::vector<engine::Object*> views;
  std::vector<Vec3> sizes;
  for (game::Cloud* cloud : Clouds()) {
    EXPECT_TRUE(cloud->KillEffectPlayed);
    views.push_back(cloud->View.Get());
    sizes.push_back(cloud->InitScale);
  }
  ASSERT_EQ(views.size(), 4u);
  Frame(16);  // One second: every cloud is taken back in its last frame.
  EXPECT_EQ(CloudCount(), 0);
  EXPECT_EQ(clouds->PooledCount(), 4);
  for (size_t i = 0; i < views.size(); ++i) {
    EXPECT_FALSE(views[i]->ActiveSelf());
    // A pooled view must have its full size back and no tween left, or its next use would begin
    // shrunken or be pulled by the old animation.
    EXPECT_EQ(views[i]->GetTransform().LocalScale(), sizes[i]);
    EXPECT_FALSE(engine::Tweener::IsTweening(&views[i]->GetTransform()));
  }

  // The next batch reuses the pooled objects oldest first instead of making new ones.
  config->MinCloudsPerBatch = config->MaxCloudsPerBatch = 3;
  // The spawn time is pinned at 100 s, so the delay is cleared by hand to make a batch due in the
  // next frame.
  clouds->SpawnDelay = 0;
  Frame();
  std::vector<game::Cloud*> again = Clouds();
  ASSERT_EQ(again.size(), 3u);
  const std::set<engine::Object*> pooled(views.begin(), views.end());
  std::set<engine::Object*> reused;
  for (game::Cloud* cloud : again) {
    EXPECT_TRUE(pooled.count(cloud->View.Get()));
    EXPECT_TRUE(cloud->View->ActiveSelf());
    reused.insert(cloud->View.Get());
  }
  // A set drops duplicates, so three entries prove that no view was handed to two clouds. One of
  // the four stays pooled.
  EXPECT_EQ(reused.size(), 3u);
  EXPECT_EQ(clouds->PooledCount(), 1);
}

TEST_F(CloudsTest, NoTemplateMakesNoCloudsAndSaysSo) {
  config->Clouds.clear();
  Start();
  Frame(3);
  EXPECT_EQ(CloudCount(), 0);
  // One message over three frames: the problem is not repeated each frame.
  EXPECT_EQ(log.Count("has a missing or no cloud template"), 1);
}

}  // namespace
}  // namespace scenerytest
