// The pattern library: generated fills and the named catalogue.
#pragma once

namespace patterns {

// Fills CellGrid from a one-character code: '0' clear, '1' random, '2' '3' '4' the catalogue
// pages, '5' horizontal lines, '6' vertical lines, '7' cross-hatch, 'L' the fix-up after loading
// a file. Any other code changes nothing. The counts are left stale and nothing is drawn: the
// caller recounts and redraws.
void LayPattern(char code);

// The names and separator lines of the three catalogue pages, written over the drawn field.
void LabelStillLife();
void LabelLifeCycles1();
void LabelLifeCycles2();

}  // namespace patterns
