#include "platform/ui/UiPointer.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace engine {

PressResult UiPointer::Down(PointerId pointer, Vec2 point) {
  // A pointer that went down twice without an up (a lost event) lets go of
  // its old control first.
  for (size_t i = 0; i < holds_.size(); ++i)
    if (holds_[i].pointer == pointer) {
      bool ignored = false;
      Release(i, false, point, ignored);
      break;
    }
  Selectable* s = tester_.SelectableAt(point);
  // Without a usable control there, the press says why (and does nothing).
  if (!s || !s->IsInteractable()) return tester_.PressAt(point);
  PressResult result{PressOutcome::Pressed, "held"};
  // A slider moves as soon as it is touched, as a press would move it.
  if (dynamic_cast<Slider*>(s)) result = tester_.PressAt(point);
  holds_.push_back({pointer, Ref<Selectable>(s)});
  s->AddHold();
  s->onPointerDown.Invoke();
  return result;
}

void UiPointer::Move(PointerId pointer, Vec2 point) {
  for (const Hold& h : holds_) {
    if (h.pointer != pointer) continue;
    auto* slider = dynamic_cast<Slider*>(h.control.get());
    if (slider && slider->IsInteractable())
      slider->SetFromPoint(point, RectTransform::ScreenRectOf(slider->gameObject(), tester_.screen()));
    return;
  }
}

bool UiPointer::Up(PointerId pointer, Vec2 point) {
  bool completed = false;
  for (size_t i = 0; i < holds_.size(); ++i)
    if (holds_[i].pointer == pointer) {
      Release(i, true, point, completed);
      break;
    }
  return completed;
}

void UiPointer::CancelAll() {
  bool ignored = false;
  while (!holds_.empty()) Release(holds_.size() - 1, false, {}, ignored);
}

Selectable* UiPointer::held(PointerId pointer) const {
  for (const Hold& h : holds_)
    if (h.pointer == pointer) return h.control.get();
  return nullptr;
}

void UiPointer::Release(size_t index, bool complete, Vec2 point, bool& completed) {
  Ref<Selectable> control = holds_[index].control;
  holds_.erase(holds_.begin() + static_cast<long>(index));
  Selectable* s = control.get();
  if (!s) return;  // destroyed while held
  s->RemoveHold();
  if (complete && tester_.SelectableAt(point) == s) completed = tester_.PressAt(point).pressed();
  // The click's bindings may have destroyed the control.
  if (Selectable* still = control.get()) still->onPointerUp.Invoke();
}

}  // namespace engine
