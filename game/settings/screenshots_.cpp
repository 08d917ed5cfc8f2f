/*
 * Takes an enlarged screenshot on request and saves it as a PNG. Requests are flags, raised by the
 * key, by TakeHiResShot or by the scene, and LateUpdate turns them into at most one capture per
 * frame. Capture then runs renderer, file name and PNG writer in turn, using the size that Awake
 * worked out.
 */
#include "game/settings/screenshots_.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/input/Keyboard.h"
#include "platform/render/PngCodec.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/AppFolders.h"
#include "platform/ui/UiScreen.h"

namespace game {

void screenshots_::Awake() {
  keys_ = engine().services().Get<engine::Keyboard>();
  // A 1920 x 1080 screen gives 11520 x 6480. Without a UiScreen the size keeps the values it
  // already had. It is worked out only here, so a later change of screen size does not alter it.
  if (auto* screen = engine().services().Get<engine::UiScreen>()) {
    resWidth = screen->width * kScale;
    resHeight = screen->height * kScale;
  }
}

void screenshots_::LateUpdate() {
  if (keys_ && keys_->wentDown(engine::Key::K)) takeHiResShot = true;
  if (takeHiResShot || takescreenshot) Capture();
}

// A capture that cannot be made or written is one log line; the request is
// cleared either way so a failing capture is not retried every frame.
void screenshots_::Capture() {
  // Both flags are cleared within one call, so raising the two together still gives a single
  // picture.
  takescreenshot = false;
  auto* capture = engine().services().Get<engine::ScreenCapture>();
  auto* folders = engine().services().Get<engine::AppFolders>();
  std::string error;
  engine::RgbaImage image;
  if (!capture || !folders) {
    log().Error("Could not take a screenshot: there is no renderer");
  } else if (!capture->CaptureView(resWidth, resHeight, image, error)) {
    log().Error("Could not take a screenshot: " + error);
  } else {
    std::string path = ScreenShotName(folders->data, resWidth, resHeight, std::time(nullptr));
    if (engine::WritePng(image, path, error)) log().Info("Took screenshot to: " + path);
    else log().Error("Could not write the screenshot " + path + ": " + error);
  }
  // Reached from every branch because the chain above has no early return; a return added there
  // would leave the request standing.
  takeHiResShot = false;
}

std::string screenshots_::ScreenShotName(const std::filesystem::path& folder, int width, int height,
                                         std::time_t when) {
  // localtime_r fills this local struct rather than the shared buffer that localtime uses.
  std::tm local{};
  localtime_r(&when, &local);
  // The stamp takes 19 characters and a terminator for a four-digit year, which fits in 32.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  return folder.string() + "/screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" + stamp + ".png";
}

const engine::OperationTable* screenshots_::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<screenshots_>().Add("TakeHiResShot", &screenshots_::TakeHiResShot).Build();
  return &t;
}

const engine::FieldTable* screenshots_::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<screenshots_>()
                                              .Add("resWidth", &screenshots_::resWidth)
                                              .Add("resHeight", &screenshots_::resHeight)
                                              .Add("takescreenshot", &screenshots_::takescreenshot)
                                              .Add("takeHiResShot", &screenshots_::takeHiResShot)
                                              .Build();
  return &table;
}

}  // namespace game
