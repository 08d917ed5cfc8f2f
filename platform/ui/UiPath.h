#pragma once
// "Canvas/Menu/Play": how UI messages name an object, so a log line or an
// automation failure points at one object among many called "Label".

#include <string>

namespace engine {

class GameObject;

std::string UiPathOf(const GameObject& obj);

}  // namespace engine
