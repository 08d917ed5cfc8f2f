/*
 * Feeds SDL controller events into one shared Gamepad. An added device is opened and remembered by
 * its instance id, which later finds it again for removal. Button and axis events are translated
 * to the engine's own enums and written straight to the Gamepad, whichever controller sent them,
 * so the latest event for an input wins.
 */
#include "platform/input/SdlGamepadInput.h"

#include <SDL.h>

#include <optional>

namespace engine {

namespace {

// Buttons without a counterpart in GamepadButton, such as the stick clicks, give nullopt and are
// dropped by the caller.
std::optional<GamepadButton> ButtonOf(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return std::nullopt;
  }
}

std::optional<GamepadAxis> AxisOf(int sdlAxis) {
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
    default: return std::nullopt;
  }
}

}  // namespace

SdlGamepadInput::SdlGamepadInput(Gamepad& gamepad) : gamepad_(gamepad) {
  // Without the subsystem there are no controller events; the game still
  // runs on touch and keys.
  subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlGamepadInput::~SdlGamepadInput() {
  // Controllers are closed while the subsystem that opened them is still running. The Gamepad
  // itself is not put at rest here.
  for (const Open& o : open_) SDL_GameControllerClose(o.controller);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL names a device by its index when it is added but by its instance id when it is removed, so
// the id is looked up now and stored.
void SdlGamepadInput::Added(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  for (const Open& o : open_)
    if (o.instanceId == id) {
      // SDL counts opens of the same device, so this close only gives back the extra one and the
      // stored controller stays usable.
      SDL_GameControllerClose(c);  // announced twice; already open
      return;
    }
  open_.push_back({id, c});
  gamepad_.SetConnected(true);
}

void SdlGamepadInput::Removed(int instanceId) {
  for (size_t i = 0; i < open_.size(); ++i)
    if (open_[i].instanceId == instanceId) {
      SDL_GameControllerClose(open_[i].controller);
      open_.erase(open_.begin() + static_cast<long>(i));
      break;
    }
  // The Gamepad goes to rest only when no controller is left open; with two open, removing one
  // keeps it connected.
  if (open_.empty()) gamepad_.SetConnected(false);
}

void SdlGamepadInput::OnSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: Added(e.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: Removed(e.cdevice.which); return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto b = ButtonOf(e.cbutton.button)) {
        // Input itself proves that a controller is there, so the Gamepad reads as connected even
        // if no added event came first.
        gamepad_.SetConnected(true);
        gamepad_.SetButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return;
    // Dividing by 32767 makes full right exactly 1, while -32768 gives about -1.00003 and is cut
    // to -1.
    case SDL_CONTROLLERAXISMOTION:
      if (auto a = AxisOf(e.caxis.axis)) {
        gamepad_.SetConnected(true);
        // Raw values run -32768..32767 (triggers 0..32767); the Gamepad clamps.
        gamepad_.SetAxis(*a, static_cast<float>(e.caxis.value) / 32767.f);
      }
      return;
    default: return;
  }
}

}  // namespace engine
