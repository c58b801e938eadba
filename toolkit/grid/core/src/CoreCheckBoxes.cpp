// Check boxes, three-state boxes, radio buttons and radio lists in cells:
// adding and removing them, their state with and without events, the
// toggles with veto and undo, radio groups along a column or row, the hit
// box, and the small event hooks of the same family.

#include "grid/ZirOvararIzazCore.h"
#include "gridbase/UndoRedo.h"
#include "rtl/Convert.h"
#include "rtl/MathUtils.h"

#include <cmath>
#include <exception>
#include <utility>

// ---- Helpers -------------------------------------------------------------------------------------------

void TZirOvararIzazCore::CheckCellInGrid(Integer ACol, Integer ARow) {
    // The displayed grid is what a cell object can be added to: a column or
    // row beyond ColCount / RowCount would address no cell.
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) throw EKelGridError(u"Invalid cell");
}

// Translates the grid-wide vertical alignment into the cell enumeration when a control is added.
// The result is handed to the new cell object, so a later change of FVAlignment does not pass
// through here again for boxes already made.
TCellVAlign TZirOvararIzazCore::NewControlVAlign() const {
    switch (FVAlignment) {
    case vtaCenter:
        return vaCenter;
    case vtaBottom:
        return vaBottom;
    default:
        return vaTop;
    }
}

// The check-all option widens column operations by the last fixed row, whose box then sits in the
// header. With two fixed rows the loop starts at row 1 instead of 2; with none, the max keeps it
// at 0 rather than -1.
Integer TZirOvararIzazCore::StartRowOfColumnOps() const {
    return FMouseActions->CheckAllCheck() ? std::max(0, FixedRows() - 1) : FixedRows();
}

// Callers pass a real row while rows are hidden; without hidden rows real and displayed rows
// coincide and the first line settles it. Otherwise the lookup by real row comes first and the
// displayed cell is the fallback for a shown row. The answer is null when the cell has no object,
// so callers must test it.
TCellGraphic* TZirOvararIzazCore::StateObject(Integer ACol, Integer ARow) {
    if (NumHiddenRows() == 0) return GetCellGraphic(ACol, ARow);
    if (TCellProperties* Props = GetRealObject(ACol, ARow))
        if (auto* G = dynamic_cast<TCellGraphic*>(Props->GraphicObject())) return G;
    // A hidden row keeps its objects in its stored record: the displayed row
    // its index falls on is another row.
    if (HiddenEntryOf(ARow)) return nullptr;
    return GetCellGraphic(ACol, DisplRowIndex(ARow));
}

// While rows are hidden the row is a real row: a hidden row keeps its
// texts aside, a shown one is the displayed row's own cell.
String TZirOvararIzazCore::StateText(Integer ACol, Integer ARow) {
    if (NumHiddenRows() == 0) return OwnCellText(ACol, ARow);
    if (HiddenEntryOf(ARow)) return GetCellsEx(ACol, ARow);
    return OwnCellText(ACol, DisplRowIndex(ARow));
}

// Keeps the same three cases as StateText, so that a state written for a real row is read back
// from the same place. A change to the row mapping in one of the two has to be made in the other.
void TZirOvararIzazCore::SetStateText(Integer ACol, Integer ARow, const String& Value) {
    if (NumHiddenRows() == 0)
        SetOwnCellText(ACol, ARow, Value);
    else if (HiddenEntryOf(ARow))
        SetAllCells(ACol, ARow, Value);
    else
        SetOwnCellText(ACol, DisplRowIndex(ARow), Value);
}

// ---- Adding and removing -------------------------------------------------------------------------------

void TZirOvararIzazCore::AddCheckBox(Integer ACol, Integer ARow, bool State, bool Data) {
    CheckCellInGrid(ACol, ARow);
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->SetCheckBox(State, Data, true, haBeforeText, NewControlVAlign());
    // For a data check box the cell text is the state, so it must hold one of the two check
    // values. Text that already does is kept and wins over State: a cell holding FCheckFalse stays
    // as it is even when State is true. Other text is overwritten.
    if (Data) {
        const String Text = OwnCellText(ACol, ARow);
        if (Text != FCheckTrue && Text != FCheckFalse)
            SetOwnCellText(ACol, ARow, State ? FCheckTrue : FCheckFalse);
    }
    RepaintCell(ACol, ARow);
}

// The three-state form keeps its state in the cell object and leaves the cell text alone. Overload
// resolution picks it by the argument's type, so passing a TCheckBoxState instead of a bool
// changes the kind of box that is made.
void TZirOvararIzazCore::AddCheckBox(Integer ACol, Integer ARow, TCheckBoxState State) {
    CheckCellInGrid(ACol, ARow);
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->SetCheckBox(State, true, haBeforeText, NewControlVAlign());
    RepaintCell(ACol, ARow);
}

void TZirOvararIzazCore::AddTriStateCheckBoxColumn(Integer ACol, TCheckBoxState State) {
    for (Integer r = StartRowOfColumnOps(); r < RowCount(); ++r) AddCheckBox(ACol, r, State);
}

