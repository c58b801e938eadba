#pragma once
// Sizes in pixels with what is added to them (a padding, a reserve, an
// offset), and an index with a count, summed without overflow: the sum is
// worked out in 64 bits and one past the Integer limits is taken at the
// limit. A width or height written
// is held within 0 .. TCustomGrid::MaxSize in any case, so a sum taken at a
// limit is written as the sum itself would be.

#include "rtl/Types.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

inline Integer SizeSum(std::initializer_list<Int64> Parts) {
    Int64 Sum = 0;
    for (const Int64 Part : Parts)
        Sum += Part;
    return Integer(
        std::clamp<Int64>(Sum, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}
