// The spin, date and time, date-and-time, edit-with-button and
// value-with-unit in-place editors: their grid keys, commits through the
// grid's validation, cancels, events and character filters.

#include "grid/GridPickerEditors.h"

#include "grid/GridEditorFamily.h"
#include "grid/GridUnit.h"
#include "grid/ZirOvararIzazInput.h"
#include "gridbase/RarEvad.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/FlagScope.h"
#include "rtl/StringUtils.h"
#include "vcl/Clipbrd.h"
#include "vcl/ControlMessages.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

using namespace winapi;

namespace {

// Ties five kinds of in-place editor to the grid that owns them, turning keys, characters, button
// clicks and focus changes into grid actions. An editor holds its owner in FGrid and, for a key
// that ends an edit, builds a TGridEditorLink, usually commits its text through it and leaves the
// cell only once the commit is accepted; a refusal keeps the editor open. Escape skips the commit.
// Keys reach these handlers only because WndProc claims them in answer to CM_WANTSPECIALKEY, and
// losing focus hides the editor through DoExit.
TShiftState KeyboardShift() {
    TShiftState Shift;
    // GetKeyState sets the high bit while a key is down, which makes its signed result negative;
    // the low toggle bit does not affect the test.
    if (GetKeyState(VK_SHIFT) < 0) Shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) Shift.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) Shift.Include(ssAlt);
    return Shift;
}

// With Checked set, a null owner or one of another class throws, so the constructor that asked
// never finishes. Without it the result may be null, and the caller has to test it before each
// use.
TZirOvararIzazInput* OwnerGrid(TComponent* AOwner, bool Checked) {
    auto* Grid = dynamic_cast<TZirOvararIzazInput*>(AOwner);
    if (Checked && !Grid) throw EInvalidCast(u"Invalid class typecast");
    return Grid;
}

} // namespace

// ---- TGridSpin ---------------------------------------------------------------------

const TClassInfo& TGridSpin::StaticClassInfo() {
    using C = TGridSpin;
    static const TClassInfo Info = TClassBuilder<C, TVazSpinEdit>()
                                       .Property(u"AlwaysValidate", &C::AlwaysValidate, &C::SetAlwaysValidate)
                                       .Default(false)
                                       .Build();
    return Info;
}

TGridSpin::TGridSpin(TComponent* AOwner) : TVazSpinEdit(AOwner) {
    // Throws for an owner that is not a grid, so a finished editor starts with a usable FGrid.
    FGrid = OwnerGrid(AOwner, true);
}

void TGridSpin::ReCreate() {
    // Without a handle there is no window to rebuild; asking for one here would create it too
    // early.
    if (HandleAllocated()) RecreateWnd();
}

// Brings a number back between its limits. Equal limits mean no limits unless FAlwaysValidate is
// set: with limits 0 and 10 a value of 15 becomes 10, but with 0 and 0 it stays 15.
void TGridSpin::ClampToLimits() {
    switch (SpinType()) {
    case sptNormal:
        if (MinValue() != MaxValue() || FAlwaysValidate) {
            Integer V = Value();
            if (V < MinValue()) V = MinValue();
            if (V > MaxValue()) V = MaxValue();
            // The text is compared as well as the number, so an entry such as 007 is rewritten as
            // 7 although its value has not changed.
            if (V != Value() || Trim(Text()) != IntToStr(V)) SetValue(V);
        }
        break;
    case sptFloat:
        if (MinFloatValue() != MaxFloatValue() || FAlwaysValidate) {
            Double V = FloatValue();
            // A value that does not compare (not a number) goes to the minimum.
            if (!(V >= MinFloatValue())) V = MinFloatValue();
            if (V > MaxFloatValue()) V = MaxFloatValue();
            // Not a number compares unequal to everything, so its replacement by the minimum
            // passes this test and is written.
            if (V != FloatValue()) SetFloatValue(V);
        }
        break;
    // Dates and times are not clamped; a date's text is checked by HoldsValue instead.
    default:
        break;
    }
}

// Only a date can fail here. The other spin types pass unchecked, a number because ClampToLimits
// deals with it before the commit.
bool TGridSpin::HoldsValue() const {
    if (SpinType() != sptDate) return true;
    const String Value = Trim(Text());
    TDateTime Date = 0;
    // An empty text and a plain 0 are accepted as they are, without having to parse as a date.
    return Value.empty() || Value == u"0" || TryStrToDate(Value, Date, FormatSettings);
}

// Each spin type has its own event, since the value passed differs in type. The button handlers
// call this after the base class has handled the click, so the value reported is the one read
// afterwards.
void TGridSpin::FireSpinClick(bool Up) {
    TZirOvararIzazInput* G = FGrid;
    switch (SpinType()) {
    case sptNormal:
        if (G->OnSpinClick) G->OnSpinClick(G, G->Col(), G->Row(), Value(), Up);
        break;
    case sptFloat:
        if (G->OnFloatSpinClick) G->OnFloatSpinClick(G, G->Col(), G->Row(), FloatValue(), Up);
        break;
    case sptDate:
        if (G->OnDateSpinClick) G->OnDateSpinClick(G, G->Col(), G->Row(), DateValue(), Up);
        break;
    case sptTime:
        if (G->OnTimeSpinClick) G->OnTimeSpinClick(G, G->Col(), G->Row(), TimeValue(), Up);
        break;
    }
}

