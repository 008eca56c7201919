/*
 * Checks the inspector's view of a running game: entities, their components, editable fields and
 * the table of systems. Each test boots a round and waits for its main screen, then compares what
 * the inspection functions return with the world or the systems themselves. The component views
 * point into the live world, so edits made through them are seen at once by direct access, and the
 * other way round.
 */
#include "app/inspector/WorldInspection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/EcsStartup.h"
#include "app/PlayFixture.h"
#include "ui/core/ScreenComponents.h"

namespace {

using app::inspection::ComponentView;

class WorldInspectionTest : public playtest::PlayRound {
 protected:
  void SetUp() override {
    Boot();
    ASSERT_TRUE(Until([&] { return ScreenActive(UICoreECS::MainScreens::TTS); }));
  }
  // The first live entity with component `name`, and that component.
  std::pair<ecs::Entity, ComponentView> Find(const std::string& name) {
    ecs::World& world = *host->World();
    for (ecs::Entity e : app::inspection::Entities(world))
      for (const ComponentView& c : app::inspection::Components(world, e))
        if (c.Name == name) return {e, c};
    // Records the failure without stopping the test, because a function that returns a value
    // cannot use a fatal assertion. The caller checks Info before using the result.
    ADD_FAILURE() << "no " << name;
    return {};
  }
  static const engine::FieldInfo& Field(const ComponentView& c, std::string_view name) {
    const engine::FieldInfo* f = c.Info->FindField(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
  }
};

// The inspector reads and writes the very component the systems use.
TEST_F(WorldInspectionTest, AComponentsFieldsReadAndEditThroughTheReflection) {
  auto [entity, view] = Find("UIScreen");
  ASSERT_NE(view.Info, nullptr) << "UIScreen is described";
  auto& screen = host->World()->Get<UICoreECS::UIScreen>(entity);
  // Equal addresses prove that the view refers to the stored component and not to a copy, which
  // the edits below depend on.
  EXPECT_EQ(view.Data, &screen);
  const engine::FieldInfo& id = Field(view, "ID");
  EXPECT_EQ(app::inspection::FieldText(id, view.Data), std::to_string(screen.ID));

  // The two bad inputs fail differently: seven is not JSON at all, while "7" in quotes is valid
  // JSON of the wrong type for a number.
  struct Case {
    const char* Text;
    bool Ok;
    const char* Error;
  } cases[] = {{"7", true, ""}, {"seven", false, "not JSON"}, {"\"7\"", false, "expected"}};
  for (const Case& c : cases) {
    // Reset for every case, so a rejected edit must leave 3 behind; otherwise the 7 from the first
    // case would carry over and hide a partial write.
    screen.ID = 3;
    std::string error;
    EXPECT_EQ(app::inspection::EditField(id, view.Data, c.Text, error), c.Ok) << c.Text;
    EXPECT_EQ(screen.ID, c.Ok ? 7 : 3) << c.Text;
    EXPECT_NE(error.find(c.Error), std::string::npos) << c.Text << ": " << error;
  }
}

TEST_F(WorldInspectionTest, AnEntitysComponentsAreListedAndUndescribedOnesNamedOnly) {
  ecs::World& world = *host->World();
  const auto entities = app::inspection::Entities(world);
  // The world's own counts are the reference, so an entity or component left out of the listing is
  // noticed.
  EXPECT_EQ(static_cast<int>(entities.size()), world.EntityCount());
  int described = 0, bare = 0;
  for (ecs::Entity e : entities) {
    const auto components = app::inspection::Components(world, e);
    EXPECT_EQ(static_cast<int>(components.size()), world.ComponentCount(e));
    for (const ComponentView& c : components) {
      EXPECT_FALSE(c.Name.empty());
      EXPECT_NE(c.Data, nullptr) << c.Name;
      (c.Info ? described : bare)++;
    }
  }
  // Both kinds must turn up, or the checks in the loop would say nothing about one of them.
  EXPECT_GT(described, 0);
  EXPECT_GT(bare, 0);
}

// Times are taken only while a tool asks for them.
TEST_F(WorldInspectionTest, SystemsListInTreeOrderWithTheirTimesWhileTimed) {
  const ecs::Systems* found = nullptr;
  for (const auto& root : host->Runtime().Scenes().ActiveScene()->Roots())
    if (auto* startup = root->GetComponentInChildren<app::EcsStartup>(true))
      found = startup->MainSystems();
  ASSERT_NE(found, nullptr);
  const ecs::Systems& main = *found;
  // Fetches the rows again on each call, so it counts the systems that have a time at that moment.
  auto timed = [&] {
    const auto rows = app::inspection::SystemRows(main);
    return std::count_if(rows.begin(), rows.end(),
                         [](const app::inspection::SystemRow& r) { return r.RunNs > 0; });
  };
  // Many frames have already run during the boot, so a zero here shows that timing is off unless
  // asked for.
  EXPECT_EQ(timed(), 0);
  ecs::Systems::SetTimed(true);
  Frames(2);
  // The switch is static and so shared by every group; it is turned off again before the checks,
  // which also shows that the measured times remain readable afterwards.
  ecs::Systems::SetTimed(false);
  const auto rows = app::inspection::SystemRows(main);
  ASSERT_FALSE(rows.empty());
  EXPECT_GT(timed(), 0);
  const auto group = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.Group; });
  ASSERT_NE(group, rows.end());
  // The next line reads the row after the group, so the group must not be the last one.
  ASSERT_NE(group + 1, rows.end());
  EXPECT_EQ((group + 1)->Depth, group->Depth + 1) << "a group's members follow it, nested";
}

}  // namespace
