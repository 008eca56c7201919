#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "props/PropsTypes.h"
#include "support/GameRuntime.h"
#include "support/TestSupport.h"

namespace propstest {

// A runtime over a temporary asset folder; props come from prefab files written by the test,
// so their authored fields are read the way levels read them.
class PropsTest : public ::testing::Test {
 protected:
  PropsTest() {
    auto& r = engine::TypeRegistry::Instance();
    engine::RegisterAssetTypes(r);
    engine::RegisterPhysicsTypes(r);
    engine::RegisterAnimTypes(r);
    engine::RegisterUiTypes(r);
    props::RegisterPropsTypes(r);
  }

  void Write(const std::string& file, const std::string& json) {
    std::ofstream(dir / file) << json;
  }
  // Writes a prefab file with `root` as its root object and places a copy in the scene.
  engine::Object* Place(const std::string& name, const std::string& root) {
    Write(name + ".json", R"({ "kind": "prefab", "root": )" + root + "}");
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>(name + ".json");
    EXPECT_NE(prefab, nullptr) << name;
    return prefab ? engine::Instantiate(*prefab) : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame();
  }
  static engine::Object* Child(engine::Object& o, const std::string& name) {
    return o.FindChild(name);
  }

  testsupport::TempDir dir;
  testsupport::GameRuntime runtime{{.Assets = dir.Path()}};
  engine::LogCapture log;
};

}  // namespace propstest
