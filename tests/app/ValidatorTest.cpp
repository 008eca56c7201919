/*
 * Writes small asset trees to a temporary folder and checks what the validator reports for them.
 * GoodTree supplies a tree that must pass, and each broken case changes one file of it and lists
 * the exact messages expected. WriteTree puts the files on disk together with the sound the clip
 * names, after which ValidateAssets gives the messages and RunValidator the exit code. Because
 * every case starts from the same good tree, the messages can come only from the changed file and
 * its effect on the others.
 */
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AssetValidator.h"
#include "engine/audio/Wav.h"
#include "support/TestSupport.h"

namespace {

using Files = std::map<std::string, std::string>;

// A small tree of every shape the walk meets: a config-free material, a clip with its WAV, a
// prefab with an in-file reference and a scene that names them.
Files GoodTree() {
  // The scene refers to the clip and the prefab, and the prefab to the material, so breaking one
  // leaf also affects the files above it. The WAV is binary and is added by WriteTree instead.
  return {
      {"materials/wood.json", R"({"kind":"material","color":"#6FA35A"})"},
      {"sounds/tick.json", R"({"kind":"clip","file":"sounds/tick.wav"})"},
      {"prefabs/block.json", R"({"kind":"prefab","root":{"name":"Block","components":[
          {"type":"MeshRenderer","materials":["materials/wood.json"]},
          {"type":"Rigidbody","mass":2},
          {"type":"LevelObjectTemplate","meshRenderer":"@self/MeshRenderer"}]}})"},
      {"scenes/main.json", R"({"kind":"scene","objects":[
          {"name":"Speaker","components":[{"type":"AudioSource","clip":"sounds/tick.json"}]},
          {"prefab":"prefabs/block.json"}]})"},
  };
}

void WriteTree(const testsupport::TempDir& dir, const Files& files) {
  for (const auto& [key, text] : files) {
    // The temporary folder starts without the subfolders, and an output stream does not create
    // them, so each file's parent is made first.
    std::filesystem::create_directories((dir.Path() / key).parent_path());
    std::ofstream(dir / key) << text;
  }
  // The WAV is written for every tree, whatever its clip says, and relies on the loop having made
  // the sounds folder. In ClipNamingNoWav this leaves tick.wav with no clip naming it, which
  // accounts for that case's second message.
  engine::PcmSound tick;
  tick.Samples.assign(64, 1000);
  ASSERT_TRUE(engine::WriteWavFile(dir / "sounds/tick.wav", tick));
}

TEST(ValidatorTest, GoodTreeHasNoProblems) {
  testsupport::TempDir dir;
  WriteTree(dir, GoodTree());
  std::vector<std::string> problems;
  // The four are the JSON assets; the WAV is on disk too but is not part of the count.
  EXPECT_EQ(app::ValidateAssets(dir.Path(), problems), 4);
  EXPECT_THAT(problems, testing::IsEmpty());
  EXPECT_EQ(app::RunValidator({dir.Path().string()}), 0);
}

// One fault and its full outcome. Name becomes part of the test's name, so it must be unique and
// hold only characters GoogleTest accepts there, such as letters and digits.
struct BrokenCase {
  const char* Name;
  std::string Key;
  std::string Text;                   // Replaces the good tree's file at Key.
  std::vector<std::string> Problems;  // "{root}" stands for the tree's folder.
};

// Works on its own copy of the lines and replaces the first marker in each; 6 is the length of
// "{root}". With root "/tmp/a", "{root}/sounds/tock.wav" becomes "/tmp/a/sounds/tock.wav". Lines
// with no marker pass through unchanged.
std::vector<std::string> WithRoot(std::vector<std::string> lines, const std::string& root) {
  for (std::string& line : lines)
    if (auto at = line.find("{root}"); at != std::string::npos) line.replace(at, 6, root);
  return lines;
}

class ValidatorBrokenTest : public testing::TestWithParam<BrokenCase> {};

