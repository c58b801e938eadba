#pragma once
// The editors of the form controls inside markup cells: a mask edit for
// EDIT, PASSWORD and MASK controls and a combo box for COMBO controls. The
// grid owns one of each. Enter ends the control edit and gives the grid the
// focus; Tab ends it and moves on (to the next cell with the Enter advance's
// AdvanceAuto, else to the cell's next editable control).

#include "gridbase/VazCombo.h"
#include "vcl/Mask.h"

class TZirOvararIzazInput;

class TControlEdit : public TMaskEdit {
    RTL_CLASS(TControlEdit)
public:
    explicit TControlEdit(TComponent* AOwner);
    void WndProc(TMessage& Message) override;
    // Enter ends the control edit of Editor (through Exit) and gives the
    // grid the focus; Tab ends it and moves on. Answers whether Key was one
    // of them (it is then 0).
    static bool EndControlEditByKey(TWinControl* Editor, Char& Key, const TNotifyEvent& Exit);

protected:
    void KeyPress(Char& Key) override;
};

class TControlCombo : public TVazComboBox {
    RTL_CLASS(TControlCombo)
public:
    explicit TControlCombo(TComponent* AOwner);
    void WndProc(TMessage& Message) override;

protected:
    void KeyPress(Char& Key) override;
};
