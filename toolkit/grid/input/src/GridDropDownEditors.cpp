// The drop-down editors' key protocol and the few places where one editor
// differs from the others.

#include "grid/GridDropDownEditors.h"

#include "grid/GridUnit.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/ClassBuilder.h"
#include "rtl/DateTime.h"
#include "rtl/StringUtils.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

using namespace winapi;

namespace {

// Connects the drop-down controls to the grid's shared editor rules. TGridDropDownKeys holds the
// control and its link: GridKeyDown leaves a key to an open pop-up or passes it to the link, which
// calls back to ask whether the key ends the edit and which value to commit. It also remembers the
// character that follows an ending key, and the selection while the form is inactive. The editor
// classes below override just the answers in which they differ, such as the memo's line breaks or
// the calculator's pending sum.
bool IsArrowOrPageKey(Word Key) {
    return Key == VK_PRIOR || Key == VK_NEXT || (Key >= VK_LEFT && Key <= VK_DOWN);
}

} // namespace

// ---- The key protocol ----------------------------------------------------------------

TGridDropDownKeys::TGridDropDownKeys(TKelCustomDropDown* Self, TComponent* AOwner)
    : FLink(AOwner), FSelf(Self), FGrid(FLink.Grid()) {}

void TGridDropDownKeys::GridKeyDown(Word& Key, TShiftState Shift) {
    // A key kept by the open pop-up never reaches the link, so it cannot end the edit; the base
    // class is called with 0 in its place.
    if (FSelf->DroppedDown() && KeepsKey(Key)) {
        Key = 0;
        BaseKeyDown(Key, Shift);
        return;
    }
    // Esc cancels: the pickers whose value is not their text write nothing.
    if (Key == VK_ESCAPE && IsGridKey(Key, Shift)) FCancelled = true;
    // A count is compared, not the edit mode, because the grid may end this edit and open the next
    // one within the same call, and the mode would then look unchanged.
    const unsigned EndedBefore = FGrid->FSpecialEditsEnded;
    // The link sets Key to 0 once it has used it, so the pressed key is saved for the test below.
    const Word Pressed = Key;
    FLink.KeyDown(*this, Key, Shift);
    // The character of an Enter, Tab or Esc that ended the edit comes after
    // it, to this same editor, which the grid may already have opened on the
    // next cell: it belongs to the edit it ended (the calculator would take
    // Enter's for "=" and rewrite the next cell's number).
    const bool Ended = FGrid->FSpecialEditsEnded != EndedBefore;
    FEndingChar = !Ended                 ? Char(0)
                  : Pressed == VK_RETURN ? u'\r'
                  : Pressed == VK_TAB    ? u'\t'
                  : Pressed == VK_ESCAPE ? Char(27)
                                         : Char(0);
}

// Tells whether a message is the character left over from the key that ended the edit. The memory
// serves once: the first WM_CHAR clears it, matching or not, and so does a new key down. After an
// Enter that ended the edit, the next character 13 is taken and a second one is not.
bool TGridDropDownKeys::TakesEndingChar(const TMessage& Message) {
    if (Message.Msg == WM_KEYDOWN) FEndingChar = 0;
    if (Message.Msg != WM_CHAR || !FEndingChar) return false;
    const bool Ending = Char(Message.WParam) == FEndingChar;
    FEndingChar = 0;
    return Ending;
}

void TGridDropDownKeys::ShowEditorText(const String& Value, bool SelectAll) {
    ShowText(Value);
    if (SelectAll)
        FSelf->SelectAll();
    else
        FSelf->SetSelStart(Integer(FSelf->EditText().size()));
}

// The result is only raised to 1, never cleared, so a claim made earlier for the same message
// stands.
void TGridDropDownKeys::GridWantSpecialKey(TMessage& Message) {
    const Word Key = Word(Message.WParam);
    if (FLink.ClaimsTab(Key)) Message.Result = 1;
    if ((Key == VK_RETURN || Key == VK_ESCAPE) && ClaimsEnterAndEscape()) Message.Result = 1;
}

void TGridDropDownKeys::GridExit() {
    FGrid->HideInplaceEdit();
}

// Remembers caret and selection only when the whole form loses activation during an edit, since
// the edit then goes on when the form returns.
void TGridDropDownKeys::GridFocusLeaving() {
    if (!FGrid->EditMode() || !FGrid->FocusLeftWithTheForm()) return;
    FKeptSelStart = FSelf->SelStart();
    FKeptSelLength = FSelf->SelLength();
}

void TGridDropDownKeys::GridFocused() {
    // A negative start means nothing was kept. It is reset before use so that the selection comes
    // back once; if the edit has ended meanwhile, the kept values are dropped and the click
    // decides.
    if (FKeptSelStart >= 0) {
        const Integer Start = FKeptSelStart;
        FKeptSelStart = -1;
        if (FGrid->EditMode()) {
            FSelf->SetSelStart(Start);
            FSelf->SetSelLength(FKeptSelLength);
            return;
        }
    }
    if (!PlacesCaretAtClick() || !FSelf->HandleAllocated()) return;
    const Integer Caret = FLink.CaretAtClick(FSelf, FSelf->Handle());
    // Without a usable click the selection stays as it is.
    if (Caret < 0) return;
    FSelf->SetSelStart(Caret);
    FSelf->SetSelLength(0);
}

// ---- The editors ---------------------------------------------------------------------

const TClassInfo& TGridTrackbarDropDown::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridTrackbarDropDown, TKelTrackBarDropDown>().Build();
    return Info;
}

