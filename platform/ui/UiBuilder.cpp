#include "platform/ui/UiBuilder.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine {

GameObject& UiBuilder::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject& obj = scene.CreateObject(std::move(name));
  // The layout of a canvas object is never read (it fills the screen); the
  // RectTransform is there so every UI object has one.
  obj.AddComponent<RectTransform>(RectLayout::Stretch());
  obj.AddComponent<Canvas>().setSortingOrder(sortingOrder);
  return obj;
}

GameObject& UiBuilder::CreateChild(GameObject& parent, std::string name, const RectLayout& layout) {
  GameObject& obj = parent.CreateChild(std::move(name));
  obj.AddComponent<RectTransform>(layout);
  return obj;
}

Image& UiBuilder::AddImage(GameObject& parent, std::string name, const RectLayout& layout, std::string sprite) {
  return CreateChild(parent, std::move(name), layout).AddComponent<Image>(std::move(sprite));
}

Text& UiBuilder::AddText(GameObject& parent, std::string name, const RectLayout& layout, std::string text,
                         int fontSize) {
  Text& t = CreateChild(parent, std::move(name), layout).AddComponent<Text>(std::move(text));
  t.setFontSize(fontSize);
  return t;
}

// The look shared by buttons and toggles: a pressable box with a label.
static GameObject& LabelledBox(GameObject& parent, std::string name, const RectLayout& layout, std::string label) {
  GameObject& obj = UiBuilder::CreateChild(parent, std::move(name), layout);
  obj.AddComponent<Image>();
  // Dark ink on the white box, readable until the scene styles it.
  Text& text = UiBuilder::AddText(obj, "Label", RectLayout::Stretch(), std::move(label));
  text.setRaycastTarget(false);
  text.setColor({0.2f, 0.2f, 0.2f, 1});
  return obj;
}

Button& UiBuilder::AddButton(GameObject& parent, std::string name, const RectLayout& layout, std::string label) {
  return LabelledBox(parent, std::move(name), layout, std::move(label)).AddComponent<Button>();
}

Toggle& UiBuilder::AddToggle(GameObject& parent, std::string name, const RectLayout& layout, std::string label,
                             bool isOn) {
  return LabelledBox(parent, std::move(name), layout, std::move(label)).AddComponent<Toggle>(isOn);
}

Slider& UiBuilder::AddSlider(GameObject& parent, std::string name, const RectLayout& layout, float min, float max,
                             float value) {
  GameObject& obj = CreateChild(parent, std::move(name), layout);
  obj.AddComponent<Image>();
  Slider& s = obj.AddComponent<Slider>();
  s.SetRange(min, max);
  s.SetValueWithoutNotify(value);
  return s;
}

}  // namespace engine
