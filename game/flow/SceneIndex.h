#pragma once
// Scene numbers and names the game logic loads by.

#include <string_view>

namespace game::scene {

inline constexpr int Boot = 0;
inline constexpr int MainMenu = 1;
inline constexpr int Driving = 2;
inline constexpr int Tutorial = 3;
inline constexpr std::string_view MainMenuName = "Main Menu";
inline constexpr std::string_view LevelSelectionName = "Level Selection";
// The taxi city: last in the scene list, found by name so no index moves.
inline constexpr std::string_view CityName = "City";

}  // namespace game::scene
