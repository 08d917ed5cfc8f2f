#pragma once
// The loading screen, the one way the game changes scenes by index: a fresh
// copy of the "loading screen canvas" template is created and told to
// "LoadLevel" with the scene index; its bar follows the asynchronous load.

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class LoadingScreen : public engine::Behaviour {
 public:
  static constexpr std::string_view kTemplate = "loading screen canvas";
  static constexpr std::string_view kLoadOperation = "LoadLevel";
  // The engine's progress reaches this when only activation is left.
  static constexpr float kLoadedProgress = 0.9f;

  // Scene-set on the template.
  engine::Ref<engine::Image> slider;      // fill amount 0..1 shows the progress
  engine::Ref<engine::Text> sceneindex;   // present, not used by the logic
  engine::Ref<engine::GameObject> loading;  // present, not used by the logic

  std::string_view typeName() const override { return "LoadingScreen"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;

  void LoadLevel(int sceneindex);
  engine::Coroutine LoadAsyncrounus(int sceneindex);

  // What every caller does: instantiate the template and invoke "LoadLevel".
  static void Show(engine::Engine& e, int sceneIndex);
  // Bar fill for a load progress: full at kLoadedProgress, never beyond.
  static float FillFor(float progress);
};

}  // namespace game
