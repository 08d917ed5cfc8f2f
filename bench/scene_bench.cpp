// The cost of building each scene of the game, as a load does: every object,
// component and field, the generated parts, and the frame that makes it the
// active scene. Reported per scene index.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/curbster/GameApp.h"
#include "platform/core/Engine.h"

namespace {

void BM_BuildScene(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbster-bench-scenes";
  std::filesystem::remove_all(dir);
  {
    curbster::AppOptions opt;
    opt.data.root = dir;
    curbster::GameApp app(opt);
    app.Start();
    app.Frame();
    int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
      app.engine().scenes().Load(index);
      app.Frame();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildScene)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
