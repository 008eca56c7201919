/*
 * Checks how EcsStartup assembles its systems from a list of providers, and how its world lives
 * and dies with the component. Small providers defined here each return a named group and register
 * a one-frame component for removal in the shared end-frame group. The fixture builds a host from
 * such a list, and the tests then read the order of the systems, run frames or switch the host off
 * and on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EcsStartup.h"
#include "app/ISystemsProvider.h"
#include "support/GameRuntime.h"

namespace {

using namespace app;

struct First {};
struct Second {};
// Shared by all probes, so a test that uses it clears it first.
std::vector<std::string> g_order;

// Records at run time which one-frame components are still present.
template <class T>
class Probe final : public ecs::IRunSystem {
 public:
  explicit Probe(std::string label) : _label(std::move(label)) {}
  // Records the label only if some entity holds T at that moment, so the list shows in how many
  // frames the component was seen.
  void Run(ecs::Systems& systems) override {
    if (!systems.GetWorld().template Filter<ecs::Inc<T>>().IsEmpty()) g_order.push_back(_label);
  }

 private:
  std::string _label;
};

template <class T>
class OneFrameProvider final : public engine::Behaviour, public ISystemsProvider {
 public:
  std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                           ecs::Systems&) override {
    auto group = std::make_unique<ecs::Systems>(world, Name);
    // Without the probe the group stays empty but is still returned, so it takes its place in the
    // host's order.
    if (WithProbe) group->Add<Probe<T>>(Name);
    // The removal goes into the group shared by the providers, not this one's own, so it runs
    // after every provider's systems.
    endFrame.DelHere<T>();
    return group;
  }
  std::string Name = "p";
  bool WithProbe = false;
};

class NotAProvider final : public engine::Behaviour {};

std::vector<std::string> Names(const ecs::Systems& group) {
  std::vector<std::string> out;
  for (ecs::ISystem* s : group.Members()) out.push_back(s->Name());
  return out;
}

struct HostFixture : ::testing::Test {
  // Declared before the object, because members are initialised in order and the object is created
  // while the runtime exists.
  testsupport::GameRuntime runtime;
  engine::Object* object = engine::Object::Create("host");

  EcsStartup& MakeHost(std::vector<engine::Ref<engine::Trackable>> providers) {
    // The object is inactive while the component is added, so the host does not start up before it
    // has its providers. Activating it again builds the world and systems.
    object->SetActive(false);
    auto& host = object->AddComponent<EcsStartup>();
    host.SystemProviders() = std::move(providers);
    object->SetActive(true);
    return host;
  }
};

TEST_F(HostFixture, EmptyProviderListGivesTimeSystemAndEmptyEndFrame) {
  EcsStartup& host = MakeHost({});
  ASSERT_NE(host.MainSystems(), nullptr);
  EXPECT_EQ(Names(*host.MainSystems()), (std::vector<std::string>{"UTimeSystem", "EndFrame"}));
  runtime.Frame();
}

TEST_F(HostFixture, ProvidersTakeTheirPlacesAndNonProvidersAreSkipped) {
  auto& a = object->AddComponent<OneFrameProvider<First>>();
  a.Name = "A";
  auto& other = object->AddComponent<NotAProvider>();
  auto& b = object->AddComponent<OneFrameProvider<Second>>();
  b.Name = "B";
  EcsStartup& host = MakeHost({&a, &other, &b});
  EXPECT_EQ(Names(*host.MainSystems()),
            (std::vector<std::string>{"UTimeSystem", "A", "B", "EndFrame"}));
  // The end-frame group is itself a system, the last member of the main group, so it is cast back
  // to look inside. Its removals follow the order of the providers.
  auto* endFrame = dynamic_cast<ecs::Systems*>(host.MainSystems()->Members().back());
  ASSERT_NE(endFrame, nullptr);
  EXPECT_EQ(Names(*endFrame), (std::vector<std::string>{"DelHere<First>", "DelHere<Second>"}));
}

TEST_F(HostFixture, OneFrameComponentsLiveUntilTheEndOfTheFrame) {
  auto& a = object->AddComponent<OneFrameProvider<First>>();
  a.WithProbe = true;
  a.Name = "saw first";
  EcsStartup& host = MakeHost({&a});
  g_order.clear();
  ecs::World& world = *host.World();
  world.Add<First>(world.NewEntity());
  // In the first frame the probe sees the component, and the end of that frame removes it. The
  // second frame finds nothing, so the label appears once, and the entity went with its only
  // component.
  runtime.Frame();
  runtime.Frame();
  EXPECT_EQ(g_order, (std::vector<std::string>{"saw first"}));
  EXPECT_EQ(world.EntityCount(), 0);
}

TEST_F(HostFixture, ReEnablingBuildsABrandNewWorldAndTeardownHappensOnce) {
  EcsStartup& host = MakeHost({});
  ecs::World* first = host.World();
  host.World()->Add<First>(host.World()->NewEntity());
  host.SetEnabled(false);
  EXPECT_EQ(host.World(), nullptr);
  EXPECT_EQ(host.MainSystems(), nullptr);
  host.SetEnabled(true);
  ASSERT_NE(host.World(), nullptr);
  // The old world held one entity, so a count of 0 shows a new world. Comparing addresses would
  // not, since a new world may get the old one's memory.
  EXPECT_EQ(host.World()->EntityCount(), 0);
  (void)first;
  host.SetEnabled(false);
  engine::Destroy(object);
  runtime.Frame();  // The second teardown finds nothing to do.
}

}  // namespace
