// The settings that name displayed columns (the hover buttons' column, the
// floating footer's column, the stretch column, the find's preset column,
// the HTML export's column widths) follow every column edit: taken as real
// columns when the edit starts, followed with the real lists, named by their
// displayed places again when it ends. The end of the outermost edit also
// stretches the stretch column again and places the cells' controls.

#include "grid/ZirOvararIzazCore.h"

#include <algorithm>
#include <utility>

TZirOvararIzazCore::TShownColumnsEdit::TShownColumnsEdit(TZirOvararIzazCore& Grid) : FGrid(Grid) {
    // Taken before the count goes up: the layers above still name their
    // followed cells as they stand.
    if (FGrid.FShownColumnsEdits == 0) {
        FGrid.TakeShownColumnNames();
        FGrid.TakeFollowedColumns();
    }
    ++FGrid.FShownColumnsEdits;
}

TZirOvararIzazCore::TShownColumnsEdit::~TShownColumnsEdit() {
    if (!FEnded) FGrid.EndShownColumnsEdit(false);
}

void TZirOvararIzazCore::TShownColumnsEdit::End() {
    FEnded = true;
    FGrid.EndShownColumnsEdit(true);
}

void TZirOvararIzazCore::EndShownColumnsEdit(bool Done) {
    if (FShownColumnsEdits > 1) {
        --FShownColumnsEdits;
        return;
    }
    // The followed cells are placed while the edit still counts, as they
    // were taken; they are told of once it is over.
    const bool FollowedMoved = GiveFollowedColumns();
    --FShownColumnsEdits;
    GiveShownColumnNames();
    if (FollowedMoved && Done) FollowedCellsMoved();
    // After an exception a stretch owed stays owed, for the next edit.
    if (!Done) return;
    if (std::exchange(FStretchOwed, false) && HandleAllocated())
        ApplyColumnStretch(FColumnSize->StretchColumn(), -1);
    if (FControlList->Count() > 0) CellControlsUpdate(false);
}

TZirOvararIzazCore::TShownColumnWrites TZirOvararIzazCore::ShownColumnWrites() const {
    return {FHoverButtons->ColumnWrites(), FFloatingFooter->ColumnWrites(),
            FColumnSize->StretchColumnWrites(), FindCol.Writes(), FHTMLSettings->ColWidths()->Revision()};
}

void TZirOvararIzazCore::DropRewrittenColumnNames() {
    const TShownColumnWrites Now = ShownColumnWrites();
    const auto Drop = [](uint64_t Counted, uint64_t Current, TNamedColumn& Live, TNamedColumn& Hidden,
                         bool& Grouped) {
        if (Counted == Current) return;
        Live = {};
        Hidden = {};
        Grouped = false;
    };
    Drop(FShownWrites.Hover, Now.Hover, FShownNamed.Hover, FHiddenNamed.Hover, FGroupListed.Hover);
    Drop(FShownWrites.Footer, Now.Footer, FShownNamed.Footer, FHiddenNamed.Footer, FGroupListed.Footer);
    Drop(FShownWrites.Stretch, Now.Stretch, FShownNamed.Stretch, FHiddenNamed.Stretch, FGroupListed.Stretch);
    Drop(FShownWrites.Find, Now.Find, FShownNamed.Find, FHiddenNamed.Find, FGroupListed.FindColumn);
    if (FShownWrites.Widths != Now.Widths) {
        FShownNamed.Widths.clear();
        FHiddenNamed.Widths.clear();
        FGroupListed.Width.reset();
    }
    FShownWrites = Now;
}

void TZirOvararIzazCore::TakeShownColumnNames() {
    // What the program wrote since the last edit holds.
    DropRewrittenColumnNames();
    const Integer Shown = ColCount();
    const auto Take = [&](Integer Displayed) {
        return Displayed >= 0 && Displayed < Shown ? TNamedColumn{true, RealColIndex(Displayed)}
                                                   : TNamedColumn{};
    };
    FShownNamed = {};
    FShownNamed.Hover = Take(FHoverButtons->Column());
    FShownNamed.Footer = Take(FFloatingFooter->Column());
    FShownNamed.Stretch = Take(FColumnSize->StretchColumn());
    FShownNamed.Find = Take(FindCol);
    const TIntList* Widths = FHTMLSettings->ColWidths();
    for (Integer i = 0; i < Widths->Count(); ++i)
        FShownNamed.Widths.emplace_back(i < Shown ? RealColIndex(i) : -2 - (i - Shown), Widths->Items(i));
}

void TZirOvararIzazCore::FollowShownColumnNames(const TColumnFollow& Follow) {
    FollowFollowedColumns(Follow);
    for (TShownColumnNames* Names : {&FShownNamed, &FHiddenNamed}) {
        for (TNamedColumn* Name : {&Names->Hover, &Names->Footer, &Names->Stretch, &Names->Find})
            if (Name->Named && Name->Real >= 0) Name->Real = Follow(Name->Real);
        for (auto& Entry : Names->Widths)
            if (Entry.first >= 0) Entry.first = Follow(Entry.first);
    }
    // The column stretched last follows its column.
    if (FStretched.Real >= 0) {
        FStretched.Real = Follow(FStretched.Real);
        if (FStretched.Real < 0) FStretched = {};
    }
}