// Unlike the three-state column above, this one stops before the footer rows and skips summary
// rows, so totals get no box.
void TZirOvararIzazCore::AddCheckBoxColumn(Integer ACol, bool DefaultState, bool DataCheckBox) {
    // With HotmailRowSelect on, column 0 stands for the row selection (see GetCheckBoxState), so
    // no box of the cell's own is put there.
    if (ACol == 0 && FMouseActions->HotmailRowSelect()) return;
    const bool AutoGroup = FGrouping->AutoCheckGroup();
    for (Integer r = StartRowOfColumnOps(); r < FooterRowsStart(); ++r) {
        if (IsSummary(r)) continue;
        // Node rows have three outcomes. With automatic check groups they get a three-state box,
        // because DoToggleCheckBox may have to show a group header as grayed. Without them a node
        // gets the plain box while no column is grouped, and no box at all in a grouped grid.
        if (!IsNode(r))
            AddCheckBox(ACol, r, DefaultState, DataCheckBox);
        else if (AutoGroup)
            AddCheckBox(ACol, r, DefaultState ? cbChecked : cbUnchecked);
        else if (FGroupColumn == -1)
            AddCheckBox(ACol, r, DefaultState, DataCheckBox);
    }
    if (AutoGroup) Invalidate();
}

void TZirOvararIzazCore::RemoveCheckBox(Integer ACol, Integer ARow) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return;
    const TCellType Kind = G->CellType();
    // These are the three kinds the AddCheckBox forms can create. Virtual and row check boxes also
    // satisfy HasCheckBox, but they are left in place here, so RemoveCheckBoxColumn passes over
    // them without effect.
    if (Kind != ctCheckBox && Kind != ctDataCheckBox && Kind != ctTriStateCheckBox) return;
    // The balloon goes while G is still the cell's object; after RemoveCellGraphic the pointer
    // must not be used.
    G->RemoveBalloon();
    RemoveCellGraphic(ACol, ARow);
    RepaintCell(ACol, ARow);
}

void TZirOvararIzazCore::RemoveCheckBoxColumn(Integer ACol) {
    for (Integer r = StartRowOfColumnOps(); r < RowCount(); ++r)
        if (HasCheckBox(ACol, r)) RemoveCheckBox(ACol, r);
}

// Defaults to a group running down the column: checking one button clears its neighbours above and
// below, as DoToggleRadioButton walks them.
void TZirOvararIzazCore::AddRadioButton(Integer ACol, Integer ARow, bool State) {
    AddRadioButtonGroup(ACol, ARow, rgCol, State);
}

void TZirOvararIzazCore::AddRadioButtonGroup(Integer ACol, Integer ARow, TRadioButtonGroup Group, bool State) {
    CheckCellInGrid(ACol, ARow);
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    // The group direction is stored with the button and read back through CellAngle, both in
    // HasRadioButtonGroup and when a toggle decides which way to clear.
    G->SetRadioButton(State, true, haBeforeText, NewControlVAlign(), Group);
    RepaintCell(ACol, ARow);
}

void TZirOvararIzazCore::AddRadioButtonColumn(Integer ACol) {
    for (Integer r = FixedRows(); r < RowCount(); ++r) AddRadioButton(ACol, r, false);
}

// Fills a column with buttons that each belong to their row's group. Calling it for several
// adjacent columns gives one choice per row, whereas AddRadioButtonColumn gives one choice per
// column.
void TZirOvararIzazCore::AddRadioButtonGroupColumn(Integer ACol) {
    for (Integer r = FixedRows(); r < RowCount(); ++r) AddRadioButtonGroup(ACol, r, rgRow, false);
}

void TZirOvararIzazCore::RemoveRadioButton(Integer ACol, Integer ARow) {
    // The kind is checked by the removal itself, so a cell holding something else is neither
    // changed nor repainted.
    if (RemoveCellGraphicOfKind(ACol, ARow, ctRadioButton)) RepaintCell(ACol, ARow);
}

void TZirOvararIzazCore::RemoveRadioButtonColumn(Integer ACol) {
    for (Integer r = FixedRows(); r < RowCount(); ++r)
        if (HasRadioButton(ACol, r)) RemoveRadioButton(ACol, r);
}

// ---- Queries -------------------------------------------------------------------------------------------

bool TZirOvararIzazCore::HasCheckBox(Integer ACol, Integer ARow) {
    return CellTypeIn(ACol, ARow, {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox});
}

// Covers the kinds whose state lives outside the cell object's own Boolean: in the cell text for
// data and virtual boxes, in the row selection for row check boxes.
bool TZirOvararIzazCore::HasDataCheckBox(Integer ACol, Integer ARow) {
    return CellTypeIn(ACol, ARow, {ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox});
}

bool TZirOvararIzazCore::HasDataCheckBoxColumn(Integer ACol) {
    // Judges the column by its first two rows below the fixed ones. Both must exist, so with one
    // fixed row and RowCount 2 the test 2 < 2 fails and the answer is false even if that single
    // row has a data box.
    return FixedRows() + 1 < RowCount() && HasDataCheckBox(ACol, FixedRows()) &&
           HasDataCheckBox(ACol, FixedRows() + 1);
}

