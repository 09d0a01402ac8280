// The field and its neighbour counts: three planes of 80 × 48 bytes, index column × 48 + row.
// The field is columns 1..78 and rows 1..CellRows; column 0, column 79, row 0 and row
// CellRows + 1 form the BorderRing, which stands for the outside world under the DEAD border.
#pragma once

#include <array>
#include <cstdint>

namespace core {

inline constexpr int kPlaneColumns = 80;
inline constexpr int kPlaneRows = 48;
inline constexpr int kPlaneBytes = kPlaneColumns * kPlaneRows;  // 3840
inline constexpr int kFieldColumns = 78;

using Plane = std::array<std::uint8_t, kPlaneBytes>;

constexpr int CellIndex(int column, int row) {
  return column * kPlaneRows + row;
}

// The world's state. The planes sit here like everything else: a member of a static object has a
// fixed address just as a lone global has, so the hot loops index them the same way.
struct WorldState {
  Plane CellGrid{};         // 0 dead, 1 live
  Plane StepCounts{};       // counts as of the last generation boundary; read by step and renderer
  Plane LiveCounts{};       // counts kept current by SetCell/ClearCell
  bool WrapBorder = false;  // set = WRAP, clear = DEAD
};
inline constinit WorldState World{};

// Cell rows of the current screen mode (21, 39 or 46). The screen mode is the display's: it lends
// its CellRows here (display/screen.h), and until it does the field has the first mode's 21 rows.
int FieldRows();
void LendFieldRows(const std::uint8_t& rows);

// Make a field cell live / dead, keeping Population and LiveCounts current.
void SetCell(int column, int row);
void ClearCell(int column, int row);

// StepCounts recomputed from CellGrid (whole field / outermost rows and columns only), then
// copied into LiveCounts.
void RecountAll();
void RecountEdges();

void CountPopulation();
void ClearField();       // all 3840 cell bytes to 0; counts untouched
void ClearBorderRing();  // the ring around the current field to 0; nothing else

// The world to its start-up value: every plane 0, the DEAD border, the engine's cycle search
// forgotten.
void ResetWorld();

}  // namespace core
