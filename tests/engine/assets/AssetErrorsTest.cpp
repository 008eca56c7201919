/*
 * Checks that a bad asset file fails its load with a null result and one readable error line. A
 * table lists small sets of JSON files with the message each must cause; the parameterised test
 * writes a set to a temporary folder, makes that folder the asset root and loads one key. The
 * message names the file, the path inside its JSON, what was expected and what was found. A
 * separate test covers a sound file requested as the wrong type.
 */
#include <fstream>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"

namespace assettest {
namespace {

using engine::AssetDatabase;
using engine::LogLevel;

// Files maps each asset key to the text written under it, and Load is the key requested. An empty
// map leaves the folder without files, as the missing file case needs.
struct BadCase {
  const char* Name;
  std::map<std::string, std::string> Files;
  std::string Load;
  // Compared as a prefix, so a case can leave out the end of a message, such as the parser's own
  // details.
  std::string Line;  // The one error line, after "Asset load failed: ".
};

// Wraps component JSON in a one-object prefab. The first component is then found at
// /root/components/0, and the root's id lets a case refer to it as "@a". The asset type of the
// same name has to be written engine::Prefab in this file.
std::string Prefab(const std::string& components) {
  return R"({"kind":"prefab","root":{"id":"a","components":[)" + components + "]}}";
}

// Defined above kCases because the table copies it while being initialised, and globals in one
// file are initialised from top to bottom.
const std::string kMover = R"({"kind":"prefab","root":{"components":[{"type":"Mover"}]}})";

// A value `depth` arrays deep.
std::string Nested(int depth) {
  // Nested(2) gives "[[]]".
  return std::string(static_cast<size_t>(depth), '[') +
         std::string(static_cast<size_t>(depth), ']');
}

// Errors surface at different stages. 1e999 does not fit a double, so parsing fails and the path
// is "/"; 1e300 parses and is refused at the field, which holds a float. When the fault lies in a
// referenced file, the line names that file and adds the one being loaded. The 90 arrays sit
// inside four outer levels, 94 in all and below the limit of 100, so that case gets as far as the
// type check; its value is shown as 37 brackets plus "...", 40 characters.
const BadCase kCases[] = {
    {"MissingFile", {}, "none.json", "none.json at /: expected an asset file, got \"none.json\""},
    {"BadJson",
     {{"p.json", "{\"kind\": \"prefab\",,}"}},
     "p.json",
     "p.json at /: expected valid JSON, got parse error at line 1"},
    {"UnknownKind",
     {{"p.json", R"({"kind":"potato"})"}},
     "p.json",
     "p.json at /kind: expected \"prefab\", \"scene\", \"config\" or a registered asset kind, "
     "got \"potato\""},
    {"UnknownConfigType",
     {{"c.json", R"({"kind":"config","type":"Nope"})"}},
     "c.json",
     "c.json at /type: expected a registered asset type, got \"Nope\""},
    {"UnknownComponentType",
     {{"p.json", Prefab(R"({"type":"Nope"})")}},
     "p.json",
     "p.json at /root/components/0/type: expected a registered component type, got \"Nope\""},
    {"FieldOfWrongKind",
     {{"p.json", Prefab(R"({"type":"Mover","speed":"fast"})")}},
     "p.json",
     "p.json at /root/components/0/speed: expected a number, got \"fast\""},
    {"UnknownField",
     {{"p.json", Prefab(R"({"type":"Mover","sped":1})")}},
     "p.json",
     "p.json at /root/components/0/sped: expected a described field name, got unknown field "
     "\"sped\""},
    {"UnresolvedId",
     {{"p.json", Prefab(R"({"type":"Holder","target":"@zz"})")}},
     "p.json",
     "p.json at /root/components/0/target: expected the id of an object in this file, got "
     "\"@zz\""},
    {"MissingComponent",
     {{"p.json", Prefab(R"({"type":"Holder","mover":"@a/Mover"})")}},
     "p.json",
     "p.json at /root/components/0/mover: expected a Mover on \"@a\", found none"},
    {"MissingAsset",
     {{"p.json", Prefab(R"({"type":"Holder","config":"configs/none.json"})")}},
     "p.json",
     "p.json at /root/components/0/config: expected an asset file, got \"configs/none.json\""},
    {"AssetOfWrongType",
     {{"p.json", Prefab(R"({"type":"Holder","config":"m.json"})")}, {"m.json", kMover}},
     "p.json",
     "p.json at /root/components/0/config: expected an asset of type TestConfig, got "
     "\"m.json\" which is a Prefab"},
    {"ErrorInsideNestedPrefab",
     {{"p.json", R"({"kind":"prefab","root":{"children":[{"prefab":"q.json"}]}})"},
      {"q.json", Prefab(R"({"type":"Mover","speed":true})")}},
     "p.json",
     "q.json at /root/components/0/speed: expected a number, got true (loading p.json)"},
    {"ConfigCycle",
     {{"a.json", R"({"kind":"config","type":"TestConfig","next":"b.json"})"},
      {"b.json", R"({"kind":"config","type":"TestConfig","next":"a.json"})"}},
     "a.json",
     "b.json at /next: expected no reference cycle, got a.json -> b.json -> a.json (loading "
     "a.json)"},
    {"PrefabContainsItself",
     {{"s.json", R"({"kind":"prefab","root":{"children":[{"prefab":"s.json"}]}})"}},
     "s.json",
     "s.json at /root/children/0/prefab: expected no reference cycle, got s.json -> s.json"},
    {"LayerOutOfRange",
     {{"p.json", R"({"kind":"prefab","root":{"layer":40}})"}},
     "p.json",
     "p.json at /root/layer: expected a layer from 0 to 31, got 40"},
    {"IntegerBeyondItsType",
     {{"p.json", Prefab(R"({"type":"Holder","count":3000000000})")}},
     "p.json",
     "p.json at /root/components/0/count: expected an integer from -2147483648 to 2147483647, "
     "got 3000000000"},
    {"WholeFloatBeyondAnyInteger",
     {{"p.json", Prefab(R"({"type":"Holder","count":1e30})")}},
     "p.json",
     "p.json at /root/components/0/count: expected an integer from -2147483648 to 2147483647, "
     "got 1e+30"},
    {"NumberBeyondAFloat",
     {{"p.json", Prefab(R"({"type":"Mover","speed":-1e300})")}},
     "p.json",
     "p.json at /root/components/0/speed: expected a number from -3.4028234663852886e+38 to "
     "3.4028234663852886e+38, got -1e+300"},
    {"ColourChannelBeyondAFloat",
     {{"p.json", Prefab(R"({"type":"Holder","tint":[1e300,0,0]})")}},
     "p.json",
     "p.json at /root/components/0/tint: expected a colour [r, g, b, a] or \"#RRGGBB\", got "
     "[1e+300,0,0]"},
    {"IntegerOutsideTheDeclaredRange",
     {{"p.json", Prefab(R"({"type":"Mover","wheels":9})")}},
     "p.json",
     "p.json at /root/components/0/wheels: expected an integer from 0 to 8, got 9"},
    {"ListElementOutsideTheDeclaredRange",
     {{"p.json", Prefab(R"({"type":"Mover","gears":[1,2,0.25]})")}},
     "p.json",
     "p.json at /root/components/0/gears/2: expected a number from 0.5 to 4, got 0.25"},
    {"NumberBeyondADouble",
     {{"p.json", Prefab(R"({"type":"Mover","speed":1e999})")}},
     "p.json",
     "p.json at /: expected JSON the game can hold, got number overflow parsing '1e999'"},
    // Deep enough to exhaust the stack of any recursive walk.
    {"NestedTooDeep",
     {{"p.json", Prefab(R"({"type":"Mover","speed":)" + Nested(200000) + "}")}},
     "p.json",
     "p.json at /: expected at most 100 levels of nesting, got more"},
    {"DeepValueIsShownCut",
     {{"p.json", Prefab(R"({"type":"Mover","speed":)" + Nested(90) + "}")}},
     "p.json",
     "p.json at /root/components/0/speed: expected a number, got " + std::string(37, '[') + "..."},
    {"OverrideOfAbsentComponent",
     {{"p.json",
       R"({"kind":"prefab","root":{"children":[{"prefab":"m.json","overrides":{"Holder":{}}}]}})"},
      {"m.json", kMover}},
     "p.json",
     "p.json at /root/children/0/overrides/Holder: expected a component of the instance, got "
     "\"Holder\""},
};

// Joins the asset fixture to the table, so each row runs as a test with its own setup.
class AssetErrorsTest : public AssetsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(AssetErrorsTest, FailedLoadWritesOneLineAndGivesNull) {
  testsupport::TempDir dir;
  // The stream is a temporary, so each file is flushed and closed at the end of its statement,
  // before anything loads it.
  for (const auto& [key, text] : GetParam().Files) std::ofstream(dir / key) << text;
  AssetDatabase::SetRoot(dir.Path());

