// Which tutorial language a player gets from the system locale.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/tutorial/GuideLanguage.h"

using game::ChooseLanguage;
using game::LocaleLanguage;

// The tests follow the choice of a tutorial language through its three functions. SystemLocale
// takes a locale name from the environment, LocaleLanguage cuts the language out of it, and
// ChooseLanguage turns it into an index into the languages on offer. The name ends at the first
// separator, be it an underscore, a hyphen or a dot, and comes back in lower case; "C" and "POSIX"
// name no language and give an empty string.
TEST(GuideLanguage, LocaleNamesGiveTheirLanguagePart) {
  struct Case {
    const char* locale;
    const char* lang;
  };
  for (const Case& c : std::vector<Case>{{"de_DE.UTF-8", "de"},
                                         {"en_GB", "en"},
                                         {"pt-BR", "pt"},
                                         {"FR_fr@euro", "fr"},
                                         {"de", "de"},
                                         {"C", ""},
                                         {"C.UTF-8", ""},
                                         {"POSIX", ""},
                                         {"", ""}})
    EXPECT_EQ(LocaleLanguage(c.locale), c.lang) << c.locale;
}

TEST(GuideLanguage, TheLocaleChoosesElseEnglishElseTheFirst) {
  const std::vector<std::string> enDe{"en", "de"};
  const std::vector<std::string> deEn{"de", "en"};
  const std::vector<std::string> deFr{"de", "fr"};
  struct Case {
    const std::vector<std::string>* langs;
    const char* locale;
    int chosen;
  };
  // The result is a position in the list, not a fixed number per language: English is 0 in the
  // first list and 1 in the second.
  for (const Case& c : std::vector<Case>{{&enDe, "de_AT.UTF-8", 1},
                                         {&enDe, "en_US.UTF-8", 0},
                                         {&deEn, "ja_JP.UTF-8", 1},  // no Japanese: English
                                         {&deEn, "C.UTF-8", 1},      // no language named: English
                                         {&deEn, "", 1},
                                         {&deFr, "ja_JP", 0},        // no English either: the first
                                         {&deFr, "fr_CA", 1}})
    EXPECT_EQ(ChooseLanguage(*c.langs, c.locale), c.chosen) << c.locale;
  // With no languages there is no first one to fall back on, so callers must expect -1 before they
  // index the list.
  EXPECT_EQ(ChooseLanguage({}, "de_DE"), -1);
}

TEST(GuideLanguage, TheSystemLocaleIsReadInTheCLibrarysOrder) {
  // Saved and put back: other tests in this process read the locale too.
  auto saved = [](const char* n) { const char* v = std::getenv(n); return v ? std::optional<std::string>(v) : std::nullopt; };
  // Copies are kept because setenv may invalidate what getenv returned. The optional tells an
  // unset variable from an empty one, so that restoring can unset it again.
  auto all = saved("LC_ALL"), messages = saved("LC_MESSAGES"), lang = saved("LANG");
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(game::SystemLocale(), "de_DE.UTF-8");  // an empty LC_ALL does not count
  // Once LC_ALL has a value it wins over the two others, which are still set.
  setenv("LC_ALL", "en_GB.UTF-8", 1);
  EXPECT_EQ(game::SystemLocale(), "en_GB.UTF-8");
  auto restore = [](const char* n, const std::optional<std::string>& v) {
    if (v) setenv(n, v->c_str(), 1);
    else unsetenv(n);
  };
  restore("LC_ALL", all);
  restore("LC_MESSAGES", messages);
  restore("LANG", lang);
}
