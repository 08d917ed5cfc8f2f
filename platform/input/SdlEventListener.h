#pragma once
// Receives every SDL event the window pumps, in order, on the main thread,
// before the frame that follows. Back-ends only (platform/input,
// platform/audio, platform/render): SDL types stay below the game.

union SDL_Event;

namespace engine {

class SdlEventListener {
 public:
  virtual ~SdlEventListener() = default;
  virtual void OnSdlEvent(const SDL_Event& event) = 0;
};

}  // namespace engine
