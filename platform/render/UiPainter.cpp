/*
 * Paints the game's UI through an ImGui context of its own and ImGui's OpenGL 3 back-end. Init
 * must succeed before Paint draws anything, and Init, Paint and Shutdown all need the GL context
 * current. Paint takes the graphics in draw order and adds each to one draw list, which is sent to
 * GL at the end. Pictures are uploaded when first drawn and kept by name until Shutdown; the count
 * of paints decides when a missing one is looked up again.
 */
#include "platform/render/UiPainter.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/render/GlApi.h"
#include "platform/render/UiPaintFill.h"
#include "platform/render/UiPaintText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiHitTester.h"

namespace engine {

namespace {

// Glyphs are baked once at this size and scaled per text; large enough that
// the HUD's biggest numbers stay sharp.
constexpr float kBakePx = 48;
// Looks of a control's own image, multiplied into its colour.
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.6f, 0.6f, 0.6f, 0.5f};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1};  // check marks and handle outlines
constexpr int kMissRetryPaints = 60;         // how often an absent picture is looked up again

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

ImU32 ToU32(Color c) { return ImGui::ColorConvertFloat4ToU32({Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)}); }

// Keeps whatever ImGui context the host uses (if any) current around ours.
struct ContextScope {
  ImGuiContext* previous;
  explicit ContextScope(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
  // Runs on every way out of the scope, so an early return cannot leave our context current for
  // the host.
  ~ContextScope() { ImGui::SetCurrentContext(previous); }
};

// Draws a fan of points (hub first) in one colour; with a texture, each
// point samples the picture where it lies in `area`.
void DrawFan(ImDrawList& dl, const std::vector<Vec2>& pts, const Rect& area, Color color, unsigned texture) {
  // Also catches the empty fan that FillFan leaves for an empty rect, so the divisions by the
  // area's size below never see zero.
  if (pts.size() < 3) return;
  ImU32 col = ToU32(color);
  if (texture) dl.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)));
  // Untextured shapes sample a white pixel of the font atlas, so the vertex colour comes out
  // unchanged without switching textures.
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  auto base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
  int n = static_cast<int>(pts.size());
  // The reserved counts must equal what is written below. A fan of n points has n - 2 triangles: a
  // full rect's 6 points make 4 triangles and 12 indices.
  dl.PrimReserve((n - 2) * 3, n);
  for (const Vec2& p : pts) {
    ImVec2 uv = texture ? ImVec2((p.x - area.x) / area.width, (p.y - area.y) / area.height) : white;
    dl.PrimWriteVtx({p.x, p.y}, uv, col);
  }
  for (int i = 1; i + 1 < n; ++i) {
    dl.PrimWriteIdx(base);
    dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  if (texture) dl.PopTextureID();
}

void FillRect(ImDrawList& dl, const Rect& r, Color c) {
  if (r.width > 0 && r.height > 0) dl.AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height}, ToU32(c));
}

// The largest rect of the picture's proportions that fits in r, centred. A 200 x 100 picture in a
// 100 x 100 rect scales by 0.5 to 100 x 50, with 25 pixels free above and below. A size of zero or
// less returns r unchanged.
Rect Letterbox(const Rect& r, int w, int h) {
  if (w <= 0 || h <= 0 || r.width <= 0 || r.height <= 0) return r;
  float s = std::min(r.width / static_cast<float>(w), r.height / static_cast<float>(h));
  float fw = static_cast<float>(w) * s, fh = static_cast<float>(h) * s;
  return {r.x + (r.width - fw) / 2, r.y + (r.height - fh) / 2, fw, fh};
}

// The filled part of a slider's rect, from its minimum end to the value.
Rect SliderFill(const Slider& s, const Rect& r) {
  float t = Clamp01(s.normalizedValue());
  // The two directions that start at the far edge move the origin as well as the size: BottomToTop
  // at 0.25 in a rect 100 high starts 75 down and is 25 high.
  switch (s.direction()) {
    case SliderDirection::LeftToRight: return {r.x, r.y, r.width * t, r.height};
    case SliderDirection::RightToLeft: return {r.x + r.width * (1 - t), r.y, r.width * t, r.height};
    case SliderDirection::TopToBottom: return {r.x, r.y, r.width, r.height * t};
    case SliderDirection::BottomToTop: return {r.x, r.y + r.height * (1 - t), r.width, r.height * t};
  }
  return r;
}

