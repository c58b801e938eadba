// Editing the EDIT, PASSWORD, MASK and COMBO form controls inside markup
// cells: the two editors, starting an edit over the control, taking the
// value back into that control only, and moving on with Enter and Tab.

#include "grid/CellControlEditors.h"
#include "grid/ZirOvararIzazInput.h"

#include "gridbase/MarkupControls.h"
#include "gridbase/MarkupRenderer.h"
#include "rtl/ClassBuilder.h"
#include "rtl/MathUtils.h"
#include "rtl/StringUtils.h"
#include "windowing/Input.h"

using namespace winapi;

namespace {

// Rows a COMBO's list shows when OnControlComboList leaves the count alone; StartControlEdit also
// derives the combo's height from it.
constexpr Integer DefaultDropCount = 8;

// Gives null when the control's parent is no such grid; EndControlEditByKey then returns false and
// the key goes on to the base class.
TZirOvararIzazInput* GridOf(TControl* Control) {
    return dynamic_cast<TZirOvararIzazInput*>(Control->Parent());
}

// The attributes of the first CONTROL tag with ID in the markup text.
TMarkupControl MarkupControlByID(const String& Text, const String& ID) {
    // The upper-cased copy serves only to find the tag in any letter case; the attributes are cut
    // from Text itself, so values keep their case.
    const String Upper = UpperCase(Text);
    for (size_t At = Upper.find(u"<CONTROL"); At != String::npos; At = Upper.find(u"<CONTROL", At + 1)) {
        const size_t End = Text.find(u'>', At);
        // A tag without its closing bracket ends the search, and the result is an empty control.
        if (End == String::npos) break;
        // The 8 is the length of "<CONTROL". For "<CONTROL ID=a>" at 0 the bracket is at 13, so
        // the 5 characters " ID=a" are parsed.
        TMarkupControl Control = ParseControlTag(Text.substr(At + 8, End - At - 8));
        if (Control.ID == ID) return Control;
    }
    return TMarkupControl();
}

} // namespace

// Shared by both editors' KeyPress. Each passes the event that StartControlEdit tied to
// ControlEditDone, so Enter and Tab store the value by the same path as leaving the editor. True
// means the key is used up.
bool TControlEdit::EndControlEditByKey(TWinControl* Editor, Char& Key, const TNotifyEvent& Exit) {
    TZirOvararIzazInput* G = GridOf(Editor);
    if (!G || (Key != VK_RETURN && Key != VK_TAB)) return false;
    const bool Tab = Key == VK_TAB;
    Key = 0;
    // The value must be stored before the focus moves on: ControlTabbed reads the cell's markup
    // again, and would otherwise open the next control from the old text.
    if (Exit) Exit(Editor);
    if (!Tab) {
        if (G->CanFocus()) G->SetFocus();
        return true;
    }
    G->ControlTabbed();
    return true;
}

// ---- The editors -------------------------------------------------------------------

const TClassInfo& TControlEdit::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TControlEdit, TMaskEdit>().Build();
    return Info;
}

TControlEdit::TControlEdit(TComponent* AOwner) : TMaskEdit(AOwner) {}

void TControlEdit::WndProc(TMessage& Message) {
    if (Message.Msg == CM_WANTSPECIALKEY) {
        if (Message.WParam == VK_RETURN) {
            Message.Result = 0;
            return;
        }
        if (Message.WParam == VK_TAB) {
            // A nonzero answer claims Tab for the editor, so it arrives in KeyPress instead of
            // moving the focus to another control.
            Message.Result = 1;
            return;
        }
    }
    TMaskEdit::WndProc(Message);
}

void TControlEdit::KeyPress(Char& Key) {
    if (EndControlEditByKey(this, Key, OnExit)) return;
    TMaskEdit::KeyPress(Key);
}

const TClassInfo& TControlCombo::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TControlCombo, TVazComboBox>().Build();
    return Info;
}

TControlCombo::TControlCombo(TComponent* AOwner) : TVazComboBox(AOwner) {}

void TControlCombo::WndProc(TMessage& Message) {
    if (Message.Msg == CM_WANTSPECIALKEY && Message.WParam == VK_TAB) {
        Message.Result = 1;
        return;
    }
    TVazComboBox::WndProc(Message);
}

