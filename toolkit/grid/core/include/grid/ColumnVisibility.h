#pragma once
// Which real columns of a grid are shown, and the maps between real and
// displayed column indexes. The maps are answered from a tree of counts of
// shown columns (a Fenwick tree): a lookup, showing or hiding one column, and
// a column added or taken at the end cost the logarithm of the columns, so
// hiding the columns one by one grows with the columns, not with their
// square. An edit anywhere else (SetShown and the end-edits aside) goes
// through Edit, which drops the tree; it is built again, in one walk, on the
// next lookup.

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
        FTreeKnown = false;
        Change(FShown);
    }
    // Shows or hides one recorded column.
    void SetShown(Integer Real, bool Value);
    // Count shown columns come in before real column At (an At past the
    // record appends them); Count columns from At on leave the record.
    void Insert(Integer At, Integer Count);
    void Erase(Integer At, Integer Count);
    // The record takes Length columns: new ones are shown, the last ones go.
    void Resize(Integer Length);
    // Moves the flag of real column From to To, those between closing up.
    void Move(Integer From, Integer To);

    // Over the first All real columns: the real index of the displayed
    // column Displayed, and the displayed index of the real column Real (the
    // hidden columns before it not counted). An index outside 0 .. All - 1,
    // or a displayed index past the shown ones, is answered unchanged.
    Integer RealIndex(Integer Displayed, Integer All) const;
    Integer DisplayedIndex(Integer Real, Integer All) const;

private:
    // The shown columns among the first Count recorded ones.
    Integer ShownBefore(Integer Count) const;
    // The real index of the shown column with Rank shown ones before it
    // (Rank below the shown count of the record).
    Integer ShownAt(Integer Rank) const;
    void Build() const;
    void Add(Integer Real, Integer Delta);
    void Append(bool Value);

    std::vector<bool> FShown;
    // FTree[i] (1-based): the shown columns among real columns i - lowbit(i)
    // .. i - 1. Valid while FTreeKnown.
    mutable std::vector<Integer> FTree;
    mutable bool FTreeKnown = false;
};
