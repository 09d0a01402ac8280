/*
 * Turns a one-character code into the contents of the field. The computed fills go through
 * FillField, which clears the field, asks a rule about each cell and counts the live ones; the
 * catalogue pages are laid by LayCataloguePage on a field cleared first. Code 'L' keeps the cells
 * and only resets the generation and recounts.
 */
#include "core/run_control.h"
#include "core/world.h"
#include "patterns/catalogue.h"
#include "patterns/patterns.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace patterns {
namespace {

using core::CellIndex;
using core::World;

// Fills every field cell from `alive(column, row)`, counting the population as it goes.
template <typename Rule>
void FillField(Rule alive) {
  core::ClearField();
  core::Run.Population = 0;
  int rows = core::World.CellRows;
  for (int column = 1; column <= core::kFieldColumns; ++column) {
    for (int row = 1; row <= rows; ++row) {
      std::uint8_t value = alive(column, row) ? 1 : 0;
      World.CellGrid[CellIndex(column, row)] = value;
      core::Run.Population = static_cast<std::uint16_t>(core::Run.Population + value);
    }
  }
}

void ReseedFromTimeOfDay() {
  platform::TimeOfDay now = platform::GetTimeOfDay();
  // Hundredths of a second since midnight: 01:02:03.04 gives 372304.
  platform::Randomize(static_cast<std::uint32_t>(
      ((now.hours * 60 + now.minutes) * 60 + now.seconds) * 100 + now.hundredths));
}

}  // namespace

void LayPattern(char code) {
  switch (code) {
    case '0':
      core::ClearField();
      core::Run.Population = 0;
      break;
    case '1':
      ReseedFromTimeOfDay();
      FillField([](int, int) { return platform::Random(2) == 1; });
      break;
    case '2':
    case '3':
    case '4':
      // The caller's CountPopulation sets the population of a page.
      core::ClearField();
      core::Run.Population = 0;
      // Code '2' gives page 1 and '4' gives page 3.
      LayCataloguePage(code - '1');
      break;
    case '5':
      FillField([](int, int row) { return row % 2 == 1; });
      break;
    case '6':
      FillField([](int column, int) { return column % 2 == 1; });
      break;
    case '7':
      // Live where column and row are both odd or both even: (1, 1) and (2, 2) live, (1, 2) dead.
      FillField([](int column, int row) { return column % 2 == row % 2; });
      break;
    case 'L':
      core::Run.Generation = 0;
      core::CountPopulation();
      break;
    default:
      break;
  }
}

}  // namespace patterns
