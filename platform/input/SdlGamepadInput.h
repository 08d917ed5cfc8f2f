#pragma once
// SDL game controllers into the engine's Gamepad. Controllers plugged in
// before or during the game are opened as SDL announces them; the game has
// one player, so every open controller feeds the same Gamepad. Unplugging
// the last one puts the Gamepad at rest.

#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/SdlEventListener.h"

struct _SDL_GameController;

namespace engine {

class SdlGamepadInput final : public SdlEventListener {
 public:
  // Starts SDL's controller subsystem (the window starts only video).
  // `gamepad` must outlive this listener.
  explicit SdlGamepadInput(Gamepad& gamepad);
  ~SdlGamepadInput() override;
  SdlGamepadInput(const SdlGamepadInput&) = delete;
  SdlGamepadInput& operator=(const SdlGamepadInput&) = delete;

  void OnSdlEvent(const SDL_Event& event) override;
  size_t openControllers() const { return open_.size(); }

 private:
  void Added(int deviceIndex);
  void Removed(int instanceId);

  Gamepad& gamepad_;
  bool subsystem_ = false;
  struct Open {
    int instanceId = -1;
    _SDL_GameController* controller = nullptr;
  };
  std::vector<Open> open_;
};

}  // namespace engine
