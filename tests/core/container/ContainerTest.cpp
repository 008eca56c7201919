/*
 * Checks the dependency container on its own, without scene objects. Bindings are stored under the
 * static type given to Bind, and a lookup that finds nothing passes to the top container and ends
 * in an exception or, for TryGetComponent, in false. Init ties the parts together: it runs the
 * installers, fills the marked fields of bound objects and then calls the registered
 * initialisation hooks, once per container.
 */
#include "core/container/Container.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/container/InjectorException.h"
#include "engine/reflect/TypeRegistry.h"

namespace testgame {
// Lives in a named namespace so that the type name in the error messages is predictable.
struct Wallet {
  int Coins = 0;
};
}  // namespace testgame

namespace {

using core::Container;
using core::InjectorException;

// Used as a binding key that differs from the concrete type of the bound object.
struct IClock {
  virtual ~IClock() = default;
  virtual int Now() const = 0;
};
struct FixedClock : IClock {
  int Now() const override { return 7; }
};
struct Settings {};

// Marks two services for injection and one plain authored field that must stay untouched.
struct Shop {
  // The field has the same name as its type, so the type is written with its namespace.
  std::shared_ptr<testgame::Wallet> Wallet;
  std::shared_ptr<IClock> Clock;
  std::shared_ptr<Settings> Untouched;
  template <class D>
  static void Describe(D& d) {
    d.Inject("wallet", &Shop::Wallet);
    d.Inject("clock", &Shop::Clock);
  }
};
struct DerivedShop : Shop {
  std::shared_ptr<Settings> Extra;
  template <class D>
  static void Describe(D& d) {
    // The base description has to be called explicitly; without it the inherited fields would not
    // be marked when a DerivedShop is injected.
    Shop::Describe(d);
    d.Inject("extra", &DerivedShop::Extra);
  }
};

// Bound under an interface: only its registered runtime type says what to inject.
struct IPanel {
  // The virtual destructor makes the type polymorphic, so typeid on an IPanel yields the real
  // class of the object.
  virtual ~IPanel() = default;
};
struct Panel : IPanel {
  std::shared_ptr<testgame::Wallet> Wallet;
  template <class D>
  static void Describe(D& d) {
    d.Inject("wallet", &Panel::Wallet);
  }
};

// Writes each hook call into a list shared by several recorders, so the order across objects can
// be compared. The list is not owned and must outlive the recorder.
struct Recorder : core::IInitializable, core::IInstaller {
  std::vector<std::string>* Calls;
  std::string Name;
  Recorder(std::vector<std::string>& calls, std::string name)
      : Calls(&calls), Name(std::move(name)) {}
  void Init() override { Calls->push_back(Name + ":Init"); }
  void Install(core::IContainer&) override { Calls->push_back(Name + ":Install"); }
};

// Returns the text of the InjectorException thrown by the call. If nothing is thrown, the marker
// text makes the comparison fail visibly, and exceptions of other types pass through to the test
// framework.
std::string MessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const InjectorException& e) {
    return e.what();
  }
  return "<no exception>";
}

TEST(Container, BindingTheSameTypeTwiceKeepsTheSecond) {
  Container c;
  auto first = std::make_shared<testgame::Wallet>();
  auto second = std::make_shared<testgame::Wallet>();
  c.Bind(first);
  c.Bind(second);
  EXPECT_EQ(c.Component<testgame::Wallet>(), second);
}

TEST(Container, KeyIsTheTypeArgumentSoOneObjectServesSeveralKeys) {
  Container c;
  auto clock = std::make_shared<FixedClock>();
  c.Bind<IClock>(clock);
  // The type argument is deduced as FixedClock here, so this adds a second key and does not
  // replace the IClock binding.
  c.Bind(clock);
  EXPECT_EQ(c.Component<IClock>()->Now(), 7);
  EXPECT_EQ(c.Component<FixedClock>(), clock);
  std::shared_ptr<void> erased = c.Component(typeid(IClock));
  // The erased pointer must have been stored as an IClock pointer for this cast back from void to
  // be valid.
  EXPECT_EQ(static_cast<IClock*>(erased.get()), clock.get());
}

TEST(Container, BoundNullIsReturnedAsNullAndReportedPresent) {
  Container c;
  c.Bind<Settings>(nullptr);
  c.Bind(std::shared_ptr<testgame::Wallet>());
  EXPECT_EQ(c.Component<Settings>(), nullptr);
  // Starts non-null so that the check below proves the call has overwritten it with the bound
  // null.
  std::shared_ptr<testgame::Wallet> wallet = std::make_shared<testgame::Wallet>();
  EXPECT_TRUE(c.TryGetComponent(wallet));
  EXPECT_EQ(wallet, nullptr);
}

