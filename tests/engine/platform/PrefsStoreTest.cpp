/*
 * Exercises the preference store against real SQLite files in temporary directories: typed values,
 * reopening, recovery from broken files, odd rows, locks held by other connections and checked
 * reads. Many tests write through one store, let it close and open a second on the same path, so
 * the values they compare have passed through the disk. A LogCapture made before the step under
 * test records its messages, while raw SQLite calls prepare or inspect the file from outside the
 * store.
 */
#include "engine/platform/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Finds the copies that a recovery leaves behind, known by their name prefix. An empty result is
// how the tests show that the store left its file in place.
std::vector<fs::path> AsideCopies(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
      found.push_back(entry.path());
  return found;
}

// A failed ASSERT returns from this helper, not from the calling test, which carries on with its
// next line. sqlite3_open creates a missing file, and the foreign database test relies on that.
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
    // A key holds one value of one type. After SetFloat the integer 7 is gone, and GetInt gives
    // its default -1 instead of converting 2.5.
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

TEST(PrefsStore, ANanIsRefusedAndLaterSavesStillReachTheFile) {
  testsupport::TempDir dir;
  {
    engine::PrefsStore store(dir / "prefs.sqlite");
    store.SetFloat("progress", 0.5f);
    engine::LogCapture log;
    // SQLite turns a NaN into NULL, which a NOT NULL column rejects, so a NaN accepted here could
    // make later saves fail.
    store.SetFloat("progress", std::nanf(""));
    EXPECT_EQ(
        log.Count("Preference store: \"progress\" cannot keep nan; it keeps its previous value"),
        1);
    EXPECT_FLOAT_EQ(store.GetFloat("progress", -1), 0.5f);
    store.SetInt("ls_current_level", 3);
    EXPECT_TRUE(store.Save());
  }
  engine::PrefsStore reopened(dir / "prefs.sqlite");
  EXPECT_FLOAT_EQ(reopened.GetFloat("progress", -1), 0.5f);
  EXPECT_EQ(reopened.GetInt("ls_current_level", -1), 3);
}

TEST(PrefsStore, ValuesSurviveReopenExactly) {
  testsupport::TempDir dir;
  // The explicit length 3 keeps the zero byte, where a plain C string would end. With the
  // multi-byte UTF-8 sequence after it, the text is six bytes long, and all of them must come
  // back.
  const std::string odd = std::string("a\0b", 3) + "\xe4\xb8\xad";
  {
    engine::PrefsStore store(dir / "prefs.sqlite");
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetFloat("f", 0.1f);
    store.SetString("s", odd);
    store.SetInt("unsaved_is_lost", 1);
    ASSERT_TRUE(store.Save());
    // This change comes after the last save, so the reopened store must still give 1: closing a
    // store does not write pending changes.
    store.SetInt("unsaved_is_lost", 2);
  }
  engine::PrefsStore reopened(dir / "prefs.sqlite");
  EXPECT_EQ(reopened.GetInt("min", 0), std::numeric_limits<int>::min());
  // Exact equality is right here: a float widened to SQLite's double and narrowed again loses
  // nothing.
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
    // The save above put "a" into the file, so this delete has to remove a stored row and not just
    // a value in memory.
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
    // Set after DeleteAll but before the save, so the order must hold in the file too; a wipe
    // applied last would lose "c".
    store.SetInt("c", 3);
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
  }
  engine::PrefsStore store(dir / "prefs.sqlite");
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetInt("c", 0), 3);
}

// One way to damage a file. Make writes the bad file at the path it is given, and Name becomes
// part of the test's name. Make is a plain function pointer, so the lambdas below cannot capture
// anything.
struct BrokenFile {
  const char* Name;
  void (*Make)(const fs::path& file);
};

class PrefsStoreRecovery : public testing::TestWithParam<BrokenFile> {};

