// Set-up and write-back of the spin, date and time, edit-with-button and
// value-with-unit editors, their getters and the handlers bound to the
// date pickers.

#include "grid/GridPickerEditors.h"
#include "grid/GridUnit.h"
#include "grid/ZirOvararIzazInput.h"
#include "gridbase/RarEvad.h"
#include "rtl/Convert.h"
#include "rtl/FlagScope.h"
#include "rtl/StringUtils.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Window.h"

#include <algorithm>
#include <cmath>

using namespace winapi;

namespace {

// Opens the grid's spin, date, time, button and unit editors over a cell and later stores what
// they hold. Set-up chooses a branch by FEditControl, takes the control from its getter, loads the
// cell's text and leaves the control in FEditCtrl. Write-back makes the same choice, stores the
// value unless the edit was cancelled or left alone, and hides the control for reuse. Both return
// false for a kind they do not handle. FPickerCancelled, FPickerStartEmpty and FPickerStartValue
// carry one edit's state, so write-back depends on the set-up before it.
bool IsSpinKind(TEditorType K) {
    return K == edSpinEdit || K == edFloatSpinEdit || K == edTimeSpinEdit || K == edDateSpinEdit;
}
bool IsEditBtnKind(TEditorType K) {
    return K == edEditBtn || K == edNumericEditBtn || K == edFloatEditBtn || K == edMaskEditBtn;
}
bool IsUnitKind(TEditorType K) {
    return K == edUnitEditBtn || K == edNumericUnitEditBtn || K == edFloatUnitEditBtn;
}
bool IsDateKind(TEditorType K) {
    return K == edDateEdit || K == edDateEditUpDown || K == edTimeEdit;
}

// Drops the time: 45000.75 becomes 45000. The limit checks in the set-up compare whole days, so a
// time on the last permitted day does not count as past it.
TDateTime WholeDay(TDateTime Value) {
    return std::floor(Value);
}

// Gives the part WholeDay drops, 0.75 for 45000.75. It is added to a limit so that a date moved
// onto that limit keeps its time.
TDateTime TimeOfDay(TDateTime Value) {
    return Value - std::floor(Value);
}

// The date and time of the date-and-time editor as a cell text.
String DateTimeText(TDateTime Value) {
    return DateToStr(Value) + u" " + TimeToStr(Value);
}

} // namespace

// ---- The editors, made on first use ------------------------------------------------

TGridSpin* TZirOvararIzazInput::SpinEdit() {
    // One spin control serves the four spin kinds. The grid owns it, and it stays hidden and
    // disabled until SetUpPickerEditor places it over a cell.
    if (!FEditSpin) {
        FEditSpin = Create<TGridSpin>(this);
        FEditSpin->SetVisible(false);
        FEditSpin->SetParent(this);
        FEditSpin->SetEnabled(false);
        FEditSpin->SetBorderStyle(bsNone);
        FEditSpin->SetIsWinXP(true);
    }
    return FEditSpin;
}

// Shared by the date, up-down date and time kinds, so the set-up has to set the kind and the value
// again for each edit.
TGridDatePicker* TZirOvararIzazInput::DateTimePicker() {
    if (!FEditDate) {
        FEditDate = Create<TGridDatePicker>(this);
        FEditDate->SetVisible(false);
        FEditDate->SetParent(this);
        FEditDate->SetEnabled(false);
        FEditDate->OnCloseUp = [this](TObject* Sender) { DatePickerCloseUp(Sender); };
        FEditDate->OnDropDown = [this](TObject* Sender) { DatePickerDropDown(Sender); };
        FEditDate->OnChange = [this](TObject* Sender) { DatePickerChange(Sender); };
    }
    return FEditDate;
}

