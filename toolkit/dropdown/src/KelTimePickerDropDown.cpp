// The time picker drop-down: mask and text of the time, typed text, field
// stepping, the pop-up with the watch and the optional time picker.

#include "dropdown/KelTimePickerDropDown.h"

#include "DropDownScopes.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringUtils.h"
#include "vcl/DateTimePicker.h"
#include "vcl/ExtCtrls.h"
#include "windowing/Input.h"

#include <cmath>

using namespace winapi;

namespace {

// Pads to two places: 7 gives "07", 12 stays "12".
String TwoDigits(Integer Value) {
    String S = IntToStr(Value);
    return S.size() < 2 ? u"0" + S : S;
}

String Trimmed(const String& Text) {
    return Trim(Text);
}

// Empty passes; else the first (and a second) character are ASCII digits.
bool IsValidNum(const String& Text) {
    if (Text.empty()) return true;
    const auto Digit = [](Char C) { return C >= u'0' && C <= u'9'; };
    if (!Digit(Text[0])) return false;
    // Looks no further than the second character, so "12x" passes; NumValue then stops at the x.
    return Text.size() < 2 || Digit(Text[1]);
}

// Reads the leading digits only: "12x" gives 12, and an empty text gives 0, so a field left out
// counts as zero.
Integer NumValue(const String& Text) {
    Integer Value = 0;
    for (Char C : Text) {
        if (C < u'0' || C > u'9') break;
        Value = Value * 10 + (C - u'0');
    }
    return Value;
}

// Sets a flag for the length of a scope and then puts back the value it had, not simply false.
// Scopes can therefore nest, and the flag is restored when an exception leaves the scope. The flag
// must outlive the object, which holds a reference to it.
struct TFlag {
    explicit TFlag(bool& AFlag) : Flag(AFlag), Old(AFlag) { Flag = true; }
    ~TFlag() { Flag = Old; }
    bool& Flag;
    bool Old;
};

} // namespace

const TClassInfo& TKelTimePickerDropDown::StaticClassInfo() {
    using C = TKelTimePickerDropDown;
    static const TClassInfo Info =
        WithEditProperties(TClassBuilder<C, TKelCustomDropDown>()
                               .Property(u"Animation", &C::Animation, &C::SetAnimation)
                               .Default(true)
                               .Property(u"AnimationFactor", &C::AnimationFactor, &C::SetAnimationFactor)
                               .Default(10)
                               .Property(u"WatchSettings", &C::WatchSettings, &C::SetWatchSettings)
                               .Property(u"Time", &C::Time, &C::SetTime)
                               .Property(u"ShowWatchAMPM", &C::ShowWatchAMPM, &C::SetShowWatchAMPM)
                               .Default(true)
                               .Property(u"ShowWatchNumbers", &C::ShowWatchNumbers, &C::SetShowWatchNumbers)
                               .Default(true)
                               .Property(u"ShowTimePicker", &C::ShowTimePicker, &C::SetShowTimePicker)
                               .Default(false)
                               .Property(u"WatchAppearance", &C::WatchAppearance, &C::SetWatchAppearance)
                               .Property(u"ShowSeconds", &C::ShowSeconds, &C::SetShowSeconds)
                               .Default(true)
                               .Property(u"Resolution", &C::Resolution, &C::SetResolution)
                               .Default(1)
                               .Build(),
                           {false, 0, 0, 0xFFFFFF}, true);
    return Info;
}

TKelTimePickerDropDown::TKelTimePickerDropDown(TComponent* AOwner)
    : TKelCustomDropDown(AOwner), FWatchAppearance(std::make_unique<TWatchAppearance>()),
      FWatchSettings(std::make_unique<TWatchSettings>()) {
    // A change of the appearance needs no reaction here: DoBeforeDropDown hands the object to the
    // watch at each opening.
    FWatchAppearance->OnChange = [](TObject*) {};
    FShowTimePicker = false;
    FEditorEnabled = false;
    FDropDownEnabled = true;
    // Set before the mask and the text below, because both depend on it.
    FShowSeconds = true;
    {
        // Keeps Change from reading this first text, midnight, back into the time.
        TFlag Internal(FInternalCall);
        UpdateEditMask();
        SetTextUnformatted(TimeText(0));
    }
    FDropDownHeader->SetVisible(false);
    FDropDownFooter->SetVisible(false);
}

