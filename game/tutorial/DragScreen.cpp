/*
 * Measures how far the pointer travels during one press and fires onDragged on release if that is
 * enough. Update feeds Step one frame of pointer state, and Step takes plain values, so it can be
 * driven without a PointerInput.
 */
#include "game/tutorial/DragScreen.h"

#include <cmath>

#include "game/ui/PointerInput.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"

namespace game {

void DragScreen::Awake() { pointer_ = engine().services().Get<PointerInput>(); }

void DragScreen::OnEnable() {
  // A press still held from before is forgotten; only a new press starts tracking.
  tracking_ = false;
  dragged_ = 0;
}

void DragScreen::Update() {
  if (pointer_) Step(pointer_->primaryHeld(), pointer_->primaryWentDown(), pointer_->axisX(), pointer_->axisY());
}

void DragScreen::Step(bool held, bool wentDown, float dx, float dy) {
  if (wentDown) {
    tracking_ = true;
    dragged_ = 0;
  }
  if (!tracking_) return;
  if (held) {
    // Sums path length, not distance from the start: 6 units right and 6 back make 12, which
    // passes a minimum of 10.
    dragged_ += std::hypot(dx, dy);
    return;
  }
  // Cleared before the event, so one press fires at most once.
  tracking_ = false;
  if (dragged_ >= minimumDrag) onDragged.Invoke();
}

const engine::FieldTable* DragScreen::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<DragScreen>()
                                              .Add("minimumDrag", &DragScreen::minimumDrag)
                                              .Add("onDragged", &DragScreen::onDragged)
                                              .Build();
  return &table;
}

}  // namespace game
