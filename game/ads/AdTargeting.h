#pragma once
// The fixed targeting every ad request carries, and the two test devices
// (a setting: 32 upper-case hexadecimal digits each). The simulator marker
// comes first, as the ads network expects.

#include <array>
#include <string_view>

namespace game::ads {

inline constexpr std::string_view kSimulatorDevice = "SIMULATOR";
inline constexpr std::array<std::string_view, 2> kTestDevices = {"6B1F0C2A9D4E47B3A85C1E0F2D7B9A64",
                                                                  "C03E8F51B72A4D96E1F0A3B85C7D2E19"};
inline constexpr std::string_view kKeyword = "game";
inline constexpr int kBirthYear = 1985, kBirthMonth = 1, kBirthDay = 1;
inline constexpr std::string_view kBackgroundColourKey = "color_bg";
inline constexpr std::string_view kBackgroundColour = "9B30FF";

// In front of the interstitial log lines: "GMA : checking Interstitial ...".
inline constexpr std::string_view kInterstitialTag = "GMA : ";

}  // namespace game::ads
