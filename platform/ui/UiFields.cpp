/*
 * Converts pairs and layouts between JSON and engine types, and builds the tables through which UI
 * components publish their fields by name. Readers return an error text, empty for success, so a
 * failure passes up through the callers and gains the name of its key on the way. The layout
 * reader tells the forms apart by string, then by the keys "stretch", "pin" and "centered", and
 * takes any other object as raw anchors. Tables shared in part, for graphics and for selectables,
 * get their common fields from two helper templates before the component adds its own.
 */
#include "platform/ui/UiFields.h"

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine {

namespace {

// Canvas units beyond this are no layout anyone means.
constexpr double kLimit = 1.0e6;

// Both elements are checked before either is stored, so on failure `out` keeps its old value.
std::string ReadPair(const json::Value& v, Vec2& out) {
  if (!v.isArray() || v.items.size() != 2 || !v.items[0].isNumber() || !v.items[1].isNumber())
    return "expected [x, y]";
  // Compared as doubles, before narrowing to float. The limit itself is allowed with either sign:
  // -1000000 passes, 1000001 does not.
  if (std::fabs(v.items[0].number) > kLimit || std::fabs(v.items[1].number) > kLimit)
    return "number out of range in " + json::Write(v);
  out = {static_cast<float>(v.items[0].number), static_cast<float>(v.items[1].number)};
  return {};
}

// Reads the listed keys of an object into pairs; any other key is an error.
std::string ReadKeys(const json::Value& v, std::initializer_list<std::pair<const char*, Vec2*>> keys) {
  // A key that is absent leaves its Vec2 as the caller set it, so defaults live at the call site.
  // An error can come after earlier slots were filled; callers read into locals for that reason
  // and assign their result only at the end.
  for (const auto& [key, value] : v.members) {
    Vec2* slot = nullptr;
    for (const auto& k : keys)
      if (key == k.first) slot = k.second;
    if (!slot) {
      // Lists the keys of the form being read. A misspelt "sise" in a pinned layout gives: unknown
      // key "sise" in this layout (it takes "pin" "size" "offset").
      std::string e = "unknown key \"" + key + "\" in this layout (it takes";
      for (const auto& k : keys) e += std::string(" \"") + k.first + "\"";
      return e + ")";
    }
    // Puts the key in front of the pair's own message, as in "size": expected [x, y].
    if (std::string e = ReadPair(value, *slot); !e.empty()) return "\"" + key + "\": " + e;
  }
  return {};
}

// Shown for a string other than "stretch" and for a value that is neither string nor object. Keep
// it in step with the branches of the layout reader.
const char* kLayoutForms =
    "a layout: \"stretch\", {\"stretch\": [l, t, r, b]}, {\"pin\": [ax, ay], \"size\": [w, h], \"offset\": [x, y]}, "
    "{\"centered\": [w, h], \"offset\": [x, y]} or {\"anchorMin\", \"anchorMax\", \"pivot\", \"position\", \"size\"}";

template <class T>
void AddGraphic(FieldsOf<T>& f) {
  // The `template` keyword is required because the type of `f` depends on T; without it the `<`
  // would parse as less-than.
  f.template Property<Color>("color", &Graphic::color, &Graphic::setColor)
      .template Property<bool>("raycastTarget", &Graphic::raycastTarget, &Graphic::setRaycastTarget);
}

// Called first by the Button, Slider and Toggle tables, so the three publish the same base fields
// under the same names.
template <class T>
void AddSelectable(FieldsOf<T>& f) {
  f.template Property<bool>("interactable", &Selectable::interactable, &Selectable::setInteractable)
      .Add("onPointerDown", &Selectable::onPointerDown)
      .Add("onPointerUp", &Selectable::onPointerUp);
}

}  // namespace

std::string FieldCodec<Vec2>::Read(const json::Value& v, Vec2& out, const FieldContext&) { return ReadPair(v, out); }

json::Value FieldCodec<Vec2>::Write(Vec2 v) {
  return json::Value::Array({FieldCodec<float>::Write(v.x), FieldCodec<float>::Write(v.y)});
}

// Assigns `out` just before each successful return, so a rejected layout leaves the caller's old
// one whole.
std::string FieldCodec<RectLayout>::Read(const json::Value& v, RectLayout& out, const FieldContext&) {
  if (v.isString()) {
    if (v.text != "stretch") return std::string("expected ") + kLayoutForms;
    out = RectLayout::Stretch();
    return {};
  }
  if (!v.isObject()) return std::string("expected ") + kLayoutForms;
  if (const json::Value* margins = v.Find("stretch")) {
    // A second key is refused rather than ignored: {"stretch": [0, 0, 0, 0], "offset": [5, 5]} is
    // an error, not a layout that silently loses its offset.
    if (v.members.size() != 1) return "\"stretch\" stands alone in a layout";
    if (!margins->isArray() || margins->items.size() != 4) return "\"stretch\": expected [left, top, right, bottom]";
    // Gathered in a local first, so a bad fourth margin cannot leave a half-read layout. The order
    // is left, top, right, bottom.
    float m[4];
    for (int i = 0; i < 4; ++i) {
      const json::Value& x = margins->items[static_cast<size_t>(i)];
      if (!x.isNumber() || std::fabs(x.number) > kLimit) return "\"stretch\": expected [left, top, right, bottom]";
      m[i] = static_cast<float>(x.number);
    }
    out = RectLayout::Stretch(m[0], m[1], m[2], m[3]);
    return {};
  }
  if (v.Find("pin")) {
    // Only "pin" is sure to be present here; without "size" the rect is 100 by 100. Mixed forms
    // fail too: "centered" beside "pin" lands in this branch and is reported as an unknown key.
    Vec2 anchor, size{100, 100}, offset;
    if (std::string e = ReadKeys(v, {{"pin", &anchor}, {"size", &size}, {"offset", &offset}}); !e.empty()) return e;
    out = RectLayout::Pinned(anchor, size, offset);
    return {};
  }
  if (v.Find("centered")) {
    // No fallback size is needed, since the "centered" key that led here also fills it.
    Vec2 size, offset;
    if (std::string e = ReadKeys(v, {{"centered", &size}, {"offset", &offset}}); !e.empty()) return e;
    out = RectLayout::Centered(size, offset);
    return {};
  }
  // Each of the five keys is optional and falls back to the default RectLayout, so an empty object
  // reads as that default.
  RectLayout l;
  if (std::string e = ReadKeys(v, {{"anchorMin", &l.anchorMin},
                                   {"anchorMax", &l.anchorMax},
                                   {"pivot", &l.pivot},
                                   {"position", &l.anchoredPosition},
                                   {"size", &l.sizeDelta}});
      !e.empty())
    return e;
  out = l;
  return {};
}

// Writes the five-key form whichever form was read, because a RectLayout keeps the resulting
// anchors and not the shorthand they came from. The keys must match those in the reader's last
// branch for the output to read back.
json::Value FieldCodec<RectLayout>::Write(const RectLayout& l) {
  json::Value o = json::Value::Object();
  o.Add("anchorMin", FieldCodec<Vec2>::Write(l.anchorMin));
  o.Add("anchorMax", FieldCodec<Vec2>::Write(l.anchorMax));
  o.Add("pivot", FieldCodec<Vec2>::Write(l.pivot));
  o.Add("position", FieldCodec<Vec2>::Write(l.anchoredPosition));
  o.Add("size", FieldCodec<Vec2>::Write(l.sizeDelta));
  return o;
}

// The static table is built on the first call and shared by all instances, so the returned pointer
// stays valid until static destruction at program exit. The other fields() methods work the same
// way.
const FieldTable* RectTransform::fields() const {
  static const FieldTable table = FieldsOf<RectTransform>()
                                      .Property<RectLayout>("layout", &RectTransform::layout, &RectTransform::setLayout)
                                      .Build();
  return &table;
}

const FieldTable* Canvas::fields() const {
  static const FieldTable table =
      FieldsOf<Canvas>()
          .Property<int>("sortingOrder", &Canvas::sortingOrder, &Canvas::setSortingOrder)
          .EnumProperty<CanvasScaleMode>("scaleMode", &Canvas::scaleMode, &Canvas::setScaleMode,
                                         {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                          {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}})
          .Property<Vec2>("referenceResolution", &Canvas::referenceResolution, &Canvas::setReferenceResolution)
          .Property<float>("matchWidthOrHeight", &Canvas::matchWidthOrHeight, &Canvas::setMatchWidthOrHeight)
          .Property<float>("scaleFactor", &Canvas::scaleFactor, &Canvas::setScaleFactor)
          .Build();
  return &table;
}

const FieldTable* Image::fields() const {
  // The lambda gives the builder a name, so that AddGraphic can add to it before Build while the
  // static is still initialised in one expression.
  static const FieldTable table = [] {
    FieldsOf<Image> f;
    AddGraphic(f);
    f.Property<std::string>("sprite", &Image::sprite, &Image::setSprite)
        .Property<float>("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .EnumProperty<FillMethod>("fillMethod", &Image::fillMethod, &Image::setFillMethod,
                                  {{"None", FillMethod::None},
                                   {"Horizontal", FillMethod::Horizontal},
                                   {"Vertical", FillMethod::Vertical},
                                   {"Radial360", FillMethod::Radial360}})
        .Property<bool>("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect);
    return f.Build();
  }();
  return &table;
}

const FieldTable* Text::fields() const {
  static const FieldTable table = [] {
    FieldsOf<Text> f;
    AddGraphic(f);
    f.Property<std::string>("text", &Text::text, &Text::setText)
        .Property<int>("fontSize", &Text::fontSize, &Text::setFontSize)
        .EnumProperty<TextAlignment>(
            "alignment", &Text::alignment, &Text::setAlignment,
            {{"UpperLeft", TextAlignment::UpperLeft}, {"UpperCenter", TextAlignment::UpperCenter},
             {"UpperRight", TextAlignment::UpperRight}, {"MiddleLeft", TextAlignment::MiddleLeft},
             {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
             {"LowerLeft", TextAlignment::LowerLeft}, {"LowerCenter", TextAlignment::LowerCenter},
             {"LowerRight", TextAlignment::LowerRight}})
        .Property<bool>("richText", &Text::richText, &Text::setRichText);
    return f.Build();
  }();
  return &table;
}

const FieldTable* Button::fields() const {
  static const FieldTable table = [] {
    FieldsOf<Button> f;
    AddSelectable(f);
    f.Add("onClick", &Button::onClick);
    return f.Build();
  }();
  return &table;
}

const FieldTable* Slider::fields() const {
  static const FieldTable table = [] {
    FieldsOf<Slider> f;
    AddSelectable(f);
    // The value is bound to SetValueWithoutNotify, while the event is published as a field of its
    // own. A notifying setter here would let a plain field write run the control's bindings.
    f.Property<float>("minValue", &Slider::minValue, &Slider::setMinValue)
        .Property<float>("maxValue", &Slider::maxValue, &Slider::setMaxValue)
        .Property<bool>("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
        .Property<float>("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .EnumProperty<SliderDirection>("direction", &Slider::direction, &Slider::setDirection,
                                       {{"LeftToRight", SliderDirection::LeftToRight},
                                        {"RightToLeft", SliderDirection::RightToLeft},
                                        {"BottomToTop", SliderDirection::BottomToTop},
                                        {"TopToBottom", SliderDirection::TopToBottom}})
        .Add("onValueChanged", &Slider::onValueChanged);
    return f.Build();
  }();
  return &table;
}

const FieldTable* Toggle::fields() const {
  static const FieldTable table = [] {
    FieldsOf<Toggle> f;
    AddSelectable(f);
    // As with the slider's value, the state is bound to the setter without notification.
    f.Property<bool>("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify).Add("onValueChanged", &Toggle::onValueChanged);
    return f.Build();
  }();
  return &table;
}

}  // namespace engine
