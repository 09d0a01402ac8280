// The whole run loop at speed 0 on the headless backend: step, redraw and status numbers per
// generation, as the program runs them, with a random field on the 78 × 21 torus.
#include <benchmark/benchmark.h>

#include "core/run_control.h"
#include "core/run_loop.h"
#include "core/world.h"
#include "patterns/patterns.h"
#include "platform/headless/headless.h"
#include "ui/menus.h"

namespace {

void BM_RunLoopGenerations(benchmark::State& state) {
  std::int64_t generations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::headless::Harness run({.pollBudget = 1 << 30});
    run.Start(core::RunKelmar);
    run.Press(" ");                       // title box
    run.Press(platform::headless::kEsc);  // File menu
    run.Press("L");
    run.Press("b");  // WRAP
    run.Press(platform::headless::kEsc);
    run.Press("F");
    run.Press("1");  // random life
    state.ResumeTiming();
    run.Press(" ");  // GO until the limit (or the field dies)
    run.RunUntil([] { return core::Run.StopReason != core::kStopNone; });
    generations += core::Run.Generation;
  }
  state.counters["generations/s"] =
      benchmark::Counter(static_cast<double>(generations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunLoopGenerations)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