// A broken file costs the stored values but not the run: the store logs one error, moves the file
// aside and saves to a fresh one under the old name.
TEST_P(PrefsStoreRecovery, LogsMovesAsideAndStartsOnDefaults) {
  testsupport::TempDir dir;
  fs::path file = dir / "prefs.sqlite";
  GetParam().Make(file);
  // Measured before the store touches the file, so that a shortened copy would show up in the
  // comparison below.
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
  // Still the one line from the first open: the replacement file opens without complaint.
  EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Broken, PrefsStoreRecovery,
                         testing::Values(BrokenFile{"GarbageBytes",
                                                    [](const fs::path& file) {
                                                      std::ofstream out(file, std::ios::binary);
                                                      // The first byte written is 11, whereas a SQLite
                                                      // file starts with the letter S, so the header check
                                                      // already fails. Later values pass 255 and wrap in
                                                      // the cast to char.
                                                      for (int i = 0; i < 4096; ++i)
                                                        out.put(static_cast<char>(i * 37 + 11));
                                                    }},
                                         BrokenFile{"TruncatedDatabase",
                                                    [](const fs::path& file) {
                                                      {
                                                        engine::PrefsStore store(file);
                                                        // These values come to 200,000 bytes and fill many
                                                        // pages, so halving the file removes pages that the
                                                        // database still refers to, while its header stays
                                                        // readable.
                                                        for (int i = 0; i < 2000; ++i)
                                                          store.SetString("key" + std::to_string(i),
                                                                          std::string(100, 'x'));
                                                        store.Save();
                                                      }
                                                      // The inner scope has closed the store by now, so
                                                      // the file is not cut under an open connection.
                                                      fs::resize_file(file,
                                                                      fs::file_size(file) / 2);
                                                    }}),
                         [](const testing::TestParamInfo<BrokenFile>& test) {
                           // GoogleTest allows letters, digits and underscores in these names, so
                           // Name must not contain spaces or dashes.
                           return std::string(test.param.Name);
                         });

// The first column of the first row `sql` gives, as text.
std::string QueryText(const fs::path& file, const std::string& sql) {
  // Both pointers start as null because the cleanup below runs whichever step failed, and SQLite
  // accepts null in both calls. A failed step, or a query without rows, gives an empty string.
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  std::string text;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return text;
}

// A row put into the table by SQL, with a value that the checked read refuses. Sql is pasted in
// without quotes, so its spelling picks SQLite's type: x'00ff' is a blob, 1099511627776 an integer
// and 1e300 a real.
struct UnusableRow {
  const char* Name;
  const char* Key;
  const char* Sql;   // The stored value, as SQL.
  const char* Line;  // What the checked read of the key says.
};

class PrefsUnusableRow : public testing::TestWithParam<UnusableRow> {};

// A player at level 24 with 2,342 coins keeps both whatever else a row holds.
TEST_P(PrefsUnusableRow, CostsOnlyItsKeyAndStaysInTheFileUntilWritten) {
  const UnusableRow& c = GetParam();
  testsupport::TempDir dir;
  fs::path file = dir / "prefs.sqlite";
  {
    engine::PrefsStore store(file);
    store.SetInt("ls_current_level", 24);
    store.SetInt("c_wallet_0", 2342);
    ASSERT_TRUE(store.Save());
  }
  // The store above has closed, and it has already created the table that this INSERT needs.
  RunSql(file, (std::string("INSERT INTO prefs VALUES('") + c.Key + "', " + c.Sql + ")").c_str());
  // quote() returns the value as an SQL literal, so the comparisons below cover its type as well
  // as its content. It also makes the blob readable as text: its first byte is zero, which would
  // otherwise end the string at once.
  const std::string row = "SELECT quote(value) FROM prefs WHERE key = '" + std::string(c.Key) + "'";
  const std::string stored = QueryText(file, row);

  engine::LogCapture log;
  engine::PrefsStore store(file);
  // Opening says nothing about the odd row; the message comes with the checked read of its key.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].Text;
  EXPECT_TRUE(AsideCopies(dir.Path()).empty());
  EXPECT_EQ(store.GetInt("ls_current_level", 0), 24);
  EXPECT_EQ(store.GetInt("c_wallet_0", 0), 2342);
  // The key counts as present even though its value cannot be used, so HasKey alone does not
  // promise a usable value.
  EXPECT_TRUE(store.HasKey(c.Key));
  EXPECT_EQ(store.Read("Owner", c.Key, 0), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].Text, c.Line);

  store.SetInt("c_wallet_0", 2343);
  ASSERT_TRUE(store.Save());
  // Saving another key must leave the odd row exactly as it was. It changes when its own key is
  // set, here to 7.
  EXPECT_EQ(QueryText(file, row), stored);
  store.SetInt(c.Key, 7);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(QueryText(file, row), "7");
}

