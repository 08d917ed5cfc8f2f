#pragma once
// SDL key events into the engine's Keyboard. Keys are matched by their
// position (scancode), so WASD sits under the left hand on any layout.
// Losing the window's focus releases every key: the key-up would go to
// another window and the car would keep driving.

#include <optional>

#include "platform/input/Keyboard.h"
#include "platform/input/SdlEventListener.h"

namespace engine {

class SdlKeyboardInput final : public SdlEventListener {
 public:
  // `keyboard` must outlive this listener.
  explicit SdlKeyboardInput(Keyboard& keyboard) : keyboard_(keyboard) {}
  void OnSdlEvent(const SDL_Event& event) override;

  // The game key at an SDL scancode, if it is one the game reads.
  static std::optional<Key> KeyAt(int scancode);

 private:
  Keyboard& keyboard_;
};

}  // namespace engine
