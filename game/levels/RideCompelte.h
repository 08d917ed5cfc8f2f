#pragma once
// The level-complete popup of the driving scene: stops the car, rates the run
// with one star per crash indicator left unlit, pays the improvement over the
// level's earlier rating into the star balance, unlocks the next level and
// offers next level, restart and home.
//
// Also home of the few rules the level-failed popup shares with it (level
// count, unlocking, leaving the scene), so both popups agree on them.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/store/KeyValueStore.h"

namespace game {

class GameHandler;

namespace popup {

// Levels of the career when the scene has no level handler to count them.
inline constexpr int kDefaultLevelCount = 40;
// Levels per vehicle group; group k unlocks with "GameMode"+k.
inline constexpr int kLevelsPerGroup = 10;

// Levels of the loaded scene: the level handler's roots, else the default.
int LevelCount(const GameHandler* gh);
// Stops the player's vehicle dead, so it does not roll on behind a popup.
void StopVehicle(const GameHandler* gh);
// Opens `level` (rating 0) when it is still locked (below 0 or absent); a
// rating the player already earned is never lowered. Levels outside
// 0..levelCount-1 do not exist and are left alone.
void UnlockLevel(engine::KeyValueStore& prefs, int level, int levelCount);
// Every scene change from a popup: the game may be paused (time scale 0)
// behind it, and the next scene must run at normal speed.
void ChangeScene(engine::Engine& e, int sceneIndex);

}  // namespace popup

class RideCompelte : public engine::Behaviour {
 public:
  // Scene-set.
  std::vector<engine::Ref<engine::GameObject>> TotalStar;  // the three star images, hidden at first
  engine::Ref<GameHandler> gameHandler;
  bool isLevelComplate = false;     // true: this popup rates and stores the level
  float animationClipSeconds = 0;   // s between two stars (the star clip's length; no clip yet)

  std::string_view typeName() const override { return "RideCompelte"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnEnable() override;

  void InitValues();
  engine::Coroutine ShowRating();
  void UpdateStar();
  void UnlockNextLevel();
  void NextLevel();
  void NextLevelButtonState();
  void Restart();
  void Home();
  void SkipLevel();

  // The run's rating, 0..number of crash indicators: one star per crash not
  // made. Free mode does not count crashes (-1) and is not rated at all.
  bool Rated() const;
  int Rating() const;
  // True once a button has started a scene change; later presses are ignored.
  bool leaving() const { return leaving_; }

 private:
  bool BeginLeaving();
  bool leaving_ = false;
};

}  // namespace game
