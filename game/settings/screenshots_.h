#pragma once
// The developer's high-resolution screenshot: "k" (or TakeHiResShot) draws
// the camera's view at six times the screen size into an off-screen target
// and writes it as PNG to the data folder, named with the size and the
// local time. Sits on an object that carries a camera.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class Keyboard;
}

namespace game {

class screenshots_ : public engine::Behaviour {
 public:
  static constexpr int kScale = 6;  // capture pixels per screen pixel, each way

  int resWidth = 0, resHeight = 0;  // the capture's size in pixels, set at creation
  bool takescreenshot = false;      // a request, cleared as a capture begins
  bool takeHiResShot = false;       // a request, cleared once a capture is done

  std::string_view typeName() const override { return "screenshots_"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void LateUpdate() override;

  void TakeHiResShot() { takeHiResShot = true; }
  // "{folder}/screen_{w}x{h}_{yyyy-MM-dd_HH-mm-ss}.png" in local time.
  static std::string ScreenShotName(const std::filesystem::path& folder, int width, int height, std::time_t when);

 private:
  void Capture();

  engine::Keyboard* keys_ = nullptr;
};

}  // namespace game