void TGridSpin::UpButtonClick(TObject* Sender) {
    TVazSpinEdit::UpButtonClick(Sender);
    FireSpinClick(true);
}

void TGridSpin::DownButtonClick(TObject* Sender) {
    TVazSpinEdit::DownButtonClick(Sender);
    FireSpinClick(false);
}

// Returns true when the key has been dealt with and must not reach the control, false when the
// control should handle it itself. Page keys on numbers step the value; the leaving keys go
// through validation and end the edit.
bool TGridSpin::GridKeyDown(Word& Key, TShiftState Shift) {
    TZirOvararIzazInput* G = FGrid;
    const bool Numeric = SpinType() == sptNormal || SpinType() == sptFloat;
    const bool PageKey = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END;
    if (PageKey && Numeric) {
        const bool Float = SpinType() == sptFloat;
        switch (Key) {
        case VK_PRIOR:
            // A step is taken only if all of it fits. With a value of 8, an increment of 3 and a
            // maximum of 10 the result would be 11, so the value stays 8 and does not go to 10.
            if (Float) {
                if (FloatValue() + IncrementFloat() <= MaxFloatValue())
                    SetFloatValue(FloatValue() + IncrementFloat());
            } else if (Value() + Increment() <= MaxValue()) {
                SetValue(Value() + Increment());
            }
            break;
        case VK_NEXT:
            // The same rule downwards: from 2 with an increment of 3 and a minimum of 0 the value
            // stays 2.
            if (Float) {
                if (FloatValue() - IncrementFloat() >= MinFloatValue())
                    SetFloatValue(FloatValue() - IncrementFloat());
            } else if (Value() - Increment() >= MinValue()) {
                SetValue(Value() - Increment());
            }
            break;
        // End goes to the minimum, Home to the maximum.
        case VK_END:
            if (Float)
                SetFloatValue(MinFloatValue());
            else
                SetValue(MinValue());
            break;
        case VK_HOME:
            if (Float)
                SetFloatValue(MaxFloatValue());
            else
                SetValue(MaxValue());
            break;
        default:
            break;
        }
    }
    if (PageKey && G->OnSpinClick)
        G->OnSpinClick(G, G->Col(), G->Row(), Value(), Key == VK_PRIOR || Key == VK_HOME);
    // A number's page keys have stepped it; Home and End leave the caret
    // alone. A date or a time has no use for PgUp and PgDn: they leave the
    // cell as Up and Down do.
    const bool StepsOrStays = Numeric || Key == VK_HOME || Key == VK_END;
    if (PageKey && StepsOrStays) return true;
    // What is left here is a leaving key or an ordinary one. Ordinary keys, such as digits and
    // Backspace, return false and go on to the control.
    if (Key != VK_TAB && Key != VK_RETURN && Key != VK_ESCAPE && !IGridKeyEditor::LeavesUpOrDown(Key))
        return false;

    TGridEditorLink Link(G);
    if (Key == VK_ESCAPE) {
        // The cell keeps the text it had before the edit.
        G->FPickerCancelled = true;
        SetText(G->FCellCache);
    } else if (!HoldsValue()) {
        // Refused as a validation refuses: the edit goes on, the text
        // selected for correction, and the cell keeps its text from before.
        Link.SetNoAutoAdvance(true);
        {
            // The flag is raised for this one write, and the inner block ends it before the text
            // is selected. The current column is turned into a real column index because SetCells
            // is addressed that way.
            TFlagScope Quiet(G->FValidating, true);
            G->SetCells(G->RealColIndex(G->Col()), G->Row(), G->FOldCellText);
        }
        SelectAll();
        Invalidate();
        // The refused key is used up, so it can neither leave the cell nor reach the control.
        Key = 0;
        return true;
    } else {
        // Tab is validated here also when the grid leaves it to the window.
        ClampToLimits();
        const bool Accepted = Key == VK_TAB ? Link.CommitTab(Text(), Key) : Link.Commit(Text(), Key);
        // Read back after a refusal too, so that the editor shows what the cell holds after the
        // validation and not what was typed.
        SetText(G->CurrentCell());
        if (!Accepted) {
            // The caret goes behind the last character, ready for the refused text to be
            // corrected.
            SetSelStart(Integer(Text().size()));
            Invalidate();
            return true;
        }
    }
    // Escape arrives here as well, without a commit. Tab moves on through the grid only with
    // goTabs; otherwise it ends the edit below like the other keys.
    if (Key == VK_TAB && G->Options().Contains(goTabs)) {
        Link.TabAway();
        Key = 0;
        return true;
    }
    // EndEdit still needs the real key, so Key is cleared only afterwards. A true result means the
    // editor is to be shown again.
    if (Link.EndEdit(Key, Shift)) G->ShowInplaceEdit();
    Key = 0;
    return true;
}

// Keys are caught at WM_KEYDOWN, before the base class can act on them. The message carries no
// Shift, Ctrl or Alt state, so it is read from the keyboard.
void TGridSpin::WndProc(TMessage& Message) {
    if (FGrid) {
        switch (Message.Msg) {
        case WM_KEYDOWN: {
            // A copy: clearing it in GridKeyDown does not alter the message. Only the return value
            // decides whether the base class sees the key, and then it sees the original one.
            Word Key = Word(Message.WParam);
            if (GridKeyDown(Key, KeyboardShift())) {
                Message.Result = 0;
                return;
            }
            break;
        }
        case WM_CHAR:
            // The character message still follows a handled key press. It is dropped here, as a
            // single-line edit would beep at it.
            if (Message.WParam == VK_TAB || Message.WParam == VK_RETURN) {
                Message.Result = 0;
                return;
            }
            break;
        case CM_WANTSPECIALKEY:
            // The base class answers first, because its answer would otherwise overwrite the claim
            // made below. Tab is claimed only with goTabs, so that without it the form can use the
            // key to move the focus.
            TVazSpinEdit::WndProc(Message);
            if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE ||
                (Message.WParam == VK_TAB && FGrid->Options().Contains(goTabs)))
                Message.Result = 1;
            return;
        default:
            break;
        }
    }
    TVazSpinEdit::WndProc(Message);
}

