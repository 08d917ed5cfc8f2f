#pragma once
// Draws the UI of the running game over the current framebuffer: every
// canvas of the active scene and of the area that survives scene loads, in
// the hit tester's draw order and with its rects, so what is drawn is what
// the pointer hits. Images (colour, picture, fill), texts (markup,
// alignment, size, word wrap), and the looks of buttons, toggles and sliders
// (pressed, not interactable, value).
//
// Dear ImGui's draw lists and its OpenGL 3 back-end serve as the 2D layer
// only; the controls are the engine's own objects. The font is DejaVu Sans
// from the system (fonts-dejavu-core); without it a clear error is logged
// and ImGui's built-in font stands in.
//
// Lifetime: Init with a current OpenGL 3.3 core context, Paint every frame
// with that context current, Shutdown before the context goes. Must not
// outlive the engine.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderOverlay.h"
#include "platform/render/Texture.h"
#include "platform/ui/Rect.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {

class Engine;
class Graphic;
class Image;
class Text;
struct Color;
struct UiScreen;

class UiPainter final : public RenderOverlay {
 public:
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  explicit UiPainter(Engine& engine);
  ~UiPainter() override;
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Needs a current GL 3.3 core context. False, with the reason, when the
  // GL objects cannot be made; a missing font is only logged.
  bool Init(std::string& error);
  // Draws the UI for a framebuffer of that many pixels (the UI screen's
  // size); the GL state it touches is put back afterwards.
  void Paint(int widthPx, int heightPx) override;
  void Shutdown();

  bool ready() const { return context_ != nullptr; }
  bool systemFont() const { return systemFont_; }  // DejaVu Sans loaded

 private:
  void PaintGraphic(ImDrawList& dl, const Graphic& g, const UiScreen& screen);
  void PaintImage(ImDrawList& dl, const Image& img, const Rect& r);
  void PaintText(ImDrawList& dl, const Text& text, const Rect& r, const UiScreen& screen);
  unsigned TextureFor(const std::string& sprite, int& w, int& h);

  Engine& engine_;
  ImGuiContext* context_ = nullptr;
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  bool systemFont_ = false;
  struct GpuTexture {
    std::shared_ptr<const Texture> source;  // what was uploaded
    unsigned id = 0;                         // GL name; 0 while the resource is absent
    int width = 0, height = 0;               // pixels
    uint64_t retryAt = 0;                    // paint count at which an absent one is looked up again
  };
  std::map<std::string, GpuTexture, std::less<>> textures_;  // by sprite name, uploaded on first use
  std::vector<Vec2> fan_;  // reused fill geometry
  uint64_t paints_ = 0;
};

}  // namespace engine