void PaintSlider(ImDrawList& dl, const Slider& s, const Rect& r, Color c) {
  // The slider's image is its track: dimmed where empty, full colour up to
  // the value, and a handle across it at the value.
  FillRect(dl, r, {c.r * 0.35f, c.g * 0.35f, c.b * 0.35f, c.a});
  Rect fill = SliderFill(s, r);
  FillRect(dl, fill, c);
  bool horizontal = s.direction() == SliderDirection::LeftToRight || s.direction() == SliderDirection::RightToLeft;
  float along = horizontal ? r.width : r.height;
  // A track 300 long gets a handle of 24, and one shorter than 100 gets the minimum of 8.
  float thick = std::max(8.f, along * 0.08f);  // pixels
  Rect handle;
  if (horizontal) {
    // The handle is centred on the fill's moving end, so at either limit half of it reaches beyond
    // the track.
    float x = s.direction() == SliderDirection::LeftToRight ? fill.x + fill.width : fill.x;
    handle = {x - thick / 2, r.y, thick, r.height};
  } else {
    float y = s.direction() == SliderDirection::TopToBottom ? fill.y + fill.height : fill.y;
    handle = {r.x, y - thick / 2, r.width, thick};
  }
  // Handle and outline take the track's alpha, so a disabled slider fades as a whole.
  FillRect(dl, handle, {1, 1, 1, c.a});
  dl.AddRect({handle.x, handle.y}, {handle.x + handle.width, handle.y + handle.height}, ToU32({kInk.r, kInk.g, kInk.b, c.a}), 0, 0, 2);
}

void PaintCheck(ImDrawList& dl, const Toggle& t, const Rect& r, Color c) {
  float side = std::min(r.width, r.height) * 0.6f;
  // The vertical margin is used on the left too, which keeps the box at the left end of a wide
  // toggle. In a rect 200 x 40 the side is 24 and the margin 8.
  float margin = (r.height - side) / 2;
  Rect box{r.x + margin, r.y + margin, side, side};
  Color ink{kInk.r, kInk.g, kInk.b, c.a};
  dl.AddRect({box.x, box.y}, {box.x + side, box.y + side}, ToU32(ink), 0, 0, std::max(2.f, side * 0.08f));
  // The mark is centred, as 0.22 on both sides and 0.56 between them add up to the whole side.
  if (t.isOn()) FillRect(dl, {box.x + side * 0.22f, box.y + side * 0.22f, side * 0.56f, side * 0.56f}, ink);
}

}  // namespace

UiPainter::UiPainter(Engine& engine) : engine_(engine) {}

UiPainter::~UiPainter() { Shutdown(); }

bool UiPainter::Init(std::string& error) {
  if (context_) return true;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the game
  io.LogFilename = nullptr;

  std::error_code ec;
  ImFontConfig config;
  config.OversampleH = 2;
  // The file is checked first because ImGui asserts on a font file it cannot open. With ec passed,
  // the check reports errors without throwing.
  if (std::filesystem::is_regular_file(kFontPath, ec)) regular_ = io.Fonts->AddFontFromFileTTF(kFontPath, kBakePx, &config);
  systemFont_ = regular_ != nullptr;
  if (!regular_) {
    engine_.log().Error(std::string("UI font missing: ") + kFontPath +
                        " could not be read (install fonts-dejavu-core); texts use the built-in font");
    regular_ = io.Fonts->AddFontDefault();
  }
  // Bold falls back to the regular font, so it is never null after loading. The bold file is tried
  // only if the regular one was read, which avoids mixing it with the built-in font.
  bold_ = regular_;
  if (systemFont_ && std::filesystem::is_regular_file(kBoldFontPath, ec))
    if (ImFont* b = io.Fonts->AddFontFromFileTTF(kBoldFontPath, kBakePx, &config)) bold_ = b;

  // Creating the device objects now, and not at the first frame, lets a failure reach the caller
  // through error.
  bool ok = ImGui_ImplOpenGL3_Init("#version 330 core") && ImGui_ImplOpenGL3_CreateDeviceObjects();
  if (!ok) {
    error = "the UI painter could not set up its OpenGL objects (needs an OpenGL 3.3 core context)";
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    // A null context_ marks the painter as not set up, and Paint and Shutdown then return at once.
    context_ = nullptr;
  }
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
  return ok;
}

void UiPainter::Shutdown() {
  if (!context_) return;
  {
    // Textures and back-end objects go while our context is still current; the block ends before
    // the context is destroyed, so the host's is back in place by then.
    ContextScope scope(context_);
    for (auto& [name, tex] : textures_)
      if (tex.id) glDeleteTextures(1, &tex.id);
    textures_.clear();
    ImGui_ImplOpenGL3_Shutdown();
  }
  ImGui::DestroyContext(context_);
  context_ = nullptr;
  // The fonts belonged to the destroyed context's atlas, so these pointers must not outlive it.
  regular_ = bold_ = nullptr;
}

