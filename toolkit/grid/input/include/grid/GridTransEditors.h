#pragma once
// The borderless editors the grid places over a fixed cell (a header) or a
// cell of the filter-edit row: an edit, or a combo box for the combo kinds
// of fixed-cell editing. They are made hidden; whoever starts a fixed-cell
// edit sets their cell, places, fills and shows them. Ending the edit
// validates the text through the grid's OnCellValidate and stores it in
// the cell; a refused text keeps the editor open with a balloon tip.

#include "vcl/StdCtrls.h"

class TZirOvararIzazInput;

class TGridTransEdit : public TCustomEdit {
    RTL_CLASS(TGridTransEdit)
public:
    // The owner is the grid (null when it is no string grid).
    explicit TGridTransEdit(TComponent* AOwner);

    TZirOvararIzazInput* Grid() const { return FGrid; }
    // The edited cell: the real column and the row.
    Integer Col() const { return FCol; }
    void SetCol(Integer Value) { FCol = Value; }
    Integer Row() const { return FRow; }
    void SetRow(Integer Value) { FRow = Value; }
    // True when the cell belongs to the filter-edit row: an accepted text
    // then filters the grid with the column's present filter kind.
    bool FilterEdit() const { return FFilterEdit; }
    void SetFilterEdit(bool Value) { FFilterEdit = Value; }

    // Ends the edit: False when OnCellValidate refused the text (the edit
    // stays open on its cell, with the balloon tip when the grid has a
    // title or text for invalid entries), True otherwise.
    bool StopEdit();
    // Ends the edit without storing (Escape): hidden, the grid has the focus.
    void CancelEdit();

protected:
    void DoExit() override;
    // Enter is swallowed and ends the edit; Escape cancels it.
    void KeyPress(Char& Key) override;

private:
    TZirOvararIzazInput* FGrid;
    Integer FCol = -1;
    Integer FRow = -1;
    bool FFilterEdit = false;
    // While the edit ends (hiding it moves the focus, which ends it again).
    bool FStopping = false;
};

class TGridTransCombo : public TCustomComboBox {
    RTL_CLASS(TGridTransCombo)
public:
    explicit TGridTransCombo(TComponent* AOwner);

    TZirOvararIzazInput* Grid() const { return FGrid; }
    Integer Col() const { return FCol; }
    void SetCol(Integer Value) { FCol = Value; }
    Integer Row() const { return FRow; }
    void SetRow(Integer Value) { FRow = Value; }

    // As the edit's, without the filter row and without OnEditCellDone; a
    // list-only combo shows the balloon for a refusal only when the grid
    // has a text for invalid entries (it has no edit field for a title).
    bool StopEdit();
    // Widens the dropped list to its widest item.
    void SizeDropDownWidth();
    // Ends the edit without storing (Escape on a closed list).
    void CancelEdit();

protected:
    void DoExit() override;
    // Enter is swallowed; Escape on a closed list cancels the edit.
    void KeyPress(Char& Key) override;

private:
    TZirOvararIzazInput* FGrid;
    Integer FCol = -1;
    Integer FRow = -1;
    bool FStopping = false;
};