TKelTimePickerDropDown::~TKelTimePickerDropDown() = default;

// ---- Text ----

String TKelTimePickerDropDown::TimeText(TDateTime Value) const {
    // The text uses 24 hours and leaves out the date and the milliseconds, and the seconds too
    // when they are hidden: 0.5 gives "12:00:00" or "12:00". It can therefore say less than the
    // time it was made from.
    Word H, M, S, MS;
    DecodeTime(Value, H, M, S, MS);
    const Char Sep = FormatSettings.TimeSeparator;
    String Text = TwoDigits(H) + Sep + TwoDigits(M);
    if (FShowSeconds) Text += Sep + TwoDigits(S);
    return Text;
}

// In the mask a 9 is an optional digit and a 0 a required one. The 1 after the semicolon keeps the
// separators in the text, where Change needs them to split it, and the blank at the end fills
// places not yet typed, which Change reads as zeros.
String TKelTimePickerDropDown::MaskText() const {
    const Char Sep = FormatSettings.TimeSeparator;
    return FShowSeconds ? u"!90" + String(1, Sep) + u"00" + String(1, Sep) + u"00;1; "
                        : u"!90" + String(1, Sep) + u"00;1; ";
}

void TKelTimePickerDropDown::UpdateEditMask() {
    SetEditMask(MaskText());
}

// Has three outcomes. A blank text is midnight, a text that can't be read gives nothing, and the
// rest gives a time. Callers must tell the first two apart: DoExit and DoBeforeDropDown keep the
// held time only for the unreadable text.
std::optional<TDateTime> TKelTimePickerDropDown::ParseText() const {
    const String Text = ReadText();
    if (Trimmed(Text).empty()) return 0.0;
    TDateTime Value = 0;
    if (!TryStrToTime(Text, Value, FormatSettings)) return std::nullopt;
    // Cuts off whole days, so that just the time of day is left: 1.25 becomes 0.25.
    return Value - std::floor(Value);
}

void TKelTimePickerDropDown::SetTime(TDateTime Value) {
    // Also ends the round trip through the watch: when it reports the time it was just given,
    // nothing is written again. SetShowSeconds has to get past this test on purpose.
    if (Value == FTime) return;
    // WriteText takes the mask away for an empty text, so it must be back before a time is shown
    // in an edit that can be typed in.
    if (FEditorEnabled && Value != 0 && !IsMasked()) {
        TFlag Internal(FInternalCall);
        UpdateEditMask();
    }
    FTime = Value;
    {
        // The text may show less than the time (no seconds): it is not
        // read back into the time.
        TFlag Internal(FInternalCall);
        SetTextUnformatted(TimeText(Value));
    }
    // A closed pop-up is left alone, since DoBeforeDropDown loads the watch and the picker at the
    // next opening.
    if (FDroppedDown && FKelWatch) {
        FKelWatch->SetTime(Value);
        if (FShowTimePicker && FDateTimePicker) FDateTimePicker->SetTime(Value);
    }
}

void TKelTimePickerDropDown::SetShowSeconds(bool Value) {
    if (FShowSeconds == Value) return;
    FShowSeconds = Value;
    // Held aside because FTime is changed below to force a rewrite of the text.
    const TDateTime Saved = FTime;
    {
        TFlag Internal(FInternalCall);
        // The old text goes before the new mask comes, so that "12:30:15" is never fitted into a
        // mask without seconds, or the other way round.
        SetEditMask(u"");
        SetTextUnformatted(u"");
    }
    {
        TFlag Internal(FInternalCall);
        UpdateEditMask();
    }
    // One day is added so that SetTime sees a different value and does not return early. With 0.5
    // held, FTime becomes 1.5, and SetTime(0.5) then writes the text in the new form and restores
    // the value.
    FTime = Saved + 1;
    SetTime(Saved);
}