const TClassInfo& TGridMemoDropDown::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridMemoDropDown, TKelMemoDropDown>().Build();
    return Info;
}

String TGridMemoDropDown::MemoValue() const {
    String Value = MemoText()->Text();
    // The lines' text ends with a line break; the cell's does not.
    while (!Value.empty() && (Value.back() == u'\n' || Value.back() == u'\r')) Value.pop_back();
    return Value;
}

// The text is always set in the editor's own field, and in the pop-up's memo only when there is
// one.
void TGridMemoDropDown::SetMemoValue(const String& Value) {
    MemoText()->SetText(Value);
    if (Memo()) Memo()->Lines()->SetText(Value);
}

const TClassInfo& TGridCalculatorDropDown::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridCalculatorDropDown, TKelCalculatorDropdown>().Build();
    return Info;
}

// Enter finishes the pending calculation before the text is read, so the result is committed;
// other keys commit the text as it stands. The link does not ask at all when the user changed
// nothing, so an untouched cell is not recalculated.
String TGridCalculatorDropDown::CommitValue(Word Key) {
    if (Key == VK_RETURN) CalcResult();
    return Text();
}

const TClassInfo& TGridTimepickerDropDown::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridTimepickerDropDown, TKelTimePickerDropDown>().Build();
    return Info;
}

TGridTimepickerDropDown::TGridTimepickerDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner) {
    SetFocusDraw(false);
}

bool TGridTimepickerDropDown::HoldsValue() {
    const String Value = EditText();
    // A blank text counts as a value, which lets the user empty the cell.
    if (Trim(Value).empty()) return true;
    // Every required digit typed, and the digits a time of day.
    if (IsMasked() && Mask().FirstMissing(Value) >= 0) return false;
    TDateTime Time = 0;
    // "25:00" has all its digits but is no time of day. The false result makes the link keep the
    // edit open with the text selected.
    return TryStrToTime(Value, Time, FormatSettings);
}

const TClassInfo& TGridDetailPickerDropDown::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridDetailPickerDropDown, TKelDetailDropDown>().Build();
    return Info;
}

const TClassInfo& TGridGridDropDown::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridGridDropDown, ZuvEdiraRareriVavuRaze::TZuvEdiraRareriVavuRaze>().Build();
    return Info;
}

void TGridGridDropDown::BeforeCancel() {
    // The pop-up is closed before the link puts the original text back into the editor.
    if (DroppedDown()) HideDropDown(true);
}

// The show request is posted, not carried out at once, so the next editor opens after the current
// key has been handled.
void TGridGridDropDown::ReopenAfterDone(TGridEditorLink& Link) {
    Link.PostShow();
}

const TClassInfo& TGridColorDropDown::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridColorDropDown, TKelColorPickerDropDown>().Build();
    return Info;
}

// With the pop-up open only Tab, Enter and Esc go to the grid, and the colour list keeps the rest.
// Closed, Home joins the usual keys.
bool TGridColorDropDown::IsGridKey(Word Key, TShiftState Shift) {
    if (DroppedDown()) return Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE;
    return Key == VK_HOME || TGridDropDownKeys::IsGridKey(Key, Shift);
}

// Catches navigation keys before the control's own handling of WM_KEYDOWN, so that with the pop-up
// closed they act on the grid. Those IsGridKey turns down still go to the base class.
void TGridColorDropDown::WndProc(TMessage& Message) {
    Word Key = Word(Message.WParam);
    if (Message.Msg == WM_KEYDOWN && !DroppedDown() && (IsArrowOrPageKey(Key) || Key == VK_HOME || Key == VK_END)) {
        TShiftState Shift;
        // The raw message carries no shift state, so it is rebuilt here from the keyboard; a
        // negative GetKeyState means the key is down.
        if (GetKeyState(VK_SHIFT) < 0) Shift.Include(ssShift);
        if (GetKeyState(VK_CONTROL) < 0) Shift.Include(ssCtrl);
        if (GetKeyState(VK_MENU) < 0) Shift.Include(ssAlt);
        if (IsGridKey(Key, Shift)) {
            GridKeyDown(Key, Shift);
            Message.Result = 0;
            return;
        }
    }
    TGridDropDownEditor::WndProc(Message);
}

void TGridColorDropDown::AfterHideDropDown() {
    TKelColorPickerDropDown::AfterHideDropDown();
    // The focus returns to the grid only while this editor is still visible.
    if (FGrid->MouseActions()->Settings().DirectComboClose && Visible() && FGrid->CanFocus()) FGrid->SetFocus();
}

const TClassInfo& TGridImageDropDown::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridImageDropDown, TKelImagePickerDropDown>().Build();
    return Info;
}

const TClassInfo& TGridControlDropDown::StaticClassInfo() {
    using C = TGridControlDropDown;
    static const TClassInfo Info = TClassBuilder<C, TKelControlDropDown>()
                                       .Property(u"WantArrows", &C::WantArrows, &C::SetWantArrows)
                                       .Default(false)
                                       .Build();
    return Info;
}

// Matters only with the pop-up open, because GridKeyDown asks for it only then. With WantArrows
// set, the arrow, page, Home and End keys stay with the control and do not end the edit.
bool TGridControlDropDown::KeepsKey(Word Key) const {
    return FWantArrows && (IsArrowOrPageKey(Key) || Key == VK_HOME || Key == VK_END);
}
