// Engine cost of one frame with many enabled behaviours whose Update does
// nothing: the per-behaviour overhead of the frame loop itself.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

class Idle : public engine::Behaviour {
 public:
  std::string_view typeName() const override { return "Idle"; }
  void Update() override {}
};

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
  engine::Engine e;
  const int n = static_cast<int>(state.range(0));
  e.scenes().Add({"Bench", {[n](engine::Scene& s) {
                    for (int i = 0; i < n; ++i) s.CreateObject("Idle " + std::to_string(i)).AddComponent<Idle>();
                  }}});
  e.scenes().Start(0);
  e.Tick(1.f / 60);  // Starts
  for (auto _ : state) e.Tick(1.f / 60);
  state.SetItemsProcessed(state.iterations() * n);
  if (n > 0)
    state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