// An empty text takes the mask off, so that the edit is truly empty and shows no separators. Only
// the change of mask runs under the flag; the base's write is outside it, so a Change that follows
// from it may read the new text into the time.
void TKelTimePickerDropDown::WriteText(const String& Value) {
    {
        TFlag Internal(FInternalCall);
        if (!Value.empty())
            UpdateEditMask();
        else
            SetEditMask(u"");
    }
    TKelCustomDropDown::WriteText(Value);
}

// Asks for exactly two separators with seconds and exactly one without. With seconds shown,
// "12:30:15" passes, while "12:30" and "1:2:3:4" fail; with seconds hidden, "12:30" passes and
// "12:30:15" fails.
bool TKelTimePickerDropDown::HasValidSeparators(const String& Text) const {
    const Char Sep = FormatSettings.TimeSeparator;
    const size_t First = Text.find(Sep);
    if (First == String::npos) return false;
    const String Rest = Trimmed(Text.substr(First + 1));
    const size_t Second = Rest.find(Sep);
    if ((Second != String::npos) != FShowSeconds) return false;
    if (Second == String::npos) return true;
    return Trimmed(Rest.substr(Second + 1)).find(Sep) == String::npos;
}

void TKelTimePickerDropDown::Change() {
    TKelCustomDropDown::Change();
    String Text = ReadText();
    // Texts set by the class itself stop here, as do typed texts with the wrong number of
    // separators; the time stays as it is.
    if (Text.empty() || FInternalCall || !HasValidSeparators(Text)) return;
    // A blank is a place not typed yet and counts as zero: " 9:3 :  " is read as "09:30:00".
    for (Char& C : Text)
        if (C == u' ') C = u'0';
    const Char Sep = FormatSettings.TimeSeparator;
    const size_t First = Text.find(Sep);
    const String HourText = Trimmed(Text.substr(0, First));
    if (!IsValidNum(HourText)) return;
    String After = Trimmed(Text.substr(First + 1));
    String MinuteText = After, SecondText;
    if (FShowSeconds) {
        // HasValidSeparators has made sure that this second separator exists, so the cuts below
        // stay within the text.
        const size_t Second = After.find(Sep);
        MinuteText = Trimmed(After.substr(0, Second));
        SecondText = Trimmed(After.substr(Second + 1));
    }
    if (!IsValidNum(MinuteText) || !IsValidNum(SecondText)) return;
    const Integer H = NumValue(HourText), M = NumValue(MinuteText), S = FShowSeconds ? NumValue(SecondText) : 0;
    // An hour above 23 or a minute or second above 59 leaves the time as it
    // is, without an error out of the change handler.
    TDateTime Value = 0;
    if (!TryEncodeTime(Word(H), Word(M), Word(S), 0, Value)) return;
    // Stored directly, because SetTime would rewrite the text while it is being typed.
    FTime = Value;
    const String Normal = TimeText(Value);
    // Only a full hour is brought into its normal form: " 9:  :  " becomes "09:00:00", but " 9:3 :
    // " stays as typed so that the minutes can be finished. If the write leads back here, the text
    // already equals its normal form and the round ends.
    if (Normal != ReadText() && M == 0 && S == 0) WriteText(Normal);
}

// While the program runs, a text is accepted or replaced but never refused, and the base's own
// check is used at design time only.
bool TKelTimePickerDropDown::Validate(const String& Value, Integer& Pos) {
    if (ComponentState().Contains(csDesigning)) return TKelCustomDropDown::Validate(Value, Pos);
    if (!ParseText()) WriteText(TimeText(FTime)); // the value's text, not the clock's
    return true;
}

// The typed text is settled first, so that the base's exit handling finds the new time.
void TKelTimePickerDropDown::DoExit() {
    // A text that does not parse keeps the time.
    if (auto Value = ParseText()) SetTime(*Value);
    TKelCustomDropDown::DoExit();
}

