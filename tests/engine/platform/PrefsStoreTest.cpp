#include "engine/platform/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "engine/core/Log.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> AsideCopies(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
      found.push_back(entry.path());
  return found;
}

void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(PrefsStore, SetOfAnotherTypeReplacesTheValue) {
  testsupport::TempDir dir;
  {
    engine::PrefsStore store(dir / "prefs.sqlite");
    store.SetInt("k", 7);
    store.SetFloat("k", 2.5f);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_FLOAT_EQ(store.GetFloat("k", 0), 2.5f);
    store.SetString("k", "text");
    EXPECT_FLOAT_EQ(store.GetFloat("k", -3), -3);
    EXPECT_EQ(store.GetString("k", ""), "text");
    ASSERT_TRUE(store.Save());
  }
  engine::PrefsStore reopened(dir / "prefs.sqlite");
  EXPECT_EQ(reopened.GetString("k", ""), "text");
  EXPECT_EQ(reopened.GetInt("k", -1), -1);
}

TEST(PrefsStore, ValuesSurviveReopenExactly) {
  testsupport::TempDir dir;
  const std::string odd = std::string("a\0b", 3) + "\xe4\xb8\xad";
  {
    engine::PrefsStore store(dir / "prefs.sqlite");
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetFloat("f", 0.1f);
    store.SetString("s", odd);
    store.SetInt("unsaved_is_lost", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("unsaved_is_lost", 2);
  }
  engine::PrefsStore reopened(dir / "prefs.sqlite");
  EXPECT_EQ(reopened.GetInt("min", 0), std::numeric_limits<int>::min());
  EXPECT_EQ(reopened.GetFloat("f", 0), 0.1f);
  EXPECT_EQ(reopened.GetString("s", ""), odd);
  EXPECT_EQ(reopened.GetInt("unsaved_is_lost", 0), 1);
}

TEST(PrefsStore, DeleteKeyAndDeleteAllReachTheFile) {
  testsupport::TempDir dir;
  {
    engine::PrefsStore store(dir / "prefs.sqlite");
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("missing"));
    ASSERT_TRUE(store.Save());
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    ASSERT_TRUE(store.Save());
  }
  {
    engine::PrefsStore store(dir / "prefs.sqlite");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b", 0), 2);
    store.DeleteAll();
    store.SetInt("c", 3);
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
  }
  engine::PrefsStore store(dir / "prefs.sqlite");
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetInt("c", 0), 3);
}

struct BrokenFile {
  const char* Name;
  void (*Make)(const fs::path& file);
};

class PrefsStoreRecovery : public testing::TestWithParam<BrokenFile> {};

TEST_P(PrefsStoreRecovery, LogsMovesAsideAndStartsOnDefaults) {
  testsupport::TempDir dir;
  fs::path file = dir / "prefs.sqlite";
  GetParam().Make(file);
  auto originalSize = fs::file_size(file);

  engine::LogCapture log;
  {
    engine::PrefsStore store(file);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains(file.string())) << log.Lines()[0].Text;
    EXPECT_FALSE(store.HasKey("ls_current_level"));
    EXPECT_EQ(store.GetInt("ls_current_level", 0), 0);
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("ls_current_level", 4);
    EXPECT_TRUE(store.Save());
  }
  auto aside = AsideCopies(dir.Path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(fs::file_size(aside[0]), originalSize);

  engine::PrefsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("ls_current_level", 0), 4);
  EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Broken, PrefsStoreRecovery,
    testing::Values(BrokenFile{"GarbageBytes",
                               [](const fs::path& file) {
                                 std::ofstream out(file, std::ios::binary);
                                 for (int i = 0; i < 4096; ++i)
                                   out.put(static_cast<char>(i * 37 + 11));
                               }},
                    BrokenFile{"ForeignDatabase",
                               [](const fs::path& file) {
                                 RunSql(file, "CREATE TABLE scores(player TEXT, points INTEGER)");
                               }},
                    BrokenFile{"UnreadableValue",
                               [](const fs::path& file) {
                                 engine::PrefsStore{file}.Save();
                                 RunSql(file,
                                        "INSERT INTO prefs VALUES('ls_current_level', x'00ff')");
                               }},
                    BrokenFile{"TruncatedDatabase",
                               [](const fs::path& file) {
                                 {
                                   engine::PrefsStore store(file);
                                   for (int i = 0; i < 2000; ++i)
                                     store.SetString("key" + std::to_string(i),
                                                     std::string(100, 'x'));
                                   store.Save();
                                 }
                                 fs::resize_file(file, fs::file_size(file) / 2);
                               }}),
    [](const testing::TestParamInfo<BrokenFile>& test) { return std::string(test.param.Name); });

TEST(Prefs, IsTheCurrentRuntimesStore) {
  testsupport::TempDir dir;
  {
    engine::Runtime runtime;
    runtime.Add<engine::PrefsStore>(dir / "prefs.sqlite");
    EXPECT_TRUE(engine::Prefs::Store().IsPersistent());
    engine::Prefs::SetString("lastEntry", "01-02-2024");
    EXPECT_TRUE(engine::Prefs::Save());
  }
  engine::Runtime runtime;
  runtime.Add<engine::PrefsStore>(dir / "prefs.sqlite");
  EXPECT_EQ(engine::Prefs::GetString("lastEntry", ""), "01-02-2024");
}

}  // namespace
