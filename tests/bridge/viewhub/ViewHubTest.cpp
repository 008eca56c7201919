/*
 * Checks the link between entities and scene objects: binding on spawn, finding the entity from an
 * object, cleaning up the object when the entity goes, and copying positions and rotations. UView
 * ties an entity to its object, while EntityRef leads back from the object to the entity. The
 * position tests run the sync systems first and a separate end-of-frame group afterwards, which
 * removes one-frame update requests once they have been served.
 */
#include <gtest/gtest.h>

#include "bridge/viewhub/EntityRef.h"
#include "bridge/viewhub/PositionComponents.h"
#include "bridge/viewhub/PositionSyncSystems.h"
#include "bridge/viewhub/UView.h"
#include "bridge/viewhub/ViewElement.h"
#include "support/GameRuntime.h"

namespace {

using namespace bridge;
using engine::Object;
using engine::Vec3;

struct ViewWorld : ::testing::Test {
  testsupport::GameRuntime runtime;
  ecs::World world;
};

// A view component that records its initialisation, and an element that appends one while
// spawning, as the key holder does.
class Counter final : public ViewComponent {
 public:
  void EntityInit(ecs::Entity e, ecs::World&, bool parentOnScene) override {
    Seen = e;
    OnScene = parentOnScene;
  }
  ecs::Entity Seen{};
  bool OnScene = false;
};

class AppendingElement final : public ViewElement {
 public:
  Counter* Extra = nullptr;