bool TZirOvararIzazCore::HasDataGraphic(Integer ACol, Integer ARow) {
    return CellTypeIn(ACol, ARow, {ctDataCheckBox, ctDataImage, ctVirtCheckBox, ctRowCheckBox});
}

bool TZirOvararIzazCore::IsControlCell(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) return false;
    if (CellTypeIn(ACol, ARow, {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox,
                                ctRadio, ctRadioButton}))
        return true;
    // Buttons count as control cells only while AllowEditButtonCells is off; with it on, such a
    // cell is treated as an ordinary one here.
    return !FNavigation->Settings().AllowEditButtonCells && CellTypeIn(ACol, ARow, {ctButton, ctBitButton, ctVirtButton});
}

bool TZirOvararIzazCore::HasRadioButton(Integer ACol, Integer ARow) {
    return CellTypeIn(ACol, ARow, {ctRadioButton});
}

bool TZirOvararIzazCore::HasRadioButtonGroup(Integer ACol, Integer ARow, TRadioButtonGroup Group) {
    if (!HasRadioButton(ACol, ARow)) return false;
    // In a merged area the object is taken from the base cell, so a question about any covered
    // cell is answered by the button that is really there. HasRadioButton has to succeed first,
    // since the pointer is used without a null test.
    const TPoint Base = BaseCell(ACol, ARow);
    return GetCellGraphic(Base.X, Base.Y)->CellAngle() == Integer(Group);
}

bool TZirOvararIzazCore::IsRadioButtonChecked(Integer ACol, Integer ARow) {
    if (!HasRadioButton(ACol, ARow)) return false;
    const TPoint Base = BaseCell(ACol, ARow);
    return GetCellGraphic(Base.X, Base.Y)->CellBoolean();
}

// Returns the topmost checked row as a grid row index, fixed rows counted, or -1 when none is
// checked. If several separate groups share the column, the lower ones go unreported.
Integer TZirOvararIzazCore::GetRadioButtonColumnIndex(Integer ACol) {
    for (Integer r = FixedRows(); r < RowCount(); ++r)
        if (IsRadioButtonChecked(ACol, r)) return r;
    return -1;
}

bool TZirOvararIzazCore::IsInCheckBox(Integer ACol, Integer ARow, Integer XPos, Integer YPos) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || !(IsCheckBoxKind(G->CellType()) || G->CellType() == ctRadioButton)) return false;
    // Without the precise option a hit anywhere in the cell counts as a hit on the box, and none
    // of the geometry below is worked out.
    if (!FMouseActions->Settings().PreciseCheckBoxCheck) return true;
    // The column arrives as a real index and is converted for the rectangle, while the row is used
    // as a displayed one.
    const TRect R = CellRect(RealToDisplColumn(ACol), ARow);
    const Integer S = FControlLook->CheckSize();
    const Double D = FDPIScale;
    // Margin and box size are scaled by the DPI factor: at a factor of 1.5 the margin becomes 3
    // pixels and a 16 pixel box 24.
    const Integer m = RoundToInt(2 * D);
    const Integer Size = RoundToInt(S * D);
    TAlignment HAlign = taLeftJustify;
    TVAlignment VAlign = vtaTop;
    switch (G->CellVAlign()) {
    case vaCenter:
        VAlign = vtaCenter;
        break;
    case vaBottom:
        VAlign = vtaBottom;
        break;
    default:
        break;
    }
    // The event takes the row before the column. It runs after the object's own vertical alignment
    // has been mapped, so a handler can override that as well as the horizontal one.
    if (OnGetAlignment) OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
    Integer Top = R.Top + m;
    if (VAlign == vtaCenter) Top = R.Top + (R.Bottom - R.Top - S) / 2;
    if (VAlign == vtaBottom) Top = R.Bottom - m - S;
    const Integer Bottom = Top + Size;
    // Vertical placement is already decided above, so this value from ResolveAlignment is thrown
    // away and only the horizontal result is kept.
    TVAlignment Ignored = vtaTop;
    ResolveAlignment(ACol, ARow, HAlign, Ignored);
    const String Text = Cells(ACol, ARow);
    // Box and text are placed as one unit, so the text width shifts the box for right and centred
    // alignment. An empty text is given width 0 without measuring.
    const Integer TextW = Text.empty() ? 0 : CalcCellTextSize(ACol, ACol, ARow, true, false).cx;
    Integer Left = R.Left + m;
    // With R.Right 100, margin 2, box size 16 and text width 30, the box starts at 100 - 2 - 16 -
    // 30 = 52, left of its text.
    if (HAlign == taRightJustify) Left = R.Right - m - Size - TextW;
    // The free space is split evenly around box and text: in a cell from 0 to 100 with text width
    // 30 and size 16, Left is 54 / 2 = 27 and the box covers pixels 27 to 42.
    if (HAlign == taCenter) Left = R.Left + (R.Right - R.Left - TextW - Size) / 2;
    const Integer Right = Left + Size;
    // Left and top edges belong to the box, right and bottom ones do not.
    return XPos >= Left && XPos < Right && YPos >= Top && YPos < Bottom;
}

