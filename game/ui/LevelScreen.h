#pragma once
// A screen of level buttons in two pages of eight, with next and previous
// buttons and a way back to the main menu: the "Level Selection" scene.

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
}

namespace game {

class LevelScreen : public engine::Behaviour {
 public:
  static constexpr int kPageSize = 8;
  static constexpr int kFirstPage = 1, kSecondPage = 2;

  // Scene-set: the parent of the screen's level buttons.
  engine::Ref<engine::GameObject> levelButtons;
  // Run time, collected at creation.
  std::vector<engine::Ref<engine::GameObject>> buttons;  // children of levelButtons, in order
  // The page the screen's animation is told to show ("State": 1 or 2). The
  // engine has no animation controller yet; the page is switched by
  // showing and hiding the buttons, and this keeps the state it would get.
  int anim = kFirstPage;
  engine::Ref<engine::AudioSource> _audio;  // the button sound, on this object

  std::string_view typeName() const override { return "LevelScreen"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;

  void Next();
  void Previous();
  void BackToMenu();

 private:
  void ShowPage(int page);
};

}  // namespace game
