// The pattern library: generated fills and the named catalogue.
#pragma once

namespace patterns {

// Fills CellGrid from a one-character code: '0' clear, '1' random, '5' horizontal lines,
// '6' vertical lines, '7' cross-hatch, 'L' the fix-up after loading a file. Any other code
// changes nothing. The counts are left stale and nothing is drawn: the caller recounts.
void LayPattern(char code);

}  // namespace patterns
