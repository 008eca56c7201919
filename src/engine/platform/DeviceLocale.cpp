/*
 * Splits a POSIX locale name into language and region and adds the currency. FromEnvironment picks
 * the name, Parse works on the text alone, and ReadCurrency then looks up the full name, charset
 * included, so the currency fields stay empty when the system lacks that locale.
 */
#include "engine/platform/DeviceLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace engine {
namespace {

std::string Trimmed(const char* text) {
  // INT_CURR_SYMBOL ends in a separator, normally a space, so "EUR " becomes "EUR".
  std::string s = text ? text : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The currency from the system's locale data, when that locale is installed.
void ReadCurrency(DeviceLocale& locale) {
  if (locale.Name.empty()) return;
  locale_t data = newlocale(LC_MONETARY_MASK, locale.Name.c_str(), static_cast<locale_t>(0));
  if (data == static_cast<locale_t>(0)) return;
  locale.CurrencyCode = Trimmed(nl_langinfo_l(INT_CURR_SYMBOL, data));
  locale.CurrencySymbol = Trimmed(nl_langinfo_l(CURRENCY_SYMBOL, data));
  freelocale(data);
}

}  // namespace

DeviceLocale DeviceLocale::Parse(std::string_view name) {
  DeviceLocale locale;
  locale.Name = name;
  // "de_DE.UTF-8" leaves "de_DE", then "de" and "DE"; without an underscore the whole head is the
  // language.
  std::string_view head = name.substr(0, name.find_first_of(".@"));
  if (head == "C" || head == "POSIX") return locale;
  const size_t underscore = head.find('_');
  locale.Language = head.substr(0, underscore);
  if (underscore != std::string_view::npos) locale.Region = head.substr(underscore + 1);
  return locale;
}

DeviceLocale DeviceLocale::FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) {
      DeviceLocale locale = Parse(value);
      ReadCurrency(locale);
      return locale;
    }
  return {};
}

}  // namespace engine
