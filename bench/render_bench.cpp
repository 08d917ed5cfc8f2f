// Frames per second of the driving scene in the window at 1280x720 on SDL's
// off-screen driver (Mesa's software rasteriser when there is no GPU), at
// quality 2 with soft shadows and at quality 0 without, and the share of
// each frame the renderer takes (its draw calls and the rasteriser's work,
// waited for) against the game (behaviours, physics, UI). The peak resident
// memory of the windowed game is reported with each run, and so is the
// share of the frame the driving HUD covers: the same frame drawn with the
// interface and without it, the share of pixels that differ.
//
// Run from build/<release>/bench: ./bench_render

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <string>
#include <vector>
#include <memory>

#include "app/curbster/WindowedGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Light.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Canvas.h"

namespace {

struct WindowedDriving {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbster-bench-render";
  std::unique_ptr<curbster::GameApp> app;
  std::unique_ptr<curbster::WindowedGame> window;
  std::string error;

  WindowedDriving() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::remove_all(dir);
    curbster::AppOptions opt;
    opt.data.root = dir;
    opt.headless = false;
    app = std::make_unique<curbster::GameApp>(opt);
    window = std::make_unique<curbster::WindowedGame>(*app);
    if (!window->Open(error)) return;
    app->Start();
    app->engine().scenes().Load(2);
    for (int i = 0; i < 30; ++i) app->Frame();
    // Engine started, as a player drives: the start layer gone, the
    // driving controls up.
    if (engine::GameObject* hud = app->engine().FindWithTag("Canves")) hud->SendMessage("StartVehicle");
    for (int i = 0; i < 30; ++i) app->Frame();
    window->renderer().SetMeasureGpu(true);
  }
  bool ok() const { return error.empty(); }
};

// CPU seconds of every thread of the process (the rasteriser's workers
// too): steadier than wall time on a shared machine, where the frames per
// second follow how many cores the others leave free.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Share of the pixels of a 1280x720 view the interface changes: the view is
// drawn once with every canvas and once with them all switched off, with no
// frame run in between.
double HudShare(engine::Engine& e, std::string& error) {
  auto* capture = e.services().Get<engine::ScreenCapture>();
  if (!capture) {
    error = "no renderer to capture";
    return 0;
  }
  constexpr int kWidth = 1280, kHeight = 720;
  engine::RgbaImage with, without;
  if (!capture->CaptureView(kWidth, kHeight, with, error)) return 0;
  std::vector<engine::GameObject*> hidden;
  for (const auto& root : e.scenes().active().roots())
    if (root->activeSelf() && root->GetComponent<engine::Canvas>()) {
      root->SetActive(false);
      hidden.push_back(root.get());
    }
  bool ok = capture->CaptureView(kWidth, kHeight, without, error);
  for (engine::GameObject* o : hidden) o->SetActive(true);
  if (!ok || with.pixels.size() != without.pixels.size()) return 0;
  // A channel off by a step or two is the rasteriser's rounding, not the HUD.
  constexpr int kTolerance = 3;
  size_t differing = 0;
  for (size_t i = 0; i < with.pixels.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(with.pixels[i + c] - without.pixels[i + c]) > kTolerance) {
        ++differing;
        break;
      }
  return static_cast<double>(differing) / (static_cast<double>(with.pixels.size()) / 4);
}

double PeakResidentMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void DrivingFrame(benchmark::State& state, int quality, bool shadows) {
  WindowedDriving game;
  if (!game.ok()) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  game.app->quality().SetLevel(quality);
  if (auto* sun = game.app->engine().Find("Directional light"))
    sun->GetComponent<engine::Light>()->shadows = shadows ? engine::LightShadows::Soft : engine::LightShadows::None;
  std::string hudError;
  const double hudShare = HudShare(game.app->engine(), hudError);
  if (!hudError.empty()) {
    state.SkipWithError(hudError.c_str());
    return;
  }
  double render = 0, total = 0;
  int draws = 0;
  const double cpuBegin = ProcessCpuSeconds();
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    game.app->Frame();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    render += game.window->renderer().lastFrame().seconds;
    draws = game.window->renderer().lastFrame().draws + game.window->renderer().lastFrame().shadowDraws;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames / total);
  state.counters["hud_share"] = hudShare;
  state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpuBegin) * 1000 / frames;
  state.counters["render_share"] = render / total;
  state.counters["draws"] = draws;
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

void BM_DrivingQuality2Shadows(benchmark::State& s) { DrivingFrame(s, 2, true); }
void BM_DrivingQuality0NoShadows(benchmark::State& s) { DrivingFrame(s, 0, false); }
// The two mixed cases split quality 2's cost between its shadows and the
// rest of the preset (multisampling, reflections).
void BM_DrivingQuality2NoShadows(benchmark::State& s) { DrivingFrame(s, 2, false); }
void BM_DrivingQuality0Shadows(benchmark::State& s) { DrivingFrame(s, 0, true); }
BENCHMARK(BM_DrivingQuality2Shadows)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BM_DrivingQuality0NoShadows)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(BM_DrivingQuality2NoShadows)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BM_DrivingQuality0Shadows)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
