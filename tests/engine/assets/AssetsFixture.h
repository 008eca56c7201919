#pragma once

#include <gtest/gtest.h>

#include "AssetTestTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "support/TestSupport.h"

namespace assettest {

// A runtime and a clean cache over tests/fixtures/assets.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAssetTestTypes();
    engine::AssetDatabase::UnloadAll();
    engine::AssetDatabase::SetRoot(testsupport::SourceDir() / "tests/fixtures/assets");
  }
  void TearDown() override {
    engine::AssetDatabase::UnloadAll();
    engine::AssetDatabase::SetRoot({});
    engine::Time::SetFixedDelta(0.02f);
  }

  engine::Runtime _runtime;
};

}  // namespace assettest
