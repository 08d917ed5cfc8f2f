#pragma once
// One-call construction of UI objects for scenes built in code. Each call
// makes a child object with a RectTransform and the components the control
// needs, and returns the main component (its object is gameObject()).
//
//   GameObject& hud = UiBuilder::CreateCanvas(scene, "Hud");
//   Button& retry = UiBuilder::AddButton(hud, "Retry", RectLayout::Centered({400, 120}), "RETRY");
//   retry.onClick.Bind(&flow, "RestartRace");
//
// Works while a scene is being built (no lifecycle calls until it starts)
// and in a running scene (components wake as they are added).

#include <string>

#include "platform/ui/RectLayout.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class Scene;
class Slider;
class Text;
class Toggle;

class UiBuilder {
 public:
  UiBuilder() = delete;

  // A root object holding a Canvas with the default 1920x1080 reference.
  static GameObject& CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
  // A bare child with a RectTransform: panels, groups.
  static GameObject& CreateChild(GameObject& parent, std::string name, const RectLayout& layout = {});

  static Image& AddImage(GameObject& parent, std::string name, const RectLayout& layout, std::string sprite = {});
  static Text& AddText(GameObject& parent, std::string name, const RectLayout& layout, std::string text,
                       int fontSize = 32);
  // An Image to press and a "Label" Text child filling it. The label does
  // not take the pointer, so long text spilling past the button cannot
  // steal presses from its neighbours.
  static Button& AddButton(GameObject& parent, std::string name, const RectLayout& layout, std::string label);
  // An Image box with a "Label" Text child, like a button.
  static Toggle& AddToggle(GameObject& parent, std::string name, const RectLayout& layout, std::string label,
                           bool isOn = false);
  // An Image track; presses along it set the value, left = min.
  static Slider& AddSlider(GameObject& parent, std::string name, const RectLayout& layout, float min = 0,
                           float max = 1, float value = 0);
};

}  // namespace engine
