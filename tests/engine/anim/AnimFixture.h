#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/TestRuntime.h"
#include "support/TestSupport.h"

namespace animtest {

// A runtime and a clean asset cache over this folder's fixtures.
class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::RegisterAnimTypes(engine::TypeRegistry::Instance()); }

  template <class T>
  std::shared_ptr<T> Load(const std::string& key) {
    auto asset = engine::AssetDatabase::Load<T>(key);
    EXPECT_TRUE(asset) << key;
    return asset;
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) runtime.Frame(dt);
  }
  // An object with a named child, both at the origin.
  static engine::Object* WithChild(const std::string& name, const std::string& child) {
    engine::Object* root = engine::Object::Create(name);
    engine::Object::Create(child)->SetParent(root, false);
    return root;
  }

  testsupport::TestRuntime runtime{
      {.Assets = testsupport::SourceDir() / "tests/engine/anim/fixtures"}};
};

}  // namespace animtest