void TGridSpin::KeyPress(Char& Key) {
    // The grid's handler comes first and may replace the character; the tests below work on what
    // it left. Escape is blanked and Enter is withheld from the base class, as both were handled
    // on key down.
    if (FGrid && FGrid->OnKeyPress) FGrid->OnKeyPress(FGrid, Key);
    if (Key == VK_ESCAPE) Key = 0;
    if (Key != VK_RETURN) TVazSpinEdit::KeyPress(Key);
}

void TGridSpin::DoExit() {
    // Clamped while the editor is still open, so that an out-of-range number is corrected before
    // the grid hides the editor.
    ClampToLimits();
    if (FGrid) FGrid->HideInplaceEdit();
    TVazSpinEdit::DoExit();
}

void TGridSpin::Change() {
    TVazSpinEdit::Change();
    if (FGrid && FGrid->OnEditChange) FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
}

// ---- TGridDatePicker ---------------------------------------------------------------

const TClassInfo& TGridDatePicker::StaticClassInfo() {
    using C = TGridDatePicker;
    static const TClassInfo Info =
        TClassBuilder<C, TVazDateTimePicker>()
            .Property(u"Weeknumbers", &C::Weeknumbers, &C::SetWeeknumbers)
            .Default(false)
            .Property(u"ShowToday", &C::ShowToday, &C::SetShowToday)
            .Default(true)
            .Property(u"ShowTodayCircle", &C::ShowTodayCircle, &C::SetShowTodayCircle)
            .Default(true)
            .Build();
    return Info;
}

TGridDatePicker::TGridDatePicker(TComponent* AOwner) : TVazDateTimePicker(AOwner) {
    FGrid = OwnerGrid(AOwner, true);
    DTPShiftFocusMessage();
}

void TGridDatePicker::ReCreate() {
    if (HandleAllocated()) RecreateWnd();
}

// Moves to the next field once a typed digit has completed the current one. It compares the
// picker's value with the parts KeyPress saved before the digit. With the format dd/mm/yyyy a
// changed month posts a Right arrow, while a changed year does not, since the format ends in y.
void TGridDatePicker::CheckAutoTab() {
    Word Y, Mo, D, H, Mi, S, Ms;
    DecodeDate(DateTime(), Y, Mo, D);
    DecodeTime(DateTime(), H, Mi, S, Ms);
    bool Move = true;
    if (Kind() == dtkTime) {
        // For a time a change in any of the three parts moves on, seconds included; milliseconds
        // are saved but not compared.
        Move = !(H == FHour && Mi == FMinute && S == FSecond);
    } else if (!Format().empty()) {
        // The last character of the format tells which field is last.
        const Char L = Format().back();
        // The changed field is the last one: there is no next field.
        if (D != FDay && (L == u'd' || L == u'D')) Move = false;
        if (Mo != FMonth && (L == u'm' || L == u'M')) Move = false;
        if (Y != FYear && (L == u'y' || L == u'Y')) Move = false;
        // The digit changed nothing, so the field is not complete and the caret has to stay.
        if (D == FDay && Mo == FMonth && Y == FYear) Move = false;
    } else {
        // With no format set, a changed day or month moves on; a change of the year alone does
        // not.
        Move = !(D == FDay && Mo == FMonth);
    }
    // Posted, not called, so the arrow goes through the message queue as an ordinary key press
    // after the current message is done.
    if (Move && HandleAllocated()) PostMessage(Handle(), WM_KEYDOWN, VK_RIGHT, 0);
}

