// The catalogue pages' cells, for LayPattern.
#pragma once

namespace patterns {

// Sets the live cells of catalogue page 1, 2 or 3 in CellGrid; the field must be clear already.
void LayCataloguePage(int page);

}  // namespace patterns
