/*
 * Draws the frame around the field straight into video memory, with the height marks on its sides
 * and the ruler ticks over it. RedrawBorder picks the border character from WrapBorder and passes
 * it to DrawFrame, which finishes with DrawRuler. Both drawing routines put the border character
 * and attribute back to the DEAD defaults when done, so the character has to be set again before
 * each frame.
 */
#include "core/world.h"
#include "display/screen.h"

namespace display {
namespace {

constexpr std::uint8_t kDeadBorderChar = 0xB0;
constexpr std::uint8_t kWrapBorderChar = 0x00;
constexpr std::uint8_t kMarkAttr = 0x70;
constexpr std::uint8_t kSideAttr = 0x0F;
constexpr int kLeftColumn = 1;
constexpr int kRightColumn = 80;
constexpr int kTopLine = 2;

int BottomLine() {
  return core::World.CellRows + 3;
}

void Put(int column, int line, std::uint8_t ch, std::uint8_t attr) {
  VideoChar(column, line) = ch;
  VideoAttr(column, line) = attr;
}

// The side mark for a screen line: '1' on the first cell row, the mode letters on the last cell
// row of each height; 0 for none.
std::uint8_t SideMark(int line) {
  if (line == 3) return '1';
  for (std::size_t mode = 0; mode < core::kFieldHeights.size(); ++mode) {
    if (line == core::kFieldHeights[mode].rows + 2) return Settings.ModeMarks[mode];
  }
  return 0;
}

void RestoreDefaults(std::uint8_t& borderChar) {
  borderChar = kDeadBorderChar;
  Screen.BorderAttr = 0x0F;
}

}  // namespace

void DrawFrame(std::uint8_t& borderChar) {
  for (int column = kLeftColumn; column <= kRightColumn; ++column) {
    Put(column, kTopLine, borderChar, Screen.BorderAttr);
    Put(column, BottomLine(), borderChar, Screen.BorderAttr);
  }
  for (int line = kTopLine; line <= BottomLine(); ++line) {
    std::uint8_t mark = SideMark(line);
    for (int column : {kLeftColumn, kRightColumn}) {
      if (mark != 0) {
        Put(column, line, mark, kMarkAttr);
      } else {
        Put(column, line, borderChar, kSideAttr);
      }
    }
  }
  DrawRuler();
  RestoreDefaults(borderChar);
}

void DrawRuler() {
  // Taken from WrapBorder because Screen.BorderChar may already be back at the DEAD character.
  std::uint8_t erase = core::World.WrapBorder ? kWrapBorderChar : kDeadBorderChar;
  // Ticks every fifth field column (screen columns 6..76) and row (screen lines 7..47).
  for (int column = 6; column <= 76; column += 5) {
    if (Screen.RulerOn) {
      Put(column, kTopLine, 0xC2, kMarkAttr);
      Put(column, BottomLine(), 0xC1, kMarkAttr);
    } else {
      Put(column, kTopLine, erase, Screen.BorderAttr);
      Put(column, BottomLine(), erase, Screen.BorderAttr);
    }
  }
  for (int line = 7; line <= 47 && line <= BottomLine(); line += 5) {
    if (Screen.RulerOn) {
      Put(kLeftColumn, line, 0xC3, kMarkAttr);
      Put(kRightColumn, line, 0xB4, kMarkAttr);
    } else {
      Put(kLeftColumn, line, erase, Screen.BorderAttr);
      Put(kRightColumn, line, erase, Screen.BorderAttr);
    }
  }
  RestoreDefaults(Screen.BorderChar);
}

void RedrawBorder() {
  if (core::World.WrapBorder) {
    Screen.BorderChar = kWrapBorderChar;
    DrawFrame(Screen.BorderChar);
  } else {
    Screen.BorderChar = kDeadBorderChar;
    DrawFrame(Screen.BorderChar);
    // Edge cells read the ring as neighbours under DEAD, so it is emptied before the caller
    // recounts.
    core::ClearBorderRing();
  }
}

}  // namespace display