TEST(Container, NotBoundAnywhereThrowsWithTheFullTypeName) {
  Container project;
  // The scene container has the project container on top, so the exception shows that both were
  // searched.
  Container scene(&project);
  EXPECT_EQ(MessageOf([&] { scene.Component<testgame::Wallet>(); }),
            "testgame::Wallet is not at container");
  // The lookup by typeid has no static type to print, so the name comes from the type_info,
  // template arguments included.
  EXPECT_EQ(MessageOf([&] { scene.Component(typeid(std::vector<int>)); }),
            "std::vector<int, std::allocator<int> > is not at container");
}

TEST(Container, TryGetComponentOnAnEmptyChainIsFalseAndNullWithoutThrowing) {
  Container project;
  Container scene(&project);
  auto wallet = std::make_shared<testgame::Wallet>();
  testgame::Wallet* raw = wallet.get();
  EXPECT_FALSE(scene.TryGetComponent(wallet));
  EXPECT_EQ(wallet, nullptr);
  // The raw pointer overload follows the same rule: a failed lookup also clears the output.
  EXPECT_FALSE(scene.TryGetComponent(raw));
  EXPECT_EQ(raw, nullptr);
}

TEST(Container, LookupMissingHerePassesToTheTopContainer) {
  Container project;
  Container scene;
  // The top container may also be set after construction, with the same effect as passing it to
  // the constructor.
  scene.SetTopContainer(&project);
  auto projectWallet = std::make_shared<testgame::Wallet>();
  auto sceneWallet = std::make_shared<testgame::Wallet>();
  auto clock = std::make_shared<FixedClock>();
  project.Bind(projectWallet);
  project.Bind<IClock>(clock);
  scene.Bind(sceneWallet);

  // Both containers have a wallet, and the nearer one wins.
  EXPECT_EQ(scene.Component<testgame::Wallet>(), sceneWallet);
  EXPECT_EQ(scene.Component<IClock>(), clock);
  std::shared_ptr<IClock> found;
  EXPECT_TRUE(scene.TryGetComponent(found));
  EXPECT_EQ(found, clock);
  EXPECT_EQ(project.Component<testgame::Wallet>(), projectWallet);  // Never downwards.
}

TEST(Container, InjectFillsMarkedFieldsOnlyAndNamesWhatIsMissing) {
  Container c;
  auto wallet = std::make_shared<testgame::Wallet>();
  auto clock = std::make_shared<FixedClock>();
  c.Bind(wallet);
  c.Bind<IClock>(clock);
  c.Bind(std::make_shared<Settings>());

  DerivedShop shop;
  // The object is a DerivedShop, but the description used is that of Shop, so Extra stays null.
  c.Inject<Shop>(shop);  // The fields of the type argument only.
  EXPECT_EQ(shop.Wallet, wallet);
  EXPECT_EQ(shop.Clock, clock);
  EXPECT_EQ(shop.Extra, nullptr);
  EXPECT_EQ(shop.Untouched, nullptr);

  c.Inject(shop);  // Inherited fields come with the derived description.
  EXPECT_NE(shop.Extra, nullptr);

  Container empty;
  Shop other;
  // The wallet is described before the clock, so it is the first missing type and the one named.
  EXPECT_EQ(MessageOf([&] { empty.Inject(other); }), "testgame::Wallet is not at container");
}

TEST(Container, InitInstallsThenInjectsAndInitialisesExactlyOnce) {
  std::vector<std::string> calls;
  Recorder a(calls, "a"), b(calls, "b");
  Container c(std::vector<core::IInstaller*>{&a, &b});
  // Registered in the opposite order to the installers, so the expected list tells the two orders
  // apart.
  c.RegisterInitializable(&b);
  c.RegisterInitializable(&a);
  auto shop = std::make_shared<Shop>();
  auto wallet = std::make_shared<testgame::Wallet>();
  // Bound before the services it needs, which works because its fields are filled during Init and
  // not on binding.
  c.Bind(shop);
  c.Bind(wallet);
  c.Bind<IClock>(std::make_shared<FixedClock>());

  c.Init();
  // All installers run in list order before the first hook, and the hooks follow in order of
  // registration.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:Install", "b:Install", "b:Init", "a:Init"}));
  EXPECT_EQ(shop->Wallet, wallet);

  // A second Init neither injects again (a rebinding would show) nor calls the hooks again.
  c.Bind(std::make_shared<testgame::Wallet>());
  c.Init();
  c.Install();
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(shop->Wallet, wallet);
  EXPECT_TRUE(c.IsInstalled() && c.IsInitialized());
}

TEST(Container, InitInjectsByTheRegisteredRuntimeTypeOfAnObjectBoundUnderAnInterface) {
  // Registration links the runtime type to its description. The binding key is IPanel, which has
  // no description of its own, so the container could not find the marked field otherwise.
  engine::TypeRegistry::Instance().Struct<Panel>("ContainerTestPanel");
  Container c;
  auto panel = std::make_shared<Panel>();
  auto wallet = std::make_shared<testgame::Wallet>();
  c.Bind<IPanel>(panel);
  c.Bind(wallet);
  c.Init();
  EXPECT_EQ(panel->Wallet, wallet);
}

}  // namespace