void UiPainter::Paint(int widthPx, int heightPx) {
  if (!context_ || widthPx <= 0 || heightPx <= 0) return;
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {static_cast<float>(widthPx), static_cast<float>(heightPx)};
  io.DisplayFramebufferScale = {1, 1};
  io.DeltaTime = 1.f / 60.f;  // ImGui's own animations are not used
  // The back-end's frame starts before ImGui's own, the order ImGui expects.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  // The background list needs no ImGui window, so graphics can go anywhere on the screen.
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  UiScreen screen{widthPx, heightPx};
  UiHitTester tester(engine_, screen);
  // Later graphics cover earlier ones, so the tester's order decides what is on top.
  for (const Graphic* g : tester.GraphicsInDrawOrder()) PaintGraphic(dl, *g, screen);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // Counts only frames really painted; TextureFor uses it as its clock.
  ++paints_;
}

void UiPainter::PaintGraphic(ImDrawList& dl, const Graphic& g, const UiScreen& screen) {
  Rect r = g.ScreenRect(screen);
  // A graphic that is neither an Image nor a Text draws nothing here.
  if (const auto* img = dynamic_cast<const Image*>(&g)) PaintImage(dl, *img, r);
  else if (const auto* text = dynamic_cast<const Text*>(&g)) PaintText(dl, *text, r, screen);
}

void UiPainter::PaintImage(ImDrawList& dl, const Image& img, const Rect& r) {
  Color c = img.color();
  // A control's image shows its state; its label keeps its own colour.
  const Selectable* control = img.gameObject().GetComponent<Selectable>();
  if (control) {
    // Disabled wins over pressed, so the two tints never combine.
    if (!control->IsInteractable()) c = Times(c, kDisabledTint);
    else if (control->pressed()) c = Times(c, kPressedTint);
  }
  int tw = 0, th = 0;
  unsigned tex = img.sprite().empty() ? 0 : TextureFor(img.sprite(), tw, th);
  // Fitting comes before filling, so the fill amount measures the picture itself and not the empty
  // bands beside it.
  Rect area = tex && img.preserveAspect() ? Letterbox(r, tw, th) : r;
  // The cast gives null when there is no control, so plain images simply go on. A slider draws its
  // own track and uses neither the picture nor the fill settings.
  if (const auto* slider = dynamic_cast<const Slider*>(control)) {
    PaintSlider(dl, *slider, area, c);
    return;
  }
  FillFan(area, img.fillMethod(), img.fillAmount(), fan_);
  DrawFan(dl, fan_, area, c, tex);
  // Drawn last so the box lies over the toggle's image.
  if (const auto* toggle = dynamic_cast<const Toggle*>(control)) PaintCheck(dl, *toggle, area, c);
}

// Returns the GL texture for a picture name and its size through w and h, or 0 when there is none
// to draw.
unsigned UiPainter::TextureFor(const std::string& sprite, int& w, int& h) {
  auto it = textures_.find(sprite);
  // An uploaded texture is used as it is, and a recent miss answers 0 without asking the resources
  // on every paint.
  if (it != textures_.end() && (it->second.id || paints_ < it->second.retryAt)) {
    w = it->second.width;
    h = it->second.height;
    return it->second.id;
  }
  GpuTexture& entry = textures_[sprite];
  // Set before loading, so every failure below waits: a miss at paint 100 is tried again from
  // paint 160.
  entry.retryAt = paints_ + kMissRetryPaints;
  std::shared_ptr<const Texture> t = engine_.resources().Load<Texture>(sprite);
  // glTexImage2D reads width * height * 4 bytes from a bare pointer, so a buffer of another size
  // must not get there.
  bool usable = t && t->width > 0 && t->height > 0 &&
                t->rgba.size() == static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
  if (!usable) return 0;  // a flat block of colour until the picture appears
  glGenTextures(1, &entry.id);
  glBindTexture(GL_TEXTURE_2D, entry.id);
  // GL's default minifying filter expects mipmaps; with none uploaded, the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps linear filtering at the border from blending in the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  // The entry now shares ownership of the picture. t is empty after the move, so the size is read
  // through entry.source.
  entry.source = std::move(t);
  entry.width = entry.source->width;
  entry.height = entry.source->height;
  w = entry.width;
  h = entry.height;
  return entry.id;
}

}  // namespace engine