// The two numbers fail for different reasons: 1099511627776 is 2 to the power 40, past a 32-bit
// integer, and 1e300 is past the largest float, about 3.4e38. Each case spells out the whole log
// line, so a change of wording in the store must be made here too.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrefsUnusableRow,
    testing::Values(
        UnusableRow{"BlobUnderAnUnknownKey", "mystery", "x'00ff'",
                    "Owner: stored \"mystery\" is a blob of 2 bytes; it reads as 0"},
        UnusableRow{"IntegerBeyond32Bits", "c_wallet_1", "1099511627776",
                    "Owner: stored \"c_wallet_1\" is the integer 1099511627776, beyond 32 bits; "
                    "it reads as 0"},
        UnusableRow{"NumberBeyondAFloat", "c_wallet_1", "1e300",
                    "Owner: stored \"c_wallet_1\" is the number 1e+300, beyond a float's range; "
                    "it reads as 0"}),
    [](const testing::TestParamInfo<UnusableRow>& test) { return std::string(test.param.Name); });

TEST(PrefsStore, ANewerSchemaIsReadAndWrittenAndKeepsItsVersion) {
  testsupport::TempDir dir;
  fs::path file = dir / "prefs.sqlite";
  {
    engine::PrefsStore store(file);
    store.SetInt("ls_current_level", 24);
    ASSERT_TRUE(store.Save());
  }
  // user_version is a number SQLite keeps in the file header for the application's own use.
  // Raising it to 2 imitates a later schema while the table itself stays the same.
  RunSql(file, "PRAGMA user_version=2");
  {
    engine::LogCapture log;
    engine::PrefsStore store(file);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains("schema version 2, newer than this game's 1")) << log.Lines()[0].Text;
    EXPECT_EQ(store.GetInt("ls_current_level", 0), 24);
    store.SetInt("ls_current_level", 25);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_TRUE(AsideCopies(dir.Path()).empty());
  // A save that wrote 1 here would hide from a newer game that the file already has its schema.
  EXPECT_EQ(QueryText(file, "PRAGMA user_version"), "2");
  EXPECT_EQ(engine::PrefsStore(file).GetInt("ls_current_level", 0), 25);
}

// Only a file SQLite calls broken is moved aside; a database of someone else's keeps its tables.
TEST(PrefsStore, AForeignDatabaseGetsOurTableBesideItsOwn) {
  testsupport::TempDir dir;
  fs::path file = dir / "prefs.sqlite";
  // This is a sound database with no prefs table and user_version still 0, so the store has to add
  // its table without a warning.
  RunSql(file,
         "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 3)");
  {
    engine::LogCapture log;
    engine::PrefsStore store(file);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].Text;
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("ls_current_level", 4);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_TRUE(AsideCopies(dir.Path()).empty());
  EXPECT_EQ(QueryText(file, "SELECT points FROM scores"), "3");
  EXPECT_EQ(engine::PrefsStore(file).GetInt("ls_current_level", 0), 4);
}