void TControlCombo::KeyPress(Char& Key) {
    // The combo hands over OnCloseUp, not OnExit, because that is where StartControlEdit hooks
    // ControlEditDone for a COMBO.
    if (TControlEdit::EndControlEditByKey(this, Key, OnCloseUp)) return;
    TVazComboBox::KeyPress(Key);
}

// ---- The grid's side ---------------------------------------------------------------

TControlEdit* TZirOvararIzazInput::ControlEdit() {
    // Made on first use, then kept and reused for later edits. The grid is its parent, which
    // GridOf relies on.
    if (!FControlEdit) {
        FControlEdit = Create<TControlEdit>(this);
        FControlEdit->SetVisible(false);
        FControlEdit->SetParent(this);
    }
    return FControlEdit;
}

TControlCombo* TZirOvararIzazInput::ControlCombo() {
    if (!FControlCombo) {
        FControlCombo = Create<TControlCombo>(this);
        FControlCombo->SetVisible(false);
        FControlCombo->SetParent(this);
    }
    return FControlCombo;
}

void TZirOvararIzazInput::StartControlEdit(const String& Text, const String& CtrlType, Integer ARow, Integer RealCol,
                                           Integer ACol, TRect R, const String& Value, const String& ID) {
    const String Type = UpperCase(CtrlType);
    // The cell is kept by its real column, as ControlEditDone reads and writes the grid by it. The
    // display column serves only the combo list event.
    FControlCell = TPoint(RealCol, ARow);
    FControlID = ID;
    FControlType = Type;
    FControlEditing = true;
    if (Type == u"EDIT" || Type == u"PASSWORD" || Type == u"MASK") {
        TControlEdit* E = ControlEdit();
        E->SetWidth(0);
        E->SetPasswordChar(Type == u"PASSWORD" ? u'*' : Char(0));
        // The editor is reused, so mask and password character are set on each start; otherwise an
        // EDIT would inherit those of the PASSWORD or MASK before it.
        E->SetEditMask(Type == u"MASK" ? GetMarkupControlProp(Text, ID) : String());
        E->OnExit = [this](TObject* Sender) { ControlEditDone(Sender); };
        E->SetText(Value);
        E->SetBorderStyle(bsNone);
        E->SetBounds(R.Left + 1, R.Top + 8, R.Width() - 4, 14);
        E->SetMaxLength(GetMarkupControlMaxLen(Text, ID));
        E->SetParent(this);
        E->SetVisible(true);
        E->BringToFront();
        if (E->CanFocus()) E->SetFocus();
        return;
    }
    if (Type != u"COMBO") {
        // No editor exists for other types. Dropping the flag makes a later ControlEditDone return
        // at once.
        FControlEditing = false;
        return;
    }
    TControlCombo* C = ControlCombo();
    // The platform is Windows XP or later.
    C->SetIsWinXP(true);
    bool Edit = true;
    Integer DropCount = DefaultDropCount;
    C->SetFlat(false);
    C->SetParent(this);
    C->SetBounds(R.Left - 1, R.Top + 4, R.Width(), C->Height());
    C->OnSelect = [this](TObject* Sender) { ControlComboSelect(Sender); };
    C->Items()->Clear();
    // The handler fills the emptied list and may change Edit and DropCount; without one the combo
    // is editable, has no items and drops 8 rows.
    if (OnControlComboList) OnControlComboList(this, ARow, ACol, ID, Type, Value, C->Items(), Edit, DropCount);
    C->SetStyle(Edit ? csDropDown : csDropDownList);
    const Integer Found = C->Items()->IndexOf(Value);
    if (Found >= 0) C->SetItemIndex(Found);
    // The text is set even when no item matched, so an editable combo starts from a value that is
    // not in its list.
    C->SetText(Value);
    C->SetDropDownCount(DropCount);
    C->OnCloseUp = [this](TObject* Sender) { ControlEditDone(Sender); };
    // Room for the list plus two rows: with items 16 high and 8 rows, 160.
    C->SetHeight(C->ItemHeight() * (DropCount + 2));
    C->SetMaxLength(GetMarkupControlMaxLen(Text, ID));
    C->SetVisible(true);
    C->SetDroppedDown(true);
    if (C->CanFocus()) C->SetFocus();
}

