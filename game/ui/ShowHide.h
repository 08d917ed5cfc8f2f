#pragma once
// Showing and hiding the menus' objects and controls through references the
// scene may have left empty: an empty reference is skipped.

#include "platform/core/GameObject.h"

namespace game {

inline void SetShown(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
inline void SetShown(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

}  // namespace game