// Each fault is reported once, against the file that holds it, though the files naming that
// file fail to load too.
TEST_P(ValidatorBrokenTest, NamesFilePathAndProblem) {
  testsupport::TempDir dir;
  Files files = GoodTree();
  // The map's index operator overwrites an existing entry or inserts a new one. That is how the
  // funnel case adds funnels/main.json, which the good tree does not have.
  files[GetParam().Key] = GetParam().Text;
  WriteTree(dir, files);
  std::vector<std::string> problems;
  app::ValidateAssets(dir.Path(), problems);
  // Whole vectors are compared, so an extra message, a missing one, a different order or a changed
  // word fails the case.
  EXPECT_EQ(problems, WithRoot(GetParam().Problems, dir.Path().string()));
  // The exit code is 1 however many problems there are: the funnel case has four.
  EXPECT_EQ(app::RunValidator({dir.Path().string()}), 1);
}

// The two oversized numbers fail at different stages. 1e308 fits in a double, so it parses and the
// range check rejects it at the mass field; 1e999 does not fit, so parsing fails and the message
// can name only the file's root. In the funnel case entry 0 is a valid prefab, while entries 1 and
// 2 each give one message against the funnel and one against the file they name. The last argument
// names each test after its case, so a failure shows which fault it was.
INSTANTIATE_TEST_SUITE_P(
    Faults, ValidatorBrokenTest,
    testing::Values(
        BrokenCase{"WrongFieldKind",
                   "prefabs/block.json",
                   R"({"kind":"prefab","root":{"components":[
                       {"type":"Rigidbody","mass":"heavy"}]}})",
                   {"prefabs/block.json at /root/components/0/mass: expected a number, got "
                    "\"heavy\""}},
        BrokenCase{"UnresolvedObjectReference",
                   "prefabs/block.json",
                   R"({"kind":"prefab","root":{"components":[
                       {"type":"LevelObjectTemplate","meshRenderer":"@lid/MeshRenderer"}]}})",
                   {"prefabs/block.json at /root/components/0/meshRenderer: expected the id of "
                    "an object in this file, got \"@lid/MeshRenderer\""}},
        BrokenCase{"ClipNamingNoWav",
                   "sounds/tick.json",
                   R"({"kind":"clip","file":"sounds/tock.wav"})",
                   {"sounds/tick.json: Audio file {root}/sounds/tock.wav (clip sounds/tick.json): "
                    "cannot be read; the clip is silent",
                    "sounds/tick.wav: expected a clip asset naming this file, found none"}},
        BrokenCase{"FunnelLevelThatDoesNotLoad",
                   "funnels/main.json",
                   R"({"kind":"config","type":"LevelList","_levels":
                       ["prefabs/block.json","levels/none.json","materials/wood.json"]})",
                   {"funnels/main.json at /_levels/1: expected a level that loads as a prefab, "
                    "got \"levels/none.json\"",
                    "funnels/main.json at /_levels/2: expected a level that loads as a prefab, "
                    "got \"materials/wood.json\"",
                    "levels/none.json at /: expected an asset file, got \"levels/none.json\" (no "
                    "file at {root}/levels/none.json)",
                    "materials/wood.json at /: expected a Prefab asset, got "
                    "\"materials/wood.json\" which is a Material"}},
        BrokenCase{"MassOutsideItsRange",
                   "prefabs/block.json",
                   R"({"kind":"prefab","root":{"components":[
                       {"type":"Rigidbody","mass":1e308}]}})",
                   {"prefabs/block.json at /root/components/0/mass: expected a number from "
                    "0.001 to 1000, got 1e+308"}},
        BrokenCase{"NumberBeyondADouble",
                   "materials/wood.json",
                   R"({"kind":"material","color":"#6FA35A","shininess":1e999})",
                   {"materials/wood.json at /: expected JSON the game can hold, got number "
                    "overflow parsing '1e999'"}},
        BrokenCase{"NestedTooDeep",
                   "materials/wood.json",
                   std::string(200000, '[') + std::string(200000, ']'),
                   {"materials/wood.json at /: expected at most 100 levels of nesting, got more"}},
        BrokenCase{"UnregisteredKind",
                   "materials/wood.json",
                   R"({"kind":"timber"})",
                   {"materials/wood.json at /kind: expected \"prefab\", \"scene\", \"config\" "
                    "or a registered asset kind, got \"timber\""}}),
    [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
