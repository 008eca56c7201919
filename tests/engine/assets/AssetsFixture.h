#pragma once

#include <gtest/gtest.h>

#include "AssetTestTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "support/TestRuntime.h"
#include "support/TestSupport.h"

namespace assettest {

// A runtime and a clean cache over tests/fixtures/assets.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAssetTestTypes(); }

  testsupport::TestRuntime _runtime{{.Assets = testsupport::SourceDir() / "tests/fixtures/assets"}};
};

}  // namespace assettest
