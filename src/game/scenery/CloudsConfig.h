/*
 * Holds the tuning values that CloudsSystem reads when it spawns clouds, with defaults for a
 * config that leaves them out.
 */
#pragma once

#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// How the sky's clouds are batched, placed, moved and aged.
class CloudsConfig final : public engine::Asset {
 public:
  // Caps the timed batches; the initial clouds are made without checking it.
  int MaxClouds = 8;
  std::vector<engine::Ref<engine::Object>> Clouds;
  float MinSpawnTime = 2;
  float MaxSpawnTime = 4;
  float MinLifeTime = 8;
  float MaxLifeTime = 12;
  // With 1 here and 3 below, a batch has one or two clouds.
  int MinCloudsPerBatch = 1;
  int MaxCloudsPerBatch = 3;  // Excluded.
  // Speeds are given as for clouds from the left; CreateCloud negates them for the right side.
  float MinSpeed = 0.5f;
  float MaxSpeed = 1.5f;
  engine::Vec3 RightSpawnPoint{8, 10, 30};
  engine::Vec3 LeftSpawnPoint{-8, 10, 30};
  // The largest offset either way on each axis: an x of 1 around a spawn point at 8 gives 7 to 9.
  engine::Vec3 SpawnDelta{1, 2, 4};
  engine::Vec3 InitialSpawnDelta{6, 2, 4};

  template <class D>
  static void Describe(D& d) {
    d.Field("MaxClouds", &CloudsConfig::MaxClouds).Range(0, 100);
    d.Field("Clouds", &CloudsConfig::Clouds);
    d.Field("MinSpawnTime", &CloudsConfig::MinSpawnTime).Range(0, 3600);
    d.Field("MaxSpawnTime", &CloudsConfig::MaxSpawnTime).Range(0, 3600);
    d.Field("MinLifeTime", &CloudsConfig::MinLifeTime).Range(0, 3600);
    d.Field("MaxLifeTime", &CloudsConfig::MaxLifeTime).Range(0, 3600);
    d.Field("MinCloudsPerBatch", &CloudsConfig::MinCloudsPerBatch).Range(0, 100);
    d.Field("MaxCloudsPerBatch", &CloudsConfig::MaxCloudsPerBatch).Range(0, 100);
    d.Field("MinSpeed", &CloudsConfig::MinSpeed);
    d.Field("MaxSpeed", &CloudsConfig::MaxSpeed);
    d.Field("RightSpawnPoint", &CloudsConfig::RightSpawnPoint);
    d.Field("LeftSpawnPoint", &CloudsConfig::LeftSpawnPoint);
    d.Field("SpawnDelta", &CloudsConfig::SpawnDelta);
    d.Field("InitialSpawnDelta", &CloudsConfig::InitialSpawnDelta);
  }
};

}  // namespace game
