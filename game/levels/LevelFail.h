#pragma once
// The level-failed popup of the driving scene: stops the car and offers
// restart, home, and skipping the level for stars or for a rewarded video.
// Never shown over a completed level.

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class Button;
}

namespace game {

class GameHandler;

class LevelFail : public engine::Behaviour {
 public:
  static constexpr int kSkipPriceStars = 10;
  // SkipLevel's payment kinds.
  static constexpr std::string_view kPayWithStars = "Star";
  static constexpr std::string_view kPayWithVideo = "WatchVideo";

  // Scene-set.
  engine::Ref<engine::GameObject> adsManager;  // kept for the ads facade; unused
  engine::Ref<GameHandler> gameHandler;
  engine::Ref<engine::GameObject> skipLevelPanel;
  engine::Ref<engine::Button> useStarsButton;

  std::string_view typeName() const override { return "LevelFail"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override { InitValues(); }
  void OnEnable() override;

  void InitValues();
  void GetReference();
  void Restart();
  void Home();
  void SkipLevelButton();
  void SkipLevel(const std::string& type);
  void SkipThisLevel();
  void UnlockNextLevel();
  engine::Coroutine NextLevel();

  // True once a scene change has begun; later presses are ignored.
  bool leaving() const { return leaving_; }

 private:
  bool BeginLeaving();
  bool leaving_ = false;
};

}  // namespace game
