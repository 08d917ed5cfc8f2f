#pragma once
// The size of the surface the UI is drawn on, in pixels. The application
// provides one through engine.services().Provide<UiScreen>(&screen) and keeps
// it up to date when the window is resized; headless runs and tests that
// provide none get the default.

namespace engine {

class Engine;

struct UiScreen {
  int width = 1280;  // pixels
  int height = 720;  // pixels
};

// The provided screen, or the default when the application provides none.
UiScreen ScreenOf(Engine& engine);

}  // namespace engine