TGridDateTimePicker* TZirOvararIzazInput::DateAndTimePicker() {
    if (!FEditDateTime) {
        FEditDateTime = Create<TGridDateTimePicker>(this);
        // Read before the picker is parented or stretched over a cell, while the height is still
        // the one it was created with.
        FDateTimeOwnHeight = FEditDateTime->Height();
        FEditDateTime->SetVisible(false);
        FEditDateTime->SetParent(this);
        FEditDateTime->SetEnabled(false);
        FEditDateTime->SetAutoTab(true);
        FEditDateTime->OnCloseUp = [this](TObject* Sender) { DatePickerCloseUp(Sender); };
        FEditDateTime->OnTimeChange = [this](TObject* Sender) { DateTimePickerTimeChange(Sender); };
    }
    return FEditDateTime;
}

// Shared by the four button kinds, the masked one included; what one kind sets on it is still
// there when the next edit opens.
TGridEditBtn* TZirOvararIzazInput::BtnEdit() {
    if (!FEditBtn) {
        FEditBtn = Create<TGridEditBtn>(this);
        FEditBtn->SetVisible(false);
        FEditBtn->SetParent(this);
        FEditBtn->SetEnabled(false);
    }
    return FEditBtn;
}

TGridUnitEditBtn* TZirOvararIzazInput::BtnUnitEdit() {
    if (!FUnitEditBtn) {
        FUnitEditBtn = Create<TGridUnitEditBtn>(this);
        FUnitEditBtn->SetVisible(false);
        FUnitEditBtn->SetParent(this);
        FUnitEditBtn->SetEnabled(false);
        // The control knows nothing of cells, so its change goes through DoUnitChanged, which adds
        // the column and row.
        FUnitEditBtn->OnUnitChanged = [this](TObject* Sender, const String& NewUnit) {
            DoUnitChanged(Sender, NewUnit);
        };
    }
    return FUnitEditBtn;
}

void TZirOvararIzazInput::DoUnitChanged(TObject*, const String& NewUnit) {
    // The program gets the grid as sender, not the inner control, and the cell that is current at
    // the time of the change.
    if (OnUnitChanged) OnUnitChanged(this, Col(), Row(), NewUnit);
}

// ---- Handlers bound to the date pickers --------------------------------------------

void TZirOvararIzazInput::DatePickerChange(TObject*) {
    // Reports the picker's value as text while the edit is still going on; the cell itself is not
    // written here. The picker's own kind, not FEditControl, decides between time and date text.
    if (!OnEditChange || !FEditDate) return;
    const String Value = FEditDate->Kind() == dtkTime ? TimeToStr(FEditDate->Time()) : DateToStr(FEditDate->Date());
    OnEditChange(this, Col(), Row(), Value);
}

void TZirOvararIzazInput::DatePickerDropDown(TObject*) {
    if (FEditDate && FEditDate->HandleAllocated()) {
        // The picker has a calendar window only while it is dropped down, so the styles have to be
        // set at each drop-down and not once at creation.
        const HWND Calendar = HWND(SendMessage(FEditDate->Handle(), DTM_GETMONTHCAL, 0, 0));
        if (Calendar) {
            LONG_PTR Style = GetWindowLongPtr(Calendar, GWL_STYLE);
            // The first two bits are set when their option is off, the third when its option is
            // on.
            if (!FEditDate->ShowToday()) Style |= 16;
            if (!FEditDate->ShowTodayCircle()) Style |= 8;
            if (FEditDate->Weeknumbers()) Style |= 4;
            SetWindowLongPtr(Calendar, GWL_STYLE, Style);
        }
    }
    // The row comes before the column here and in OnDatePickerCloseUp, whereas OnEditChange and
    // OnDateTimeChange get the column first.
    if (OnDatePickerDropDown) OnDatePickerDropDown(this, Row(), Col());
}

