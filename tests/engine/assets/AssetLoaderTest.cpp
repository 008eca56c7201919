#include <gtest/gtest.h>

#include <fstream>

#include "AssetsFixture.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"

namespace assettest {
namespace {

using engine::AssetDatabase;
using engine::AssetLoader;

TEST_F(AssetsTest, AsyncLoadCompletesOnlyWhenPolledAndUnloadsOnceReleased) {
  engine::AssetHandle handle = AssetLoader::LoadAsync("prefabs/tower.json");
  EXPECT_FALSE(handle.IsDone());
  EXPECT_LT(handle.Progress(), 1.0f);

  // Parsed on the loader thread, but nothing is built until the main thread polls.
  AssetLoader::WaitForParsing();
  EXPECT_FALSE(handle.IsDone());
  EXPECT_FLOAT_EQ(handle.Progress(), 0.9f);
  EXPECT_FALSE(AssetDatabase::IsLoaded("prefabs/tower.json"));
  EXPECT_EQ(handle.Result<engine::Prefab>(), nullptr);

  _runtime.Frame();
  ASSERT_TRUE(handle.IsDone());
  EXPECT_FLOAT_EQ(handle.Progress(), 1.0f);
  auto prefab = handle.Result<engine::Prefab>();
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->Root()->Name(), "Tower");
  EXPECT_TRUE(AssetDatabase::IsLoaded("configs/base.json"));

  // A second handle to a loaded asset still completes through the poll.
  engine::AssetHandle again = AssetLoader::LoadAsync("prefabs/tower.json");
  EXPECT_FALSE(again.IsDone());
  _runtime.Frame();
  EXPECT_EQ(again.Result<engine::Prefab>(), prefab);
  EXPECT_EQ(AssetLoader::RefCount("prefabs/tower.json"), 2);

  // Held by a handle (and by `prefab`), nothing goes.
  again.Release();
  EXPECT_EQ(AssetLoader::RefCount("prefabs/tower.json"), 1);
  EXPECT_EQ(AssetLoader::UnloadUnused(), 0);
  handle.Release();
  prefab.reset();
  EXPECT_EQ(AssetLoader::RefCount("prefabs/tower.json"), 0);
  EXPECT_EQ(handle.Result<engine::Prefab>(), nullptr);
  // The prefab goes, and with it the config only its template held.
  EXPECT_EQ(AssetLoader::UnloadUnused(), 2);
  EXPECT_TRUE(AssetDatabase::LoadedKeys().empty());
}

// The loader thread survives any file: what the parser refuses fails that load alone.
TEST_F(AssetsTest, AsyncLoadOfABadFileCompletesWithNullAndOneLine) {
  testsupport::TempDir dir;
  std::ofstream(dir / "huge.json") << R"({"kind":"config","type":"TestConfig","value":1e999})";
  std::ofstream(dir / "deep.json") << std::string(100000, '[') + std::string(100000, ']');
  AssetDatabase::SetRoot(dir.Path());
  for (const char* key : {"missing.json", "huge.json", "deep.json"}) {
    SCOPED_TRACE(key);
    engine::LogCapture log;
    engine::AssetHandle handle = AssetLoader::LoadAsync(key);
    AssetLoader::WaitForParsing();
    AssetLoader::Poll();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_FALSE(handle.Succeeded());
    EXPECT_EQ(log.Count(std::string("Asset load failed: ") + key + " at /: expected "), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(AssetsTest, LoadReleasedBeforeItCompletesBuildsNothing) {
  engine::AssetHandle handle = AssetLoader::LoadAsync("configs/base.json");
  handle.Release();
  AssetLoader::WaitForParsing();
  AssetLoader::Poll();
  EXPECT_EQ(AssetLoader::PendingCount(), 0);
  EXPECT_FALSE(AssetDatabase::IsLoaded("configs/base.json"));
  EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
}  // namespace assettest
