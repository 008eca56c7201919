/*
 * Checks how engine::Instantiate clones live objects and components. LiveTree builds a small
 * hierarchy whose Holder refers to itself, its child, the child's component and an outside object,
 * so one copy shows which references are repointed and which are kept. The test types are
 * registered in the SetUp of AssetsTest; a component type that is not registered is dropped from
 * the copy with a warning.
 */
#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"

namespace assettest {
namespace {

using engine::Object;

// A live tree: Root (Holder) with child Kid (Mover), plus an outside object Far.
struct LiveTree {
  Object* Root = Object::Create("Root");
  Object* Kid = Object::Create("Kid");
  Object* Far = Object::Create("Far");
  Holder* Hold = nullptr;
  Mover* Move = nullptr;

  LiveTree() {
    Kid->SetParent(Root, false);
    Kid->GetTransform().SetLocalPosition({0, 1, 0});
    Move = &Kid->AddComponent<Mover>();
    Move->Speed = 2.5f;
    Hold = &Root->AddComponent<Holder>();
    Hold->Count = 4;
    Hold->Config = std::make_shared<TestConfig>();
    Hold->Target = Kid;
    Hold->MoverRef = Move;
    Hold->Self = Hold;
    // One target inside the tree and one outside it, so a single list covers both the repointed
    // and the kept case.
    Hold->Targets = {Kid, Far};
    Hold->Nest.Target = Root;
    Root->GetTransform().SetLocalPosition({7, 0, 0});
  }
};

TEST_F(AssetsTest, CopyOfALiveObjectRepointsInsideAndKeepsOutside) {
  LiveTree tree;
  Object* copy = engine::Instantiate(*tree.Root);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, tree.Root);
  Object* kid = copy->FindChild("Kid");
  ASSERT_NE(kid, nullptr);
  auto* holder = copy->GetComponent<Holder>();
  auto* mover = kid->GetComponent<Mover>();
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(mover, nullptr);

  EXPECT_EQ(holder->Count, 4);
  // This compares pointers: the copy shares the config asset with the original and does not clone
  // it.
  EXPECT_EQ(holder->Config, tree.Hold->Config);
  EXPECT_EQ(holder->Target.Get(), kid);
  EXPECT_EQ(holder->MoverRef.Get(), mover);
  EXPECT_EQ(holder->Self.Get(), holder);
  EXPECT_EQ(holder->Targets[0].Get(), kid);
  EXPECT_EQ(holder->Targets[1].Get(), tree.Far);
  EXPECT_EQ(holder->Nest.Target.Get(), copy);
  EXPECT_TRUE(holder->WiredAtAwake);
  EXPECT_FLOAT_EQ(mover->Speed, 2.5f);
  EXPECT_EQ(copy->GetTransform().LocalPosition(), engine::Vec3(7, 0, 0));
  EXPECT_EQ(kid->GetTransform().LocalPosition(), engine::Vec3(0, 1, 0));
  // The original is untouched.
  EXPECT_EQ(tree.Hold->Target.Get(), tree.Kid);
}

TEST_F(AssetsTest, CopyOfAComponentCopiesItsObjectUnderTheParent) {
  LiveTree tree;
  Object* parent = Object::Create("Parent");
  parent->GetTransform().SetLocalPosition({0, 0, 10});
  // Given a component, Instantiate clones the object that owns it and returns the matching
  // component of the clone.
  Mover* copy = engine::Instantiate(*tree.Move, &parent->GetTransform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, tree.Move);
  EXPECT_EQ(copy->GetObject().Parent(), parent);
  EXPECT_EQ(copy->GetObject().Name(), "Kid");
  // Local values are kept under the new parent.
  EXPECT_EQ(copy->GetTransform().Position(), engine::Vec3(0, 1, 10));
  EXPECT_EQ(copy->Awakes, 1);

  // The pose given here replaces the local (7, 0, 0) that Root carries.
  Object* placed = engine::Instantiate(*tree.Root, engine::Vec3(1, 2, 3), engine::math::Identity);
  EXPECT_EQ(placed->GetTransform().Position(), engine::Vec3(1, 2, 3));
}

TEST_F(AssetsTest, CopySkipsUnregisteredComponentsWithAWarning) {
  Object* root = Object::Create("Odd");
  root->AddComponent<Unlisted>();
  root->AddComponent<Mover>();
  // The capture opens after the original is built, so the count covers what is logged while
  // copying.
  engine::LogCapture log;
  Object* copy = engine::Instantiate(*root);
  EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
  EXPECT_NE(copy->GetComponent<Mover>(), nullptr);
  EXPECT_EQ(log.Count("is not a registered type and is not copied"), 1);
}

}  // namespace
}  // namespace assettest