// ---- State ---------------------------------------------------------------------------------------------

bool TZirOvararIzazCore::GetCheckBoxState(Integer ACol, Integer ARow, bool& State) {
    // ARow is a real row while rows are hidden. When the function returns false it leaves State
    // untouched, so callers set a default first, as IsChecked and the group loop in
    // DoToggleCheckBox do.
    const bool Hidden = NumHiddenRows() > 0;
    // Tested before any cell object is looked up, because the row selection answers even where
    // column 0 has no box object of its own.
    if (Hidden && ACol == 0 && FMouseActions->HotmailRowSelect()) {
        State = RowCheckSelectedOfReal(ARow);
        return true;
    }
    // During an active narrow-down the displayed cell's object is asked directly, and even data
    // and virtual boxes answer with their Boolean instead of their text. Other kinds fall through
    // to the normal lookup.
    if (Hidden && FNarrowDownActive) {
        TCellGraphic* G = GetCellGraphic(ACol, ARow);
        if (G && (G->CellType() == ctCheckBox || G->CellType() == ctDataCheckBox || G->CellType() == ctVirtCheckBox)) {
            State = G->CellBoolean();
            return true;
        }
    }
    TCellGraphic* G = StateObject(ACol, ARow);
    if (!G) return false;
    switch (G->CellType()) {
    case ctCheckBox:
        State = G->CellBoolean();
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        // Only an exact match with the checked text counts as checked. Any other content, not just
        // the unchecked text, reads as false.
        State = StateText(ACol, ARow) == DoGetCheckTrue(ACol, ARow);
        return true;
    case ctTriStateCheckBox:
        // True exactly for a checked box, hidden rows or not.
        State = G->CellCheckBoxState() == cbChecked;
        return true;
    case ctRowCheckBox:
        // A row check box stands for the whole row's selection, which is tied to column 0; in
        // another column it has no state to give.
        if (ACol != 0) return false;
        State = RowCheckSelectedOfReal(ARow);
        return true;
    default:
        return false;
    }
}

bool TZirOvararIzazCore::GetCheckBoxState(Integer ACol, Integer ARow, TCheckBoxState& State) {
    // A hidden row's row check box has no object of its own: the Boolean
    // form answers it.
    TCellGraphic* G = StateObject(ACol, ARow);
    // Only a three-state box can answer grayed. All other kinds go through the Boolean form, which
    // yields checked or unchecked, so the two overloads cannot disagree about them.
    if (G && G->CellType() == ctTriStateCheckBox) {
        State = G->CellCheckBoxState();
        return true;
    }
    bool Checked = false;
    if (!GetCheckBoxState(ACol, ARow, Checked)) return false;
    State = BoolToCheckBoxState(Checked);
    return true;
}

bool TZirOvararIzazCore::IsChecked(Integer ACol, Integer ARow) {
    bool State = false;
    return GetCheckBoxState(ACol, ARow, State) && State;
}

bool TZirOvararIzazCore::SetCheckBoxState(Integer ACol, Integer ARow, bool State) {
    // As the state is read: column 0 is the row's own selection.
    if (ACol == 0 && FMouseActions->HotmailRowSelect() && NumHiddenRows() > 0)
        return SetRowCheckSelectedOfReal(ARow, State);
    // Mirrors the narrow-down branch of the reading side: the Boolean is written for data and
    // virtual boxes too, and the cell text stays as it is. Three-state and row check boxes are
    // refused.
    if (FNarrowDownActive) {
        TCellGraphic* G = GetCellGraphic(ACol, ARow);
        if (!G || !(G->CellType() == ctCheckBox || G->CellType() == ctDataCheckBox || G->CellType() == ctVirtCheckBox))
            return false;
        G->SetCellBoolean(State);
        RepaintCell(ACol, ARow);
        return true;
    }
    TCellGraphic* G = StateObject(ACol, ARow);
    if (!G) return false;
    // The object was found by real row, but painting needs the displayed one, so the row is
    // converted once for the repaints below.
    const Integer Displayed = DisplRowIndex(ARow);
    switch (G->CellType()) {
    case ctCheckBox:
        G->SetCellBoolean(State);
        RepaintCell(RealToDisplColumn(ACol), Displayed);
        return true;
    case ctTriStateCheckBox:
        G->SetCellCheckBoxState(BoolToCheckBoxState(State));
        RepaintCell(RealToDisplColumn(ACol), Displayed);
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        // The state is written as text, to the hidden row's stored cells or the shown row's own
        // cell as SetStateText decides. No change event is raised by this function;
        // ApplyCheckBoxState is the variant that does.
        SetStateText(ACol, ARow, State ? DoGetCheckTrue(ACol, ARow) : DoGetCheckFalse(ACol, ARow));
        return true;
    case ctRowCheckBox:
        if (ACol != 0) return false;
        return SetRowCheckSelectedOfReal(ARow, State);
    default:
        return false;
    }
}