// Takes the keys that end an edit and leaves the rest to the picker. Escape restores and cancels,
// Enter and Tab commit first, and the page keys and End go directly to EndEdit.
void TGridDatePicker::KeyDown(Word& Key, TShiftState Shift) {
    TZirOvararIzazInput* G = FGrid;
    const bool GridKey = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                         Key == VK_NEXT || Key == VK_END;
    // With the calendar open its keys are the calendar's: Enter takes the
    // marked day and closes it, Escape closes it and takes nothing.
    if (!G || !GridKey || DroppedDown()) {
        TVazDateTimePicker::KeyDown(Key, Shift);
        return;
    }
    TGridEditorLink Link(G);
    if (Key == VK_ESCAPE) {
        // The cell keeps the text it had before the edit.
        G->FPickerCancelled = true;
        TDateTime V = 0;
        // A time cell and a date cell are parsed by different functions. A cell whose text does
        // not parse has nothing to restore, and the picker is set to the current moment.
        const bool Parsed =
            Kind() == dtkTime ? TryStrToTime(G->CurrentCell(), V) : TryStrToDate(G->CurrentCell(), V);
        // An exception here must not get out, or the cancel below would be skipped and the edit
        // left open.
        try {
            if (!Parsed)
                SetDateTime(Now());
            else if (Kind() == dtkTime)
                SetTime(V);
            else
                SetDate(V);
        } catch (const Exception&) {
            // Outside the picker's limits: the value stays.
        }
        // Ended as cancelled: an editor that always shows has nothing to
        // report.
        Link.Cancel();
        Key = 0;
        return;
    } else if (Key == VK_RETURN) {
        // A Right arrow completes the field being typed.
        Word Right = VK_RIGHT;
        // This has to come before Text() is read for the commit. The arrow is passed in its own
        // variable because KeyDown takes the key by reference, and Key must still be Enter
        // afterwards.
        TVazDateTimePicker::KeyDown(Right, TShiftState());
        if (!Link.Commit(Text(), Key)) {
            Invalidate();
            return;
        }
    } else if (Key == VK_TAB && Link.GridWantsTab()) {
        if (!Link.CommitTab(Text(), Key)) {
            Invalidate();
            return;
        }
        // With goTabs the grid does the move itself and the work is done. Without it a Tab is
        // posted, and the edit is still ended by EndEdit below.
        if (G->Options().Contains(goTabs)) {
            Link.TabAway();
            Key = 0;
            return;
        }
        Link.PostTab();
    }
    // An open calendar was ruled out on entry; if one has been opened since, the edit goes on.
    if (!DroppedDown()) {
        if (Link.EndEdit(Key, Shift)) G->ShowInplaceEdit();
    }
}

void TGridDatePicker::KeyPress(Char& Key) {
    const Char Typed = Key;
    if (Key >= u'0' && Key <= u'9') {
        // The parts have to be saved before the base class sees the digit, as CheckAutoTab detects
        // a completed field by comparing against them.
        DecodeTime(DateTime(), FHour, FMinute, FSecond, FMilliSecond);
        DecodeDate(DateTime(), FYear, FMonth, FDay);
        TVazDateTimePicker::KeyPress(Key);
        // Posted so that CheckAutoTab runs only after the picker has finished with the digit; a
        // direct call would still find the old date.
        if (HandleAllocated()) PostMessage(Handle(), DTPShiftFocusMessage(), 0, 0);
    } else {
        TVazDateTimePicker::KeyPress(Key);
    }
    // The handler gets the character as typed, whatever the base class did to it. It works on a
    // copy, so replacing the character there has no effect on the picker.
    Char Reported = Typed;
    if (FGrid && FGrid->OnKeyPress) FGrid->OnKeyPress(FGrid, Reported);
}

void TGridDatePicker::WndProc(TMessage& Message) {
    // The message number comes from a function and is no compile-time constant, so it is tested
    // with an if and cannot be a case label.
    if (Message.Msg == DTPShiftFocusMessage()) {
        CheckAutoTab();
        Message.Result = 0;
        return;
    }
    if (Message.Msg == CM_WANTSPECIALKEY && FGrid) {
        // The base class answers first so that the claim below is the final word. Whether Tab is
        // claimed is the grid's decision through EditorWantsTab.
        TVazDateTimePicker::WndProc(Message);
        if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE ||
            (Message.WParam == VK_TAB && FGrid->EditorWantsTab()))
            Message.Result = 1;
        return;
    }
    TVazDateTimePicker::WndProc(Message);
}

void TGridDatePicker::DoExit() {
    if (FGrid) FGrid->HideInplaceEdit();
    TVazDateTimePicker::DoExit();
}

// ---- TGridDateTimePicker -----------------------------------------------------------

const TClassInfo& TGridDateTimePicker::StaticClassInfo() {
    using C = TGridDateTimePicker;
    static const TClassInfo Info = TClassBuilder<C, TKelDateTimePicker>()
                                       .Property(u"MinimumWidth", &C::MinimumWidth, &C::SetMinimumWidth)
                                       .Default(-1)
                                       .Build();
    return Info;
}

TGridDateTimePicker::TGridDateTimePicker(TComponent* AOwner) : TKelDateTimePicker(AOwner) {
    // The owner is not enforced here, so FGrid may be null; the handlers below test it and then
    // act as a plain picker.
    FGrid = OwnerGrid(AOwner, false);
    SetGridTabHandling(true);
}

// The time part is a control of its own and gets its own key events, so they are routed to the
// same GridKeyDown as those of the date part. Its result is dropped; a handled key is recognised
// by Key being 0. Nothing is hooked when there is no time part.
void TGridDateTimePicker::HookTimePart() {
    if (TCustomDateTimePicker* Part = TimePicker()) {
        Part->SetGridTabHandling(true);
        Part->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) { GridKeyDown(Key, Shift); };
    }
}

void TGridDateTimePicker::KeyDown(Word& Key, TShiftState Shift) {
    if (!GridKeyDown(Key, Shift)) TKelDateTimePicker::KeyDown(Key, Shift);
}