  // Starts after the root is changed, so the count of one covers the load alone.
  engine::LogCapture log;
  EXPECT_EQ(AssetDatabase::LoadAsset(GetParam().Load), nullptr);
  // An ASSERT, because the next checks index the first line and must not run on an empty log.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
  EXPECT_THAT(log.Lines()[0].Text, ::testing::StartsWith("Asset load failed: " + GetParam().Line));
  // A failed load must leave nothing cached under its key.
  EXPECT_FALSE(AssetDatabase::IsLoaded(GetParam().Load));
}

// The row's Name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Files, AssetErrorsTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(AssetsTest, LoadOfTheWrongAssetTypeIsRefused) {
  engine::LogCapture log;
  // The type is checked against the asset that was built, so the refusal concerns this request and
  // not the file.
  EXPECT_EQ(AssetDatabase::Load<TestConfig>("prefabs/mover.json"), nullptr);
  EXPECT_TRUE(
      log.Contains("Asset load failed: prefabs/mover.json at /: expected a TestConfig "
                   "asset, got \"prefabs/mover.json\" which is a Prefab"));
  // The file itself was fine: it stays loaded for those who ask for a prefab.
  EXPECT_NE(AssetDatabase::Load<engine::Prefab>("prefabs/mover.json"), nullptr);
}

}  // namespace
}  // namespace assettest
