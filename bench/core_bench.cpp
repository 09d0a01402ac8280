// The two pieces the run loop repeats every generation: the step and the field redraw.
#include <benchmark/benchmark.h>

#include <random>

#include "core/run_control.h"
#include "core/world.h"
#include "display/screen.h"

namespace {

void LayRandomField(int rows, bool wrap) {
  core::ResetWorld();
  core::ResetRunControl();
  display::ResetDisplay();
  display::Settings.CellRows = static_cast<std::uint8_t>(rows);
  core::World.WrapBorder = wrap;
  std::mt19937 engine(1234);
  for (int column = 1; column <= core::kFieldColumns; ++column) {
    for (int row = 1; row <= rows; ++row) {
      core::World.CellGrid[core::CellIndex(column, row)] = static_cast<std::uint8_t>(engine() & 1);
    }
  }
  core::RecountAll();
  core::CountPopulation();
}

// One generation (step plus the count copy) of a random field in WRAP; the field is laid afresh
// whenever it has settled, so the figure is for a busy field.
void BM_AdvanceGeneration(benchmark::State& state) {
  int rows = static_cast<int>(state.range(0));
  LayRandomField(rows, true);
  for (auto _ : state) {
    core::AdvanceGeneration();
    if (core::Run.Generation == 200) {
      state.PauseTiming();
      LayRandomField(rows, true);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(core::World.CellGrid.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AdvanceGeneration)->Arg(21)->Arg(46);

void BM_DrawGrid(benchmark::State& state) {
  LayRandomField(static_cast<int>(state.range(0)), true);
  display::Screen.TutorMode = state.range(1) != 0;
  for (auto _ : state) {
    display::DrawGrid();
    benchmark::DoNotOptimize(display::Video());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawGrid)->Args({21, 0})->Args({46, 0})->Args({46, 1});

}  // namespace
