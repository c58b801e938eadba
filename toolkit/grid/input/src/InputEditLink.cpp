// The editor link of edCustom cells: its key protocol and pop-up form, and
// how the grid sets it up over a cell and reads its value back.

#include "grid/EditLink.h"
#include "grid/ZirOvararIzazInput.h"

#include "grid/GridUnit.h"
#include "rtl/ClassBuilder.h"
#include "rtl/FlagScope.h"
#include "rtl/MathUtils.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

using namespace winapi;

// ---- The link ----------------------------------------------------------------------

const TClassInfo& TEditLink::StaticClassInfo() {
    using C = TEditLink;
    // Built once, on the first call. A changed default here has to agree with the value the field
    // starts with. PopupWidth and PopupHeight are declared without one.
    static const TClassInfo Info = TClassBuilder<C, TComponent>()
                                       .Property(u"EditStyle", &C::EditStyle, &C::SetEditStyle)
                                       .Default(esInplace)
                                       .Property(u"DropDown", &C::DropDown, &C::SetDropDown)
                                       .Default(false)
                                       .Property(u"PopupLeft", &C::PopupLeft, &C::SetPopupLeft)
                                       .Default(-1)
                                       .Property(u"PopupTop", &C::PopupTop, &C::SetPopupTop)
                                       .Default(-1)
                                       .Property(u"PopupWidth", &C::PopupWidth, &C::SetPopupWidth)
                                       .Property(u"PopupHeight", &C::PopupHeight, &C::SetPopupHeight)
                                       .Property(u"WantKeyLeftRight", &C::WantKeyLeftRight, &C::SetWantKeyLeftRight)
                                       .Default(false)
                                       .Property(u"WantKeyUpDown", &C::WantKeyUpDown, &C::SetWantKeyUpDown)
                                       .Default(false)
                                       .Property(u"WantKeyHomeEnd", &C::WantKeyHomeEnd, &C::SetWantKeyHomeEnd)
                                       .Default(false)
                                       .Property(u"WantKeyPriorNext", &C::WantKeyPriorNext, &C::SetWantKeyPriorNext)
                                       .Default(false)
                                       .Property(u"WantKeyReturn", &C::WantKeyReturn, &C::SetWantKeyReturn)
                                       .Default(false)
                                       .Property(u"WantKeyEscape", &C::WantKeyEscape, &C::SetWantKeyEscape)
                                       .Default(false)
                                       .Build();
    return Info;
}

TEditLink::TEditLink(TComponent* AOwner) : TComponent(AOwner) {}

// The replaced window procedure calls into the grid, so a control that is still hooked gets its
// own procedure back before the link goes.
void TEditLink::BeforeDestruction() {
    // The grid forgets the link through its free notification; the pop-up
    // form is the link's own and goes with it.
    if (FGrid && FWinProcReplaced) RestoreWinProc();
    TComponent::BeforeDestruction();
}

// Clears pointers to objects that are being destroyed. Once the grid is gone the hook counts as
// gone too, so RestoreWinProc will not put a procedure back later.
void TEditLink::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FPopupForm) FPopupForm = nullptr;
    if (AComponent == FGrid) {
        FGrid = nullptr;
        FWinProcReplaced = false;
    }
}

// True means the grid acts on the key, false that the control keeps it. The Want flags are
// therefore negated: with FWantKeyUpDown set, Up and Down stay in the control.
bool TEditLink::IsGridKey(Word Key) const {
    switch (Key) {
    case VK_TAB: return !FWantTabs;
    case VK_RETURN: return !FWantKeyReturn;
    case VK_ESCAPE: return !FWantKeyEscape;
    case VK_PRIOR:
    case VK_NEXT: return !FWantKeyPriorNext;
    case VK_END: return !FWantKeyHomeEnd;
    case VK_UP:
    case VK_DOWN: return !FWantKeyUpDown;
    case VK_LEFT:
    case VK_RIGHT: return !FWantKeyLeftRight;
    // Home always moves inside the control.
    default: return false;
    }
}

void TEditLink::FocusGridForced() {
    // Moving the focus deactivates a pop-up form, which runs FormExit. With this flag on, FormExit
    // just stores the value and leaves the closing to the code that forced the exit.
    TFlagScope Forced(FForcedExit, true);
    if (FGrid->CanFocus()) FGrid->SetFocus();
}

