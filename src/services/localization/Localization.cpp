/*
 * Looks a text up in the selected locale's table, then in the English one, and falls back to the
 * caller's text with a warning. The locale is the fixed one if set, and otherwise comes from the
 * environment, read anew on each lookup.
 */
#include "services/localization/Localization.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "services/localization/StringTable.h"

namespace services {
namespace {

struct Language {
  const char* Code;
  const char* Name;
};
constexpr Language kLanguages[] = {
    {"en", "English"},    {"zh", "Chinese"}, {"de", "German"},   {"fr", "French"},
    {"es", "Spanish"},    {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"},
    {"pt", "Portuguese"}, {"ru", "Russian"}, {"tr", "Turkish"},  {"uk", "Ukrainian"},
};

std::shared_ptr<StringTable> TableFor(const std::string& table, const std::string& code) {
  // Table "menu" and code "de" give "localization/menu.de.json".
  const std::string key = "localization/" + table + "." + code + ".json";
  // A locale without a table of its own is the ordinary case, not a failed load.
  if (!std::filesystem::exists(engine::AssetDatabase::PathOf(key))) return nullptr;
  return engine::AssetDatabase::Load<StringTable>(key);
}

}  // namespace

// The first of duplicate keys wins. The pointer leads into the table's entries and is valid only
// as long as they are.
const std::string* StringTable::Find(const std::string& key) const {
  for (const StringTableEntry& e : entries)
    if (e.key == key) return &e.value;
  return nullptr;
}

Locale Localization::FromPosix(const std::string& name) {
  // "de_DE.UTF-8" is cut to "de"; a name without any of these separators is taken whole.
  const std::string code = name.substr(0, name.find_first_of("_.@"));
  if (code.empty() || code == "C" || code == "POSIX") return {"en", "English (en)"};
  for (const Language& l : kLanguages)
    if (code == l.Code) return {code, std::string(l.Name) + " (" + code + ")"};
  // An unlisted language keeps its code as its name, "pl (pl)", and its table is still tried.
  return {code, code + " (" + code + ")"};
}

Locale Localization::SelectedLocale() {
  if (_fixed) return *_fixed;
  // The first variable that is set and not empty decides, in the POSIX order of precedence.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return FromPosix(value);
  return {"en", "English (en)"};
}

std::string Localization::GetLocalizedString(const std::string& table, const std::string& key,
                                             const std::string& fallback) {
  const Locale locale = SelectedLocale();
  // The fallback works per key: a text missing from the locale's table is still sought in the
  // English one.
  for (const std::string& code : {locale.Code, std::string("en")})
    if (auto strings = TableFor(table, code))
      if (const std::string* text = strings->Find(key)) return *text;
  engine::Log::Warning("Localization: no text for '" + key + "' in table '" + table + "' (" +
                       locale.Name + "); using the built-in text");
  return fallback;
}

}  // namespace services