// Serves both the date and the time part. True means the key is finished with; on false the date
// part passes it to the base class.
bool TGridDateTimePicker::GridKeyDown(Word& Key, TShiftState Shift) {
    TZirOvararIzazInput* G = FGrid;
    const bool GridKey = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                         Key == VK_NEXT || Key == VK_END;
    if (!G || !GridKey) return false;
    const bool TimeFocused = TimePicker() && TimePicker()->Focused();
    const bool NoModifier = !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    const bool OnlyShift = Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    TGridEditorLink Link(G);
    if (Key == VK_ESCAPE) {
        // Both the date and the time the cell had come back; the cell keeps
        // its text.
        G->FPickerCancelled = true;
        // A date the picker does not accept must not stop the cancel that follows.
        try {
            SetDateTime(G->FOriginalDateTime);
        } catch (const Exception&) {
        }
        Link.Cancel();
        Key = 0;
        return true;
    }
    if (Key == VK_RETURN) {
        // Validated like every other editor's value.
        const String Value = DateToStr(DateTime()) + u" " + TimeToStr(DateTime());
        if (!Link.Commit(Value, Key)) {
            Invalidate();
            return true;
        }
        // The order matters: the editor is hidden first, the grid then takes the focus, and only
        // after that may the current cell move.
        G->HideInplaceEdit();
        Link.FocusGrid();
        if (G->Navigation()->AdvanceOnEnter()) Link.AdvanceByEnter(Shift);
        Key = 0;
        return true;
    }
    if ((G->EditorWantsTab() && Key == VK_TAB && TimeFocused && NoModifier) || (!TimeFocused && OnlyShift)) {
        // Value and Untouched are both read while the editor is still open; the cell is written
        // only after it has been hidden.
        const TDateTime Value = DateTime();
        // An edit left as it opened keeps the cell's own text.
        const bool Untouched = G->SpecialEditorUntouched();
        G->HideInplaceEdit();
        Link.FocusGrid();
        if (!Untouched) G->SetCurrentCell(DateToStr(Value) + u" " + TimeToStr(Value));
        G->NavigateByKey(Shift.Contains(ssShift));
        Key = 0;
        return true;
    }
    if (Key == VK_PRIOR || Key == VK_NEXT) {
        // The picker has no use for the page keys (Up and Down step its
        // fields): the value is validated and the cell left as Up and Down
        // leave the other editors.
        const String Value = DateToStr(DateTime()) + u" " + TimeToStr(DateTime());
        if (!Link.Commit(Value, Key)) {
            Invalidate();
            return true;
        }
        // DoneInplaceEdit needs the key to know the direction, so Key is cleared only afterwards.
        G->DoneInplaceEdit(Key, Shift);
        Key = 0;
        return true;
    }
    // A plain Tab in the date part ends up here, as does a plain End: neither leaves the cell, and
    // the picker handles them.
    return false;
}

void TGridDateTimePicker::WndProc(TMessage& Message) {
    if (Message.Msg == CM_WANTSPECIALKEY && FGrid) {
        TKelDateTimePicker::WndProc(Message);
        // Only Enter and Escape are claimed; for Tab the answer of the base class stands.
        if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) Message.Result = 1;
        return;
    }
    if (Message.Msg == WM_KILLFOCUS && FGrid && FGrid->EditMode() && FGrid->FocusLeftWithTheForm())
        FKeptWhileInactive = true;
    if (Message.Msg == WM_SETFOCUS && FKeptWhileInactive) {
        // Cleared before the base class runs, so the flag covers just this one return of the focus
        // and the next one is handled normally.
        FKeptWhileInactive = false;
        const bool Tabbing = AutoTab();
        // AutoTab is off only while the base class handles the returning focus. It is put back on
        // both ways out, since an exception would otherwise leave it off for good.
        SetAutoTab(false);
        try {
            TKelDateTimePicker::WndProc(Message);
        } catch (...) {
            SetAutoTab(Tabbing);
            throw;
        }
        SetAutoTab(Tabbing);
        return;
    }
    TKelDateTimePicker::WndProc(Message);
}

void TGridDateTimePicker::DoExit() {
    // Moving from the date part to the time part is no leaving.
    const bool ToTimePart = TimePicker() && TimePicker()->Focused();
    if (FGrid && !ToTimePart) FGrid->HideInplaceEdit();
    TKelDateTimePicker::DoExit();
}

// ---- The character filter of the edit-with-button kinds ------------------------------

bool GridButtonEditFilter(TCustomMaskEdit* Edit, TZirOvararIzazInput* Grid, Char& Ch) {
    // The result tells the calling WndProc whether the character may go on to the edit; on false
    // it is dropped. The rules depend on the grid's current editor kind, not on the control.
    const TEditorType Kind = Grid->EditControl();
    const String Text = Edit->EditText();
    const Integer Start = Edit->SelStart(), Length = Edit->SelLength();
    // A length that runs past the end is cut by substr, but a start beyond the end would throw;
    // the caret position cannot exceed the text length.
    const String Selected = Text.substr(size_t(Start), size_t(Length));
    if (Kind == edNumericEditBtn || Kind == edNumericUnitEditBtn) {
        const bool Control = Ch == VK_BACK || Ch == VK_TAB || Ch == VK_RETURN || Ch == VK_ESCAPE;
        const bool Digit = Ch >= u'0' && Ch <= u'9';
        bool Ok = Control || Digit;
        // A minus is taken only in front and only once: with 12 in the edit it is accepted at
        // position 0, giving -12, and refused with a beep at position 1.
        if (Ch == u'-') Ok = Start == 0 && Text.find(u'-') == String::npos;
        if (!Ok) EditorBeep();
        return Ok;
    }
    if (Kind == edFloatEditBtn || Kind == edFloatUnitEditBtn) {
        const Char Dec = GridDecimalSeparator(), Thousand = GridThousandSeparator();
        // Characters that are not numeric pass only while Ctrl is down, which lets the control
        // characters of shortcuts such as Ctrl+C and Ctrl+V through.
        if (!IsNumericKey(Ch)) return GetKeyState(VK_CONTROL) < 0;
        if (Ch == Thousand) return false;
        if (Ch == Dec) {
            // The selection is about to be replaced, so a separator inside it does not count. In
            // 1.5 with .5 selected only 1 remains outside, and a new separator is allowed.
            const String Outside = Text.substr(0, size_t(Start)) + Text.substr(size_t(Start + Length));
            return Outside.find(Dec) == String::npos;
        }
        // A minus inside the selection will be overwritten, so typing one over it is fine.
        // Otherwise it must stand at the start of a text that has none: -5 with the caret in front
        // and nothing selected is refused.
        if (Ch == u'-' && Selected.find(u'-') == String::npos &&
            (Start != 0 || Text.find(u'-') != String::npos)) {
            EditorBeep();
            return false;
        }
        return true;
    }
    // Editor kinds that hold no number are not filtered.
    return true;
}