void TEditLink::EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    (void)Sender;
    TZirOvararIzazInput* G = FGrid;
    // Keys meant for the control leave Key unchanged and the edit running.
    if (!G || !IsGridKey(Key)) return;

    // The value is written to the current cell and validated.
    if (Key == VK_TAB || Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN) {
        // Kept for the refusal below, where cell and editor both go back to this text.
        const String Before = G->OriginalCellValue();
        // An editor the user did not change commits the cell's own text.
        const bool Untouched = G->SpecialEditorUntouched();
        const String Value = Untouched ? G->FSpecialStartCell : GetEditorValue();
        if (!Untouched) {
            // The text is written with FValidating set; the check itself is the ValidateCell call
            // that follows.
            TFlagScope Quiet(G->FValidating, true);
            G->WriteEditToCell(Value);
        }
        // Saved because validation may change FOldCellText; a refused value must not alter what
        // the edit can go back to.
        const String Saved = G->FOldCellText;
        if (!G->ValidateCell(Value)) {
            // A refused value never stays: the cell and the editor get the
            // text from before the edit, and the editor stays open.
            G->FOldCellText = Saved;
            G->FCellCache = Before;
            G->RestoreEditCell();
            SetEditorValue(Before);
            // Swallows the key, so that a refused value does not also move to another cell. The
            // return skips the steps that would close the editor.
            Key = 0;
            G->FNoAutoAdvance = true;
            G->Invalidate();
            return;
        }
        G->FSpecialKeptAsOpened = Untouched;
        // Validation may have changed the cell's text. The editor takes it over, because its value
        // is read and stored again further down.
        SetEditorValue(G->CurrentCell());
    }

    // The edit ends on the old cell before NavigateByKey moves, backwards with Shift. The next
    // editor is opened by a posted message, so this key is finished with first.
    if (Key == VK_TAB && G->Navigation()->Settings().TabToNextAtEnd) {
        FocusGridForced();
        G->EndSpecialEdit(G->Col(), G->Row());
        if (G->NavigateByKey(Shift.Contains(ssShift)) && !G->IsControlCell(G->RealColIndex(G->Col()), G->Row()) &&
            G->HandleAllocated())
            PostMessage(G->Handle(), WM_GRIDEDITSHOW(), 0, 0);
        // The method carries on from here, but with Key at 0 none of the key tests below match.
        Key = 0;
    }

    // Escape puts the original text into the editor, so the common path below, which stores the
    // editor's value, writes that text back.
    if (Key == VK_ESCAPE) SetEditorValue(G->OriginalCellValue());

    if (G->FSpecialEditor) {
        // Read first, because in pop-up style EditExit destroys the editor; the value is then
        // stored once more after it.
        const String Value = GetEditorValue();
        FocusGridForced();
        G->EndSpecialEdit(G->Col(), G->Row());
        if (FEditStyle == esPopup) {
            EditExit();
            SetCellValue(Value);
        }
    } else if (FEditStyle == esPopup) {
        EditExit();
    }

    G->FEditMode = false;
    G->SelectCell(G->Col(), G->Row());

    if (Key == VK_RETURN && G->FLastValidation) {
        // Moves on only after a value that passed. Shift reverses the flag handed to AdvanceCell.
        G->AdvanceCell(G->Col(), G->Row(), false, false, !Shift.Contains(ssShift), false, false);
        Key = 0;
        return;
    }
    if (!G->FLastValidation) {
        // The failure is used up here and the editor opened again on the current cell; otherwise
        // the next key would meet the old result.
        G->FLastValidation = true;
        G->ShowSpecialEditor(G->Col(), G->Row());
        return;
    }
    if (Key == VK_ESCAPE) Key = 0;
    // The control received the arrow key, not the grid, so it is passed on to move the current
    // cell.
    if (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN) G->HandleKeyDown(Key, Shift);
    // SetFocus enables the control again when the link is next opened.
    if (TWinControl* Control = GetEditControl()) Control->SetEnabled(false);
    FocusGridForced();
}

void TEditLink::EditExit() {
    if (!FGrid) return;
    if (FEditStyle == esPopup) {
        if (!FPopupForm) return;
        FGrid->HideInplaceEdit();
        // HideEditor reads and stores the value, so it has to run before DestroyEditor. The form
        // is just hidden and is reused by EnsurePopupForm.
        HideEditor();
        if (FGrid->CanFocus()) FGrid->SetFocus();
        DestroyEditor();
        FPopupForm->Hide();
        return;
    }
    HideEditor();
}

