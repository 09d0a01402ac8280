// The field and its neighbour counts: three planes of 80 × 48 bytes, index column × 48 + row,
// and the field's height.
// The field is columns 1..78 and rows 1..CellRows; column 0, column 79, row 0 and row
// CellRows + 1 form the BorderRing, which stands for the outside world under the DEAD border.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/video.h"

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
  // Field rows of the current screen mode, one of kFieldHeights; written by SetCellRows only.
  std::uint8_t CellRows = 21;
};
inline constinit WorldState World{};

// The field of each screen mode: the screen's lines, the field's rows between the frame's edges,
// and the one adapter that offers it (none: every adapter has the 25-line screen).
struct FieldHeight {
  int lines;
  int rows;
  std::optional<platform::Adapter> onlyOn;
};
inline constexpr std::array<FieldHeight, 3> kFieldHeights{{
    {25, 21, std::nullopt},
    {43, 39, platform::Adapter::Ega},
    {50, 46, platform::Adapter::Vga},
}};

// The height whose field has `rows` rows, or nothing when no screen mode has such a field.
const FieldHeight* FindFieldHeight(int rows);

// Does the adapter offer this height's screen?
constexpr bool Offers(platform::Adapter adapter, const FieldHeight& height) {
  return !height.onlyOn || *height.onlyOn == adapter;
}

// The field takes the rows of a screen mode (one of kFieldHeights). Called by the display when it
// selects a mode, and by programs and tests that work on a field of another height.
void SetCellRows(int rows);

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