// Two games starting on one fresh directory: the second waits for the first's schema.
TEST(PrefsStore, StoresOpeningOneFreshFileAtOnceNeverMoveItAside) {
  // The outcome depends on timing, so the race is run 30 times, each in a new directory where no
  // schema exists yet.
  for (int round = 0; round < 30; ++round) {
    testsupport::TempDir dir;
    fs::path file = dir / "prefs.sqlite";
    std::atomic<int> ready{0};
    std::atomic<int> persistent{0};
    auto open = [&] {
      // Each thread counts itself in and spins until both have arrived, so the two constructors
      // start as close together as possible.
      ++ready;
      while (ready < 2) std::this_thread::yield();
      engine::PrefsStore store(file);
      if (store.IsPersistent()) ++persistent;
    };
    engine::LogCapture log;
    std::thread first(open), second(open);
    // Both threads are joined before any check: an ASSERT returns from the test, and destroying a
    // thread that is still joinable ends the process. The counter and the log are also final only
    // then.
    first.join();
    second.join();
    ASSERT_TRUE(AsideCopies(dir.Path()).empty()) << "round " << round;
    EXPECT_EQ(persistent, 2) << "round " << round;
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].Text;
  }
}

// A file another process holds is in use, not broken: it is left for its owner.
TEST(PrefsStore, AFileHeldByAnotherIsLeftAloneAndTheRunStaysInMemory) {
  testsupport::TempDir dir;
  fs::path file = dir / "prefs.sqlite";
  // Built by hand with version 1, so that the value 24 is on disk before any store opens the file.
  RunSql(file,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT; "
         "INSERT INTO prefs VALUES('ls_current_level', 24); PRAGMA user_version=1");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // In SQLite's default journal mode an exclusive transaction keeps readers out too, so the store
  // cannot even read the schema. The save test below uses BEGIN IMMEDIATE, which stops other
  // writers but lets them read.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    engine::LogCapture log;
    engine::PrefsStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("is in use (database is locked); it is left as it is"))
        << log.Lines()[0].Text;
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(AsideCopies(dir.Path()).empty());
  // With the lock released, a new store finds the old value, so the run in memory left the file
  // unchanged.
  EXPECT_EQ(engine::PrefsStore(file).GetInt("ls_current_level", 0), 24);
}

// Another process holding the file makes a save fail at once; the next save point writes it.
TEST(PrefsStore, ASaveTheFileLockRefusesIsTriedAgainAtTheNextSave) {
  testsupport::TempDir dir;
  fs::path file = dir / "prefs.sqlite";
  // Opened before the other connection takes its lock, so the lock is first met by Save and not by
  // the constructor.
  engine::PrefsStore store(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store.SetInt("ls_current_level", 5);
  engine::LogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Contains("could not be saved (database is locked)"));
  // A refused save must keep its changes pending, or the second Save would have nothing to write
  // and the 5 would be lost.
  EXPECT_TRUE(store.HasPendingChanges());

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_EQ(engine::PrefsStore(file).GetInt("ls_current_level", 0), 5);
}

// A checked read of "k" after the store went to disk and back; gives what it read.
using CheckedRead = engine::PrefsValue (*)(const engine::PrefsStore&);

// The type of the default decides what these readers accept: Counter takes integers from 0 to 9,
// AnyInt any integer, and Progress floats from 0 to 1. Both bounds are inclusive.
engine::PrefsValue Counter(const engine::PrefsStore& s) {
  return s.Read("Owner", "k", 0, {.Min = 0, .Max = 9});
}
engine::PrefsValue AnyInt(const engine::PrefsStore& s) {
  return s.Read("Owner", "k", 1);
}
engine::PrefsValue Progress(const engine::PrefsStore& s) {
  return s.Read("Owner", "k", 0.5f, {.Min = 0.0f, .Max = 1.0f});
}