bool TZirOvararIzazCore::SetCheckBoxState(Integer ACol, Integer ARow, TCheckBoxState State) {
    if (FNarrowDownActive) {
        TCellGraphic* G = GetCellGraphic(ACol, ARow);
        if (!G || !(G->CellType() == ctCheckBox || G->CellType() == ctDataCheckBox || G->CellType() == ctVirtCheckBox))
            return false;
        // The Boolean has no third value, so grayed is stored as unchecked here.
        G->SetCellBoolean(State == cbChecked);
        return true;
    }
    TCellGraphic* G = StateObject(ACol, ARow);
    // Outside narrow-down this form accepts three-state boxes only. Callers that do not know the
    // kind go through SetCellCheckState, which picks the matching overload.
    if (!G || G->CellType() != ctTriStateCheckBox) return false;
    G->SetCellCheckBoxState(State);
    RepaintCell(RealToDisplColumn(ACol), DisplRowIndex(ARow));
    return true;
}

// Takes a real row. A shown row is asked through its displayed index; a hidden one has no
// displayed cell, so its stored object is examined for the same five kinds that HasCheckBox
// accepts.
bool TZirOvararIzazCore::HasCellCheckBox(Integer ACol, Integer ARow) {
    if (!IsHiddenRow(ARow)) return HasCheckBox(ACol, DisplRowIndex(ARow));
    const TCellGraphic* G = StateObject(ACol, ARow);
    return G && (G->CellType() == ctCheckBox || G->CellType() == ctDataCheckBox ||
                 G->CellType() == ctVirtCheckBox || G->CellType() == ctRowCheckBox ||
                 G->CellType() == ctTriStateCheckBox);
}

// Chooses the overload by the box found: a three-state box takes State unchanged, while any other
// kind gets checked for cbChecked and unchecked for the rest, so grayed turns into unchecked.
void TZirOvararIzazCore::SetCellCheckState(Integer ACol, Integer ARow, TCheckBoxState State) {
    const TCellGraphic* G = StateObject(ACol, ARow);
    if (G && G->CellType() == ctTriStateCheckBox)
        SetCheckBoxState(ACol, ARow, State);
    else
        SetCheckBoxState(ACol, ARow, State == cbChecked);
}

// Works on a displayed row, unlike SetCheckBoxState, and reports real changes through
// DoCheckBoxChange. The narrow-down path hands over to SetCheckBoxState and raises no event.
bool TZirOvararIzazCore::ApplyCheckBoxState(Integer ACol, Integer ARow, bool Value) {
    if (FNarrowDownActive) return SetCheckBoxState(ACol, ARow, Value);
    // StateObject expects a real row once rows are hidden, so the displayed index is converted
    // just for this lookup; the text, event and repaint calls below keep the displayed one.
    TCellGraphic* G = NumHiddenRows() > 0 ? StateObject(ACol, RealRowIndex(ARow)) : GetCellGraphic(ACol, ARow);
    if (!G) return false;
    switch (G->CellType()) {
    case ctCheckBox:
        // The new state is stored before the event, so a handler reading the box sees the new
        // value. Setting a box to the state it already has raises nothing.
        if (Value != G->CellBoolean()) {
            G->SetCellBoolean(Value);
            DoCheckBoxChange(ACol, ARow, Value);
            RepaintCell(RealToDisplColumn(ACol), ARow);
        }
        return true;
    case ctTriStateCheckBox:
        G->SetCellCheckBoxState(BoolToCheckBoxState(Value));
        return false;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        // The old state has to be read before the text is overwritten. The text is written even
        // when the state matches, which turns other unchecked content into the proper unchecked
        // text, while the event stays tied to a real change.
        const bool Was = OwnCellText(ACol, ARow) == DoGetCheckTrue(ACol, ARow);
        SetOwnCellText(ACol, ARow, Value ? DoGetCheckTrue(ACol, ARow) : DoGetCheckFalse(ACol, ARow));
        if (Value != Was) DoCheckBoxChange(ACol, ARow, Value);
        return true;
    }
    case ctRowCheckBox:
        if (ACol != 0) return false;
        if (Value != RowCheckSelected(ARow)) {
            SetRowCheckSelected(ARow, Value);
            DoCheckBoxChange(ACol, ARow, Value);
        }
        return true;
    default:
        return false;
    }
}

void TZirOvararIzazCore::CheckAll(Integer ACol) {
    // The rows in view: a row a filter keeps out of view keeps its state.
    ForEachRowRunInView(FixedRows(), RowCount() - 1, [&](Integer First, Integer Last) {
        for (Integer r = First; r <= Last; ++r) ApplyCheckBoxState(ACol, r, true);
    });
    if (FNumHidden > 0) Invalidate();
}

void TZirOvararIzazCore::UnCheckAll(Integer ACol) {
    ForEachRowRunInView(FixedRows(), RowCount() - 1, [&](Integer First, Integer Last) {
        for (Integer r = First; r <= Last; ++r) ApplyCheckBoxState(ACol, r, false);
    });
}

// ---- Toggles -------------------------------------------------------------------------------------------

