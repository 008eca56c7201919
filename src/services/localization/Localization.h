#pragma once

#include <optional>
#include <string>

namespace services {

struct Locale {
  std::string Code;  // "en", "zh", ...
  std::string Name;  // "English (en)", "Chinese (zh)", ...
};

// The game's localisation: the selected locale and the string tables of each locale.
class Localization {
 public:
  // The fixed locale when one is set, else the one the environment's LC_ALL, LC_MESSAGES or
  // LANG names; English without any.
  static Locale SelectedLocale();
  static void SetSelectedLocale(std::optional<Locale> fixed) { _fixed = std::move(fixed); }
  // The locale of a POSIX locale name such as "zh_CN.UTF-8".
  static Locale FromPosix(const std::string& name);

  // The text of `key` in `table` for the selected locale. The default fallback: the English
  // table, then `fallback`, with a log line naming the key.
  static std::string GetLocalizedString(const std::string& table, const std::string& key,
                                        const std::string& fallback);

 private:
  static inline std::optional<Locale> _fixed;
};

}  // namespace services
