// The forms of an edit of a grid's lines and their maps both ways.

#include "grid/LineEdit.h"

#include <algorithm>

TLineEdit TLineEdit::Move(bool Rows, Integer From, Integer Count, Integer To) {
    // The window runs from the first to the last line that moves.
    TLineEdit Edit{Rows, std::min(From, To), std::max(From, To) + Count, {}};
    Edit.MovedFrom = From;
    Edit.MovedCount = Count;
    Edit.MovedTo = To;
    return Edit;
}

bool TLineEdit::LinesComeIn() const {
    return std::any_of(OldOf.begin(), OldOf.end(), [](Integer Old) { return Old == -1; });
}

std::vector<Integer> TLineEdit::LinesTouched(Integer Lines) const {
    std::vector<Integer> Touched;
    if (IsExchange()) {
        for (const auto& [Old, New] : Exchanged)
            if (Old >= 0 && Old < Lines) Touched.push_back(Old);
        return Touched;
    }
    if (IsMove() && Rows) {
        // The lines that change neighbours: the block, the lines it leaves
        // standing side by side, and the lines it comes in between. A column
        // move still lays every merge of its window again: a merge a
        // program's handler lays while a saved column order is applied
        // would otherwise keep a cell of a column that moved past it.
        const TLineMap Map(*this);
        Touched = {MovedFrom - 1, MovedFrom + MovedCount, Map.OldOf(MovedTo - 1),
                   Map.OldOf(MovedTo + MovedCount)};
        for (Integer k = 0; k < MovedCount; ++k)
            Touched.push_back(MovedFrom + k);
    } else {
        // The line before the window finds the merges reaching into it from
        // above, the line after it those reaching out of it (or across an
        // insert).
        for (Integer Line = std::max(First - 1, 0); Line <= std::min(OldEnd, Lines - 1); ++Line)
            Touched.push_back(Line);
        return Touched;
    }
    std::sort(Touched.begin(), Touched.end());
    Touched.erase(std::unique(Touched.begin(), Touched.end()), Touched.end());
    Touched.erase(std::remove_if(Touched.begin(), Touched.end(),
                                 [Lines](Integer Line) { return Line < 0 || Line >= Lines; }),
                  Touched.end());
    return Touched;
}

TLineMap::TLineMap(const TLineEdit& Edit) : FEdit(Edit), FShift(Edit.NewEnd() - Edit.OldEnd) {
    if (Edit.IsMove() || Edit.IsExchange()) return;
    FNewInWindow.assign(size_t(std::max(Edit.OldEnd - Edit.First, 0)), -1);
    for (size_t i = 0; i < Edit.OldOf.size(); ++i)
        if (Edit.OldOf[i] >= Edit.First && Edit.OldOf[i] < Edit.OldEnd)
            FNewInWindow[size_t(Edit.OldOf[i] - Edit.First)] = Edit.First + Integer(i);
}

Integer TLineMap::Exchanged(Integer Line, bool FromOld) const {
    for (const auto& [Old, New] : FEdit.Exchanged)
        if ((FromOld ? Old : New) == Line) return FromOld ? New : Old;
    return Line;
}

Integer TLineMap::NewOf(Integer Old) const {
    if (Old < FEdit.First) return Old;
    if (Old >= FEdit.OldEnd) return Old + FShift;
    if (FEdit.IsExchange()) return Exchanged(Old, true);
    if (!FEdit.IsMove()) return FNewInWindow[size_t(Old - FEdit.First)];
    const Integer From = FEdit.MovedFrom, Count = FEdit.MovedCount, To = FEdit.MovedTo;
    if (Old >= From && Old < From + Count) return To + Old - From;
    // Its place with the block taken out, then with the block put in.
    const Integer Left = Old < From ? Old : Old - Count;
    return Left < To ? Left : Left + Count;
}

Integer TLineMap::OldOf(Integer New) const {
    if (New < FEdit.First) return New;
    if (New >= FEdit.NewEnd()) return New - FShift;
    if (FEdit.IsExchange()) return Exchanged(New, false);
    if (!FEdit.IsMove()) return FEdit.OldOf[size_t(New - FEdit.First)];
    const Integer From = FEdit.MovedFrom, Count = FEdit.MovedCount, To = FEdit.MovedTo;
    if (New >= To && New < To + Count) return From + New - To;
    const Integer Left = New < To ? New : New - Count;
    return Left < From ? Left : Left + Count;
}
