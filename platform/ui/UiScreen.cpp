/*
 * Copies out the provided screen, or the default without one.
 */
#include "platform/ui/UiScreen.h"

#include "platform/core/Engine.h"

namespace engine {

UiScreen ScreenOf(Engine& engine) {
  const UiScreen* s = engine.services().Get<UiScreen>();
  return s ? *s : UiScreen{};
}

}  // namespace engine
