#pragma once
// Addresses the game opens with the system. They are settings of the build,
// kept here in one place so a release can change them without touching code.

#include <string_view>

namespace content::settings {

inline constexpr std::string_view kPrivacyPolicyUrl = "https://curbster.example.org/privacy-policy";

}  // namespace content::settings
