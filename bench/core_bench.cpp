// The engine: one generation on the bits, one generation with the planes written back, the write
// back alone, and whole runs to the largest limit from a random start.
// Setting KELMAR_BENCH_STARTS=DIR writes each run's start into DIR as RLE with the grid in its rule
// (B3/S23:T78,21 and so on), so another program can run the very same start
// (bench/core_vs_bgolly.sh).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "core/bit_engine.h"
#include "core/run_control.h"
#include "core/world.h"
#include "random_field.h"

namespace {

int Rows(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}

bool Wrap(const benchmark::State& state) {
  return state.range(1) != 0;
}

std::string GridName(int rows, bool wrap) {
  return std::string(wrap ? "T" : "P") + "78," + std::to_string(rows);
}

// The field as RLE, row by row from the top, with the grid named in the rule.
void WriteStartRle(int rows, bool wrap) {
  const char* dir = std::getenv("KELMAR_BENCH_STARTS");
  if (dir == nullptr || *dir == '\0') return;
  std::ofstream out(std::string(dir) + "/start_" + (wrap ? "T" : "P") + std::to_string(rows) +
                    ".rle");
  out << "x = 78, y = " << rows << ", rule = B3/S23:" << GridName(rows, wrap) << "\n";
  std::string line;
  auto put = [&](const std::string& item) {
    if (line.size() + item.size() > 70) out << line << "\n", line.clear();
    line += item;
  };
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= core::kFieldColumns;) {
      std::uint8_t cell = core::World.CellGrid[core::CellIndex(column, row)];
      int run = 0;
      while (column <= core::kFieldColumns &&
             core::World.CellGrid[core::CellIndex(column, row)] == cell) {
        ++run, ++column;
      }
      put((run > 1 ? std::to_string(run) : "") + (cell != 0 ? "o" : "b"));
    }
    put(row < rows ? "$" : "!");
  }
  out << line << "\n";
}

// The rule on the bits alone, one generation of a busy field: laid afresh every 200 generations.
void BM_StepBits(benchmark::State& state) {
  bench_support::LayRandomField(Rows(state), Wrap(state));
  const core::BitField start = core::ReadBits();
  core::BitField field = start;
  int generation = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(core::StepBits(field));
    if (++generation == 200) field = start, generation = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepBits)->ArgsProduct({{21, 46}, {0, 1}})->ArgNames({"rows", "wrap"});

// One AdvanceGeneration: the bits read from CellGrid, one step, and the planes written back.
void BM_AdvanceGeneration(benchmark::State& state) {
  bench_support::LayRandomField(Rows(state), Wrap(state));
  for (auto _ : state) {
    core::AdvanceGeneration();
    if (core::Run.Generation == 200) {
      state.PauseTiming();
      bench_support::LayRandomField(Rows(state), Wrap(state));
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(core::World.CellGrid.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AdvanceGeneration)->ArgsProduct({{21, 46}, {0, 1}})->ArgNames({"rows", "wrap"});

// What bringing the planes up to date costs: bits from CellGrid, and the planes from the bits.
void BM_ReadBits(benchmark::State& state) {
  bench_support::LayRandomField(Rows(state), true);
  for (auto _ : state) benchmark::DoNotOptimize(core::ReadBits());
}
BENCHMARK(BM_ReadBits)->Arg(21)->Arg(46)->ArgName("rows");

void BM_WriteBits(benchmark::State& state) {
  bench_support::LayRandomField(Rows(state), true);
  const core::BitField field = core::ReadBits();
  for (auto _ : state) {
    core::WriteBits(field);
    benchmark::DoNotOptimize(core::World.StepCounts.data());
  }
}
BENCHMARK(BM_WriteBits)->Arg(21)->Arg(46)->ArgName("rows");

// A random start run to generation 99 999 in one call, as warp between two frames would if it
// had the time: every generation stepped until the field settles into a cycle, then whole turns
// skipped. The counter `settled` is the generation at which the cycle was known.
void BM_AdvanceTo99999(benchmark::State& state) {
  std::int64_t settledAt = 0, population = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench_support::LayRandomField(Rows(state), Wrap(state));
    state.ResumeTiming();
    core::AdvanceGenerations(core::kGenerationLimitMax);
    state.PauseTiming();
    if (core::Run.Generation != core::kGenerationLimitMax) state.SkipWithError("stopped early");
    settledAt = 2 * core::Engine.search.power;  // the cycle was found before the mark moved on
    population = core::Run.Population;
    state.ResumeTiming();
  }
  state.counters["settled_by"] = static_cast<double>(settledAt);
  state.counters["population"] = static_cast<double>(population);
  state.SetLabel(GridName(Rows(state), Wrap(state)));
  bench_support::LayRandomField(Rows(state), Wrap(state));
  WriteStartRle(Rows(state), Wrap(state));
}
// The same runs with every generation stepped, no cycle skipped: the bits alone, no planes.
void BM_StepEveryGenerationTo99999(benchmark::State& state) {
  bench_support::LayRandomField(Rows(state), Wrap(state));
  const core::BitField start = core::ReadBits();
  for (auto _ : state) {
    core::BitField field = start;
    for (std::int32_t generation = 0; generation < core::kGenerationLimitMax; ++generation) {
      core::StepBits(field);
    }
    benchmark::DoNotOptimize(field);
  }
  state.SetLabel(GridName(Rows(state), Wrap(state)));
}
BENCHMARK(BM_StepEveryGenerationTo99999)
    ->ArgsProduct({{21, 46}, {1, 0}})
    ->ArgNames({"rows", "wrap"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_AdvanceTo99999)
    ->ArgsProduct({{21, 46}, {1, 0}})
    ->ArgNames({"rows", "wrap"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
