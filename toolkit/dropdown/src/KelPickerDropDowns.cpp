/*
 * Three drop-down edits are built here, which show in their pop-up a control assigned from
 * outside, a track bar or a memo. The track bar and the memo are made once, when the pop-up form
 * is first created, and are loaded with the stored settings just before each opening. From then on
 * changes run both ways: the control's change handler stores the value and rewrites the edit's
 * text, while the edit's Change carries typed text back to the control. The stored fields hold the
 * value as long as no control exists. Flags and temporarily unbound handlers keep these two paths
 * from feeding each other.
 */
#include "dropdown/KelPickerDropDowns.h"

#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/StringUtils.h"
#include "vcl/Menus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Paint.h"

#include <charconv>

using namespace winapi;

// ---- TKelControlDropDown ----

const TClassInfo& TKelControlDropDown::StaticClassInfo() {
    using C = TKelControlDropDown;
    static const TClassInfo Info = WithPickerSettings(
        TClassBuilder<C, TKelDropDown>().Property(u"Control", &C::Control, &C::SetControl).Build());
    return Info;
}

// Placing waits until loading has ended, when the assigned control has been read as well. At
// design time the control is left where it is.
void TKelControlDropDown::Loaded() {
    TKelDropDown::Loaded();
    if (!ComponentState().Contains(csDesigning)) PlaceDropDownControl();
}

void TKelControlDropDown::Notification(TComponent* AComponent, TOperation Operation) {
    TKelDropDown::Notification(AComponent, Operation);
    // Lets go of a control that is being freed, so no dangling pointer stays behind. While this
    // component is itself being destroyed there is nothing left to update.
    if (Operation == opRemove && AComponent == Control() && !ComponentState().Contains(csDestroying))
        SetControl(nullptr);
}

// ---- TKelTrackBarDropDown ----

namespace {

// The decimal integer of a text, or nothing when it is not one.
std::optional<Integer> ParseInteger(const String& Text) {
    std::string Narrow;
    for (Char C : Text) {
        // Rejected before the cast to char, which could otherwise turn a wide character into a
        // digit.
        if (C > 127) return std::nullopt;
        Narrow.push_back(char(C));
    }
    Integer Value = 0;
    const char* End = Narrow.data() + Narrow.size();
    auto [Ptr, Error] = std::from_chars(Narrow.data(), End, Value);
    // from_chars stops at the first character it can't use, so "12a" ends before End and is
    // refused. It also skips no blanks and takes no plus sign: "-5" gives -5, but " 5" and "+5"
    // give nothing, as does a number too large for Integer.
    if (Error != std::errc() || Ptr != End || Narrow.empty()) return std::nullopt;
    return Value;
}

} // namespace

const TClassInfo& TKelTrackBarDropDown::StaticClassInfo() {
    using C = TKelTrackBarDropDown;
    static const TClassInfo Info =
        WithEditProperties(TClassBuilder<C, TKelCustomDropDown>()
                               .Property(u"Max", &C::Max, &C::SetMax)
                               .Default(10)
                               .Property(u"Min", &C::Min, &C::SetMin)
                               .Default(0)
                               .Property(u"Frequency", &C::Frequency, &C::SetFrequency)
                               .Default(1)
                               .Property(u"Position", &C::Position, &C::SetPosition)
                               .Default(0)
                               .Property(u"PageSize", &C::PageSize, &C::SetPageSize)
                               .Default(2)
                               .Build(),
                           {false, 0, 0, 0xFFFFFF}, true);
    return Info;
}

TKelTrackBarDropDown::TKelTrackBarDropDown(TComponent* AOwner) : TKelCustomDropDown(AOwner) {
    // With the editor off, the edit changes its value by the Up and Down keys in WndProc and by
    // dragging the mouse; both test this flag.
    FEditorEnabled = false;
    FDropDownEnabled = true;
    FEditType = etNumeric;
    FDropDownHeader->SetVisible(false);
    FDropDownFooter->SetVisible(false);
    FForceShadow = true;
}

