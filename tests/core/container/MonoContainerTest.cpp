/*
 * Checks containers hosted on scene objects, from waking through installation to destruction.
 * Objects are built inactive, given their authored fields and then activated, which makes the
 * container choose its top container, bind its own object, run its installers and register its
 * listed components. The scene and project containers are also reachable through static instances.
 * Lookups go from the container itself to its top, and the tests cover how that chain is chosen
 * and what is left of it when a part is destroyed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/container/IComponent.h"
#include "core/container/InjectorException.h"
#include "core/container/MonoInstaller.h"
#include "core/container/ProjectContainer.h"
#include "core/container/SOInstaller.h"
#include "core/container/SceneContainer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/StoreRuntime.h"
#include "support/TestSupport.h"

namespace {

using core::IContainer;
using core::MonoContainer;
using core::ProjectContainer;
using core::SceneContainer;
using engine::Object;

// A plain service whose name tells which container a lookup was answered from.
struct Audio {
  std::string Name;
};

// Sets an authored field by its described name, the way scene data does.
template <class T, class V>
void Author(T& target, std::string_view name, V value) {
  for (const engine::FieldInfo& f : engine::FieldsOf<T>())
    if (f.Name == name) {
      // The value is written through an untyped address, so V must be exactly the field's type.
      // Callers therefore spell out types such as engine::Ref<MonoContainer> instead of relying on
      // conversions.
      ASSERT_EQ(f.Type->Type, std::type_index(typeid(V))) << name;
      *static_cast<V*>(f.Address(&target)) = std::move(value);
      // Leaves at the first match; reaching the end of the loop means that the name is not
      // described, which fails the test.
      return;
    }
  FAIL() << "no field " << name;
}

// Records how often and with what container it was run, and can bind a service of its own.
class CountingInstaller : public core::AMonoInstaller {
 public:
  int Runs = 0;
  IContainer* Received = nullptr;
  // Taken during Install, because a check after activation could not tell whether the instance was
  // already set while installers ran.
  SceneContainer* SceneInstanceSeen = nullptr;
  std::shared_ptr<Audio> Binds;
  void Install(IContainer& container) override {
    ++Runs;
    Received = &container;
    SceneInstanceSeen = SceneContainer::Instance();
    // Null by default, so the installer binds nothing unless a test asks for it.
    if (Binds) container.Bind(Binds);
  }
};

class AudioGroup : public engine::Behaviour, public core::IComponent {
 public:
  // Binds by reference: the scene object owns the behaviour, not the container.
  void Register(IContainer& container) override { container.Bind(*this); }
};

class AudioAsset : public engine::Asset, public core::IComponent {
 public:
  void Register(IContainer& container) override { container.Bind(*this); }
};

// Lacks core::IComponent, so a container cannot ask it to register itself.
class NotAComponent : public engine::Behaviour {};

class MonoContainerTest : public ::testing::Test {
 protected:
  // Objects start inactive so authored fields are set before the container wakes.
  template <class C>
  C& Inactive(const std::string& name) {
    // The component is added while the object is inactive, so waking waits until the test calls
    // SetActive(true).
    Object* o = Object::Create(name);
    o->SetActive(false);
    return o->AddComponent<C>();
  }

  // Scene data refers to types by their registered names, so these must be known before any file
  // is loaded.
  void SetUp() override {
    auto& r = engine::TypeRegistry::Instance();
    core::RegisterCoreTypes(r);
    r.Component<CountingInstaller>("TestCountingInstaller");
    r.Component<AudioGroup>("TestAudioGroup");
    r.Asset<AudioAsset>("TestAudioAsset");
  }
  void Write(const std::string& key, const std::string& text) { std::ofstream(dir / key) << text; }

  // Declared before the runtime, which takes its path on construction; it is also removed after
  // the runtime has gone.
  testsupport::TempDir dir;
  testsupport::StoreRuntime runtime{{.Assets = dir.Path()}};
};

TEST_F(MonoContainerTest, WakingFromSceneDataRunsInstallersAndBindsItsObject) {
  Write("audio.json", R"({"kind": "config", "type": "TestAudioAsset"})");
  // The asset installer lists the audio asset by file name and registers it when the container
  // installs.
  Write("installer.json", R"({"kind": "config", "type": "SOInstaller",
                              "_components": ["audio.json"]})");
  // An entry such as @self/TestAudioGroup points to the component of that type on the same object.
  // The container reaches the group through the MonoInstaller and the audio asset through
  // installer.json, so three installers of different kinds take part.
  Write("scene.json", R"({"kind": "prefab", "root": {"name": "Scene", "components": [
      {"type": "SceneContainer",
       "_monoInstallers": ["@self/TestCountingInstaller", "@self/MonoInstaller"],
       "_soInstallers": ["installer.json"]},
      {"type": "TestCountingInstaller"},
      {"type": "MonoInstaller", "_sceneComponents": ["@self/TestAudioGroup"]},
      {"type": "TestAudioGroup"}]}})");
  auto prefab = engine::AssetDatabase::Load<engine::Prefab>("scene.json");
  ASSERT_TRUE(prefab);
  // The prefab root is active, so the container has woken and installed by the time this returns.
  Object* root = engine::Instantiate(*prefab);
  auto* scene = root->GetComponent<SceneContainer>();
  auto* installer = root->GetComponent<CountingInstaller>();

  EXPECT_TRUE(scene->IsInstalled());
  EXPECT_EQ(SceneContainer::Instance(), scene);
  EXPECT_EQ(installer->SceneInstanceSeen, scene);  // Reachable while installers run.
  EXPECT_EQ(installer->Received, scene);
  EXPECT_EQ(installer->Runs, 1);
  // The container binds the object it sits on without being told to.
  EXPECT_EQ(scene->Component<Object>().get(), root);
  EXPECT_EQ(scene->Component<AudioGroup>().get(), root->GetComponent<AudioGroup>());
  // Loading the same key again gives the same instance, so comparing pointers is enough.
  EXPECT_EQ(scene->Component<AudioAsset>(), engine::AssetDatabase::Load<AudioAsset>("audio.json"));
}

TEST_F(MonoContainerTest, SelfRegisteringListsAndInstallerBindingsLandInTheContainer) {
  auto& scene = Inactive<SceneContainer>("Scene");
  auto& installer = scene.GetObject().AddComponent<CountingInstaller>();
  installer.Binds = std::make_shared<Audio>(Audio{"music"});
  auto& group = scene.GetObject().AddComponent<AudioGroup>();
  auto asset = std::make_shared<AudioAsset>();
  // The three lists are filled before activation, since installation reads them when the container
  // wakes.
  scene.SetMonoInstallers({&installer});
  scene.SetMonoComponents({&group});
  // The vector holds the base type engine::Asset because Author accepts only the field's exact
  // type.
  Author(scene, "_soComponents", std::vector<std::shared_ptr<engine::Asset>>{asset});
  scene.GetObject().SetActive(true);

  EXPECT_EQ(scene.Component<Audio>()->Name, "music");
  EXPECT_EQ(scene.Component<AudioGroup>().get(), &group);
  EXPECT_EQ(scene.Component<AudioAsset>(), asset);
}

TEST_F(MonoContainerTest, InstallOnAnInstalledContainerDoesNothing) {
  auto& scene = Inactive<SceneContainer>("Scene");
  auto& installer = scene.GetObject().AddComponent<CountingInstaller>();
  scene.SetMonoInstallers({&installer});
  scene.GetObject().SetActive(true);
  Object* other = Object::Create("Other");
  // Replaces the automatic binding of the container's own object. A repeated installation would
  // bind that object again and undo this.
  scene.Bind(*other);

  scene.Install();
  scene.Init();
  EXPECT_EQ(installer.Runs, 1);
  EXPECT_EQ(scene.Component<Object>().get(), other);  // No second binding of its own object.
}

TEST_F(MonoContainerTest, SceneResolvesOwnBindingsFirstThenTheProjectContainer) {
  auto& project = Inactive<ProjectContainer>("Project");
  // Woken before the scene container, so the instance exists when the scene looks for its top.
  project.GetObject().SetActive(true);
  auto projectAudio = std::make_shared<Audio>(Audio{"project"});
  project.Bind(projectAudio);
  project.Bind(std::make_shared<int>(1));

  auto& scene = Inactive<SceneContainer>("Scene");
  scene.GetObject().SetActive(true);
  // The same key as in the project container with another value, so the result shows which one
  // answered.
  scene.Bind(std::make_shared<int>(2));

  EXPECT_EQ(ProjectContainer::Instance(), &project);
  // Waking moves the project object out of the active scene, so it can outlive a scene change.
  EXPECT_EQ(project.GetObject().GetScene(), &runtime.Scenes().PersistentScene());
  EXPECT_EQ(scene.Component<Audio>(), projectAudio);
  EXPECT_EQ(*scene.Component<int>(), 2);
  // The project container has bound an object under this key too, but the scene's own is found
  // first.
  EXPECT_EQ(scene.Component<Object>().get(), &scene.GetObject());
  std::shared_ptr<double> none;
  // Neither container has a double, so the search runs to the end of the chain and gives false.
  EXPECT_FALSE(scene.TryGetComponent(none));
}

TEST_F(MonoContainerTest, TopContainerChoiceFollowsTheKindAndTheCustomFlag) {
  auto& project = Inactive<ProjectContainer>("Project");
  project.GetObject().SetActive(true);
  project.Bind(std::make_shared<Audio>(Audio{"project"}));
  auto& custom = Inactive<MonoContainer>("Custom");
  Author(custom, "_useCustomTopContainer", true);  // No custom top set: the chain ends here.
  custom.GetObject().SetActive(true);
  custom.Bind(std::make_shared<Audio>(Audio{"custom"}));

  auto& scene = Inactive<SceneContainer>("Scene");
  Author(scene, "_useCustomTopContainer", true);
  // The flag and the reference work together; with the flag off, the scene would have used the
  // project container and the name would be project.
  Author(scene, "_topContainer", engine::Ref<MonoContainer>(&custom));
  scene.GetObject().SetActive(true);
  EXPECT_EQ(scene.Component<Audio>()->Name, "custom");

  // A plain engine-hosted container falls back to the scene container by default.
  auto& child = Inactive<MonoContainer>("Child");
  child.GetObject().SetActive(true);
  // The child has no audio and neither has the scene, so the lookup goes child, scene, custom and
  // stops at the third.
  EXPECT_EQ(child.Component<Audio>()->Name, "custom");
  EXPECT_EQ(child.Component<Object>().get(), &child.GetObject());

  // The project container ignores the flag and uses only its authored top.
  auto& second = Inactive<ProjectContainer>("Project2");
  // The flag is left at its default here, yet the authored top is used.
  Author(second, "_topContainer", engine::Ref<MonoContainer>(&project));
  second.GetObject().SetActive(true);
  EXPECT_EQ(second.Component<Audio>()->Name, "project");
  // The container that woke last takes over the instance.
  EXPECT_EQ(ProjectContainer::Instance(), &second);
}

TEST_F(MonoContainerTest, EntryThatIsNotAComponentStopsInstallationWithOneErrorLine) {
  auto& scene = Inactive<SceneContainer>("Scene");
  auto& bad = scene.GetObject().AddComponent<NotAComponent>();
  auto& good = scene.GetObject().AddComponent<AudioGroup>();
  // The bad entry comes first, so a missing AudioGroup later shows that the entries after it were
  // not processed.
  scene.SetMonoComponents({&bad, &good});
  // Capturing starts just before activation, so only lines written while waking are counted.
  engine::LogCapture log;
  scene.GetObject().SetActive(true);

  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Error);
  // The message names the container, the list, the index and the offending entry, which is enough
  // to find it in the scene data.
  EXPECT_EQ(log.Lines()[0].Text,
            "core::SceneContainer on 'Scene': entry 0 of _monoComponents ((anonymous "
            "namespace)::NotAComponent on 'Scene') is not an IComponent; installation stopped");
  EXPECT_FALSE(scene.IsInstalled());
  std::shared_ptr<AudioGroup> group;
  // The lookup gives false instead of throwing even though installation was broken off.
  EXPECT_FALSE(scene.TryGetComponent(group));
}

TEST_F(MonoContainerTest, CallsBeforeInstallationThrowExceptTryGetComponent) {
  auto& scene = Inactive<SceneContainer>("Scene");
  // The object is still inactive, so nothing has been installed. Component and Bind treat this as
  // an error, while TryGetComponent reports it as not found.
  EXPECT_THROW(scene.Component<Audio>(), core::InjectorException);
  EXPECT_THROW(scene.Bind(std::make_shared<Audio>()), core::InjectorException);
  std::shared_ptr<Audio> audio;
  EXPECT_FALSE(scene.TryGetComponent(audio));
}

TEST_F(MonoContainerTest, DestroyedContainersAndBehavioursReadAsGone) {
  auto& project = Inactive<ProjectContainer>("Project");
  project.GetObject().SetActive(true);
  project.Bind(std::make_shared<Audio>(Audio{"project"}));
  auto& scene = Inactive<SceneContainer>("Scene");
  scene.GetObject().SetActive(true);
  Object* holder = Object::Create("Holder");
  // The container does not keep this behaviour alive, so it must notice when the holder is
  // destroyed.
  scene.Bind(holder->AddComponent<AudioGroup>());

  engine::Destroy(holder);
  engine::Destroy(&project.GetObject());
  // Destroy only marks the objects; they are gone after the frame.
  runtime.Frame();
  EXPECT_EQ(ProjectContainer::Instance(), nullptr);
  std::shared_ptr<AudioGroup> group;
  // The key remains in the container, so the lookup succeeds with a null. Callers have to check
  // the pointer as well as the result.
  EXPECT_TRUE(scene.TryGetComponent(group));  // Still bound, as a null.
  EXPECT_EQ(group, nullptr);
  // Audio was bound only in the project container, and the scene treats its destroyed top as
  // absent instead of following it.
  EXPECT_THROW(scene.Component<Audio>(), core::InjectorException);  // Top gone: chain ends.

  engine::Destroy(&scene.GetObject());
  runtime.Frame();
  // The static instance is cleared with its container, so code that asks later gets null and not a
  // dangling pointer.
  EXPECT_EQ(SceneContainer::Instance(), nullptr);
}

}  // namespace
