#include "core/world.h"
#include "display/screen.h"

namespace display {
namespace {

struct Look {
  std::uint8_t ch;
  std::uint8_t attr;
};

Look DeadLook(std::uint8_t count) {
  Look look{Settings.DeadChar, Screen.AutoColour ? Settings.AutoDeadAttr : Settings.DeadAttr};
  if (!Screen.TutorMode) return look;
  if (count == 3) {
    std::uint8_t birthAttr = Screen.MonoMode ? 0x0F : 0x03;
    return {BirthChar, Screen.AutoColour ? birthAttr : Settings.LiveAttr};
  }
  return {0xFA, look.attr};  // the tutor shows the plain dot whatever DeadChar is
}

Look LiveLook(std::uint8_t count) {
  bool survives = count == 2 || count == 3;
  Look look{Settings.LiveChar, Settings.LiveAttr};
  if (Screen.AutoColour) {
    if (Screen.MonoMode) {
      look.attr = survives ? 0x0F : Settings.AutoDeadAttr;
    } else {
      look.attr = count < AutoColourTable.size() ? AutoColourTable[count] : 0x0F;
    }
  }
  if (Screen.TutorMode) look.ch = survives ? SurviveChar : DieChar;
  return look;
}

}  // namespace

void DrawGrid() {
  // The look depends only on the cell's state and count: work it out once per call.
  std::array<std::array<Look, 9>, 2> looks{};
  for (std::uint8_t count = 0; count <= 8; ++count) {
    looks[0][count] = DeadLook(count);
    looks[1][count] = LiveLook(count);
  }
  std::uint8_t* vram = Video();
  int rows = core::World.CellRows;
  for (int column = 1; column <= core::kFieldColumns; ++column) {
    int base = core::CellIndex(column, 0);
    std::uint8_t* cell = vram + 2 * 160 + column * 2;  // line 3, screen column column + 1
    for (int row = 1; row <= rows; ++row, cell += 160) {
      // Bytes other than 0 and 1 come only from foreign pattern files: drawn as live cells.
      int state = core::World.CellGrid[base + row] == 0 ? 0 : 1;
      std::uint8_t count = core::World.StepCounts[base + row];
      const Look& look = looks[state][count <= 8 ? count : 8];
      cell[0] = look.ch;
      cell[1] = look.attr;
    }
  }
}

void FillField() {
  for (int column = 1; column <= core::kFieldColumns; ++column) {
    for (int row = 1; row <= core::World.CellRows; ++row) {
      VideoChar(column + 1, row + 2) = Settings.DeadChar;
      VideoAttr(column + 1, row + 2) = Settings.DeadAttr;
    }
  }
}

}  // namespace display