void TZirOvararIzazInput::ControlEditDone(TObject* Sender) {
    (void)Sender;
    // Closing an editor can report its end more than once, by key, by close-up and by losing focus
    // as it hides. Only the first report stores the value, since the flag drops before anything
    // else happens.
    if (!FControlEditing) return;
    FControlEditing = false;
    const Integer C = FControlCell.X, R = FControlCell.Y;
    String Value;
    TWinControl* Editor = nullptr;
    if (FControlType == u"COMBO") {
        Editor = FControlCombo;
        if (FControlCombo) Value = FControlCombo->Text();
    } else {
        Editor = FControlEdit;
        if (FControlEdit) Value = FControlEdit->Text();
    }
    // The markup is read afresh rather than kept from the start of the edit, so changes made to
    // the cell meanwhile survive and only this control's value is replaced.
    String Text = GridCells(C, R);
    if (SetMarkupControlValue(Text, FControlID, Value)) SetCells(C, R, Text);
    if (Editor) Editor->SetVisible(false);
    // The type is copied because its field is cleared before the handler runs. FControlID stays,
    // as ControlTabbed needs it to find the control that follows.
    const String Type = FControlType;
    FControlType.clear();
    if (OnControlEditDone) OnControlEditDone(this, R, C, FControlID, Type, Value);
}

void TZirOvararIzazInput::ControlComboSelect(TObject* Sender) {
    (void)Sender;
    if (!OnControlComboSelect || !FControlCombo) return;
    const Integer Index = FControlCombo->ItemIndex();
    // An index outside the list, such as -1 for no selection, is reported with an empty item.
    // Nothing is written to the cell here; that waits for the close-up.
    const String Item = Index >= 0 && Index < FControlCombo->Items()->Count() ? FControlCombo->Items()->Strings(Index)
                                                                              : String();
    OnControlComboSelect(this, FControlCell.Y, FControlCell.X, Index, FControlID, Item);
}

void TZirOvararIzazInput::ControlTabbed() {
    // With automatic advance Tab leaves the cell altogether; otherwise it goes to the next control
    // of the same cell.
    if (Navigation()->Settings().AdvanceAuto) {
        AdvanceCell(Col(), Row(), true, false, true, false, false);
        return;
    }
    EditNextFormControl(Col(), Row(), FControlID);
}

TRect TZirOvararIzazInput::MarkupControlRect(Integer ACol, Integer ARow, const String& ID, String& CtrlType) {
    TRect R = CellRect(ACol, ARow);
    // With a cell from 100 to 200 and an X offset of 2, the markup lies between 103 and 198.
    R.Right -= XYOffset().X;
    R.Left += XYOffset().X + 1;
    R.Top += XYOffset().Y + 1;
    TMarkupDrawParams P;
    P.Canvas = Canvas();
    P.Text = GridCells(RealColIndex(ACol), ARow);
    P.Rect = R;
    P.Images = GetCellImageList(ACol, ARow);
    P.OwnerWindow = HandleAllocated() ? Handle() : nullptr;
    // The renderer runs only to locate the control whose ID is preset in Hit; it hands back that
    // control's rectangle and type.
    P.HitTestOnly = true;
    TMarkupDrawResult Hit;
    Hit.ControlID = ID;
    if (!P.Canvas) return TRect();
    DrawMarkupOnCanvas(P, Hit);
    CtrlType = UpperCase(Hit.ControlType);
    return Hit.ControlRect;
}

void TZirOvararIzazInput::EditNextFormControl(Integer ACol, Integer ARow, const String& ControlID) {
    const Integer RealCol = RealColIndex(ACol);
    const String Text = GridCells(RealCol, ARow);
    const String Next = NextMarkupControlID(Text, ControlID);
    // After the cell's last control the focus returns to the grid and no editor opens.
    if (Next.empty()) {
        if (CanFocus()) SetFocus();
        return;
    }
    String HitType;
    const TRect R = MarkupControlRect(ACol, ARow, Next, HitType);
    // Type and value come from the tag in the text, while the drawing pass supplies only the
    // place.
    const TMarkupControl Control = MarkupControlByID(Text, Next);
    StartControlEdit(Text, Control.Type, ARow, RealCol, ACol, R, Control.Value, Next);
}
