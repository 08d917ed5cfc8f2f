#pragma once
// The mode panel of the main menu: one page of numbered level buttons per
// mode (ten levels to a mode), a lock panel with a price in stars over a
// mode not yet unlocked, and the unlock itself. The showroom switches the
// page as the player browses vehicles (vehicle index = mode index).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LevelSelection : public engine::Behaviour {
 public:
  // Scene-set, in declaration order; the three arrays are indexed by mode.
  std::vector<engine::Ref<engine::GameObject>> gameMode;  // the pages of level buttons
  std::vector<int> unlockModeValue;                       // stars to unlock each mode
  std::vector<std::string> modeName;
  engine::Ref<engine::Text> unlockStatement;  // "USE n STARS TO"; the panel says the rest
  engine::Ref<engine::Button> unLockButton;
  engine::Ref<engine::GameObject> lockPanel;
  engine::Ref<engine::Text> gameModeName;
  // Run time: the mode on display.
  int currVehicle = 0;

  std::string_view typeName() const override { return "LevelSelection"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  // Renames the level buttons before any of them wakes (they are children).
  void Awake() override;
  void Start() override { InitValues(); }

  void GameMode(int currVehicle_);
  void UnLockMode();
  void InitLevelNumber();
  void DisableAllModes();
  void InitValues();

  // Modes every array has an entry for.
  int modeCount() const;

 private:
  void OpenFirstLevel(int m);
};

}  // namespace game
