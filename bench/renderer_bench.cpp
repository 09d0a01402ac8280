// The field redraw: DrawGrid over a busy random field, plain and with the tutor marks.
#include <benchmark/benchmark.h>

#include "display/screen.h"
#include "random_field.h"

namespace {

void BM_DrawGrid(benchmark::State& state) {
  display::ResetDisplay();
  bench_support::LayRandomField(static_cast<int>(state.range(0)), true);
  display::Screen.TutorMode = state.range(1) != 0;
  for (auto _ : state) {
    display::DrawGrid();
    benchmark::DoNotOptimize(display::Video());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawGrid)->Args({21, 0})->Args({46, 0})->Args({46, 1});

}  // namespace