// ---- TGridEditBtn ------------------------------------------------------------------

const TClassInfo& TGridEditBtn::StaticClassInfo() {
    using C = TGridEditBtn;
    static const TClassInfo Info =
        TClassBuilder<C, TVazEditBtn>()
            .Property(u"StopEditAfterClick", &C::StopEditAfterClick, &C::SetStopEditAfterClick)
            .Default(false)
            .Build();
    return Info;
}

TGridEditBtn::TGridEditBtn(TComponent* AOwner) : TVazEditBtn(AOwner) {
    FGrid = OwnerGrid(AOwner, true);
    OnClickBtn = [this](TObject* Sender) { ButtonClicked(Sender); };
}

void TGridEditBtn::ReCreate() {
    if (HandleAllocated()) RecreateWnd();
}

// The text goes to the grid's button handler, and whatever comes back replaces it. With
// FStopEditAfterClick set, the editor is hidden only after the new text is in place.
void TGridEditBtn::ButtonClicked(TObject*) {
    SetText(FGrid->DoEllipsClick(Text()));
    SelectAll();
    Invalidate();
    if (FStopEditAfterClick) {
        FGrid->HideInplaceEdit();
        TGridEditorLink(FGrid).FocusGrid();
    }
}

// Records the state KeyUp will need, then either passes the key on or commits and leaves. Any
// combination with Ctrl stays with the edit, even for a key that would otherwise leave the cell.
void TGridEditBtn::KeyDown(Word& Key, TShiftState Shift) {
    TZirOvararIzazInput* G = FGrid;
    const bool GridKey = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                         Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    // Runs before the state below is recorded, so a key replaced by the handler is what gets
    // stored and passed on. The choice between grid key and edit key was made earlier and does not
    // change.
    if (!GridKey && G->OnKeyDown) G->OnKeyDown(G, Key, Shift);
    // Off after Backspace and Delete, so that LookupCompletion does not put back on key up what
    // was just deleted.
    FWorkMode = !(Key == VK_BACK || Key == VK_DELETE);
    // CursorWalk compares this with the caret position at key up.
    FSelKeyDown = SelStart();
    if (Shift.Contains(ssCtrl) || !GridKey) {
        TVazEditBtn::KeyDown(Key, Shift);
        return;
    }
    // Grid keys do not reach the base class's KeyDown, so the editor's own event is raised here.
    // The handler may change the key, and the tests below use the result.
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    const TEditorType Kind = G->EditControl();
    TGridEditorLink Link(G);
    if (Key == VK_TAB || Key == VK_RETURN || IGridKeyEditor::LeavesUpOrDown(Key)) {
        const bool Valid = Key == VK_TAB ? Link.CommitTab(Text(), Key) : Link.Commit(Text(), Key);
        // The value the validation settled on, accepted or refused.
        SetText(Link.RefusedText());
        if (!Valid) {
            SelectAll();
            Invalidate();
            // The editor kind noted before the validation is put back, because the edit goes on
            // with the same editor.
            G->FEditControl = Kind;
            return;
        }
    }
    if (Key == VK_TAB && Link.GridWantsTab()) {
        // With goTabs the grid moves on by itself. Without it a Tab is posted and the edit is
        // ended at the bottom of the method.
        if (G->Options().Contains(goTabs)) {
            Link.TabAway();
            Key = 0;
            return;
        }
        Link.PostTab();
    }
    if (Key == VK_ESCAPE) {
        {
            // Shown again as a load, not as a change the cell follows.
            TFlagScope Loading(G->FLoadingEditor, true);
            SetText(G->FCellCache);
        }
        Link.Cancel();
        Key = 0;
        return;
    }
    if (Link.EndEdit(Key, Shift)) G->ShowInplaceEdit();
}

void TGridEditBtn::KeyPress(Char& Key) {
    if (FGrid->OnKeyPress) FGrid->OnKeyPress(FGrid, Key);
    if (Key != VK_TAB) TVazEditBtn::KeyPress(Key);
}

void TGridEditBtn::KeyUp(Word& Key, TShiftState Shift) {
    if (FGrid->OnKeyUp) FGrid->OnKeyUp(FGrid, Key, Shift);
    // CursorWalk sets Key to 0 when it takes the arrow, so the base class then gets no arrow key.
    // Completion comes last and works on the text and caret as the other steps left them.
    CursorWalk(Key, Shift);
    if (Key != VK_RETURN) TVazEditBtn::KeyUp(Key, Shift);
    LookupCompletion();
}