void TKelTrackBarDropDown::CreateDropDownForm() {
    TKelCustomDropDown::CreateDropDownForm();
    if (!FTrackBar && FDropDownForm) {
        FTrackBar = Create<TTrackBar>(this);
        FTrackBar->SetParent(FDropDownForm);
        FTrackBar->SetBounds(0, 0, FTrackBar->Width(), 40);
    }
    // Bound after the set-up of a new bar, so that giving it a parent and bounds can't reach
    // TrackBarChanged.
    if (FTrackBar) FTrackBar->OnChange = [this](TObject* Sender) { TrackBarChanged(Sender); };
}

void TKelTrackBarDropDown::DoBeforeDropDown() {
    TKelCustomDropDown::DoBeforeDropDown();
    if (FDropDownForm) FDropDownForm->SetCancelOnDeActivate(false);
    if (FTrackBar) {
        // The range goes in before the position, so that the bar takes the position against the
        // new limits and not those of the last opening.
        FTrackBar->SetMin(FMin);
        FTrackBar->SetMax(FMax);
        FTrackBar->SetPosition(FPosition);
        FTrackBar->SetPageSize(FPageSize);
        FTrackBar->SetFrequency(FFrequency);
        FTrackBar->SetWidth(Width());
        SetControl(FTrackBar);
    }
}

// Without a bar the value is stored as given. With one, the field takes what the bar reports after
// the call, so the two agree even if the bar settles on another value. WriteMax and WritePosition
// work the same way.
void TKelTrackBarDropDown::WriteMin(Integer Value) {
    FMin = Value;
    if (FTrackBar) {
        FTrackBar->SetMin(Value);
        FMin = FTrackBar->Min();
    }
}

void TKelTrackBarDropDown::WriteMax(Integer Value) {
    FMax = Value;
    if (FTrackBar) {
        FTrackBar->SetMax(Value);
        FMax = FTrackBar->Max();
    }
}

// The edit's text is not written here; TrackBarChanged does that when the bar reports a change.
void TKelTrackBarDropDown::WritePosition(Integer Value) {
    FPosition = Value;
    if (FTrackBar) {
        FTrackBar->SetPosition(Value);
        FPosition = FTrackBar->Position();
    }
}

void TKelTrackBarDropDown::WriteFrequency(Integer Value) {
    FFrequency = Value;
    if (FTrackBar) FTrackBar->SetFrequency(Value);
}

void TKelTrackBarDropDown::WritePageSize(Integer Value) {
    FPageSize = Value;
    if (FTrackBar) FTrackBar->SetPageSize(Value);
}

void TKelTrackBarDropDown::TrackBarChanged(TObject*) {
    FPosition = FTrackBar->Position();
    SetTextUnformatted(IntToStr(FPosition));
    // Raised last, so that a handler finds position and text already in step.
    if (OnTrackChange) OnTrackChange(this);
}

// An empty text stands for the lowest value: with Min 5, clearing the edit gives position 5, and
// typing 7 gives 7.
void TKelTrackBarDropDown::Change() {
    TKelCustomDropDown::Change();
    const String Value = ReadText();
    if (Value.empty()) {
        WritePosition(FMin);
        return;
    }
    // A text that is not an integer leaves the position as it is.
    if (auto Number = ParseInteger(Value)) WritePosition(*Number);
}

void TKelTrackBarDropDown::WndProc(TMessage& Message) {
    TKelCustomDropDown::WndProc(Message);
    // A negative key state means Alt is down; Alt with an arrow belongs to the pop-up and must not
    // step the value as well.
    if (Message.Msg != WM_KEYDOWN || FEditorEnabled || GetKeyState(VK_MENU) < 0) return;
    if (Message.WParam == VK_UP) {
        // A step that would leave the range is refused, not shortened: at position 2 with
        // Frequency 3 and Min 0, Up would give -1, so the position stays 2.
        if (FPosition - FFrequency >= FMin) WritePosition(FPosition - FFrequency);
    } else if (Message.WParam == VK_DOWN) {
        if (FPosition + FFrequency <= FMax) WritePosition(FPosition + FFrequency);
    }
}