bool TZirOvararIzazCore::DoToggleCheckBox(Integer ACol, Integer ARow, bool Click) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return false;
    const TCellType Kind = G->CellType();
    // The state shown to the veto event depends on the kind: the object's Boolean, the cell text,
    // the row selection, or checked against not checked for a three-state box. A grayed box is
    // therefore reported as false.
    bool Current = G->CellBoolean();
    if (Kind == ctDataCheckBox || Kind == ctVirtCheckBox)
        Current = OwnCellText(ACol, ARow) == DoGetCheckTrue(ACol, ARow);
    if (Kind == ctRowCheckBox) Current = RowCheckSelected(ARow);
    if (Kind == ctTriStateCheckBox) Current = G->CellCheckBoxState() == cbChecked;
    bool Allow = true;
    if (OnCheckBoxCanToggle) OnCheckBoxCanToggle(this, ACol, ARow, Current, Allow);
    if (!Allow) return false;
    if (!IsCheckBoxKind(Kind)) return false;
    // The edit permission is asked only for a click, and only while boxes are not set to be always
    // active. A toggle made from code passes Click as false and skips it.
    if (Click && !FControlLook->CheckAlwaysActive()) {
        bool CanEdit = true;
        DoCanEdit(ACol, ARow, CanEdit);
        if (!CanEdit) return false;
    }
    // The three-state box may also go to or from grayed.
    const TCheckBoxState OldBox =
        Kind == ctTriStateCheckBox ? G->CellCheckBoxState() : BoolToCheckBoxState(Current);
    bool NewState = false;
    if (Kind == ctCheckBox) {
        NewState = !G->CellBoolean();
        G->SetCellBoolean(NewState);
    } else if (Kind == ctTriStateCheckBox) {
        const TCheckBoxState Old = G->CellCheckBoxState();
        // The starting value serves the grayed case, which no branch below handles. With
        // tsAllStates a box goes from unchecked to grayed to checked and back to unchecked; with
        // other settings unchecked goes straight to checked. A node skips grayed: checked becomes
        // unchecked, anything else checked.
        TCheckBoxState Next = cbChecked;
        if (IsNode(ARow))
            Next = Old == cbChecked ? cbUnchecked : cbChecked;
        else if (Old == cbUnchecked)
            Next = FNavigation->Settings().ToggleTriStateCheck == tsAllStates ? cbGrayed : cbChecked;
        else if (Old == cbChecked)
            Next = cbUnchecked;
        G->SetCellCheckBoxState(Next);
        NewState = Next == cbChecked;
    } else if (Kind == ctRowCheckBox) {
        NewState = !Current;
        SetRowCheckSelected(ARow, NewState);
    } else {
        NewState = OwnCellText(ACol, ARow) != DoGetCheckTrue(ACol, ARow);
        SetOwnCellText(ACol, ARow, NewState ? DoGetCheckTrue(ACol, ARow) : DoGetCheckFalse(ACol, ARow));
    }
    RepaintCell(RealToDisplColumn(ACol), ARow);
    // Opened before the group boxes are set and before the event runs, so their changes join this
    // action's undo step. It closes after the return value is formed, when this toggle's own entry
    // is already in the list.
    const TCheckStep Step(this);
    const size_t Own = FCheckChanges.size(); // where this toggle's change goes, before those it sets along
    if (FGrouping->AutoCheckGroup() && FGroupColumn != -1 && ARow >= FixedRows()) {
        // A group header sets the boxes of its group; a group row shows in
        // its header whether the whole group agrees.
        if (IsNode(ARow)) {
            // The span counts real rows and includes the node itself, so members are addressed by
            // real index from 1 on: a header at real row 10 with span 4 sets rows 11 to 13.
            const Integer Base = RealRowIndex(ARow);
            for (Integer i = 1; i < GetNodeSpan(ARow); ++i)
                SetCheckBoxAlong(ACol, Base + i, NewState);
        } else if (const Integer P = GetParentRow(ARow); P >= 0) {
            // The header is recomputed from all its members. States true, true, false give Same as
            // false, so the header turns grayed; three equal ones give it their common state. A
            // member without a box leaves State at false and counts as unchecked.
            const Integer Base = RealRowIndex(P);
            bool First = false, Same = true;
            for (Integer i = 1; i < GetNodeSpan(P); ++i) {
                bool State = false;
                GetCheckBoxState(ACol, Base + i, State);
                if (i == 1)
                    First = State;
                else if (State != First)
                    Same = false;
            }
            // This calls the TCheckBoxState overload, which outside narrow-down changes
            // three-state boxes only. A header with another kind of box keeps its state.
            SetCheckBoxAlong(ACol, Base, Same ? BoolToCheckBoxState(First) : cbGrayed);
        }
    }
    DoCheckBoxChange(ACol, ARow, NewState);
    FModified = true;
    // Read again after the event, so if a handler set the three-state box to something else, undo
    // records that final state.
    const TCheckBoxState NewBox =
        Kind == ctTriStateCheckBox ? G->CellCheckBoxState() : BoolToCheckBoxState(NewState);
    // Own is the list's length before the group and the handler added theirs, so this entry goes
    // in front of them. The entry carries the real row for undo and the displayed row for fetching
    // the check texts.
    FCheckChanges.insert(FCheckChanges.begin() + std::ptrdiff_t(Own),
                         TCheckChange{ACol, RealRowIndex(ARow), ARow, OldBox, NewBox});
    return true;
}

