// The bounds of loaded grids.

#include "grid/LoadLimits.h"
#include "grid/GridError.h"
#include "rtl/Convert.h"

void CheckLoadedGridSize(Int64 Cols, Int64 Rows) {
    // Each factor is bounded first, so the product cannot overflow.
    if (Cols < 0 || Rows < 0 || Cols > MaxLoadedCellCount || Rows > MaxLoadedCellCount ||
        Cols * Rows > MaxLoadedCellCount)
        throw EKelGridError(u"Grid of " + IntToStr(Cols) + u" x " + IntToStr(Rows) +
                            u" cells is larger than a load may make");
}

void CheckLoadedTextLength(Int64 Length) {
    if (Length > MaxLoadedTextLength)
        throw EKelGridError(u"Cell text longer than " + IntToStr(MaxLoadedTextLength) + u" characters");
}