void TKelTrackBarDropDown::ForwardControlKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    const bool Arrow = Key == VK_UP || Key == VK_DOWN || Key == VK_LEFT || Key == VK_RIGHT;
    if (Arrow && (Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0)) {
        // Closes the pop-up; the track bar must not move after that.
        TKelCustomDropDown::ForwardControlKeyDown(Sender, Key, Shift);
        Key = 0;
        return;
    }
    // The track bar steps once itself; the edit would step a second time.
    if (Arrow || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END) return;
    TKelCustomDropDown::ForwardControlKeyDown(Sender, Key, Shift);
}

// Pressing the button only notes the starting point of a drag; the value changes in MouseMove.
void TKelTrackBarDropDown::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TKelCustomDropDown::MouseDown(Button, Shift, X, Y);
    if (!FDropDownEnabled || FEditorEnabled) return;
    FMouseX = X;
    FMouseDraging = true;
}

void TKelTrackBarDropDown::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TKelCustomDropDown::MouseMove(Shift, X, Y);
    if (!FMouseDraging || !FDropDownEnabled || FEditorEnabled) return;
    const Integer Delta = X - FMouseX;
    // Each move is measured from the one before, not from the point where the button went down.
    FMouseX = X;
    // A page size of 0 or less drags as with 1.
    const Integer Divisor = FPageSize > 0 ? FPageSize : 1;
    // Whole steps only: with PageSize 2, a move of 5 pixels gives 2 steps, one of -5 gives -2 and
    // one of 1 pixel none.
    const Integer Step = Delta / Divisor;
    if (Step != 0) WritePosition(FPosition + Step);
}

void TKelTrackBarDropDown::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TKelCustomDropDown::MouseUp(Button, Shift, X, Y);
    FMouseDraging = false;
}

// ---- TKelMemoDropDown ----

const TClassInfo& TKelMemoDropDown::StaticClassInfo() {
    using C = TKelMemoDropDown;
    static const TClassInfo Info =
        WithEditProperties(TClassBuilder<C, TKelCustomDropDown>()
                               .Property(u"AutoDrop", &C::AutoDrop, &C::SetAutoDrop)
                               .Default(false)
                               .Property(u"MemoText", &C::MemoText, &C::SetMemoText)
                               .Property(u"MemoReadOnly", &C::MemoReadOnly, &C::SetMemoReadOnly)
                               .Default(false)
                               .Build(),
                           {}, true);
    return Info;
}

TKelMemoDropDown::TKelMemoDropDown(TComponent* AOwner)
    : TKelCustomDropDown(AOwner), FMemoText(std::make_unique<TStringList>()),
      FOpenedLines(std::make_unique<TStringList>()) {
    // Bound from the start, so that lines stored before the memo exists show in the edit too.
    BindStoredLines(true);
}

TKelMemoDropDown::~TKelMemoDropDown() {
    // Unbound first, so that no late change of the list calls UpdateEditFromMemo on an object half
    // taken down.
    FMemoText->OnChange = nullptr;
}

// Switches the path from the stored lines to the edit. It keeps no count: one call with true binds
// again, however often it was unbound before.
void TKelMemoDropDown::BindStoredLines(bool Bound) {
    if (Bound)
        FMemoText->OnChange = [this](TObject* Sender) { UpdateEditFromMemo(Sender); };
    else
        FMemoText->OnChange = nullptr;
}

