// The career's two costs: building the driving scene, which lays out all
// forty level roots from their files (one shown), and playing every level to
// the end by its autopilot. The second is reported as wall time per second
// of simulated play (frames of 1/60 s), so "1/200" reads as 0.005.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/curbster/GameApp.h"
#include "game/flow/Keys.h"
#include "game/levels/RideCompelte.h"
#include "game/ui/Autopilot.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace {

struct Game {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbster-bench-levels";
  std::unique_ptr<curbster::GameApp> app;

  Game() {
    std::filesystem::remove_all(dir);
    curbster::AppOptions opt;
    opt.data.root = dir;
    app = std::make_unique<curbster::GameApp>(opt);
    app->Start();
    app->Frame();
  }
  ~Game() {
    app.reset();
    std::filesystem::remove_all(dir);
  }
  // Loads the driving scene showing `level`; returns once it is the active one.
  void OpenLevel(int level) {
    app->store().SetInt(game::keys::LoadLevel, level);
    app->store().SetInt(game::keys::CarSelected, level / game::popup::kLevelsPerGroup);  // the group's car
    app->engine().scenes().Load(2);
    app->Frame();
  }
};

// One load of the driving scene: every level file read and built into its
// root, the stored level shown, and the frame that activates it.
void BM_BuildDrivingScene(benchmark::State& state) {
  Game g;
  for (auto _ : state) g.OpenLevel(0);
}
BENCHMARK(BM_BuildDrivingScene)->Unit(benchmark::kMillisecond);

void BM_FortyAutopilotRuns(benchmark::State& state) {
  Game g;
  double simulated = 0, wall = 0;
  int failed = 0;
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    for (int level = 0; level < 40; ++level) {
      g.OpenLevel(level);
      g.app->Frame();
      game::Autopilot pilot;
      int64_t frames = 0;
      if (!pilot.Begin(g.app->engine(), nullptr)) {
        ++failed;
        continue;
      }
      auto outcome = pilot.Run([&] { g.app->Frame(), ++frames; }, 90 * 60);
      if (outcome != game::Autopilot::State::Parked) {
        ++failed;
        std::fprintf(stderr, "level %d not won (%s)\n", level,
                     outcome == game::Autopilot::State::Failed ? "failed" : "still driving");
      }
      simulated += static_cast<double>(frames) * curbster::GameApp::kFrameSeconds;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["wall_per_simulated_s"] = wall / simulated;
  state.counters["levels_not_won"] = failed;
}
BENCHMARK(BM_FortyAutopilotRuns)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