// ---- One user action, one undo step --------------------------------------------------------------------

TZirOvararIzazCore::TCheckStep::TCheckStep(TZirOvararIzazCore* Grid)
    : FGrid(Grid), FStart(Grid->FCheckChanges.size()), FUnwinding(std::uncaught_exceptions()) {
    ++FGrid->FCheckSteps;
}

// The destructor may throw because registering calls out for texts and into the undo object. The
// counter is lowered first, so it is right on every path, including a failing one.
TZirOvararIzazCore::TCheckStep::~TCheckStep() noexcept(false) {
    --FGrid->FCheckSteps;
    // What an exception broke off registers nothing, as a toggle whose
    // change event fails registers nothing; an enclosing step that goes on
    // keeps only its own changes.
    if (std::uncaught_exceptions() != FUnwinding) {
        // Cuts the list back to its length when this step began. Entries of an enclosing step lie
        // before that point and survive if the exception is caught further out.
        FGrid->FCheckChanges.resize(FStart);
        return;
    }
    // Inner steps just leave their entries in the shared list; the outermost one registers them
    // together. A handler that toggles another box during a toggle thus adds to the same undo
    // step.
    if (FGrid->FCheckSteps == 0) FGrid->RegisterCheckStep();
}

void TZirOvararIzazCore::RegisterCheckStep() {
    // The list is emptied before any call goes out, so a toggle started from within one of them
    // would begin with a list of its own. Without an undo object the collected changes are simply
    // dropped.
    const std::vector<TCheckChange> Changes = std::move(FCheckChanges);
    FCheckChanges.clear();
    TKelGridUndoRedo* Undo = UndoRedo();
    if (!Undo || Changes.empty()) return;
    // Undo stores texts beside the states. They are asked for with TextRow, the row index the
    // change was made with, which can differ from the real row when rows are hidden.
    const auto Text = [&](const TCheckChange& Change, TCheckBoxState State) {
        return State == cbChecked     ? DoGetCheckTrue(Change.Col, Change.TextRow)
               : State == cbUnchecked ? DoGetCheckFalse(Change.Col, Change.TextRow)
                                      : String();
    };
    // Several changes are bracketed as one sequence: a header toggle that also changes two members
    // registers three entries between start and stop. A single change needs no bracket.
    const bool Sequence = Changes.size() > 1;
    if (Sequence) Undo->StartSequence();
    for (const TCheckChange& Change : Changes)
        Undo->RegisterCheckBoxChange(Change.Col, Change.Row, Change.Old, Change.New, Text(Change, Change.Old),
                                     Text(Change, Change.New));
    if (Sequence) Undo->StopSequence();
}

// Sets a box by Set and answers its states before and after (the same
// when it has none).
template <class TSet>
static std::pair<TCheckBoxState, TCheckBoxState> ChangeOf(TZirOvararIzazCore* Grid, Integer ACol,
                                                          Integer ARow, const TSet& Set) {
    TCheckBoxState Old = cbUnchecked, New = cbUnchecked;
    // Set runs whether or not a box was found. Without a box before, or without a readable one
    // after, both answers are the same, and callers take that as no change.
    const bool HasBox = Grid->GetCheckBoxState(ACol, ARow, Old);
    Set();
    if (!HasBox || !Grid->GetCheckBoxState(ACol, ARow, New)) New = Old;
    return {Old, New};
}

void TZirOvararIzazCore::SetCheckBoxAlong(Integer ACol, Integer ARow, bool State) {
    const auto [Old, New] = ChangeOf(this, ACol, ARow, [&] { SetCheckBoxState(ACol, ARow, State); });
    // Only a real change inside an open step is noted. If a header is checked while two of its
    // three members already are, just the third is recorded, so undo will not touch the others.
    // ARow is a real row and serves as both row fields.
    if (FCheckSteps > 0 && New != Old) FCheckChanges.push_back({ACol, ARow, ARow, Old, New});
}

void TZirOvararIzazCore::SetCheckBoxAlong(Integer ACol, Integer ARow, TCheckBoxState State) {
    const auto [Old, New] = ChangeOf(this, ACol, ARow, [&] { SetCheckBoxState(ACol, ARow, State); });
    if (FCheckSteps > 0 && New != Old) FCheckChanges.push_back({ACol, ARow, ARow, Old, New});
}

