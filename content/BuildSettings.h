#pragma once
// Addresses the game opens with the system. They are settings of the build,
// kept here in one place so a release can change them without touching code.

#include <string_view>

namespace content::settings {

inline constexpr std::string_view kPrivacyPolicyUrl = "https://curbster.example.org/privacy-policy";
// The maker's developer page in the app store, the maker's social-network
// page, and this game's own store page (rating).
inline constexpr std::string_view kMoreGamesUrl = "https://play.google.com/store/apps/dev?id=curbster.example";
inline constexpr std::string_view kSocialPageUrl = "https://social.example.org/curbster";
inline constexpr std::string_view kAppStoreUrl = "https://play.google.com/store/apps/details?id=org.example.curbster";

}  // namespace content::settings