// Picks the setter that matches the type held, so that the file gets an integer, a float or a text
// just as the case lists it.
void Put(engine::PrefsStore& store, const engine::PrefsValue& value) {
  if (const int* i = std::get_if<int>(&value))
    store.SetInt("k", *i);
  else if (const float* f = std::get_if<float>(&value))
    store.SetFloat("k", *f);
  else
    store.SetString("k", std::get<std::string>(value));
}

// An empty Stored means that the key is never written. Expected is compared as a variant, so the
// type has to match as well: the integer 0 does not equal the float 0.
struct StoredCase {
  const char* Name;
  std::optional<engine::PrefsValue> Stored;
  CheckedRead Read;
  engine::PrefsValue Expected;
  const char* Line;  // The one log line the read writes, or null.
};

class PrefsCheckedRead : public testing::TestWithParam<StoredCase> {};

TEST_P(PrefsCheckedRead, GivesTheValueOrTheDefaultAndSaysWhy) {
  const StoredCase& c = GetParam();
  testsupport::TempDir dir;
  {
    engine::PrefsStore store(dir / "prefs.sqlite");
    if (c.Stored) Put(store, *c.Stored);
    ASSERT_TRUE(store.Save());
  }
  engine::PrefsStore reopened(dir / "prefs.sqlite");
  // Capturing starts after the store has reopened, so the lines counted below come from the read.
  engine::LogCapture log;
  EXPECT_EQ(c.Read(reopened), c.Expected);
  if (c.Line) {
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Text, c.Line);
    EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Error);
  } else {
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].Text;
  }
  EXPECT_EQ(reopened.HasKey("k"), c.Stored.has_value()) << "a bad value stays until rewritten";
}

// A value out of range gives the default and is not clamped: 10 reads as 0, not 9. The long text
// is cut after 40 characters, here 30 x, one question mark in place of the line break and 9 y. An
// integer 1 is refused for a float even though it would lie in range.
INSTANTIATE_TEST_SUITE_P(
    Values, PrefsCheckedRead,
    testing::Values(
        StoredCase{"Missing", std::nullopt, Counter, 0, nullptr},
        StoredCase{"InRange", 9, Counter, 9, nullptr},
        StoredCase{"Below", -4, Counter, 0, "Owner: stored \"k\" is -4, below 0; it reads as 0"},
        StoredCase{"Above", 10, Counter, 0, "Owner: stored \"k\" is 10, above 9; it reads as 0"},
        StoredCase{"TextForAnInt", std::string("lots"), Counter, 0,
                   "Owner: stored \"k\" is the text \"lots\", not an integer; it reads as 0"},
        StoredCase{"FloatForAnInt", 2.5f, Counter, 0,
                   "Owner: stored \"k\" is the float 2.5, not an integer; it reads as 0"},
        StoredCase{
            "LongTextIsCutToOneLine", std::string(30, 'x') + "\n" + std::string(30, 'y'), AnyInt, 1,
            "Owner: stored \"k\" is the text \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx?yyyyyyyyy...\", "
            "not an integer; it reads as 1"},
        StoredCase{"UnboundedIntTakesTheExtremes", std::numeric_limits<int>::min(), AnyInt,
                   std::numeric_limits<int>::min(), nullptr},
        StoredCase{"FloatInRange", 0.25f, Progress, 0.25f, nullptr},
        StoredCase{"FloatAbove", 1.5f, Progress, 0.5f,
                   "Owner: stored \"k\" is 1.5, above 1; it reads as 0.5"},
        StoredCase{"IntForAFloat", 1, Progress, 0.5f,
                   "Owner: stored \"k\" is the integer 1, not a float; it reads as 0.5"}),
    [](const testing::TestParamInfo<StoredCase>& test) { return std::string(test.param.Name); });

TEST(Prefs, IsTheCurrentRuntimesStore) {
  testsupport::TempDir dir;
  {
    // The static Prefs calls reach the store added to the live Runtime. The scope ends this
    // Runtime before the second one is made, so the text read at the end came from the file.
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
