// The whole run loop on the headless backend, with a random field on the 78 × 21 torus: at speed 0
// (argument 0: step, redraw and status numbers per generation, the headless frame taking no
// time) and in warp (argument 1: generations in chunks, drawn once a headless frame).
#include <benchmark/benchmark.h>

#include "core/run_control.h"
#include "core/world.h"
#include "patterns/patterns.h"
#include "platform/headless/headless.h"
#include "program/run_loop.h"
#include "ui/menus.h"

namespace {

void BM_RunLoopGenerations(benchmark::State& state) {
  std::int64_t generations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::headless::Harness run({.pollBudget = 1 << 30});
    run.Start(program::RunKelmar);
    run.Press(" ");                       // title box
    run.Press(platform::headless::kEsc);  // File menu
    run.Press("L");
    run.Press("b");  // WRAP
    run.Press(platform::headless::kEsc);
    run.Press("F");
    run.Press("1");  // random life
    if (state.range(0) == 1) run.Press("W");
    state.ResumeTiming();
    run.Press(" ");  // GO until the limit (or the field dies)
    run.RunUntil([] { return core::Run.StopReason != core::kStopNone; });
    generations += core::Run.Generation;
  }
  state.counters["generations/s"] =
      benchmark::Counter(static_cast<double>(generations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunLoopGenerations)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
