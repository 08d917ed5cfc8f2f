#pragma once
// Every key of the saved player state, named once. Types and the defaults
// each reader passes are given beside the key; a read of a key that holds
// another type yields the reader's default (the store guarantees it).

#include <string>
#include <string_view>

namespace game::keys {

// Progress
inline constexpr std::string_view LoadLevel = "LoadLevel";            // int, level index 0..39
inline constexpr std::string_view CarSelected = "CarSelected";        // int, vehicle index = level group
inline constexpr std::string_view VehicleClass = "VehicleClass";      // text "A", "B" or "C"
inline constexpr std::string_view GameLevel = "GameLevel";            // text " " or "TimeTrail"
inline constexpr std::string_view Mode = "Mode";                      // text "Career"
inline constexpr std::string_view LevelComplete = "LevelComplete";    // int, highest ring level
inline constexpr std::string_view IsGuideComplete = "IsGuideComplete";  // int 0/1

// Economy
inline constexpr std::string_view Coins = "Coins";                    // int
inline constexpr std::string_view Gems = "Gems";                      // int, starts at 10
inline constexpr std::string_view TotalStar = "TotalStar";            // int
inline constexpr std::string_view TotalCoins = "TotalCoins";          // int
inline constexpr std::string_view TotalGems = "TotalGems";            // int
inline constexpr std::string_view VehiclePurchase = "VehiclePurchase";  // float
inline constexpr std::string_view NewCar = "NewCar";                  // float

// Statistics and achievements (floats count events unless noted)
inline constexpr std::string_view CompleteRides = "CompleteRides";
inline constexpr std::string_view Crash = "Crash";
inline constexpr std::string_view TotalCrash = "TotalCrash";
inline constexpr std::string_view FiveStar = "5Star";
inline constexpr std::string_view CarRepaired = "CarRepaired";
inline constexpr std::string_view TimeTrailBest = "TimeTrailBest";
inline constexpr std::string_view WatchVideo = "WatchVideo";
inline constexpr std::string_view VokPage = "VOK-Page";
inline constexpr std::string_view RateGame = "RateGame";
inline constexpr std::string_view ShareLink = "ShareLink";
inline constexpr std::string_view TierNo = "TierNo";                  // int 0..10
inline constexpr std::string_view Skip = "Skip";                      // int

// Settings
inline constexpr std::string_view GameMode = "GameMode";              // text "Button", "Tilt", "Wheel"
inline constexpr std::string_view Sound = "Sound";                    // int 1 on, 0 off
inline constexpr std::string_view MusicVolume = "MusicVolume";        // float 0..1
inline constexpr std::string_view SoundVolume = "SoundVolume";        // float 0..1
inline constexpr std::string_view ShadowToggle = "ShadowToggle";      // int
inline constexpr std::string_view Quality = "Quality";                // int 0 low, 2 high
inline constexpr std::string_view TrafficState = "TrafficState";      // int
inline constexpr std::string_view CamOption = "cam_Option";           // int 1, 2, 3
inline constexpr std::string_view IsStuntMode = "IsStuntMode";        // int

// First run, prompts and tips
inline constexpr std::string_view ConsentPopUp = "ConsentPopUp";      // int 0/1
inline constexpr std::string_view Rate = "rate";                      // int
inline constexpr std::string_view NumOfLevelPlayed = "NUMOFLEVELPLAYED";  // int
inline constexpr std::string_view TipNumber = "TipNumber";            // int
inline constexpr std::string_view RateURL = "RateURL";                // text, this game's store link

// Remote settings bookkeeping (the ad unit keys are in Constant)
inline constexpr std::string_view Initiilzed = "Initiilzed";          // int
inline constexpr std::string_view LastAdLoadedVok = "lastAdLoaded_Vok";  // int

// Key families: the number is plain decimal without leading zeros.
inline std::string Level(int n) { return "Level" + std::to_string(n); }        // int -1, 0, 1..3
inline std::string GameModeGroup(int k) { return "GameMode" + std::to_string(k); }  // int 1 unlocked
inline std::string Car(int n) { return "Car" + std::to_string(n); }            // int 1 owned
inline std::string ClassVehicle(std::string_view c) { return std::string(c) + "-Vehicle"; }  // float
inline std::string ClassRides(std::string_view c) { return std::string(c) + "-Class-Rides"; }  // float
inline std::string Achievement(int i) { return "Achievement" + std::to_string(i); }  // int

}  // namespace game::keys
