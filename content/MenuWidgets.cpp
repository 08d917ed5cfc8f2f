/*
 * Wraps UiBuilder calls into the pieces that menus repeat, so colours, layout and click bindings
 * are set in one place. Each function adds its objects under the given parent and returns a
 * reference for further setup.
 */
#include "content/MenuWidgets.h"

#include "content/UiStyle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content::menu {

using engine::RectLayout;
using engine::UiBuilder;

engine::Button& BoundButton(engine::GameObject& parent, std::string name, const RectLayout& layout, std::string label,
                            engine::Behaviour* target, std::string_view op) {
  engine::Button& b = UiBuilder::AddButton(parent, std::move(name), layout, std::move(label));
  b.onClick.Bind(target, op);
  return b;
}

// Takes the same steps as the shorter overload, but binds `arg` to the click, so several buttons
// can share one operation and differ only in the value.
engine::Button& BoundButton(engine::GameObject& parent, std::string name, const RectLayout& layout, std::string label,
                            engine::Behaviour* target, std::string_view op, const engine::OpArg& arg) {
  engine::Button& b = UiBuilder::AddButton(parent, std::move(name), layout, std::move(label));
  b.onClick.Bind(target, op, arg);
  return b;
}

engine::Image& Backdrop(engine::GameObject& parent) {
  engine::Image& img = UiBuilder::AddImage(parent, "Backdrop", RectLayout::Stretch());
  img.setColor(style::kBackdrop);
  return img;
}

engine::GameObject& Popup(engine::GameObject& parent, std::string name, std::string title, engine::Vec2 size) {
  engine::Image& dim = UiBuilder::AddImage(parent, std::move(name), RectLayout::Stretch());
  dim.setColor(style::kDim);
  engine::GameObject& popup = dim.gameObject();
  engine::GameObject& panel = UiBuilder::AddImage(popup, "Panel", RectLayout::Centered(size)).gameObject();
  panel.GetComponent<engine::Image>()->setColor(style::kPanel);
  // The title is 80 units narrower than the panel, a margin of 40 on each side: a panel 800 wide
  // gets a 720 wide title.
  UiBuilder::AddText(panel, "Title", RectLayout::Pinned({0.5f, 0}, {size.x - 80, 110}, {0, 30}), std::move(title), 60)
      .setColor(style::kInk);
  // Hiding the dimmed parent hides the panel and title with it, so callers need to toggle only the
  // returned object.
  popup.SetActive(false);
  return popup;
}

}  // namespace content::menu
