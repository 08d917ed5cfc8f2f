#pragma once
// Which tutorial language a player gets: the one named by the system locale,
// else English, else the first there is.

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The language part of a locale name: "de_DE.UTF-8" -> "de", "pt-BR" -> "pt";
// empty for "C", "POSIX" and an empty name.
std::string LocaleLanguage(std::string_view locale);

// The index into `locales` (each a language part such as "en") matching
// `systemLocale`; otherwise the index of "en"; otherwise 0. -1 when the list
// is empty.
int ChooseLanguage(const std::vector<std::string>& locales, std::string_view systemLocale);

// The locale messages are shown in, as the C library reads it: LC_ALL, then
// LC_MESSAGES, then LANG, the first that is set and not empty.
std::string SystemLocale();

}  // namespace game
