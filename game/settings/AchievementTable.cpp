// The 33 goals, three to a tier, in the order they are shown.
#include "game/settings/AchievementManager.h"

#include <array>

namespace game {

namespace {

using A = AchievementManager::Achievement;

// A row's position is its address, 3 x tier + slot, and the store keeps only the tier number, so
// inserting or moving a row changes the goals of a game in progress. The 33 rows must match kSlots
// x (kLastTier + 1) = 3 x 11. With fewer initializers the array would still compile, leaving blank
// goals with a target of 0, which count as reached at once.
const std::array<A, 33>& Goals() {
  // Collecting does not clear a counter, so rows that share a key continue one count: after the
  // goal of 5 complete rides, the goal of 25 needs 20 more.
  static const std::array<A, 33> goals = {{
      {"Complete Rides", 3000, 5, "CompleteRides"},
      {"Like VOK Page", 3000, 1, "VOK-Page"},
      {"Share Game Link", 2000, 1, "ShareLink"},
      {"Complete Rides (5 TotalStar)", 2000, 5, "5Star"},
      {"Unlock C Class Vehicle", 2000, 1, "C-Vehicle"},
      {"Repair Your Car Times", 2000, 5, "CarRepaired"},
      {"Rate Game", 2000, 1, "RateGame"},
      {"Complete Rides", 3000, 25, "CompleteRides"},
      {"Complete Rides (C Class)", 2000, 15, "C-Class-Rides"},
      {"Unlock B Class Vehicle", 2000, 1, "B-Vehicle"},
      {"Complete Rides (B Class)", 2000, 5, "B-Class-Rides"},
      {"Complete Best Rides in Carzy MODE", 2000, 7, "TimeTrailBest"},
      {"Complete Rides", 3000, 60, "CompleteRides"},
      {"Complete Rides (B Class)", 2000, 25, "B-Class-Rides"},
      {"Unlock B Class Vehicle", 2000, 2, "B-Vehicle"},
      {"Complete Rides", 3000, 80, "CompleteRides"},
      {"Complete Rides (A Class)", 2000, 10, "A-Class-Rides"},
      {"Unlock A Class Vehicle", 2000, 1, "A-Vehicle"},
      {"Complete Rides (5 TotalStar)", 2000, 20, "5Star"},
      {"Complete Rides (A Class)", 2000, 20, "A-Class-Rides"},
      {"Unlock A Class Vehicle", 2000, 2, "A-Vehicle"},
      {"Complete Rides (C Class)", 3000, 30, "C-Class-Rides"},
      {"Complete Rides (B Class)", 3000, 40, "B-Class-Rides"},
      {"Complete Rides (A Class)", 2000, 30, "A-Class-Rides"},
      {"Complete Best Rides in Carzy MODE", 2000, 15, "TimeTrailBest"},
      {"Complete Rides (5 TotalStar)", 3000, 25, "5Star"},
      {"Complete Rides (A Class)", 2000, 100, "A-Class-Rides"},
      {"Complete Rides (B Class)", 2000, 120, "B-Class-Rides"},
      {"Total earn money", 3000, 150000, "TotalCoins"},
      {"Unlock A Class Vehicle", 2000, 3, "A-Vehicle"},
      {"Unlock B Class Vehicle", 2000, 3, "B-Vehicle"},
      {"Unlock C Class Vehicle", 2000, 2, "C-Vehicle"},
      {"Complete Rides (C Class)", 2000, 150, "C-Class-Rides"},
  }};
  return goals;
}

}  // namespace

AchievementManager::Achievement AchievementManager::AchievementsData(int index) {
  // Index 32 is the last row; 33 or a negative index gets the fallback below. The test comes
  // before the cast, which would turn a negative index into a huge one.
  if (index >= 0 && index < GoalCount()) return Goals()[static_cast<size_t>(index)];
  return {"Complete 30 (5 TotalStar) Ride", 2000, 30, "5Star"};
}

// Taken from the table itself, so the bounds test follows its size.
int AchievementManager::GoalCount() { return static_cast<int>(Goals().size()); }

}  // namespace game
