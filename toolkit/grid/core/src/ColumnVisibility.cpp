#include "grid/ColumnVisibility.h"

void TColumnVisibility::BuildMaps(Integer All) const {
    FRealOfDisplayed.clear();
    FHiddenBefore.assign(size_t(All) + 1, 0);
    Integer Hidden = 0;
    for (Integer c = 0; c < All; ++c) {
        FHiddenBefore[size_t(c)] = Hidden;
        if (Shown(c))
            FRealOfDisplayed.push_back(c);
        else
            ++Hidden;
    }
    FHiddenBefore[size_t(All)] = Hidden;
    FMapsCover = All;
}

Integer TColumnVisibility::RealIndex(Integer Displayed, Integer All) const {
    if (Displayed < 0 || Displayed >= All) return Displayed;
    if (FMapsCover != All) BuildMaps(All);
    return Displayed < Integer(FRealOfDisplayed.size()) ? FRealOfDisplayed[size_t(Displayed)] : Displayed;
}

Integer TColumnVisibility::DisplayedIndex(Integer Real, Integer All) const {
    if (Real < 0 || Real >= All) return Real;
    if (FMapsCover != All) BuildMaps(All);
    return Real - FHiddenBefore[size_t(Real)];
}
