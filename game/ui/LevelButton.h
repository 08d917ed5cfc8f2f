#pragma once
// One numbered level button. Its object's name is its number (1-based);
// with the current mode ("CarSelected") it stands for a level index 0..39,
// usable once that level was opened, showing the stars earned there.

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelButton : public engine::Behaviour {
 public:
  static constexpr int kLevelsPerMode = 10;
  static constexpr int kLastLevel = 39;

  // Scene-set, in declaration order.
  engine::Ref<engine::Text> levelNumber;
  engine::Ref<engine::Button> levelButton;
  bool levelState = false;  // usable while its level has never been opened
  std::vector<engine::Ref<engine::Image>> levelStar;
  engine::Color starFillColor{1, 1, 1, 1};
  // Run time: the 0-based level index this button starts.
  int loadedLevel = 0;

  std::string_view typeName() const override { return "LevelButton"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override { InitValue(); }

  void InitValue();
  bool LevelButtonState();
  void InitLevelStars();
  void LoadLevel();
};

}  // namespace game
