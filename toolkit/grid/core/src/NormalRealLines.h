#pragma once

// The one rule for which real lines (rows or columns) are normal ones.

#include "rtl/Types.h"

#include <algorithm>
#include <utility>

namespace grid_lines {

// The normal lines in real terms, From .. To - 1, of Displayed lines shown
// out of Total: from the line after the last leading fixed one (shown
// before LeadingEnd) to the first trailing fixed one (shown at
// TrailingStart). A hidden line next to the fixed ones is a normal one.
template <class TRealOf>
std::pair<Integer, Integer> NormalRealLines(Integer LeadingEnd, Integer TrailingStart, Integer Displayed,
                                            Integer Total, const TRealOf& RealOf) {
    const Integer From = LeadingEnd > 0 ? RealOf(LeadingEnd - 1) + 1 : 0;
    // Fixed lines at both ends that meet or overlap leave no normal line
    // shown; the hidden ones between them are normal all the same.
    TrailingStart = std::max(TrailingStart, Integer(0));
    return {From, std::max(From, TrailingStart < Displayed ? RealOf(TrailingStart) : Total)};
}

} // namespace grid_lines