// ---- Stepping a field ----

void TKelTimePickerDropDown::SetField(Integer Index, Integer Value) {
    // Index 0 is the hour, 1 the minute and 2 the second. The other fields are carried over:
    // 10:15:30 with index 1 and value 40 becomes 10:40:30.
    Word H, M, S, MS;
    DecodeTime(FTime, H, M, S, MS);
    Word* Fields[3] = {&H, &M, &S};
    const Integer Limit = Index == 0 ? 23 : 59;
    // A value that is the same or out of range is dropped without an error, and OnTimeChange is
    // not raised.
    if (Value == *Fields[Index] || Value < 0 || Value > Limit) return;
    *Fields[Index] = Word(Value);
    SetTime(EncodeTime(H, M, S, MS));
    if (OnTimeChange) OnTimeChange(this);
}

void TKelTimePickerDropDown::SetHourField(Integer Value) {
    SetField(0, Value);
}

void TKelTimePickerDropDown::SetMinuteField(Integer Value) {
    SetField(1, Value);
}

void TKelTimePickerDropDown::SetSecondField(Integer Value) {
    SetField(2, Value);
}

void TKelTimePickerDropDown::KeyDown(Word& Key, TShiftState Shift) {
    // Key and caret are noted before the base call, which gets the key by reference and may change
    // either.
    const Word Original = Key;
    const Integer Caret = SelStart();
    TKelCustomDropDown::KeyDown(Key, Shift);
    if (GetKeyState(VK_MENU) < 0 || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl)) return;
    if (Original != VK_UP && Original != VK_DOWN) return;
    const Integer Delta = Original == VK_UP ? -1 : 1;
    const String Text = ReadText();
    const Char Sep = FormatSettings.TimeSeparator;
    // P is the position just after the first separator, 3 in "12:30:15", so carets 0 to 2 mean the
    // hour. Without a separator, find gives npos, P becomes 0 and the minute is taken.
    const Integer P = Integer(Text.find(Sep)) + 1;
    Integer Field = 1;
    if (Caret < P) {
        Field = 0;
    } else {
        // Q counts from P: the rest "30:15" gives 3, so caret 5 is still in the minutes and caret
        // 6 is in the seconds.
        const Integer Q = Integer(Text.substr(P).find(Sep)) + 1;
        if (FShowSeconds && Q > 0 && Caret - P >= Q) Field = 2;
    }
    Word H, M, S, MS;
    DecodeTime(FTime, H, M, S, MS);
    const Integer Values[3] = {H, M, S};
    const Integer Span = Field == 0 ? 24 : 60;
    // Each field wraps within itself and carries nothing over. Adding Span keeps the sum from
    // going below zero: hour 0 with Up gives (0 - 1 + 24) % 24 = 23, and minute 59 with Down gives
    // 0 with the hour unchanged.
    const Integer Next = (Values[Field] + Delta + Span) % Span;
    if (Field == 0)
        SetHourField(Next);
    else if (Field == 1)
        SetMinuteField(Next);
    else
        SetSecondField(Next);
    // The new text may have moved the caret; putting it back lets the next key press step the same
    // field.
    SetSelStart(Caret);
    SetSelLength(0);
}

// ---- The pop-up ----

void TKelTimePickerDropDown::CreateDropDownForm() {
    TKelCustomDropDown::CreateDropDownForm();
    if (!FDropDownForm) return;
    // The panel comes first because it is the parent of the watch. Both are made once and kept for
    // later openings.
    if (!FPanelCtrl) {
        FPanelCtrl = Create<TPanel>(this);
        FPanelCtrl->SetParent(FDropDownForm);
        FPanelCtrl->SetBevelOuter(bvNone);
        FPanelCtrl->SetBevelInner(bvNone);
        FPanelCtrl->SetBounds(0, 0, FPanelCtrl->Width(), 180);
    }
    if (!FKelWatch) {
        FKelWatch = Create<TKelWatch>(this);
        FKelWatch->SetParent(FPanelCtrl);
        FKelWatch->SetTabStop(true);
        // The watch fills whatever room the time picker at the bottom of the panel leaves.
        FKelWatch->SetAlign(alClient);
        FKelWatch->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
            WatchKeyDown(Sender, Key, Shift);
        };
        FKelWatch->OnKeyPress = [this](TObject* Sender, Char& Key) { ForwardFormKeyPress(Sender, Key); };
        FKelWatch->OnKeyUp = [this](TObject* Sender, Word& Key, TShiftState Shift) {
            ForwardFormKeyUp(Sender, Key, Shift);
        };
    }
    SetControl(FPanelCtrl);
}

