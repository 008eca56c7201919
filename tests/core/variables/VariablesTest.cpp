/*
 * Checks variable assets and the references that read and write through them. A loaded variable
 * starts from its authored value, and SetValue changes only the run-time value, so reloading
 * brings the authored one back. A reference picks its own constant or a variable by UseReference,
 * and falls back to the constant when no variable is assigned. The last test takes this through a
 * prefab whose component publishes its object in a variable asset.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/CoreTypes.h"
#include "core/variables/References.h"
#include "core/variables/TransformReferencer.h"
#include "core/variables/Variables.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/StoreRuntime.h"
#include "support/TestSupport.h"

namespace {

using engine::AssetDatabase;

class VariablesTest : public ::testing::Test {
 protected:
  void SetUp() override { core::RegisterCoreTypes(engine::TypeRegistry::Instance()); }
  void Write(const std::string& key, const std::string& text) { std::ofstream(dir / key) << text; }

  // Declared before the runtime because the runtime's initializer reads its path.
  testsupport::TempDir dir;
  testsupport::StoreRuntime runtime{{.Assets = dir.Path()}};
};

TEST_F(VariablesTest, RunTimeWritesLeaveTheAuthoredValueAndReloadingRestoresIt) {
  Write("score.json", R"({"kind": "config", "type": "IntVariable", "_value": 5})");
  Write("title.json", R"({"kind": "config", "type": "StringVariable", "_value": "Go",
                          "_runtimeValue": "stale"})");
  auto score = AssetDatabase::Load<core::IntVariable>("score.json");
  auto title = AssetDatabase::Load<core::StringVariable>("title.json");
  ASSERT_TRUE(score && title);
  EXPECT_EQ(score->Value(), 5);
  EXPECT_EQ(title->Value(), "Go");  // A stored runtime value never survives a load.

  score->SetValue(9);
  EXPECT_EQ(static_cast<int>(*score), 9);
  EXPECT_EQ(score->ToString(), "9");
  // Both pointers are dropped before UnloadAll, so the test no longer holds the instance whose
  // value is 9 when it loads the file again and expects 5.
  score.reset();
  title.reset();
  AssetDatabase::UnloadAll();
  EXPECT_EQ(AssetDatabase::Load<core::IntVariable>("score.json")->Value(), 5);
}

TEST_F(VariablesTest, ReferenceUsesItsVariableOnlyWhenAskedTo) {
  auto speed = std::make_shared<core::FloatVariable>();
  speed->SetValue(3.5f);
  core::FloatReference ref;
  ref.Constant = 1.0f;
  ref.Variable = speed;

  // UseReference false: the variable is neither read nor written.
  EXPECT_EQ(ref.Value(), 1.0f);
  ref.SetValue(2.0f);
  EXPECT_EQ(ref.Constant, 2.0f);
  EXPECT_EQ(speed->Value(), 3.5f);

  // Turning the flag on sends both directions to the variable: the read gives 3.5 instead of the
  // constant 2, and the write of 4 changes speed but leaves the constant at 2.
  ref.UseReference = true;
  EXPECT_EQ(static_cast<float>(ref), 3.5f);
  ref.SetValue(4.0f);
  EXPECT_EQ(speed->Value(), 4.0f);
  EXPECT_EQ(ref.Constant, 2.0f);
}

TEST_F(VariablesTest, ReferenceThatAsksForAMissingVariableWarnsOnceAndUsesItsConstant) {
  core::IntReference ref;
  ref.UseReference = true;
  ref.Constant = 4;
  engine::LogCapture log;
  EXPECT_EQ(ref.Value(), 4);
  // Writes fall back as well: 6 goes into the constant, and the next read returns it.
  ref.SetValue(6);
  EXPECT_EQ(ref.Value(), 6);
  // Two reads and one write share a single warning.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].Text,
            "Reference to a core::IntVariable: UseReference is set but no variable is assigned; "
            "using its constant");
}

TEST_F(VariablesTest, TransformReferencerPublishesItsObjectThroughTheAuthoredVariable) {
  Write("follow.json", R"({"kind": "config", "type": "TransformVariable"})");
  // UseReference has to be true here, or the component would write to the reference's own constant
  // and follow.json would stay empty.
  Write("hand.json", R"({"kind": "prefab", "root": {"name": "Hand", "components": [
      {"type": "TransformReferencer",
       "_followPoint": {"UseReference": true, "Variable": "follow.json"}}]}})");
  auto prefab = AssetDatabase::Load<engine::Prefab>("hand.json");
  ASSERT_TRUE(prefab);
  // The prefab names the same key, so the test and the component work on one variable. It holds
  // nothing until the prefab is instantiated.
  auto follow = AssetDatabase::Load<core::TransformVariable>("follow.json");
  EXPECT_EQ(follow->Transform(), nullptr);

  engine::Object* hand = engine::Instantiate(*prefab);
  // The variable is set by the time Instantiate returns; no frame has to run first.
  EXPECT_EQ(follow->Value().Get(), hand);
  EXPECT_EQ(follow->Transform(), &hand->GetTransform());
  EXPECT_EQ(follow->ToString(), "Hand");
}

}  // namespace