void TZirOvararIzazInput::DatePickerCloseUp(TObject*) {
    // Both pickers end up here. The program's handler runs first, while the editor is still open.
    if (OnDatePickerCloseUp) OnDatePickerCloseUp(this, Row(), Col());
    if (MouseActions()->Settings().DirectDateClose) {
        // The edit ends while Col and Row still name the edited cell; the focus returns to the
        // grid next, and the move to another cell comes last.
        HideInplaceEdit();
        if (CanFocus()) SetFocus();
        if (Navigation()->AdvanceOnEnter()) AdvanceCell(Col(), Row(), true, false, true, false, false);
    }
}

void TZirOvararIzazInput::DateTimePickerTimeChange(TObject*) {
    // Passes the whole date and time, although the time part alone has changed.
    if (OnDateTimeChange && FEditDateTime) OnDateTimeChange(this, Col(), Row(), FEditDateTime->DateTime());
}

// ---- Set-up ------------------------------------------------------------------------

bool TZirOvararIzazInput::SetUpPickerEditor(const TSpecialEditorPlace& Place) {
    const TEditorType Kind = FEditControl;
    if (!IsSpinKind(Kind) && !IsEditBtnKind(Kind) && !IsUnitKind(Kind) && !IsDateKind(Kind) &&
        Kind != edDateTimeEdit)
        return false;
    const TRect& R = Place.R;
    const Integer C = Place.C, ARow = Place.Row;
    // An Escape from an earlier edit must not cancel this one.
    FPickerCancelled = false;
    String T;
    {
        // The inner braces limit the flag to this one fetch of the text.
        TFlagScope Align(FGetEditTextAlign, true);
        T = GetEditText(RealToDisplColumn(C), ARow);
    }
    // Used as a late step, once the editor is filled and has had its chance at the focus. The
    // edTimeEdit and edDateTimeEdit branches do not call it.
    auto Post = [this](TWinControl* Editor) { PostStartEditChar(Editor); };

    if (IsSpinKind(Kind)) {
        TGridSpin* S = SpinEdit();
        S->ReCreate();
        S->SetBoundsRect(SpecialEditorBounds(S, Place));
        S->SetVisible(true);
        S->SetEnabled(true);
        S->SetColor(Place.Colour);
        S->SetExcelStyleDecimalSeparator(ExcelStyleDecimalSeparator());
        // Called before the type and value are set, so those set below prevail over anything this
        // call changes in them.
        DoGetEditorProp(C, ARow, nullptr);
        switch (Kind) {
        case edSpinEdit:
            S->SetSpinType(sptNormal);
            // Text that is no whole number, empty text included, opens as 0; the blanks around a
            // number are trimmed first.
            S->SetValue(StrToIntDef(Trim(T), 0));
            break;
        case edFloatSpinEdit: {
            S->SetSpinType(sptFloat);
            Double V = 0;
            // Setting V back to 0 on failure makes the start value independent of what a failed
            // conversion leaves behind.
            if (!TryStrToFloat(NormalizeNumberText(T), V)) V = 0;
            S->SetFloatValue(V);
            break;
        }
        case edTimeSpinEdit:
            S->SetSpinType(sptTime);
            S->SetText(T);
            break;
        default: {
            S->SetSpinType(sptDate);
            TDateTime D = 0;
            // An empty or unreadable date opens at the current date, not at day 0.
            if (T.empty() || !TryStrToDate(T, D)) D = Now();
            S->SetDateValue(D);
            break;
        }
        }
        if (S->CanFocus()) S->SetFocus();
        Post(S);
        // Carries out a click on a spin button that was noted before the editor existed. It comes
        // after the value is loaded, so the step starts from the cell's own value. Both flags are
        // then cleared, or the next edit would step by itself.
        if (FSpinUpClick) S->UpButtonClick(S);
        if (FSpinDnClick) S->DownButtonClick(S);
        FSpinUpClick = false;
        FSpinDnClick = false;
        FEditCtrl = S;
        return true;
    }

    if (IsEditBtnKind(Kind)) {
        TGridEditBtn* E = BtnEdit();
        E->ReCreate();
        // The control may still carry the mask of an earlier edMaskEditBtn edit, which would be
        // applied to this cell's text.
        E->SetEditMask(String());
        // A provisional place at the control's own height; SpecialEditorBounds gives the final one
        // further down.
        E->SetBounds(R.Left, R.Top, Place.W, E->Height());
        E->SetText(T);
        E->SetMaxLength(ResolveEditLimit());
        E->SetVisible(true);
        E->SetEnabled(true);
        E->SetColor(Place.Colour);
        E->SetButtonWidth(ControlLook()->DropDownButtonWidth() + 2);
        TAlignment HA = taLeftJustify;
        TVAlignment VA = vtaTop;
        ResolveAlignment(C, ARow, HA, VA);
        E->SetAlignment(HA);
        DoGetEditorProp(C, ARow, nullptr);
        if (E->CanFocus()) E->SetFocus();
        E->SetBoundsRect(SpecialEditorBounds(E, Place));
        if (Kind == edMaskEditBtn) {
            // The text is read before the mask goes on and set again afterwards, so the mask is
            // applied to the complete text. Reading it from the control instead of using T keeps a
            // change made during DoGetEditorProp.
            const String Text = E->Text();
            E->SetEditMask(ResolveEditMask(RealToDisplColumn(C), ARow));
            E->SetText(Text);
        }
        Post(E);
        FEditCtrl = E;
        return true;
    }

    if (IsUnitKind(Kind)) {
        TGridUnitEditBtn* U = BtnUnitEdit();
        U->ReCreate();
        U->SetBounds(R.Left, R.Top, Place.W, U->Height());
        U->SetMaxLength(ResolveEditLimit());
        // The control is reused, so the number and unit of the previous cell are emptied before
        // this cell's text is split into the two.
        U->SetUnitID(String());
        U->SetText(String());
        U->SetTextAndUnit(T);
        DoGetEditorProp(C, ARow, nullptr);
        U->SetVisible(true);
        U->SetEnabled(true);
        U->SetColor(Place.Colour);
        if (U->CanFocus()) U->SetFocus();
        U->SetBoundsRect(SpecialEditorBounds(U, Place));
        Post(U);
        FEditCtrl = U;
        return true;
    }

    // The pickers exist only while the platform's date picker does; without
    // it their kinds are granted with nothing shown.
    if (!ComCtlDatePickerAvailable()) return true;

    if (IsDateKind(Kind)) {
        TGridDatePicker* P = DateTimePicker();
        P->SetParent(this);
        P->ReCreate();
        // The picker always shows some date or time, so the fact that the cell was empty has to be
        // remembered apart from the picker's value.
        FPickerStartEmpty = T.empty();
        if (Kind == edTimeEdit) {
            TDateTime V = 0;
            if (T.empty() || !TryStrToTime(T, V)) V = Now();
            P->SetKind(dtkTime);
            P->SetTime(V);
        } else {
            // A limit of 0 means that there is none.
            const TDateTime Min = P->MinDate(), Max = P->MaxDate();
            // An empty cell starts at the current date, or at the limit that the current date has
            // passed: with Max at 45000 and today at 45100 the picker opens at 45000.
            TDateTime D = Now();
            if (!T.empty()) {
                bool Ok = true;
                if (OnCustomStrToDate) {
                    // The handler reports no failure, so D is taken as it stands afterwards. It
                    // starts as the current date, which remains if the handler leaves it alone.
                    OnCustomStrToDate(this, T, D);
                } else {
                    // The fuller form is tried first; text with a date alone falls to the second
                    // attempt.
                    Ok = TryStrToDateTime(T, D) || TryStrToDate(T, D);
                }
                if (!Ok) D = Now();
            } else if (Max != 0 && Max < WholeDay(Now())) {
                D = Max;
            } else if (Min != 0 && Min > WholeDay(Now())) {
                D = Min;
            }
            // The start lies inside the limits, both included: a date on a
            // limit opens unchanged.
            if (Max != 0 && WholeDay(D) > Max) D = Max + TimeOfDay(D);
            // With Min at 45000, a start of 44990.5 becomes 45000.5: the day moves and the time
            // stays. This check runs after the one for Max, so Min would win if the two limits
            // crossed.
            if (Min != 0 && WholeDay(D) < Min) D = Min + TimeOfDay(D);
            P->SetKind(dtkDate);
            P->SetDateTime(D);
            // Set for both kinds, since the shared picker may still be in the mode of the last
            // edit.
            P->SetDateMode(Kind == edDateEditUpDown ? dmUpDown : dmComboBox);
        }
        // Each edit starts on the first field, wherever the last one ended.
        P->SetCurrentField(0);
        DoGetEditorProp(C, ARow, nullptr);
        P->SetBoundsRect(SpecialEditorBounds(P, Place));
        P->SetEnabled(true);
        P->SetVisible(true);
        P->SetColor(Place.Colour);
        if (P->CanFocus()) P->SetFocus();
        // Read back from the picker instead of taken from D, because the picker or DoGetEditorProp
        // may have changed the value. Write-back compares against it, and such a change must not
        // pass for the user's.
        FPickerStartValue = P->DateTime();
        if (Kind != edTimeEdit) {
            // F4 is the key that opens a date picker's calendar. It is sent after the start value
            // is noted, so a date chosen in that calendar counts as a change.
            if (MouseActions()->Settings().DirectDateDrop && P->HandleAllocated())
                SendMessage(P->Handle(), WM_KEYDOWN, VK_F4, 0);
            Post(P);
        }
        FEditCtrl = P;
        return true;
    }

    // edDateTimeEdit
    TGridDateTimePicker* P = DateAndTimePicker();
    P->SetParent(this);
    FPickerStartEmpty = T.empty();
    TDateTime D = 0;
    if (T.empty() || !TryStrToDateTime(T, D)) D = Now();
    // Keeps the date and time as read from the cell, even where the picker refuses the value
    // below.
    FOriginalDateTime = D;
    P->SetKind(dkDateTime);
    try {
        P->SetDateTime(D);
    } catch (const Exception&) {
        // Outside the picker's limits: it keeps its value.
    }
    P->SetBorderStyle(bsNone);
    P->HookTimePart();
    P->SetBoundsRect(SpecialEditorBounds(P, Place));
    DoGetEditorProp(C, ARow, nullptr);
    P->SetEnabled(true);
    P->SetVisible(true);
    P->SetColor(Place.Colour);
    if (P->CanFocus()) P->SetFocus();
    // This can differ from D: when SetDateTime throws, the picker shows its earlier value, and
    // that is then the start to compare with.
    FPickerStartValue = P->DateTime();
    FEditCtrl = P;
    return true;
}

