#pragma once
// The controls page's key and controller bindings: each row shows an
// action's keys; its button waits for the next key (or controller button)
// and binds it, stored at once. Escape cancels a wait, except for the pause
// action, which takes it. Reset puts the default bindings back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/DrivingBindings.h"
#include "game/ui/KeyCapture.h"
#include "platform/core/Behaviour.h"

namespace engine {
class Gamepad;
class Keyboard;
class Text;
}  // namespace engine

namespace game {

class BindingsPanel : public engine::Behaviour, public KeyCapture {
 public:
  // Scene-set: one label per action, in the order of DriveAction and of
  // PadAction; a missing one is skipped.
  std::vector<engine::Ref<engine::Text>> keyLabels;
  std::vector<engine::Ref<engine::Text>> padLabels;
  engine::Ref<engine::Text> prompt;  // "Press a key for Throttle" while waiting

  std::string_view typeName() const override { return "BindingsPanel"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Rebind(const std::string& action);     // a DriveAction name, "Throttle"
  void RebindPad(const std::string& action);  // a PadAction name, "Handbrake"
  void ResetBindings();
  void CancelRebind();
  bool capturingKeys() const override { return waitingKey_ || waitingPad_; }

 private:
  void StartWait(std::optional<DriveAction> key, std::optional<PadAction> pad, const std::string& name,
                 std::string_view what);
  void Refresh();
  void Finish(const std::string& message);

  engine::Keyboard* keys_ = nullptr;
  engine::Gamepad* pad_ = nullptr;
  DrivingBindings bindings_ = DrivingBindings::Defaults();
  std::optional<DriveAction> waitingKey_;
  std::optional<PadAction> waitingPad_;
};

}  // namespace game