void TEditLink::FormExit(TObject* Sender) {
    (void)Sender;
    if (!FGrid) return;
    // Taken before EditExit, after which the editor no longer exists.
    const String Value = GetEditorValue();
    if (TInplaceEdit* Edit = FGrid->InplaceEditor()) Edit->SetText(Value);
    // FocusGridForced caused this deactivation, and EditKeyDown closes the editor itself. Calling
    // EditExit here as well would end the edit twice.
    if (FForcedExit) {
        SetCellValue(Value);
        return;
    }
    EditExit();
    FGrid->FInvokedFocusChange = true;
}

void TEditLink::HideEditor() {
    if (!FGrid) return;
    // Stores to the grid's current cell, so it must run before the current cell changes.
    SetCellValue(GetEditorValue());
    FGrid->HideInplaceEdit();
    RestoreWinProc();
    if (FEditStyle == esPopup && FGrid->CanFocus()) FGrid->SetFocus();
}

void TEditLink::SetFocus(bool Value) {
    TWinControl* Control = GetEditControl();
    if (Value && Control) {
        Control->SetVisible(true);
        Control->SetEnabled(true);
        // Hooks an in-place control once. Without the FWinProcReplaced test a second call would
        // save the hook as the original procedure, and RestoreWinProc could not remove it.
        if (FEditStyle == esInplace && !FWinProcReplaced && FGrid) {
            FSavedWndProc = Control->WindowProc;
            TZirOvararIzazInput* G = FGrid;
            // The hook holds its own copy, so it does not depend on FSavedWndProc, which
            // RestoreWinProc clears.
            TWndMethod Saved = FSavedWndProc;
            Control->WindowProc = [G, Saved](TMessage& Message) { G->EditLinkControlWndProc(Message, Saved); };
            FWinProcReplaced = true;
        }
    }
    if (Value && Control) {
        if (Control->CanFocus()) Control->SetFocus();
    } else if (FGrid && FGrid->CanFocus()) {
        FGrid->SetFocus();
    }
}

void TEditLink::RestoreWinProc() {
    // Pop-up controls are never hooked by SetFocus, so there is nothing to put back for them.
    if (FEditStyle != esInplace) return;
    TWinControl* Control = GetEditControl();
    if (!Control) return;
    if (FWinProcReplaced) {
        Control->WindowProc = FSavedWndProc;
        FSavedWndProc = nullptr;
        FWinProcReplaced = false;
    }
    // Hides the window directly, whether or not a hook was in place, and leaves the control's
    // Visible property alone.
    if (Control->HandleAllocated()) ShowWindow(Control->Handle(), SW_HIDE);
}

void TEditLink::SetRect(TRect R) {
    TWinControl* Control = GetEditControl();
    if (!Control) return;
    const Integer Line = FGrid ? FGrid->GridLineWidth() : 0;
    // One line width is taken off the right and bottom so the grid lines stay visible: an 80 by 20
    // cell with lines of 1 gives a control of 79 by 19.
    Control->SetBounds(R.Left, R.Top, R.Width() - Line, R.Height() - Line);
}

void TEditLink::SetVisible(bool Value) {
    if (TWinControl* Control = GetEditControl()) Control->SetVisible(Value);
}

String TEditLink::GetCellValue() {
    if (!FGrid) return String();
    // Col is the displayed column and Cells wants the real one; the two differ once columns are
    // hidden.
    return FGrid->Cells(FGrid->RealColIndex(FGrid->Col()), FGrid->Row());
}

void TEditLink::SetCellValue(const String& Value) {
    if (!FGrid) return;
    FGrid->StoreEditValue(FGrid->RealColIndex(FGrid->Col()), FGrid->Row(), Value);
}

TWinControl* TEditLink::GetParent() {
    if (FEditStyle == esPopup) return FPopupForm;
    return FGrid;
}

TForm* TEditLink::EnsurePopupForm() {
    if (FPopupForm) return FPopupForm;
    // The form is the link's own: two links of one name on two forms each
    // keep theirs.
    FPopupForm = Create<TForm>(this);
    FPopupForm->SetName(u"gridform" + Name());
    // If the form is freed by someone else, Notification clears FPopupForm and the next call makes
    // a new one.
    FPopupForm->FreeNotification(this);
    return FPopupForm;
}

