/*
 * Reduces locale names to a bare lower-case language and looks that up in a list, so "de_AT" finds
 * "de".
 */
#include "game/tutorial/GuideLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace game {

std::string LocaleLanguage(std::string_view locale) {
  // Without a separator this is npos, and substr then takes the whole name.
  size_t end = locale.find_first_of("_-.@");
  std::string lang(locale.substr(0, end));
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lang == "c" || lang == "posix") return {};
  return lang;
}

int ChooseLanguage(const std::vector<std::string>& locales, std::string_view systemLocale) {
  if (locales.empty()) return -1;
  auto indexOf = [&](const std::string& lang) -> int {
    // An empty language must not match an empty entry in the list.
    if (lang.empty()) return -1;
    for (size_t i = 0; i < locales.size(); ++i)
      if (LocaleLanguage(locales[i]) == lang) return static_cast<int>(i);
    return -1;
  };
  // With {"de", "en"}, "fr_FR" misses here and gives 1 below; with {"de", "it"} it gives 0.
  if (int i = indexOf(LocaleLanguage(systemLocale)); i >= 0) return i;
  if (int i = indexOf("en"); i >= 0) return i;
  return 0;
}

std::string SystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return {};
}

}  // namespace game