bool TZirOvararIzazCore::DoToggleRadioButton(Integer ACol, Integer ARow, bool Click) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType() != ctRadioButton) return false;
    if (Click && !FControlLook->RadioAlwaysActive()) {
        bool CanEdit = true;
        DoCanEdit(ACol, ARow, CanEdit);
        if (!CanEdit) return false;
    }
    // A checked button stays checked when toggled again: a radio button is cleared by choosing
    // another one in its group, or by SetRadioButtonState from code.
    if (!G->CellBoolean()) {
        G->SetCellBoolean(true);
        RepaintCell(RealToDisplColumn(ACol), ARow);
        // Returns whether the cell holds a radio button at all, not whether it changed, because
        // the loops below use the answer to find the end of the group.
        auto Uncheck = [this](Integer c, Integer r) {
            TCellGraphic* Other = GetCellGraphic(c, r);
            if (!Other || Other->CellType() != ctRadioButton) return false;
            if (Other->CellBoolean()) {
                Other->SetCellBoolean(false);
                RepaintCell(RealToDisplColumn(c), r);
            }
            return true;
        };
        // A group is an unbroken run of buttons. If rows 1 to 5 and 7 to 9 hold buttons and row 6
        // does not, checking row 3 clears within 1 to 5 and leaves 7 to 9 alone. The upward walk
        // also runs into fixed rows when they hold buttons.
        if (G->CellAngle() == rgCol) {
            for (Integer r = ARow + 1; r < RowCount() && Uncheck(ACol, r); ++r) {}
            for (Integer r = ARow - 1; r >= 0 && Uncheck(ACol, r); --r) {}
        } else if (G->CellAngle() == rgRow) {
            for (Integer c = ACol + 1; c < TotalColCount() && Uncheck(c, ARow); ++c) {}
            for (Integer c = ACol - 1; c >= 0 && Uncheck(c, ARow); --c) {}
        }
    }
    FModified = true;
    return true;
}

bool TZirOvararIzazCore::CycleRadio(Integer ACol, Integer ARow, bool Click) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType() != ctRadio) return false;
    if (Click && !FControlLook->RadioAlwaysActive()) {
        bool CanEdit = true;
        DoCanEdit(ACol, ARow, CanEdit);
        if (!CanEdit) return false;
    }
    TStringList* Items = G->Items();
    const Integer Count = Items ? Items->Count() : 0;
    // An empty or absent list has nothing to step to, and the Strings call below needs a valid
    // index.
    if (Count == 0) return false;
    Integer Next = 0;
    // A stored index of 0 or more is the position to go on from. Otherwise the cell text is looked
    // up; text not in the list gives -1 and so leads to item 0.
    if (G->CellIndex() >= 0)
        Next = G->CellIndex() + 1;
    else
        Next = Items->IndexOf(OwnCellText(ACol, ARow)) + 1;
    // Wraps after the last item: with three items and index 2, Next becomes 3 and falls back to 0.
    if (Next >= Count) Next = 0;
    // An index below -1 is left as it is, so such a cell goes on finding its position from the
    // text at each step.
    if (G->CellIndex() >= -1) G->SetCellIndex(Next);
    G->SetCellVar(Next);
    SetOwnCellText(ACol, ARow, Items->Strings(Next));
    return false;
}

// Sets one button without clearing the others of its group, so callers must keep the choice unique
// themselves, as the two index setters below do. In a merged area the base cell's object is
// changed.
bool TZirOvararIzazCore::SetRadioButtonState(Integer ACol, Integer ARow, bool State) {
    if (!HasRadioButton(ACol, ARow)) return false;
    const TPoint Base = BaseCell(ACol, ARow);
    TCellGraphic* G = GetCellGraphic(Base.X, Base.Y);
    if (G->CellBoolean() != State) {
        G->SetCellBoolean(State);
        RepaintCell(RealToDisplColumn(ACol), ARow);
    }
    return true;
}

// Index is a grid column number, not a count of buttons: with one fixed column, 2 checks the
// second normal column. The loop visits every column from the first normal one, so an Index
// outside that range, such as -1, clears the whole row.
void TZirOvararIzazCore::SetRadioButtonRowIndex(Integer ARow, Integer Index) {
    for (Integer c = FixedCols(); c < ColCount(); ++c) SetRadioButtonState(c, ARow, c == Index);
}

// The inverse of GetRadioButtonColumnIndex for a column forming one group: an index it returned
// can be passed back, and its -1 clears all buttons below the fixed rows.
void TZirOvararIzazCore::SetRadioButtonColumnIndex(Integer ACol, Integer Index) {
    for (Integer r = FixedRows(); r < RowCount(); ++r) SetRadioButtonState(ACol, r, r == Index);
}

// ---- Event hooks ---------------------------------------------------------------------------------------

void TZirOvararIzazCore::DoCheckBoxChange(Integer ACol, Integer ARow, bool State) {
    if (OnCheckBoxChange) OnCheckBoxChange(this, ACol, ARow, State);
}

// Without a handler the change is allowed. NewRate is passed by reference, so a handler may adjust
// the value as well as refuse it, and the caller must use it after the call.
bool TZirOvararIzazCore::DoRatingChange(Integer ACol, Integer ARow, Double& NewRate) {
    bool Allow = true;
    if (OnRatingChange) OnRatingChange(this, ACol, ARow, NewRate, Allow);
    return Allow;
}

// Reports the grid's current cell, since no cell is passed in; the caller must raise it while the
// edited cell is still the current one. DoImageSelect works the same way.
void TZirOvararIzazCore::DoColorSelect(TColor Color, const String& Value) {
    if (OnColorSelect) OnColorSelect(this, Col(), Row(), Color, Value);
}

void TZirOvararIzazCore::DoImageSelect(Integer ImageIndex) {
    if (OnImageSelect) OnImageSelect(this, Col(), Row(), ImageIndex);
}