// Lets Left and Right leave the cell when the caret has nowhere further to go. It needs the
// navigation setting, an empty selection and no modifier key, as Shift and Ctrl with an arrow
// select or jump words.
void TGridEditBtn::CursorWalk(Word& Key, TShiftState Shift) {
    TZirOvararIzazInput* G = FGrid;
    if (!G->Navigation()->Settings().CursorWalkEditor || SelLength() != 0) return;
    if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
    const bool Right = Key == VK_RIGHT && SelStart() == Integer(EditText().size());
    // Left walks only when the caret already stood at the start as the key
    // went down.
    const bool Left = Key == VK_LEFT && SelStart() == 0 && FSelKeyDown == 0;
    if (!Right && !Left) return;
    Key = 0;
    const Integer Col = G->Col(), Row = G->Row();
    // A merged cell is stepped over as a whole: from column 2 with a displayed span of 1 the next
    // column is 2 + 1 + 1 = 4.
    const Integer Next = Right ? Col + G->DisplayedCellSpan(Col, Row).X + 1 : Col - 1;
    // Fixed columns are out of reach. With 10 columns and one fixed on the right, Right is inside
    // only for columns below 8.
    const bool Inside = Right ? Col < G->ColCount() - G->FixedRightCols() - 1 : Col > G->FixedCols();
    if (Inside && G->IsControlCell(G->RealColIndex(Next), Row)) {
        // No editor opens on a control cell.
        if (G->ValidateCell(Text())) {
            G->HideInplaceEdit();
            G->SetCol(Next);
        }
        return;
    }
    // Going right, a refused value keeps the editor and its focus where they are.
    if (Right && !G->ValidateCell(Text())) return;
    TGridEditorLink(G).FocusGrid();
    TNavigationSettings& Nav = G->Navigation()->PlainSettings();
    const TAdvanceDirection Direction = Nav.AdvanceDirection;
    // The settings are shared with the grid, so the horizontal direction is set for this one move
    // only and restored afterwards, also when the move throws. Without it a vertical setting would
    // send the arrow to another row.
    if (Direction != adLeftRight && Direction != adLeftRightInRow) Nav.AdvanceDirection = adLeftRight;
    try {
        G->AdvanceCell(G->Col(), G->Row(), true, false, Right, false, false);
    } catch (...) {
        Nav.AdvanceDirection = Direction;
        throw;
    }
    Nav.AdvanceDirection = Direction;
    if (Nav.CursorWalkAlwaysEdit) G->ShowInplaceEdit();
}

// Completes the text before the caret from the first lookup item that starts with it. With ap
// typed and an item Apple, ignoring case, the text becomes apple: the typed letters keep their
// case and ple is selected, so the next character typed replaces it.
void TGridEditBtn::LookupCompletion() {
    TZirOvararIzazInput* G = FGrid;
    if (!FWorkMode || SelLength() != 0 || !G->Lookup() || !G->LookupItems() || G->LookupItems()->Count() == 0)
        return;
    const bool Case = G->LookupCaseSensitive();
    const String Before = EditText().substr(0, size_t(SelStart()));
    // An empty prefix would match the first item, whatever it is.
    if (Before.empty()) return;
    const String P = Case ? Before : UpperCase(Before);
    for (Integer i = 0; i < G->LookupItems()->Count(); ++i) {
        const String Item = G->LookupItems()->Strings(i);
        const String Cmp = Case ? Item : UpperCase(Item);
        if (Cmp.size() >= P.size() && Cmp.compare(0, P.size(), P) == 0) {
            SetText(Before + Item.substr(P.size()));
            // The start has to be set before the length, as moving the start clears the selection.
            SetSelStart(Integer(P.size()));
            SetSelLength(Integer(Item.size() - P.size()));
            return;
        }
    }
}

// Replaces the edit's own paste so that the grid's events can refuse or change the text. The
// second event is raised only if the first left the paste allowed.
void TGridEditBtn::HandlePaste() {
    TZirOvararIzazInput* G = FGrid;
    String Value = Clipboard()->AsText();
    bool Allow = Clipboard()->HasFormat(CF_UNICODETEXT) || Clipboard()->HasFormat(CF_TEXT);
    if (G->OnClipboardPaste) G->OnClipboardPaste(this, Allow);
    if (Allow && G->OnClipboardBeforePasteCell)
        G->OnClipboardBeforePasteCell(this, G->Col(), G->Row(), Value, Allow);
    if (!Allow) return;
    // One line with its line break (CR LF, or LF from the desktop): the break is cut.
    const size_t Break = Value.find_first_of(u"\r\n");
    // Only breaks at the very end are cut: 12 followed by CR LF becomes 12, while text with more
    // characters after the break is kept whole.
    if (Break != String::npos && Value.find_first_not_of(u"\r\n", Break) == String::npos) Value.erase(Break);
    const String Current = EditText();
    const Integer Start = SelStart(), Length = SelLength();
    // Pasting X into abcd with bc selected (start 1, length 2) gives a + X + d.
    SetText(Current.substr(0, size_t(Start)) + Value + Current.substr(size_t(Start + Length)));
    G->WriteEditTextToCell(Text());
    // Pasting over a selection leaves the new text selected; otherwise the caret goes behind it.
    if (Length > 0) {
        SetSelStart(Start);
        SetSelLength(Integer(Value.size()));
    } else {
        SetSelStart(Start + Integer(Value.size()));
    }
}

void TGridEditBtn::DblClick() {
    TVazEditBtn::DblClick();
    // This event takes the row before the column, the other way round from OnEditChange.
    if (FGrid->OnDblClickCell) FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}

