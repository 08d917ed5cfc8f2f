// The script runner's `screenshot FILE`: the current frame as a PNG file,
// from the renderer when the game has one (window and off-screen runs).

#include "app/curbster/ScriptRunner.h"
#include "platform/render/PngCodec.h"
#include "platform/render/ScreenCapture.h"

namespace curbster {

bool ScriptRunner::CmdScreenshot(const ScriptLine& l) {
  if (l.tokens.size() != 2) return Fail("expected: screenshot FILE");
  auto* capture = app_.engine().services().Get<engine::ScreenCapture>();
  if (!capture)
    return Fail("screenshot needs the renderer: this run has no window (run without --headless, with a display or "
                "SDL_VIDEODRIVER=offscreen)");
  engine::RgbaImage image;
  std::string error;
  if (!capture->CaptureScreen(image, error)) return Fail("cannot capture the frame: " + error);
  if (!engine::WritePng(image, l.tokens[1].text, error)) return Fail("cannot save the screenshot: " + error);
  out_ << "screenshot " << image.width << "x" << image.height << " written to " << l.tokens[1].text << "\n";
  return true;
}

}  // namespace curbster
