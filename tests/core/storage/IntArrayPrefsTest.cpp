/*
 * Pins down how integer arrays are stored as preference text and how unusable text is read back.
 * SetIntArray writes the Base64 form of a type byte 1 followed by four bytes per element, least
 * significant first. GetIntArray reverses this and returns an empty array for an absent or
 * unusable value, logging an error only for the unusable one. The fixture adds the PrefsStore that
 * the static engine::Prefs calls work on.
 */
#include "core/storage/IntArrayPrefs.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PrefsStore.h"
#include "support/TestSupport.h"

namespace {

// Each test starts on an empty preference store in memory.
class IntArrayPrefsTest : public testing::Test {
 protected:
  IntArrayPrefsTest() { runtime.Add<engine::PrefsStore>(); }
  engine::Runtime runtime;
};

TEST_F(IntArrayPrefsTest, StoresTheDocumentedEncoding) {
  // For {1, 2, 3} the bytes are 01, 01 00 00 00, 02 00 00 00, 03 00 00 00: 13 in total, hence 20
  // characters with two of padding. An empty array still stores its type byte.
  const struct {
    std::vector<std::int32_t> Values;
    const char* Stored;
  } cases[] = {
      {{1, 2, 3}, "AQEAAAACAAAAAwAAAA=="},
      {{}, "AQ=="},
      {{-1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
       "Af////8AAACA////fw=="},
  };
  for (const auto& c : cases) {
    core::IntArrayPrefs::SetIntArray("ztr_items", c.Values);
    EXPECT_EQ(engine::Prefs::GetString("ztr_items", ""), c.Stored);
    EXPECT_EQ(core::IntArrayPrefs::GetIntArray("ztr_items"), c.Values);
  }
}

TEST_F(IntArrayPrefsTest, AbsentKeyReadsEmptyWithoutComplaint) {
  engine::LogCapture log;
  EXPECT_TRUE(core::IntArrayPrefs::GetIntArray("ztr_items").empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(IntArrayPrefsTest, MalformedValuesReadEmptyAndLogOneError) {
  const std::string corrupt = "Corrupt preference file for ztr_bullets";
  const std::string wrongType = "ztr_bullets is not a Int32 array";
  const struct {
    const char* Stored;
    const std::string& Expected;
  } cases[] = {
      {"AgUAAAA=", wrongType},  // Element-type byte 2.
      {"AQAA", corrupt},        // Two bytes after the type byte.
      {"AgAA", corrupt},        // The length is checked before the type.
      {"", corrupt},            // Not even a type byte.
      {"AQ=", corrupt},         // Not Base64.
      {"AQ==!", corrupt},
  };
  for (const auto& c : cases) {
    engine::Prefs::SetString("ztr_bullets", c.Stored);
    // Created after SetString and anew for each case, so the count of one covers this read alone.
    engine::LogCapture log;
    EXPECT_TRUE(core::IntArrayPrefs::GetIntArray("ztr_bullets").empty()) << c.Stored;
    ASSERT_EQ(log.Lines().size(), 1u) << c.Stored;
    EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].Text, c.Expected) << c.Stored;
  }
}

TEST_F(IntArrayPrefsTest, ValueOfAnotherTypeReadsAsCorrupt) {
  engine::Prefs::SetInt("ztr_items", 5);
  engine::LogCapture log;
  EXPECT_TRUE(core::IntArrayPrefs::GetIntArray("ztr_items").empty());
  EXPECT_TRUE(log.Contains("Corrupt preference file for ztr_items"));
  // The failed read leaves the stored integer in place.
  EXPECT_EQ(engine::Prefs::GetInt("ztr_items", 0), 5);
}

TEST_F(IntArrayPrefsTest, ArrayPersistsThroughTheStoreFile) {
  testsupport::TempDir dir;
  runtime.Replace<engine::PrefsStore>(dir / "prefs.sqlite");
  core::IntArrayPrefs::SetIntArray("ztr_items", std::vector<std::int32_t>{7, 0, 42});
  engine::Prefs::Save();
  // The second store on the same path starts from the file, so the array can only come back if
  // Save wrote it there.
  runtime.Replace<engine::PrefsStore>(dir / "prefs.sqlite");
  EXPECT_EQ(core::IntArrayPrefs::GetIntArray("ztr_items"), (std::vector<std::int32_t>{7, 0, 42}));
}

}  // namespace
