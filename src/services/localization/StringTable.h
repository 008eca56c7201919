#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace services {

struct StringTableEntry {
  std::string key;
  std::string value;

  template <class D>
  static void Describe(D& d) {
    d.Field("key", &StringTableEntry::key);
    d.Field("value", &StringTableEntry::value);
  }
};

// The texts of one table in one locale, as "localization/<table>.<locale code>.json".
class StringTable : public engine::Asset {
 public:
  std::string locale;
  std::vector<StringTableEntry> entries;

  template <class D>
  static void Describe(D& d) {
    d.Field("locale", &StringTable::locale);
    d.Field("entries", &StringTable::entries);
  }

  // The text under `key`, or null.
  const std::string* Find(const std::string& key) const;
};

}  // namespace services