void TGridEditBtn::DoExit() {
    FGrid->HideInplaceEdit();
    TVazEditBtn::DoExit();
}

void TGridEditBtn::Change() {
    TVazEditBtn::Change();
    if (FGrid->OnEditChange) FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
}

void TGridEditBtn::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CHAR: {
        Char Ch = Char(Message.WParam);
        if (Ch == VK_RETURN || Ch == VK_TAB) {
            Message.Result = 1;
            return;
        }
        // A refused character ends here, before the base class turns the message into a KeyPress,
        // so the grid's OnKeyPress does not hear of it.
        if (!GridButtonEditFilter(this, FGrid, Ch)) return;
        break;
    }
    case WM_PASTE:
        HandlePaste();
        return;
    case CM_WANTSPECIALKEY:
        TVazEditBtn::WndProc(Message);
        if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE ||
            (Message.WParam == VK_TAB && FGrid->EditorWantsTab()))
            Message.Result = 1;
        return;
    case WM_SETFOCUS:
        TVazEditBtn::WndProc(Message);
        // Done after the base class, whose focus handling may itself set the selection. With
        // EditSelectAll off the caret goes to the end.
        if (!FGrid->Navigation()->Settings().EditSelectAll) SetSelStart(Integer(EditText().size()));
        if (FGrid->FocusHelper()->Enabled()) FGrid->UpdateFocusWindow();
        return;
    case WM_KILLFOCUS:
        TVazEditBtn::WndProc(Message);
        if (FGrid->FocusHelper()->Enabled()) FGrid->UpdateFocusWindow();
        return;
    default:
        break;
    }
    TVazEditBtn::WndProc(Message);
}

// ---- TGridUnitEditBtn --------------------------------------------------------------

const TClassInfo& TGridUnitEditBtn::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridUnitEditBtn, TVazUnitEditBtn>().Build();
    return Info;
}

TGridUnitEditBtn::TGridUnitEditBtn(TComponent* AOwner) : TVazUnitEditBtn(AOwner) {
    FGrid = OwnerGrid(AOwner, true);
    OnClickBtn = [this](TObject* Sender) { ButtonClicked(Sender); };
}

void TGridUnitEditBtn::ReCreate() {
    if (HandleAllocated()) RecreateWnd();
}

void TGridUnitEditBtn::ButtonClicked(TObject*) {
    // The grid's button handler gets the number text alone, without the unit, and its answer
    // replaces that text.
    SetText(FGrid->DoEllipsClick(Text()));
    SelectAll();
    Invalidate();
}

// Works like the plain button edit, but commits the number and its unit as one text. Keys that
// leave the cell get past the first block only when that text was accepted.
void TGridUnitEditBtn::KeyDown(Word& Key, TShiftState Shift) {
    TZirOvararIzazInput* G = FGrid;
    const bool GridKey = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                         Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (!GridKey) {
        TVazUnitEditBtn::KeyDown(Key, Shift);
        return;
    }
    TGridEditorLink Link(G);
    if (Key == VK_TAB || Key == VK_RETURN || IGridKeyEditor::LeavesUpOrDown(Key)) {
        const String Value = TextAndUnit();
        if (!(Key == VK_TAB ? Link.CommitTab(Value, Key) : Link.Commit(Value, Key))) {
            // The refused value stays to be mended: its number in the number
            // field, its unit in the unit part.
            SetTextAndUnit(Link.RefusedText());
            return;
        }
        // The cell is read back, as the validation may have changed the value.
        SetTextAndUnit(G->CurrentCell());
    }
    if (Key == VK_RETURN && G->Navigation()->AdvanceOnEnter()) {
        G->HideInplaceEdit();
        Link.FocusGrid();
        // Cleared before the advance, so the key is already used up whatever the move sets off.
        Key = 0;
        Link.AdvanceByEnter(Shift);
        return;
    }
    if (Key == VK_TAB && G->Options().Contains(goTabs)) {
        Link.TabAway();
        Key = 0;
        return;
    }
    if (Key == VK_ESCAPE) {
        {
            // Shown again as a load, not as a change the cell follows.
            TFlagScope Loading(G->FLoadingEditor, true);
            SetUnitID(String());
            SetText(G->CurrentCell());
        }
        Link.Cancel();
        Key = 0;
        return;
    }
    // Reached after an accepted commit by Up, Down and the page keys, by Enter when it does not
    // advance and by Tab without goTabs.
    G->DoneInplaceEdit(Key, Shift);
}

void TGridUnitEditBtn::DoExit() {
    FGrid->HideInplaceEdit();
    TVazUnitEditBtn::DoExit();
}

void TGridUnitEditBtn::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CHAR: {
        Char Ch = Char(Message.WParam);
        if (Ch == VK_RETURN) {
            Message.Result = 0;
            return;
        }
        // Uses the same filter as the plain button edit; the unit kinds follow the rules of their
        // integer and float counterparts.
        if (!GridButtonEditFilter(this, FGrid, Ch)) return;
        break;
    }
    case CM_WANTSPECIALKEY:
        TVazUnitEditBtn::WndProc(Message);
        // Tab is claimed only with goTabs, matching the test in KeyDown; Enter and Escape are
        // claimed in any case.
        if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE ||
            (Message.WParam == VK_TAB && FGrid->Options().Contains(goTabs)))
            Message.Result = 1;
        return;
    default:
        break;
    }
    TVazUnitEditBtn::WndProc(Message);
}
