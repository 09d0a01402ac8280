/*
 * Carries out the display switches the user can make while a pattern is on the field. Each changes
 * its setting first and then redraws what depends on it, with the counts renewed before DrawGrid
 * when the height or border changed, because the grid's look comes from StepCounts.
 */
#include "core/world.h"
#include "display/screen.h"
#include "platform/console.h"
#include "platform/video.h"

namespace display {
namespace {

// Lines and rows change together, since the status line follows one and the frame's bottom edge
// the other.
void UseMode(std::uint8_t mode) {
  Screen.ScreenMode = mode;
  platform::SetTextMode(platform::kColourTextMode, mode != 0);
  Settings.ScreenLines = static_cast<std::uint8_t>(core::kFieldHeights[mode].lines);
  core::SetCellRows(core::kFieldHeights[mode].rows);
}

}  // namespace

void SwitchScreenMode() {
  if (Screen.ExtendedLines == 0) return;  // no taller mode on this adapter: nothing changes
  UseMode(Screen.ScreenMode == 0 ? Screen.ExtendedLines : 0);
  HideCursor();  // a mode change shows the cursor again
  DrawMenuBar(0);
  RedrawBorder();
  DrawStatusLine();
  UpdateStatusNumbers();
  // The new height brings rows into the field or leaves some out, so both counts and population
  // are taken afresh.
  core::RecountAll();
  core::CountPopulation();
  DrawGrid();
  UpdateStatusNumbers();
}

void ToggleMonochrome() {
  Screen.MonoMode = !Screen.MonoMode;
  if (Screen.MonoMode) {
    UseMonoAttributes();
  } else {
    UseColourAttributes();
  }
  platform::Window(1, 1, platform::kColumns, Settings.ScreenLines);
  platform::SetTextAttr(0x00);
  platform::ClrScr();
  DrawMenuBar(0);
  RedrawBorder();
  FillField();
  DrawStatusLine();
  DrawGrid();
  UpdateStatusNumbers();
}

void ToggleBorderMode() {
  core::World.WrapBorder = !core::World.WrapBorder;
  RedrawBorder();
  core::RecountEdges();
  DrawGrid();
  UpdateStatusNumbers();
}

}  // namespace display
