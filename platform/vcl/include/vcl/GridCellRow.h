#pragma once
// One row of a string grid's cells as the grid stores it: a text and an
// object per cell, as long as the row's last written column (a cell past the
// end is empty). A whole row can leave the grid and come back in this form
// without its texts being copied.

#include "rtl/Object.h"
#include "rtl/Types.h"

#include <vector>

struct TGridCell {
    String Text;
    TObject* Object = nullptr;
};

using TGridCellRow = std::vector<TGridCell>;
