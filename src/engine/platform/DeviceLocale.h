#pragma once

#include <string>
#include <string_view>

namespace engine {

// The device's locale as the environment names it ("de_DE.UTF-8"): its language, its region
// code as written there (normally two upper-case letters) and, when the system carries the
// locale's data, its currency.
struct DeviceLocale {
  std::string Name;
  std::string Language;
  std::string Region;
  std::string CurrencyCode;
  std::string CurrencySymbol;

  // From LC_ALL, LC_MESSAGES or LANG, the first one set and not empty.
  static DeviceLocale FromEnvironment();
  // "language[_REGION][.charset][@modifier]"; "C" and "POSIX" have neither.
  static DeviceLocale Parse(std::string_view name);
};

}  // namespace engine