void TZirOvararIzazCore::GiveShownColumnNames() {
    // A setting written during the edit (by an event handler) keeps what
    // was written.
    DropRewrittenColumnNames();
    const auto Shows = [this](Integer Real) { return Real >= 0 && !IsHiddenColumn(Real); };
    // The displayed place the setting names after the edit.
    const auto Give = [&](TNamedColumn& Live, TNamedColumn& Hidden, Integer Current, Integer Default) {
        Integer Value = Current;
        bool HiddenNow = false;
        if (Live.Named) {
            if (Shows(Live.Real)) {
                Value = DisplColIndex(Live.Real);
            } else {
                Value = Default;
                HiddenNow = Live.Real >= 0;
                Hidden = HiddenNow ? Live : TNamedColumn{};
            }
        }
        // A hidden column shown again is named again, unless the setting
        // was set to another column meanwhile.
        if (!HiddenNow && Hidden.Named && (Hidden.Real < 0 || Shows(Hidden.Real))) {
            if (Hidden.Real >= 0 && Value == Default) Value = DisplColIndex(Hidden.Real);
            Hidden = {};
        }
        return Value;
    };
    if (const Integer c = Give(FShownNamed.Hover, FHiddenNamed.Hover, FHoverButtons->Column(), 0);
        c != FHoverButtons->Column())
        FHoverButtons->SetColumn(c);
    if (const Integer c = Give(FShownNamed.Footer, FHiddenNamed.Footer, FFloatingFooter->Column(), 0);
        c != FFloatingFooter->Column())
        FFloatingFooter->SetColumn(c);
    if (const Integer c = Give(FShownNamed.Stretch, FHiddenNamed.Stretch, FColumnSize->StretchColumn(), -1);
        c != FColumnSize->StretchColumn())
        FColumnSize->SetStretchColumn(c);
    if (const Integer c = Give(FShownNamed.Find, FHiddenNamed.Find, FindCol, 0); c != FindCol) FindCol = c;
    // The grid's own writes are no choice of the program's.
    FShownWrites = ShownColumnWrites();

    if (FShownNamed.Widths.empty() && FHiddenNamed.Widths.empty()) {
        FShownNamed = {};
        FShownWrites = ShownColumnWrites();
        return;
    }
    // Each width at its column's displayed place; a column that came in, or
    // any other gap, has none (-1).
    std::vector<std::pair<Integer, Integer>> Placed;
    for (const auto& [Real, Width] : FShownNamed.Widths) {
        if (Real <= -2)
            Placed.emplace_back(ColCount() - 2 - Real, Width);
        else if (Shows(Real))
            Placed.emplace_back(DisplColIndex(Real), Width);
        else if (Real >= 0)
            FHiddenNamed.Widths.emplace_back(Real, Width);
    }
    std::erase_if(FHiddenNamed.Widths, [&](const std::pair<Integer, Integer>& Entry) {
        if (!Shows(Entry.first)) return Entry.first < 0;
        Placed.emplace_back(DisplColIndex(Entry.first), Entry.second);
        return true;
    });
    Integer Count = 0;
    for (const auto& Entry : Placed)
        Count = std::max(Count, Entry.first + 1);
    std::vector<Integer> Widths(size_t(Count), -1);
    for (const auto& [Place, Width] : Placed)
        Widths[size_t(Place)] = Width;
    TIntList* List = FHTMLSettings->ColWidths();
    List->Clear();
    for (const Integer Width : Widths)
        List->Add(Width);
    FShownNamed = {};
    FShownWrites = ShownColumnWrites();
}

void TZirOvararIzazCore::ParkShownColumnNames(Integer Column) {
    // The grouped column's settings are kept aside, as its other entries.
    const auto Park = [Column](TNamedColumn& Live, TNamedColumn& Hidden) {
        bool Parked = false;
        if (Live.Named && Live.Real == Column) Live.Real = -1, Parked = true;
        if (Hidden.Named && Hidden.Real == Column) Hidden = {}, Parked = true;
        return Parked;
    };
    FGroupListed.Hover = Park(FShownNamed.Hover, FHiddenNamed.Hover);
    FGroupListed.Footer = Park(FShownNamed.Footer, FHiddenNamed.Footer);
    FGroupListed.Stretch = Park(FShownNamed.Stretch, FHiddenNamed.Stretch);
    FGroupListed.FindColumn = Park(FShownNamed.Find, FHiddenNamed.Find);
    for (auto* Widths : {&FShownNamed.Widths, &FHiddenNamed.Widths})
        for (auto& Entry : *Widths)
            if (Entry.first == Column) {
                FGroupListed.Width = Entry.second;
                Entry.first = -1;
            }
}

void TZirOvararIzazCore::RestoreShownColumnNames(Integer Column) {
    // Only a setting left at its default names the column again.
    if (FGroupListed.Hover && FHoverButtons->Column() == 0) FShownNamed.Hover = {true, Column};
    if (FGroupListed.Footer && FFloatingFooter->Column() == 0) FShownNamed.Footer = {true, Column};
    if (FGroupListed.Stretch && FColumnSize->StretchColumn() == -1) FShownNamed.Stretch = {true, Column};
    if (FGroupListed.FindColumn && FindCol == 0) FShownNamed.Find = {true, Column};
    if (FGroupListed.Width) FShownNamed.Widths.emplace_back(Column, *FGroupListed.Width);
}
