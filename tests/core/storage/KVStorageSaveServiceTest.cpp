/*
 * Sends application events to the save service and checks what it saves and in which order. Pause,
 * loss of focus and quit make the owners save in the order they were added, followed by one flush;
 * resuming and gaining focus do nothing. The storage and the owners write to one shared journal,
 * which gives the sequence, and a second PrefsStore on the same file shows what reached the disk.
 */
#include "core/storage/KVStorageSaveService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/storage/PrefsDataStorage.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PrefsStore.h"
#include "support/StoreRuntime.h"
#include "support/TestSupport.h"

namespace {

using Journal = std::vector<std::string>;

// The real preference storage, noting each flush in the journal.
class JournaledStorage final : public core::IKVStorage {
 public:
  explicit JournaledStorage(Journal& journal) : _journal(journal) {}
  // The getters and setters leave no journal entry, so the expected lists hold only owner keys and
  // flushes.
  void SetFloat(const std::string& key, float value) override { _prefs.SetFloat(key, value); }
  float GetFloat(const std::string& key, float d) override { return _prefs.GetFloat(key, d); }
  void SetInt(const std::string& key, int value) override { _prefs.SetInt(key, value); }
  int GetInt(const std::string& key, int d) override { return _prefs.GetInt(key, d); }
  void SetString(const std::string& key, const std::string& value) override {
    _prefs.SetString(key, value);
  }
  std::string GetString(const std::string& key, const std::string& d) override {
    return _prefs.GetString(key, d);
  }
  void Save() override {
    _journal.push_back("flush");
    _prefs.Save();
  }

 private:
  Journal& _journal;
  core::PrefsDataStorage _prefs;
};

// Saves one counter of its own into the storage.
class CounterOwner final : public core::ISaveLoad {
 public:
  CounterOwner(std::string key, int value, core::IKVStorage& storage, Journal& journal)
      : _key(std::move(key)), _value(value), _storage(storage), _journal(journal) {}
  void Save() override {
    // Notes the key and writes the value without flushing; the "flush" entry comes from the
    // storage's own Save.
    _journal.push_back(_key);
    _storage.SetInt(_key, _value);
  }
  void Load() override { _value = _storage.GetInt(_key, 0); }

 private:
  std::string _key;
  int _value;
  core::IKVStorage& _storage;
  Journal& _journal;
};

struct EventCase {
  const char* Name;
  std::function<void(engine::Runtime&)> Send;
  // Left empty for an event that must not save; the test also derives the expected disk contents
  // from this.
  Journal Expected;
};

class KVStorageSaveServiceTest : public testing::TestWithParam<EventCase> {
 protected:
  void SetUp() override {
    auto storage = std::make_shared<JournaledStorage>(_journal);
    _service = &engine::Object::Create("[SaveService]")->AddComponent<core::KVStorageSaveService>();
    _service->KVStorage = storage;
    // The owners keep plain references to the storage and the journal, so both must live as long
    // as the owners do. The local pointer to the storage ends with SetUp.
    _service->AddSavable(std::make_shared<CounterOwner>("ztr_items_current", 4, *storage, _journal))
        .AddSavable(std::make_shared<CounterOwner>("chests_keys", 2, *storage, _journal));
  }
  // Outlives the runtime, whose teardown may still send the quit event.
  Journal _journal;
  testsupport::StoreRuntime _runtime;
  core::KVStorageSaveService* _service = nullptr;
};

TEST_P(KVStorageSaveServiceTest, SavesOwnersInOrderThenFlushesOnce) {
  _runtime.Frame();
  GetParam().Send(_runtime);
  EXPECT_EQ(_journal, GetParam().Expected);

  // Reads the file through a separate store, so values that were set but not flushed would show up
  // as 0.
  engine::PrefsStore onDisk(_runtime.PrefsFile());
  // 4 and 2 are the counters given to the owners in SetUp; 0 is the default for a key that was
  // never written.
  bool saved = !GetParam().Expected.empty();
  EXPECT_EQ(onDisk.GetInt("ztr_items_current", 0), saved ? 4 : 0);
  EXPECT_EQ(onDisk.GetInt("chests_keys", 0), saved ? 2 : 0);
}

const Journal OneSave = {"ztr_items_current", "chests_keys", "flush"};

INSTANTIATE_TEST_SUITE_P(
    Events, KVStorageSaveServiceTest,
    testing::Values(
        EventCase{"Pause", [](engine::Runtime& r) { r.SendApplicationPause(true); }, OneSave},
        EventCase{"Resume", [](engine::Runtime& r) { r.SendApplicationPause(false); }, {}},
        EventCase{"FocusGained", [](engine::Runtime& r) { r.SendApplicationFocus(true); }, {}},
        EventCase{"FocusLostThenPause",
                  [](engine::Runtime& r) {
                    // The two events are not merged: losing focus saves and flushes, then the
                    // pause does the same again, giving six journal entries.
                    r.SendApplicationFocus(false);
                    r.SendApplicationPause(true);
                  },
                  {"ztr_items_current", "chests_keys", "flush", "ztr_items_current", "chests_keys",
                   "flush"}},
        EventCase{"Quit", [](engine::Runtime& r) { r.SendApplicationQuit(); }, OneSave}),
    [](const testing::TestParamInfo<EventCase>& test) { return std::string(test.param.Name); });

}  // namespace
