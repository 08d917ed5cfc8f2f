#pragma once
// The overlay that asks the player to drag to start driving: a drag of at
// least minimumDrag across the screen, let go, calls onDragged (the
// tutorial's next step). A tap does nothing. It listens only while its
// object is active, and a drag begun before it was shown does not count.

#include "platform/core/Behaviour.h"
#include "platform/ui/UiEvent.h"

namespace game {

class PointerInput;

class DragScreen : public engine::Behaviour {
 public:
  // Scene-set: pointer axis units ("Mouse X"/"Mouse Y", a tenth of a pixel each).
  float minimumDrag = 10;
  engine::ClickEvent onDragged{*this, "onDragged"};

  std::string_view typeName() const override { return "DragScreen"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // One frame of the pointer: held, went down in this frame, movement.
  void Step(bool held, bool wentDown, float dx, float dy);

 private:
  PointerInput* pointer_ = nullptr;  // a service; outlives the scene
  bool tracking_ = false;  // a press that began while shown is being dragged
  float dragged_ = 0;      // axis units moved since that press
};

}  // namespace game
