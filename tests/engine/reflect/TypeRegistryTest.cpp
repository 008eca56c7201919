/*
 * Registers a component and a struct, then checks what the registry knows about them: field order
 * and kinds, the factory, service injection, and JSON written and read back. Each type lists its
 * members in a static Describe template. The tests look those fields up by name and reach them
 * through an untyped address, taken relative to what Self returns for the object, then compare
 * with the real C++ members.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/reflect/FieldJson.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using engine::FieldKind;
using nlohmann::json;

// The destructor is not pure, so a test can create an IClock directly and use it as the service.
struct IClock {
  virtual ~IClock() = default;
};

enum class Shape { Box, Ball, Capsule };

struct Spot {
  engine::Vec2 At{0, 0};
  std::vector<int> Marks;
  template <class D>
  static void Describe(D& d) {
    d.Field("at", &Spot::At);
    d.Field("marks", &Spot::Marks);
  }
};

class BaseBody : public engine::Behaviour {
 public:
  float Mass = 1;
  template <class D>
  static void Describe(D& d) {
    d.Field("mass", &BaseBody::Mass);
    // Describe is a member of the class, so it may name the private _isKinematic, which code
    // outside could not.
    d.Field("isKinematic", &BaseBody::_isKinematic);
  }
  bool Kinematic() const { return _isKinematic; }

 private:
  bool _isKinematic = false;
};

class Body : public BaseBody {
 public:
  Shape Form = Shape::Box;
  double Drag = 0;
  std::string Label;
  engine::Vec3 Size{1, 1, 1};
  engine::Vec4 Extra{0, 0, 0, 0};
  engine::Quat Turn = engine::math::Identity;
  engine::Color Tint;
  std::vector<Spot> Spots;
  template <class D>
  static void Describe(D& d) {
    // Calling the base first puts mass and isKinematic at positions 0 and 1, ahead of the fields
    // below. Without this call they would be missing from Body's list.
    BaseBody::Describe(d);
    d.Field("form", &Body::Form);
    d.Field("drag", &Body::Drag);
    d.Field("label", &Body::Label);
    d.Field("size", &Body::Size);
    d.Field("extra", &Body::Extra);
    d.Field("turn", &Body::Turn);
    d.Field("tint", &Body::Tint);
    d.Field("spots", &Body::Spots);
    // Inject marks the member as a service and not as data: it dumps as null, and a value given
    // for it in JSON is refused.
    d.Inject("clock", &Body::_clock);
  }
  const std::shared_ptr<IClock>& Clock() const { return _clock; }

 private:
  std::shared_ptr<IClock> _clock;
};

class TypeRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is one shared instance while SetUp runs before each test, so registering the
    // same types again must do no harm.
    auto& r = engine::TypeRegistry::Instance();
    r.Component<Body>("ReflectBody");
    r.Struct<Spot>("ReflectSpot");
  }
  engine::Runtime _runtime;
};

TEST_F(TypeRegistryTest, DescribesBaseFieldsFirstAndFindsByNameAndType) {
  auto& r = engine::TypeRegistry::Instance();
  const engine::TypeInfo* byName = r.Find("ReflectBody");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName, r.Find<Body>());
  EXPECT_EQ(byName->Category, engine::TypeCategory::Component);
  ASSERT_GE(byName->Fields->size(), 2u);
  EXPECT_EQ((*byName->Fields)[0].Name, "mass");
  EXPECT_EQ((*byName->Fields)[1].Name, "isKinematic");
  EXPECT_EQ(byName->FindField("form")->Type->Kind, FieldKind::Enum);
  EXPECT_EQ(byName->FindField("spots")->Type->Element->Kind, FieldKind::Struct);

  // The factory makes the registered type; fields are reached through Self.
  std::unique_ptr<engine::Behaviour> made = byName->NewComponent();
  auto* body = dynamic_cast<Body*>(made.get());
  ASSERT_NE(body, nullptr);
  *static_cast<float*>(byName->FindField("mass")->Address(byName->Self(*made))) = 3;
  // The write above went through an untyped address, so its cast had to match the declared type of
  // the field, float.
  EXPECT_FLOAT_EQ(body->Mass, 3);
  EXPECT_EQ(r.FindFor(*made), byName);
}

TEST_F(TypeRegistryTest, InjectableFieldExposesItsServiceType) {
  const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find<Body>();
  const engine::FieldInfo* clock = info->FindField("clock");
  ASSERT_NE(clock, nullptr);
  EXPECT_TRUE(clock->Injectable);
  EXPECT_EQ(clock->Type->Kind, FieldKind::Service);
  EXPECT_EQ(clock->Type->Target, std::type_index(typeid(IClock)));

  Body body;
  auto service = std::make_shared<IClock>();
  // This reaches the private _clock without naming it. The pointer passed is a shared_ptr to
  // IClock, the type that Target reports.
  clock->Type->SetService(clock->Address(info->Self(body)), service);
  EXPECT_EQ(body.Clock(), service);
}

TEST_F(TypeRegistryTest, DumpReadsBackToTheSameValues) {
  const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find<Body>();
  Body source;
  source.Mass = 2.5f;
  source.Form = Shape::Capsule;
  source.Drag = 0.125;
  source.Label = "crate";
  source.Size = {1, 2, 3};
  source.Extra = {4, 3, 2, 1};
  source.Turn = engine::math::Euler(10, 20, 30);
  source.Tint = {0.5f, 0.25f, 1, 0.75f};
  source.Spots = {{{1, 2}, {3, 4}}, {{5, 6}, {}}};
  json dumped = engine::DumpFields(*info->Fields, info->Self(source));
  // An enum is dumped as its number; Capsule is the third entry, so 2.
  EXPECT_EQ(dumped["form"], 2);
  EXPECT_EQ(dumped["clock"], nullptr);

  // The reader accepts no value for an injected field, so the key is removed before reading back.
  dumped.erase("clock");
  // The flag is private and has no setter, so the JSON is edited to show that reading reaches it.
  dumped["isKinematic"] = true;
  Body read;
  engine::ReadError error;
  ASSERT_TRUE(engine::ReadFields(*info->Fields, info->Self(read), dumped, "", nullptr, error))
      << error.Describe();
  EXPECT_FLOAT_EQ(read.Mass, 2.5f);
  EXPECT_TRUE(read.Kinematic());
  EXPECT_EQ(read.Form, Shape::Capsule);
  EXPECT_DOUBLE_EQ(read.Drag, 0.125);
  EXPECT_EQ(read.Label, "crate");
  EXPECT_EQ(read.Size, source.Size);
  EXPECT_EQ(read.Extra, source.Extra);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1 instead of the four components.
  EXPECT_NEAR(glm::abs(glm::dot(read.Turn, source.Turn)), 1.0f, 1e-5f);
  EXPECT_EQ(read.Tint, source.Tint);
  ASSERT_EQ(read.Spots.size(), 2u);
  EXPECT_EQ(read.Spots[0].Marks, (std::vector<int>{3, 4}));
  EXPECT_EQ(read.Spots[1].At, engine::Vec2(5, 6));
}

TEST_F(TypeRegistryTest, ReadStopsAtTheFirstWrongValue) {
  const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find<Body>();
  struct Case {
    json Fields;
    std::string Path;
    std::string Expected;
  };
  // Path leads to the exact element at fault: in the spots case the 1 is accepted and the "x"
  // after it is reported as /spots/0/marks/1.
  const Case cases[] = {
      {{{"mass", true}}, "/mass", "expected a number, got true"},
      {{{"form", 1.5}}, "/form", "expected an integer, got 1.5"},
      {{{"size", {1, 2}}}, "/size", "expected an array of 3 numbers, got [1,2]"},
      {{{"tint", "#12345"}}, "/tint", "expected a colour [r, g, b, a] or \"#RRGGBB\""},
      {{{"spots", {{{"marks", {1, "x"}}}}}}, "/spots/0/marks/1", "expected an integer"},
      {{{"clock", "svc"}}, "/clock", "expected nothing (the container injects this field)"},
  };
  for (const Case& c : cases) {
    Body body;
    engine::ReadError error;
    EXPECT_FALSE(engine::ReadFields(*info->Fields, info->Self(body), c.Fields, "", nullptr, error));
    EXPECT_EQ(error.Path, c.Path);
    // rfind from position 0 gives 0 when the message starts with the expected text, so a case may
    // leave out the rest.
    EXPECT_EQ(error.Expected.rfind(c.Expected, 0), 0u) << error.Expected;
  }
}

}  // namespace
