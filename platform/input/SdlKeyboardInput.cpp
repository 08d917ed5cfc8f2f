/*
 * Translates SDL key events into the engine's Keyboard and lets every key go when the window loses
 * focus. Keys without a mapping are ignored.
 */
#include "platform/input/SdlKeyboardInput.h"

#include <SDL.h>

namespace engine {

// Scancodes name physical positions, not the letters printed on the keys, so W, A, S and D keep
// their shape on other keyboard layouts. Both shift keys share one Key, and the keypad's 1 to 3
// count as the digits above the letters.
std::optional<Key> SdlKeyboardInput::KeyAt(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return Key::Shift;
    case SDL_SCANCODE_1:
    case SDL_SCANCODE_KP_1: return Key::Num1;
    case SDL_SCANCODE_2:
    case SDL_SCANCODE_KP_2: return Key::Num2;
    case SDL_SCANCODE_3:
    case SDL_SCANCODE_KP_3: return Key::Num3;
    case SDL_SCANCODE_R: return Key::R;
    case SDL_SCANCODE_C: return Key::C;
    case SDL_SCANCODE_K: return Key::K;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_F5: return Key::F5;
    case SDL_SCANCODE_E: return Key::E;
    case SDL_SCANCODE_F: return Key::F;
    case SDL_SCANCODE_G: return Key::G;
    case SDL_SCANCODE_H: return Key::H;
    case SDL_SCANCODE_I: return Key::I;
    case SDL_SCANCODE_J: return Key::J;
    case SDL_SCANCODE_L: return Key::L;
    case SDL_SCANCODE_Q: return Key::Q;
    case SDL_SCANCODE_X: return Key::X;
    case SDL_SCANCODE_Z: return Key::Z;
    default: return std::nullopt;
  }
}

void SdlKeyboardInput::OnSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat downs change nothing: the key is held already.
      if (auto k = KeyAt(event.key.keysym.scancode)) keyboard_.SetHeld(*k, event.type == SDL_KEYDOWN);
      break;
    case SDL_WINDOWEVENT:
      // The key-up may go to another window once focus is gone, which would leave the key held
      // here. Keys that were held at the last FrameEnd then report wentUp in the coming frame.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keyboard_.ReleaseAll();
      break;
    default: break;
  }
}

}  // namespace engine