void TKelTimePickerDropDown::DoBeforeDropDown() {
    TKelCustomDropDown::DoBeforeDropDown();
    if (!FPanelCtrl || !FKelWatch) return;
    FPanelCtrl->SetBounds(FPanelCtrl->Left(), FPanelCtrl->Top(), 170, 170);
    if (FDropDownForm) {
        // The width ends as it began; the two steps make the form go through a resize.
        FDropDownForm->SetWidth(FDropDownForm->Width() + 1);
        FDropDownForm->SetWidth(FDropDownForm->Width() - 1);
        FDropDownForm->SetCancelOnDeActivate(false);
    }
    FPanelCtrl->SetColor(FDropDownColor);
    FKelWatch->SetAppearance(FWatchAppearance.get());
    FKelWatch->SetSettings(FWatchSettings.get());
    FKelWatch->SetShowAMPM(FShowWatchAMPM);
    FKelWatch->SetShowNumbers(FShowWatchNumbers);
    FKelWatch->SetAnimation(FAnimation);
    FKelWatch->SetAnimationFactor(FAnimationFactor);
    FKelWatch->SetResolution(FResolution);
    // Silenced while the time is loaded, so that opening the pop-up is not reported through
    // WatchChanged as a change by the user.
    FKelWatch->OnChange = nullptr;
    // A text that does not parse leaves the watch at the time held.
    const std::optional<TDateTime> Parsed = ParseText();
    FKelWatch->SetTime(Parsed ? *Parsed : FTime);
    FKelWatch->OnChange = [this](TObject* Sender) { WatchChanged(Sender); };
    if (FShowTimePicker) {
        // The picker is made at the first opening that asks for it, then shown or hidden as
        // needed.
        if (!FDateTimePicker) {
            FDateTimePicker = Create<TDateTimePicker>(this);
            FDateTimePicker->SetParent(FPanelCtrl);
            FDateTimePicker->SetKind(dtkTime);
            FDateTimePicker->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
                ForwardControlKeyDown(Sender, Key, Shift);
            };
            FDateTimePicker->OnKeyPress = [this](TObject* Sender, Char& Key) {
                ForwardControlKeyPress(Sender, Key);
            };
            FDateTimePicker->OnKeyUp = [this](TObject* Sender, Word& Key, TShiftState Shift) {
                ForwardControlKeyUp(Sender, Key, Shift);
            };
        }
        FDateTimePicker->OnChange = nullptr;
        FDateTimePicker->SetAlign(alBottom);
        FDateTimePicker->SetFormat(FShowSeconds ? u"HH:mm:ss" : u"HH:mm");
        // Taken from the watch and not from FTime, so that both start from the same value.
        FDateTimePicker->SetTime(FKelWatch->Time());
        FDateTimePicker->SetVisible(true);
        FDateTimePicker->OnChange = [this](TObject* Sender) { PickerChanged(Sender); };
        // Grows the panel by the picker's height, so the watch keeps 170: with a picker 24 high,
        // the panel is 194. The bounds set at the top of this method undo this at the next
        // opening.
        FPanelCtrl->SetHeight(170 + FDateTimePicker->Height());
    } else if (FDateTimePicker) {
        FDateTimePicker->SetVisible(false);
    }
    // Clearing the control first makes the next call a real change of control, made after the
    // panel has its final size.
    SetControl(nullptr);
    SetControl(FPanelCtrl);
}

