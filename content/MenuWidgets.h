#pragma once
// Small pieces the menu scenes are made of: a button bound to an operation,
// a full-screen backdrop, a modal popup.

#include <string>

#include "platform/core/Operation.h"
#include "platform/ui/RectLayout.h"

namespace engine {
class Behaviour;
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace content::menu {

// A button whose click calls `op` on `target` (with `arg` when given).
engine::Button& BoundButton(engine::GameObject& parent, std::string name, const engine::RectLayout& layout,
                            std::string label, engine::Behaviour* target, std::string_view op);
engine::Button& BoundButton(engine::GameObject& parent, std::string name, const engine::RectLayout& layout,
                            std::string label, engine::Behaviour* target, std::string_view op,
                            const engine::OpArg& arg);
// A full-screen image that takes the pointer, so nothing beneath is pressed.
engine::Image& Backdrop(engine::GameObject& parent);
// A hidden modal: a dimmed full-screen object with a centred panel and a
// title. Returns the dimmed object (show or hide it as a whole); its panel is
// its child "Panel".
engine::GameObject& Popup(engine::GameObject& parent, std::string name, std::string title, engine::Vec2 size);

}  // namespace content::menu
