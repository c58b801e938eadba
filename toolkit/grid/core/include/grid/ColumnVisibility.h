#pragma once
// Which real columns of a grid are shown, and the maps between real and
// displayed column indexes. The maps are built on first use after a change
// and kept until the next, so a loop that asks for every column walks the
// columns once, not once per column. Every change of the record goes through
// Edit, the one place that drops the maps; the maps also remember how many
// real columns they cover, so a count change is never answered from old maps.

#include "rtl/Types.h"

#include <vector>

class TColumnVisibility {
public:
    // Shown unless recorded hidden; an index outside the record is shown.
    bool Shown(Integer Real) const {
        return Real < 0 || Real >= Integer(FShown.size()) || FShown[size_t(Real)];
    }
    const std::vector<bool>& Flags() const { return FShown; }
    size_t Size() const { return FShown.size(); }

    // Changes the record (a flag per real column, true when shown).
    template <class TChange>
    void Edit(TChange&& Change) {
        FMapsCover = -1;
        Change(FShown);
    }

    // Over the first All real columns: the real index of the displayed
    // column Displayed, and the displayed index of the real column Real (the
    // hidden columns before it not counted). An index outside 0 .. All - 1,
    // or a displayed index past the shown ones, is answered unchanged.
    Integer RealIndex(Integer Displayed, Integer All) const;
    Integer DisplayedIndex(Integer Real, Integer All) const;

private:
    void BuildMaps(Integer All) const;

    std::vector<bool> FShown;
    // The real columns the maps were built over; -1: no maps.
    mutable Integer FMapsCover = -1;
    mutable std::vector<Integer> FRealOfDisplayed;
    // Per real column (and one past the last): the hidden columns before it.
    mutable std::vector<Integer> FHiddenBefore;
};
