/*
 * Checks how a locale name is split into language and region, and which environment variable
 * supplies that name.
 */
#include "engine/platform/DeviceLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(DeviceLocaleTest, LanguageAndRegionComeFromTheLocaleName) {
  struct Case {
    const char* Name;
    const char* Language;
    const char* Region;
  };
  // Anything from the dot or @ on is dropped, C and POSIX give no language, and letter case is
  // kept: "de_de" has region "de".
  const Case cases[] = {
      {"de_DE.UTF-8", "de", "DE"}, {"fr_CH@euro", "fr", "CH"},
      {"en_GB", "en", "GB"},       {"pt", "pt", ""},
      {"C.UTF-8", "", ""},         {"POSIX", "", ""},
      {"de_de", "de", "de"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const engine::DeviceLocale locale = engine::DeviceLocale::Parse(c.Name);
    EXPECT_EQ(locale.Name, c.Name);
    EXPECT_EQ(locale.Language, c.Language);
    EXPECT_EQ(locale.Region, c.Region);
  }
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG; empty ones do not count.
TEST(DeviceLocaleTest, TheFirstSetVariableNamesTheLocale) {
  const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
  std::string keep[3];
  // Copied because setenv may invalidate what getenv returned.
  for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "sv_SE.UTF-8", 1);
  setenv("LANG", "de_DE.UTF-8", 1);
  // LC_ALL is set but empty, so LC_MESSAGES decides; once that is unset, LANG does.
  EXPECT_EQ(engine::DeviceLocale::FromEnvironment().Region, "SE");
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(engine::DeviceLocale::FromEnvironment().Region, "DE");
  setenv("LC_ALL", "it_IT", 1);
  EXPECT_EQ(engine::DeviceLocale::FromEnvironment().Language, "it");
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // Variables that were unset at the start are unset again, not left empty, so later tests see the
  // same environment.
  for (int i = 0; i < 3; ++i)
    if (saved[i])
      setenv(names[i], keep[i].c_str(), 1);
    else
      unsetenv(names[i]);
}

}  // namespace