 protected:
  void OnSpawn(ecs::Entity e, ecs::World& w) override {
    // The base call comes before the append, so if Extra still receives EntityInit, the component
    // list must be walked after OnSpawn has returned.
    ViewElement::OnSpawn(e, w);
    Extra = &GetObject().AddComponent<Counter>();
    _components.emplace_back(Extra);
  }
};

TEST_F(ViewWorld, SpawnBindsObjectInitialisesAppendedComponentsAndRemovesTheElement) {
  Object* o = Object::Create("element");
  auto& authored = o->AddComponent<Counter>();
  auto& element = o->AddComponent<AppendingElement>();
  // Stands for a component listed in authored data, in contrast to the one added during the spawn.
  element.Components().emplace_back(&authored);
  ecs::Entity e = world.NewEntity();
  element.Spawn(e, world);
  EXPECT_EQ(authored.Seen, e);
  EXPECT_TRUE(authored.OnScene);
  ASSERT_NE(element.Extra, nullptr);
  EXPECT_EQ(element.Extra->Seen, e);
  EXPECT_EQ(world.Get<UView>(e).SceneObject.Get(), o);
  EXPECT_EQ(ResolveEntity(o), e);
  // The element has done its work after the spawn and is gone once a frame has passed, while
  // EntityRef stays so that the object can still be resolved.
  runtime.Frame();
  EXPECT_EQ(o->GetComponent<ViewElement>(), nullptr);
  EXPECT_NE(o->GetComponent<EntityRef>(), nullptr);
}

TEST_F(ViewWorld, ResolveEntityWalksUpToTheNearestAncestorWithAnEntityRef) {
  Object* root = Object::Create("root");
  Object* mid = Object::Create("mid");
  Object* leaf = Object::Create("leaf");
  mid->SetParent(root);
  leaf->SetParent(mid);
  ecs::Entity e = world.NewEntity();
  world.Add<Position>(e);
  // Only the top object carries the reference, so the lookup from the leaf has to climb two
  // levels.
  root->AddComponent<EntityRef>().Entity = e;
  EXPECT_EQ(ResolveEntity(leaf), e);
  // With no reference anywhere up the chain the result is a default entity, not an error.
  EXPECT_EQ(ResolveEntity(Object::Create("stray")), ecs::Entity{});
}

TEST_F(ViewWorld, DestroyingTheEntityHidesOrDestroysItsObject) {
  struct Case {
    bool deactivate;
    bool objectSurvives;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    Object* o = Object::Create("view");
    engine::Ref<Object> ref(o);
    ecs::Entity e = world.NewEntity();
    UView& view = world.Add<UView>(e);
    view.SceneObject = o;
    view.SceneTransform = &o->GetTransform();
    // Chooses what happens to the object when the view is reset: true hides it and keeps it for
    // reuse, false destroys it.
    view.Deactivate = c.deactivate;
    world.DelEntity(e);
    // Destruction is deferred, so a frame has to pass before the reference can read as empty.
    runtime.Frame();
    EXPECT_EQ(static_cast<bool>(ref), c.objectSurvives);
    if (ref) {
      EXPECT_FALSE(ref->ActiveSelf());
    }
  }
}

TEST_F(ViewWorld, ResetOfAViewWhoseObjectIsAlreadyGoneIsQuiet) {
  Object* o = Object::Create("gone");
  ecs::Entity e = world.NewEntity();
  world.Add<UView>(e).SceneObject = o;
  // Destroyed at once, without waiting for a frame, so the view already holds a dead object when
  // its entity is deleted.
  engine::DestroyImmediate(o);
  world.DelEntity(e);
  EXPECT_FALSE(world.IsAlive(e));
}

// Adds the two sync systems to the view world, with the request cleanup in its own group so that
// it runs after both of them.
struct PositionWorld : ViewWorld {
  ecs::Systems systems{world};
  ecs::Systems endFrame{world};
  PositionWorld() {
    systems.Add<UPositionSyncSystem>().Add<URotationsSyncSystem>();
    endFrame.DelHere<LazyPositionUpdate>();
    systems.Init();
    endFrame.Init();
  }
  ~PositionWorld() override {
    systems.Destroy();
    endFrame.Destroy();
  }
  void Frame() {
    systems.Run();
    endFrame.Run();
  }
  // Builds an entity with a view and a position. The object is not moved here; its transform
  // changes only when the systems run.
  ecs::Entity Viewed(Object* o, Vec3 point) {
    ecs::Entity e = world.NewEntity();
    UView& v = world.Add<UView>(e);
    v.SceneObject = o;
    v.SceneTransform = &o->GetTransform();
    world.Add<Position>(e).Point = point;
    return e;
  }
};

TEST_F(PositionWorld, LazyEntitiesMoveOnlyOnRequestInLocalCoordinates) {
  Object* parent = Object::Create("parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  Object* o = Object::Create("lazy");
  // Passing false keeps the local position at zero instead of the world position, which would have
  // given a local x of -10.
  o->SetParent(parent, false);
  ecs::Entity e = Viewed(o, {1, 2, 3});
  world.Add<LazyPosition>(e);
  Frame();
  // LazyPosition holds back the usual per-frame push, so the point is not applied yet.
  EXPECT_EQ(o->GetTransform().LocalPosition(), Vec3(0, 0, 0));
  world.Add<LazyPositionUpdate>(e);
  Frame();
  // The parent stands at x 10, so a push in world coordinates would have left a local x of 1 - 10
  // = -9.
  EXPECT_EQ(o->GetTransform().LocalPosition(), Vec3(1, 2, 3));
  // A request serves one frame only; the end-of-frame group has removed it.
  EXPECT_FALSE(world.Has<LazyPositionUpdate>(e));
}

TEST_F(PositionWorld, SyncBackPullsThenALazyUpdatePushesLocallyInTheSameFrame) {
  Object* o = Object::Create("synced");
  o->GetTransform().SetPosition({4, 5, 6});
  ecs::Entity e = Viewed(o, {0, 0, 0});
  world.Add<SyncBackTag>(e);
  Frame();
  EXPECT_EQ(world.Get<Position>(e).Point, Vec3(4, 5, 6));
  Object* pushed = Object::Create("pushed");
  // This entity has neither a lazy nor a sync-back tag, so it is pushed without any request.
  Viewed(pushed, {7, 8, 9});
  world.Add<LazyPositionUpdate>(e);
  // Moves the object away from the stored (4, 5, 6), so the result shows which direction ran
  // first.
  o->GetTransform().SetPosition({1, 1, 1});
  Frame();
  // If the push came before the pull, the object would be back at (4, 5, 6) and the point would
  // not have changed.
  EXPECT_EQ(world.Get<Position>(e).Point, Vec3(1, 1, 1));
  EXPECT_EQ(o->GetTransform().LocalPosition(), Vec3(1, 1, 1));
  EXPECT_EQ(pushed->GetTransform().Position(), Vec3(7, 8, 9));
}

TEST_F(PositionWorld, RotationRootFollowsEulerRotationWithoutAView) {
  Object* root = Object::Create("root");
  ecs::Entity e = world.NewEntity();
  world.Add<Position>(e).EulerRotation = {0, 90, 0};
  // The entity has no UView, so this transform is the sole way from it to the object.
  world.Add<URotationRoot>(e).RootTransform = &root->GetTransform();
  Frame();
  EXPECT_NEAR(root->GetTransform().EulerAngles().y, 90, 1e-3);
}

}  // namespace