// ---- Write-back --------------------------------------------------------------------

bool TZirOvararIzazInput::WriteBackPickerEditor(Integer C, Integer ARow) {
    const TEditorType Kind = FEditControl;
    if (!IsSpinKind(Kind) && !IsEditBtnKind(Kind) && !IsUnitKind(Kind) && !IsDateKind(Kind) &&
        Kind != edDateTimeEdit)
        return false;
    // Escape: the cell keeps its text from before the edit.
    // Escape, or an editor left as it opened: the cell keeps its text.
    const bool Cancelled = FPickerCancelled || FSpecialUntouched;
    // Already copied into Cancelled; clearing it makes an Escape count for one write-back.
    FPickerCancelled = false;

    if (IsSpinKind(Kind)) {
        FEditMode = false;
        if (TGridSpin* S = FEditSpin) {
            // A date half typed is no date: the cell keeps its text from
            // before the edit, as after Escape.
            if (!Cancelled && S->HoldsValue()) {
                // Tested before the kinds, because the typed values cannot express an empty cell:
                // without it, emptied text would be stored as a number or a date. Times are stored
                // as the text shown, the other kinds as typed values.
                if (S->AllowEmptyValue() && Trim(S->Text()).empty())
                    SetCells(C, ARow, String());
                else if (Kind == edSpinEdit)
                    SetInts(C, ARow, S->Value());
                else if (Kind == edFloatSpinEdit)
                    SetFloats(C, ARow, S->FloatValue());
                else if (Kind == edTimeSpinEdit)
                    StoreEditValue(C, ARow, S->Text());
                else
                    SetDates(C, ARow, S->DateValue());
            } else if (Cells(C, ARow) != FSpecialCancelText && EditWroteCell(C, ARow)) {
                // The editor's text went into the cell as it changed.
                SetCells(C, ARow, FSpecialCancelText);
            }
            // Reached with or without a store; the control is kept for the next edit.
            S->SetEnabled(false);
            S->SetVisible(false);
        }
        return true;
    }

    if (IsEditBtnKind(Kind)) {
        // Once the mode has ended, a repeated call neither stores the text again nor touches the
        // control.
        if (FEditMode && FEditBtn) {
            FEditMode = false;
            if (!Cancelled) StoreEditValue(C, ARow, FEditBtn->Text());
            FEditBtn->SetEnabled(false);
            FEditBtn->SetVisible(false);
        }
        return true;
    }

    if (IsUnitKind(Kind)) {
        FEditMode = false;
        if (FUnitEditBtn) {
            // Number and unit are joined without a separator, so 12 and cm are stored as 12cm.
            if (!Cancelled) StoreEditValue(C, ARow, FUnitEditBtn->Text() + FUnitEditBtn->UnitID());
            FUnitEditBtn->SetEnabled(false);
            FUnitEditBtn->SetVisible(false);
        }
        FEditMode = false;
        return true;
    }

    // A picker writes back once: a second write-back of the same edit does
    // nothing.
    if (!ComCtlDatePickerAvailable() || !FEditMode) return true;

    // Hiding the editor takes its focus, and its focus loss must find the
    // edit over.
    FEditMode = false;
    if (IsDateKind(Kind)) {
        if (TGridDatePicker* P = FEditDate) {
            // An empty cell left without a change stays empty.
            const bool Untouched = FPickerStartEmpty && P->DateTime() == FPickerStartValue;
            // An empty cell opened at the current date and left at that value stays empty. A cell
            // that had text is stored even when the value is the same.
            if (!Cancelled && !Untouched) {
                if (Kind == edTimeEdit) {
                    StoreEditValue(C, ARow, P->Text());
                } else if (P->Checked()) {
                    Word Y, M, D;
                    DecodeDate(P->DateTime(), Y, M, D);
                    // A date with a zero part is not stored and the cell keeps its text. Only the
                    // date goes into the cell, so a time that came with the cell's text is
                    // dropped.
                    if (Y != 0 && M != 0 && D != 0) StoreEditValue(C, ARow, DateToStr(P->DateTime()));
                } else {
                    // A picker whose check box is off stands for no date, which empties the cell.
                    StoreEditValue(C, ARow, String());
                }
            }
            FEditMode = false;
            P->SetEnabled(false);
            P->SetVisible(false);
        }
        FEditMode = false;
        return true;
    }

    if (TGridDateTimePicker* P = FEditDateTime) {
        const bool Untouched = FPickerStartEmpty && P->DateTime() == FPickerStartValue;
        // As with the date kinds, a cleared check box stores empty text; otherwise date and time
        // are stored together, parted by a blank.
        if (!Cancelled && !Untouched) StoreEditValue(C, ARow, P->Checked() ? DateTimeText(P->DateTime()) : String());
        P->SetEnabled(false);
        P->SetVisible(false);
    }
    FEditMode = false;
    return true;
}