// The focus goes to the watch so that keys arrive in WatchKeyDown. The base may not have opened
// the pop-up, and a control that can't take the focus must not be given it, hence the tests.
void TKelTimePickerDropDown::DoShowDropDown() {
    TKelCustomDropDown::DoShowDropDown();
    if (FKelWatch && FDroppedDown && FKelWatch->CanFocus()) FKelWatch->SetFocus();
}

void TKelTimePickerDropDown::SettleDropUpValue(bool Cancel) {
    // Only a pop-up that was open hands its watch's time over: Enter or Esc
    // with it closed leave the typed time alone.
    TKelCustomDropDown::SettleDropUpValue(Cancel);
    // Without a watch no pop-up was ever made, so there is no time to take over.
    if (!FKelWatch) return;
    if (Cancel) {
        // The text of the opening is back; so is its time.
        if (const std::optional<TDateTime> Opened = ParseText()) FTime = *Opened;
        // Silenced so that going back to the old time does not count as a change made in the
        // watch.
        FKelWatch->OnChange = nullptr;
        FKelWatch->SetTime(FTime);
        FKelWatch->OnChange = [this](TObject* Sender) { WatchChanged(Sender); };
    } else {
        // OnTimeChange is not raised here, as WatchChanged has reported the watch's changes while
        // they were made.
        SetTime(FKelWatch->Time());
    }
}

void TKelTimePickerDropDown::WatchChanged(TObject*) {
    // The picker is set only when it differs, which keeps watch and picker from answering each
    // other without end.
    if (FDateTimePicker && FShowTimePicker && FDateTimePicker->Time() != FKelWatch->Time())
        FDateTimePicker->SetTime(FKelWatch->Time());
    const TDateTime Before = FTime;
    SetTime(FKelWatch->Time());
    // Every change of the time that comes from the watch is reported.
    if (FTime != Before && OnTimeChange) OnTimeChange(this);
}

// The picker's time goes to the watch, whose change handler passes it on to FTime and to the text.
void TKelTimePickerDropDown::PickerChanged(TObject*) {
    if (!FDateTimePicker || !FKelWatch || FWatchSettings->Auto()) return;
    FKelWatch->SetTime(FDateTimePicker->Time());
    const String Text = TimeText(FDateTimePicker->Time());
    TKeepOldText Keep(FOldText, FDroppedDown);
    // WatchChanged may already have written this text; a second write of the same text is left
    // out.
    if (Text != ReadText()) WriteText(Text);
}

// ---- Keys of the pop-up ----

void TKelTimePickerDropDown::ForwardFormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    // Page and arrow keys without Alt skip the base and go just to the watch.
    if (!PageOrArrow(Key) || Shift.Contains(ssAlt)) TKelCustomDropDown::ForwardFormKeyDown(Sender, Key, Shift);
    // Tested after the base call, since the key may have closed the pop-up by then.
    if (FDropDownForm && FDropDownForm->Visible() && FKelWatch) FKelWatch->ProcessKey(Key);
}

void TKelTimePickerDropDown::WatchKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    // The keys reach the edit as the form's keys do: Enter keeps the watch's
    // time, Escape restores, F4 and Alt+Up/Down close.
    if (!PageOrArrow(Key) || Shift.Contains(ssAlt))
        TKelCustomDropDown::ForwardFormKeyDown(Sender, Key, Shift);
    // When the key has just closed the pop-up, or Alt is held, it is cleared so that the watch
    // does not act on it too.
    if (!FDroppedDown || Shift.Contains(ssAlt)) {
        Key = 0;
        return;
    }
    // The hour keys and the half-day letters; the arrows and the keypad
    // digits stay with the watch's own handling (which steps by Resolution).
    switch (Key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    // Letter keys arrive as key codes, which equal the capital letters, so these cases hold with
    // or without Shift.
    case u'A':
    case u'P':
        FKelWatch->ProcessKey(Key);
        // Already handled by the line above; left in place, the key would reach the watch's own
        // handling as well.
        Key = 0;
        break;
    default:
        break;
    }
}