// ---- The grid's side ---------------------------------------------------------------

void TZirOvararIzazInput::SetEditLink(TEditLink* Value) {
    if (FEditLink == Value) return;
    // The old link is released before the pointer changes, so the grid is no longer told of the
    // end of a link it does not use.
    if (FEditLink) FEditLink->RemoveFreeNotification(this);
    FEditLink = Value;
    if (FEditLink) FEditLink->FreeNotification(this);
}

bool TZirOvararIzazInput::SetUpEditLinkEditor(const TSpecialEditorPlace& Place) {
    if (FEditControl != edCustom) return false;
    TEditLink* Link = FEditLink;
    // An edCustom cell with no link counts as dealt with, but no editor opens.
    if (!Link) return true;
    FEditMode = true;
    const TRect& R = Place.R;
    // Set before CreateEditor and SetRect, since the link's parent, line width and cell access all
    // go through its grid.
    Link->SetGrid(this);
    Link->FreeNotification(this);
    Link->SetEditCell(TPoint(Place.C, Place.Row));
    const Double Scale = DPIScale();
    const Integer PopupW = [&] {
        if (Link->AutoPopupWidth()) Link->SetPopupWidth(R.Right - R.Left);
        return Integer(Round(Link->PopupWidth() * Scale));
    }();
    // Scaled by the DPI: a height of 100 at a scale of 1.5 gives 150.
    const Integer PopupH = Integer(Round(Link->PopupHeight() * Scale));
    if (Link->EditStyle() == esPopup) {
        TForm* Form = Link->EnsurePopupForm();
        TPoint At(Link->PopupLeft(), Link->PopupTop());
        // A -1 in either coordinate puts the form on the cell's top left corner, so PopupLeft 200
        // with PopupTop -1 ignores the 200.
        if (At.X == -1 || At.Y == -1) At = ClientToScreen(TPoint(R.Left, R.Top));
        Form->SetBounds(At.X, At.Y, 0, 0);
        Form->OnDeactivate = [Link](TObject* Sender) { Link->FormExit(Sender); };
        Form->SetFormStyle(fsStayOnTop);
        Form->SetBorderStyle(bsNone);
        Form->Show();
        Form->SetBounds(At.X, At.Y, PopupW, PopupH);
        Link->CreateEditor(Form);
        // The control fills the form, so its rectangle starts at 0, 0; in place it takes the
        // cell's rectangle within the grid.
        Link->SetRect(TRect(0, 0, PopupW, PopupH));
    } else {
        Link->CreateEditor(this);
        Link->SetRect(R);
    }
    Link->SetVisible(true);
    // From the general to the particular: the cell's colour and font, then the link's own
    // properties, then DoGetEditorProp, whose changes come last and stand.
    Link->SetCellProps(Place.Colour, const_cast<TFont*>(Place.Font));
    Link->SetProperties();
    DoGetEditorProp(Place.C, Place.Row, Link);
    String Start;
    {
        // A link that wants HTML gets the text with its tags. The grid's setting is changed for
        // this read alone and put back right after.
        const bool Tags = EditWithTags();
        if (Link->WantHTML()) SetEditWithTags(true);
        TFlagScope Align(FGetEditTextAlign, true);
        Start = GetEditText(RealToDisplColumn(Place.C), Place.Row);
        SetEditWithTags(Tags);
    }
    Link->SetEditorValue(Start);
    // Shows, enables and, in place, hooks the control. The start value is already in, so the user
    // does not type into an editor that is still to be filled.
    Link->SetFocus(true);
    FEditActive = true;
    TWinControl* Control = Link->GetEditControl();
    PostStartEditChar(Control);
    FEditCtrl = Control;
    return true;
}

bool TZirOvararIzazInput::WriteBackEditLink(Integer C, Integer ARow) {
    if (FEditControl != edCustom) return false;
    TEditLink* Link = FEditLink;
    if (!Link) return true;
    // An editor the user did not change stores nothing, so opening and leaving a cell does not
    // rewrite its text.
    if (!FSpecialUntouched) StoreEditValue(C, ARow, Link->GetEditorValue());
    // A pop-up is left to EditExit, which hides the whole form.
    if (Link->EditStyle() != esPopup) Link->SetVisible(false);
    // Comes after the value has been read, and gives the control its own window procedure back
    // before the edit counts as over.
    Link->RestoreWinProc();
    FEditMode = false;
    return true;
}