void TKelMemoDropDown::CreateDropDownForm() {
    TKelCustomDropDown::CreateDropDownForm();
    if (!FMemo && FDropDownForm) {
        FMemo = Create<TMemo>(this);
        FMemo->SetParent(FDropDownForm);
        FMemo->SetHeight(100);
        FMemo->OnChange = [this](TObject* Sender) { MemoChanged(Sender); };
        FMemo->SetBorderStyle(bsNone);
        // The memo then gets Tab as a key instead of losing the focus to the next control;
        // ForwardControlKeyDown has a branch for it.
        FMemo->SetWantTabs(true);
        FMemo->SetTabStop(true);
    }
    if (FMemo) SetControl(FMemo);
}

// The result is a borrowed list, and which one it is changes once the memo has been created, so a
// caller should not hold on to it.
TStrings* TKelMemoDropDown::ReadMemoText() const {
    return FMemo ? FMemo->Lines() : FMemoText.get();
}

void TKelMemoDropDown::WriteMemoText(const TStrings* Value) {
    FMemoText->Assign(Value);
    if (FMemo) FMemo->Lines()->Assign(Value);
}

void TKelMemoDropDown::WriteMemoReadOnly(bool Value) {
    FMemoReadOnly = Value;
    // A closed pop-up needs nothing here, since DoBeforeDropDown applies the flag at the next
    // opening.
    if (FDroppedDown && FMemo) FMemo->SetReadOnly(Value);
}

void TKelMemoDropDown::MemoChanged(TObject*) {
    // Assigning fires the stored list's handler, which refreshes the edit through
    // UpdateEditFromMemo before OnMemoChange is raised.
    FMemoText->Assign(FMemo->Lines());
    if (OnMemoChange) OnMemoChange(this);
}

void TKelMemoDropDown::UpdateEditFromMemo(TObject*) {
    String Text;
    if (FMemoText->Count() > 0) {
        Text = FMemoText->Strings(0);
        // Only an edit without typing gets a shortened text. With the editor on, Change writes the
        // text back as the first line, and a cut line would lose its end.
        if (!FEditorEnabled && HandleAllocated()) {
            TCanvas Canvas;
            const HDC DC = GetDC(Handle());
            Canvas.SetHandle(DC);
            Canvas.Font()->Assign(Font());
            TSize Size{0, 0};
            MeasureText(&Canvas, Text, Size);
            const Integer Avail = GetEditRect().Width();
            if (Size.cx < Avail) {
                // The dots tell of further lines: "Milk" and "Eggs" show as "Milk...", a lone
                // "Milk" stays as it is.
                if (FMemoText->Count() > 1) Text += u"...";
            } else {
                String Cut;
                TruncateText(&Canvas, Text, Avail, true, Cut);
                Text = Cut;
            }
            // The canvas gives up the device context before it is released, so it never holds a
            // dead handle.
            Canvas.SetHandle(nullptr);
            ReleaseDC(Handle(), DC);
        }
    }
    // Marks the text as coming from the lines, so that Change does not write the display form,
    // dots included, into the first line.
    FInternalUpdate = true;
    SetTextUnformatted(Text);
    Change();
    FInternalUpdate = false;
}

// For typed text the stored lines are unbound during the copy; otherwise their change would run
// UpdateEditFromMemo and rewrite the text under the user's caret.
void TKelMemoDropDown::Change() {
    if (!FInternalUpdate) {
        // Typing in the edit replaces the first line and keeps the others.
        BindStoredLines(false);
        TStrings* Target = FMemo ? FMemo->Lines() : FMemoText.get();
        const String Value = ReadText();
        // With lines "a" and "b", typing "x" gives "x" and "b"; an empty list gets its first line.
        if (Target->Count() > 0)
            Target->SetStrings(0, Value);
        else
            Target->Add(Value);
        FMemoText->Assign(Target);
        BindStoredLines(true);
    }
    TKelCustomDropDown::Change();
}

