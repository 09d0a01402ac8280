// The generation step on bits: one 64-bit word per plane column, bit r = plane row r, so a column
// of up to 48 rows is one word and the rule runs on 64 cells at a time. The byte planes stay the
// program's truth between calls: AdvanceGenerations (run_control.h) reads the bits from CellGrid,
// steps them, and writes CellGrid, both count planes and Population back before it returns. Only
// the engine itself ever sees the bits.
#pragma once

#include <array>
#include <cstdint>

#include "core/world.h"

namespace core {

using BitColumns = std::array<std::uint64_t, kPlaneColumns>;

// The whole state a step depends on: every plane column (the BorderRing's columns and rows
// included, which stand for the outside under the DEAD border), the field height and the border.
struct BitField {
  BitColumns columns{};
  int rows = 21;
  bool wrap = false;
};

bool SameState(const BitField& a, const BitField& b);

// CellGrid as bits for the current height and border; any byte other than 0 is a live cell.
BitField ReadBits();

// One generation of the field cells; the BorderRing and the rows below the field keep their bits.
// Answers whether any field cell is live afterwards.
bool StepBits(BitField& field);

// The field cells of CellGrid, StepCounts (then copied whole into LiveCounts) and Population from
// the bits. Bytes outside the field are left as they are.
void WriteBits(const BitField& field);

// Brent's cycle search over the states the engine has stepped through. The search outlives one
// call of AdvanceGenerations as long as the next call starts from the state the last one left, so
// a run advanced a frame at a time still finds its cycle.
struct CycleSearch {
  BitField mark{};          // the state every later one is compared with
  std::int64_t power = 1;   // steps before the mark moves on
  std::int64_t since = 0;   // steps since the mark
  std::int64_t period = 0;  // 0 until the state has come back; then it repeats every `period`
};

struct EngineState {
  BitField last{};  // the state the last call left in the planes
  bool lastValid = false;
  CycleSearch search{};
};
inline constinit EngineState Engine{};

// The search restarted from `start`.
void RestartCycleSearch(CycleSearch& search, const BitField& start);

// Records the state after one more step; sets `period` when it matches the mark.
void ObserveState(CycleSearch& search, const BitField& field);

}  // namespace core