void TKelTimePickerDropDown::ForwardFormKeyUp(TObject* Sender, Word& Key, TShiftState Shift) {
    // The same test as for the key going down, so that the base gets the release of just those
    // keys whose press it was given.
    if (!PageOrArrow(Key) || Shift.Contains(ssAlt)) TKelCustomDropDown::ForwardFormKeyUp(Sender, Key, Shift);
}

// Used by the time picker in the pop-up, which needs the plain arrow keys to move between and step
// its own fields.
void TKelTimePickerDropDown::ForwardControlKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    if (!PageOrArrow(Key) || Shift.Contains(ssAlt)) TKelCustomDropDown::ForwardControlKeyDown(Sender, Key, Shift);
}

void TKelTimePickerDropDown::ForwardControlKeyUp(TObject* Sender, Word& Key, TShiftState Shift) {
    if (!PageOrArrow(Key) || Shift.Contains(ssAlt)) TKelCustomDropDown::ForwardControlKeyUp(Sender, Key, Shift);
}

void TKelTimePickerDropDown::ForwardControlKeyPress(TObject* Sender, Char& Key) {
    if (PageOrArrow(Word(Key)) && GetKeyState(VK_MENU) >= 0) return;
    TKelCustomDropDown::ForwardControlKeyPress(Sender, Key);
}

// ---- Colour styles ----

void TKelTimePickerDropDown::DoSetComponentStyle(TKelStyle AStyle) {
    TKelCustomDropDown::DoSetComponentStyle(AStyle);
    // The custom style leaves the colours set by the user as they are.
    if (AStyle == tsCustom) return;
    SetColor(clWindow);
    Font()->SetColor(clWindowText);
    TWatchAppearance* A = FWatchAppearance.get();
    SetWatchColorStyle(A, AStyle);
    A->SetCenterPointOuterBorderColor(0);
    // The rows below are filled by position, so the order of these fields and of the values in
    // each row must change together.
    struct TRow {
        TKelStyle Style;
        TColor Fonts, Edit, Face, Border, Center, Hour, Minute, HourPointer, MinutePointer, Second;
    };
    static const TRow Rows[] = {
        {tsOffice2019White, 0x444648, clWindow, 0xFFFFFF, 0xC4C6C8, 0xE3BDA3, 0xB0784A, 0x444648, 0xE3BDA3, 0xF2E1D5,
         0xFAECE3},
        {tsOffice2019Gray, 0x232425, 0xD4D4D4, 0xB8BBBE, 0x666666, 0x666666, 0x86888A, 0x232425, 0x666666, 0x969696,
         0x939597},
        {tsOffice2019Black, 0xFFFFFF, 0x444444, 0x303132, 0xADB0B3, 0x828282, 0xFFFFFF, 0xFFFFFF, 0x828282, 0x686868,
         0x444648},
    };
    // A style without a row keeps the colours set above; a row found here overrides them.
    for (const TRow& R : Rows) {
        if (R.Style != AStyle) continue;
        A->HourFont()->SetColor(R.Fonts);
        A->AMPMFont()->SetColor(R.Fonts);
        Font()->SetColor(R.Fonts);
        SetColor(R.Edit);
        A->StoreAMPMColors(R.Face, R.Face);
        A->SetBackgroundColor(R.Face);
        // Both background colours are the same, which gives the face one even colour.
        A->SetBackgroundColorTo(R.Face);
        A->SetBorderColor(R.Border);
        A->SetCenterPointBorderColor(R.Center);
        A->SetCenterPointColor(R.Center);
        A->SetHourColor(R.Hour);
        A->SetMinuteColor(R.Minute);
        A->SetHourPointer(R.HourPointer);
        A->SetMinutePointer(R.MinutePointer);
        // These styles draw the pointers without a shadow, whatever SetWatchColorStyle chose
        // before.
        A->SetHourPointerShadow(clNone);
        A->SetMinutePointerShadow(clNone);
        A->SetSecondPointer(R.Second);
    }
}