void TKelMemoDropDown::DoBeforeDropDown() {
    TKelCustomDropDown::DoBeforeDropDown();
    if (FDropDownForm) FDropDownForm->SetCancelOnDeActivate(false);
    if (FMemo) {
        FMemo->SetPopupMenu(FMemoPopup);
        FMemo->SetMaxLength(MaxLength());
        FMemo->SetScrollBars(FMemoScrollBars);
        FMemo->SetReadOnly(FMemoReadOnly);
        FMemo->Font()->Assign(Font());
        // The copy that a cancel in DoHideDropDown goes back to.
        FOpenedLines->Assign(FMemo->Lines());
    } else {
        FOpenedLines->Assign(FMemoText.get());
    }
}

void TKelMemoDropDown::DoEnter() {
    TKelCustomDropDown::DoEnter();
    if (FAutoDrop) DoShowDropDown();
}

void TKelMemoDropDown::DoHideDropDown(bool Cancel) {
    // Closing can return the focus to the edit, and DoEnter would then open the pop-up again, so
    // AutoDrop is off until the end.
    const bool WasAutoDrop = FAutoDrop;
    FAutoDrop = false;
    // A cancel brings back every line held at the opening and the edit text
    // made from them, not the edit's (possibly shortened) first line.
    if (Cancel && FDroppedDown) {
        if (FMemo) FMemo->Lines()->Assign(FOpenedLines.get());
        // The old edit text that the base puts back may be a shortened one; the flag stops Change
        // from storing it as the first line.
        FInternalUpdate = true;
        try {
            TKelCustomDropDown::DoHideDropDown(Cancel);
        } catch (...) {
            // Left set, this flag would make Change ignore all later typing.
            FInternalUpdate = false;
            FAutoDrop = WasAutoDrop;
            throw;
        }
        FInternalUpdate = false;
        // Done after the flag is cleared; the list's handler now rebuilds the edit's text from the
        // restored lines.
        FMemoText->Assign(FOpenedLines.get());
    } else {
        TKelCustomDropDown::DoHideDropDown(Cancel);
    }
    FAutoDrop = WasAutoDrop;
}

void TKelMemoDropDown::AfterHideDropDown() {
    TKelCustomDropDown::AfterHideDropDown();
    if (FMemo) {
        // Copied unbound, so that the edit is refreshed once, by the direct call below.
        BindStoredLines(false);
        FMemoText->Assign(FMemo->Lines());
        BindStoredLines(true);
    }
    UpdateEditFromMemo(nullptr);
    SetSelStart(0);
    SetSelLength(0);
}

void TKelMemoDropDown::ForwardControlKeyDown(TObject*, Word& Key, TShiftState Shift) {
    // Tab closes the pop-up and keeps the lines, and the cleared key puts no tab into the memo.
    if (Key == VK_TAB) {
        Key = 0;
        HideDropDown(false);
        SelectAll();
        return;
    }
    // Sent to the edit's own window, so that these keys act as if pressed there; other keys stay
    // with the memo.
    if (Shift.Contains(ssAlt) || Key == VK_ESCAPE || Key == VK_F4) SendMessage(Handle(), WM_KEYDOWN, Key, 0);
    if (Shift.Contains(ssCtrl) && (Key == u'A' || Key == u'a') && FMemo) FMemo->SelectAll();
}

void TKelMemoDropDown::ForwardControlKeyUp(TObject*, Word& Key, TShiftState Shift) {
    if (Shift.Contains(ssAlt) || Key == VK_ESCAPE || Key == VK_F4) SendMessage(Handle(), WM_KEYUP, Key, 0);
}

void TKelMemoDropDown::ForwardControlKeyPress(TObject*, Char& Key) {
    // The characters of Tab and Escape have the same codes as their virtual keys, so the key
    // constants serve here too.
    if (Key == VK_TAB) {
        Key = 0;
        SelectAll();
        return;
    }
    if (GetKeyState(VK_MENU) < 0 || Key == VK_ESCAPE) SendMessage(Handle(), WM_CHAR, Key, 0);
}
