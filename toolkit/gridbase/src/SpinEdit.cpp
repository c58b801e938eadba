// The spin editor: value accessors, stepping by kind and caret field, the
// character filter and the layout of the edit and its button pair.

#include "gridbase/SpinEdit.h"

#include "graphics/Canvas.h"
#include "gridbase/EditorLayout.h"
#include "rtl/Character.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/StringUtils.h"
#include "vcl/ControlMessages.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Messages.h"
#include "windowing/Paint.h"
#include "windowing/SystemMetrics.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace winapi;

namespace {

// Turns the text of an edit field into a steppable integer, float, date or time. The text is the
// working value: a step parses it, adds the increment and writes it back through the writer of the
// current kind, which applies the limits and, for dates and times, keeps the caret in its field.
// Arrow keys and the button pair meet in the same step routine, and typed characters pass a filter
// that depends on the kind and the locale's separators. Leaving the control brings a value outside
// the limits back inside. The layout code raises a height that is too small, then places the
// button and fits the text rectangle beside it.
std::atomic<Integer> BeepCount{0};

constexpr Double MillisecondsPerDay = 86400000.0;

// 1-based position of the first C in Text after From (0: none).
Integer PosAfter(Char C, const String& Text, Integer From = 0) {
    // From is a 0-based index, which equals the 1-based position of the previous hit, so passing a
    // result back in continues just behind that separator. In "12/05/2024" the first call gives 3,
    // and a call with From = 3 gives 6.
    const size_t P = Text.find(C, size_t(From));
    return P == String::npos ? 0 : Integer(P) + 1;
}

// The caret after a date or time was written anew: where it was, but within
// the field it was in (fields lie between separators; a caret at a field's
// end, before its separator, is in that field, as the steps read it). A
// field that grew or shrank ("9" and "10") thus keeps the caret, and the
// next step steps the same field.
Integer CaretInSameField(const String& Before, const String& After, Integer Caret, Char Separator) {
    // Both ends of a range are caret positions and belong to the field: "9:05" gives {0,1} and
    // {2,4}. There is at least one range, even for empty text, because the last field is added
    // after the loop.
    auto Fields = [Separator](const String& Text) {
        std::vector<std::pair<Integer, Integer>> Ranges; // first and last caret position
        Integer Start = 0;
        for (Integer I = 0; I < Integer(Text.size()); ++I)
            if (Text[size_t(I)] == Separator) {
                Ranges.push_back({Start, I});
                Start = I + 1;
            }
        Ranges.push_back({Start, Integer(Text.size())});
        return Ranges;
    };
    const auto Old = Fields(Before), New = Fields(After);
    size_t F = 0;
    // The search stops at the last field, so a caret beyond the final range still counts as being
    // in it.
    while (F + 1 < Old.size() && Caret > Old[F].second)
        ++F;
    // The new text can have fewer fields than the old one, for instance when seconds are no longer
    // shown. The caret is then only kept within the text.
    if (F >= New.size()) return std::min(Caret, Integer(After.size()));
    // With the caret at 2 in "10:00", a step down to "9:00" shrinks the hour field to {0,1} and
    // the caret moves to 1. Left at 2 it would stand in the minutes, and the next step would
    // change those.
    return std::clamp(Caret, New[F].first, New[F].second);
}

// How many C the text holds outside the selection.
Integer CountOutside(Char C, const String& Text, Integer SelStart, Integer SelLength) {
    Integer N = 0;
    // A typed key replaces the selection, so characters inside it do not count against a limit on
    // separators or signs.
    for (Integer I = 0; I < Integer(Text.size()); ++I)
        if (Text[size_t(I)] == C && (I < SelStart || I >= SelStart + SelLength)) ++N;
    return N;
}

// The time of day of a day count, in whole milliseconds.
TDateTime TimeOfDay(Double Days) {
    // Rounding comes first because fractions such as 1/1440 are not exact in binary; without it,
    // repeated steps could drift to just below a full minute.
    Double Ms = std::round(Days * MillisecondsPerDay);
    Ms = std::fmod(Ms, MillisecondsPerDay);
    // fmod keeps the sign of its first argument. One minute before midnight gives -60000 ms, which
    // becomes 86340000, or 23:59. The result is at least 0 and less than 1.
    if (Ms < 0) Ms += MillisecondsPerDay;
    return Ms / MillisecondsPerDay;
}

} // namespace

// A refused key or step only raises this counter; no sound is made here.
void EditorBeep() { ++BeepCount; }
Integer EditorBeepCount() { return BeepCount.load(); }

const TClassInfo& TVazSpinEdit::StaticClassInfo() {
    using C = TVazSpinEdit;
    // Built once, on the first call, and shared by all instances. The two float limits and the two
    // float increments carry no declared default, unlike the other properties here.
    static const TClassInfo Info = TClassBuilder<C, TCustomMaskEdit>()
                                       .Property(u"SpinType", &C::SpinType, &C::SetSpinType)
                                       .Default(sptNormal)
                                       .Property(u"MinValue", &C::MinValue, &C::SetMinValue)
                                       .Default(0)
                                       .Property(u"MaxValue", &C::MaxValue, &C::SetMaxValue)
                                       .Default(100)
                                       .Property(u"MinFloatValue", &C::MinFloatValue, &C::SetMinFloatValue)
                                       .Property(u"MaxFloatValue", &C::MaxFloatValue, &C::SetMaxFloatValue)
                                       .Property(u"Increment", &C::Increment, &C::SetIncrement)
                                       .Default(1)
                                       .Property(u"IncrementFloat", &C::IncrementFloat, &C::SetIncrementFloat)
                                       .Property(u"IncrementFloatPage", &C::IncrementFloatPage,
                                                 &C::SetIncrementFloatPage)
                                       .Property(u"IncrementHours", &C::IncrementHours, &C::SetIncrementHours)
                                       .Default(1)
                                       .Property(u"IncrementMinutes", &C::IncrementMinutes, &C::SetIncrementMinutes)
                                       .Default(1)
                                       .Property(u"IncrementSeconds", &C::IncrementSeconds, &C::SetIncrementSeconds)
                                       .Default(1)
                                       .Property(u"Precision", &C::Precision, &C::SetPrecision)
                                       .Default(0)
                                       .Property(u"ShowSeconds", &C::ShowSeconds, &C::SetShowSeconds)
                                       .Default(true)
                                       .Property(u"EditorEnabled", &C::EditorEnabled, &C::SetEditorEnabled)
                                       .Default(true)
                                       .Property(u"ReturnIsTab", &C::ReturnIsTab, &C::SetReturnIsTab)
                                       .Default(false)
                                       .Property(u"ExcelStyleDecimalSeparator", &C::ExcelStyleDecimalSeparator,
                                                 &C::SetExcelStyleDecimalSeparator)
                                       .Default(false)
                                       .Property(u"AllowEmptyValue", &C::AllowEmptyValue, &C::SetAllowEmptyValue)
                                       .Default(false)
                                       .Property(u"Direction", &C::Direction, &C::SetDirection)
                                       .Default(spVertical)
                                       .Property(u"EditAlign", &C::EditAlign, &C::SetEditAlign)
                                       .Default(eaLeft)
                                       .Property(u"SpinFlat", &C::SpinFlat, &C::SetSpinFlat)
                                       .Default(false)
                                       .Property(u"SpinTransparent", &C::SpinTransparent, &C::SetSpinTransparent)
                                       .Default(false)
                                       .Build();
    return Info;
}

TVazSpinEdit::TVazSpinEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    // The editor is both owner and parent of the button pair, and the button is told to use the
    // editor as its focus control.
    FButton = new TVazSpinButton(this);
    FButton->SetBounds(0, 0, 15, 17);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    FButton->SetFocusControl(this);
    // Through the virtual operations, so that overrides take part.
    FButton->OnUpClick = [this](TObject* Sender) { UpButtonClick(Sender); };
    FButton->OnDownClick = [this](TObject* Sender) { DownButtonClick(Sender); };
    // ReadDateValue takes "0" as no date yet, so a new editor switched to the date kind starts
    // from the present day. Changing this initial text would break that link.
    SetText(u"0");
}

// The button was created with this editor as its owner, so it is not deleted here. Resize and
// PlaceButton test the pointer before using it.
TVazSpinEdit::~TVazSpinEdit() { FButton = nullptr; }

// ---- Limits and values --------------------------------------------------------------------------------

Integer TVazSpinEdit::ClampInt(Integer V) const {
    // Equal limits mean no limit at all. Otherwise min and max put the limits in order first,
    // because std::clamp requires the lower bound not to exceed the upper one. With 0 and 100, 150
    // becomes 100; with 0 and 0 it stays 150.
    if (FMinValue == FMaxValue) return V;
    return std::clamp(V, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
}

Double TVazSpinEdit::ClampFloat(Double V) const {
    if (FMinFloatValue == FMaxFloatValue) return V;
    return std::clamp(V, std::min(FMinFloatValue, FMaxFloatValue), std::max(FMinFloatValue, FMaxFloatValue));
}

TDateTime TVazSpinEdit::ClampDate(TDateTime V) const {
    // Equal limits switch the check off here as well. WriteTimeValue and DoExit use this pair of
    // limits for times too.
    if (FMinDateValue == FMaxDateValue) return V;
    return std::clamp(V, std::min(FMinDateValue, FMaxDateValue), std::max(FMinDateValue, FMaxDateValue));
}

// Empty text counts as 0, while text that is no integer counts as the lower limit. The result is
// not clamped, which lets DoExit notice a typed value outside the limits.
Integer TVazSpinEdit::ReadValue() const {
    const String T = Trim(Text());
    if (T.empty()) return 0;
    Integer V = 0;
    return TryStrToInt(T, V) ? V : FMinValue;
}

void TVazSpinEdit::WriteValue(Integer Value) {
    SetText(IntToStr(ClampInt(Value)));
    // When typing is disabled the whole text is kept selected, so the new value is highlighted
    // after each write.
    if (!FEditorEnabled) SelectAll();
}

// Text that is no number reads as the float lower limit.
Double TVazSpinEdit::ReadFloatValue() const {
    Double V = 0;
    return TryStrToFloat(Trim(Text()), V, FormatSettings) ? V : FMinFloatValue;
}

void TVazSpinEdit::WriteFloatValue(Double Value) {
    Value = ClampFloat(Value);
    // A precision of 0 does not mean no decimals: it selects the general format, which shows the
    // digits the value needs. With precision 2, 3.5 is written with two decimals, as 3.50 where
    // the separator is a point.
    if (FPrecision != 0)
        SetText(FloatToStrF(Value, ffFixed, 15, FPrecision, FormatSettings));
    else
        SetText(FloatToStr(Value, FormatSettings));
}

TDateTime TVazSpinEdit::ReadDateValue() const {
    const String T = Text();
    // An empty field or the constructor's "0" reads as the present moment, including its time of
    // day. Any other text that is no date reads as the lower date limit.
    if (T.empty() || T == u"0") return Now();
    TDateTime V = 0;
    return TryStrToDate(T, V, FormatSettings) ? V : FMinDateValue;
}

void TVazSpinEdit::WriteDateValue(TDateTime Value) {
    FDateValue = Value;
    // While the form is loading, the raw value is only stored, since limits may still be read
    // after it. Loaded later writes the text and applies the limits.
    if (ComponentState().Contains(csLoading)) return;
    FDateValue = ClampDate(Value);
    // Caret and old text must be fetched before SetText replaces them, because CaretInSameField
    // compares the old fields with the new ones.
    const Integer Caret = SelStart();
    const String Before = Text();
    SetText(DateToStr(FDateValue, FormatSettings));
    SetSelStart(CaretInSameField(Before, Text(), Caret, FormatSettings.DateSeparator));
}

TDateTime TVazSpinEdit::ReadTimeValue() const {
    TDateTime V = 0;
    // Text that is no time reads as midnight, not as a lower limit as in the other kinds.
    return TryStrToTime(Trim(Text()), V, FormatSettings) ? V : 0;
}

void TVazSpinEdit::WriteTimeValue(TDateTime Value) {
    FTimeValue = Value;
    // As with dates, loading only stores the value; Loaded produces the text.
    if (ComponentState().Contains(csLoading)) return;
    FTimeValue = ClampDate(Value);
    const Integer Caret = SelStart();
    const String Before = Text();
    // Without seconds the text has a single separator, and StepTime then treats everything behind
    // it as minutes.
    SetText(FShowSeconds ? TimeToStr(FTimeValue, FormatSettings) : FormatDateTime(u"h:nn", FTimeValue, FormatSettings));
    SetSelStart(CaretInSameField(Before, Text(), Caret, FormatSettings.TimeSeparator));
}

void TVazSpinEdit::WriteSpinType(TVazSpinType Value) {
    FSpinType = Value;
    // The current text is read as the new kind and written back in that kind's format, so the
    // limits apply at once. Text the new kind cannot read falls back to whatever that kind's
    // reader returns.
    switch (FSpinType) {
    case sptNormal: WriteValue(ReadValue()); break;
    case sptFloat: WriteFloatValue(ReadFloatValue()); break;
    case sptDate: WriteDateValue(ReadDateValue()); break;
    case sptTime: WriteTimeValue(ReadTimeValue()); break;
    }
}

void TVazSpinEdit::SetPrecision(Integer Value) {
    FPrecision = Value;
    // The text is written again only for floats, the one kind whose format uses the precision.
    if (FSpinType == sptFloat) WriteFloatValue(ReadFloatValue());
}

void TVazSpinEdit::Loaded() {
    TCustomMaskEdit::Loaded();
    // The stored date or time must reach the text before WriteSpinType runs, because that call
    // reads its value from the text and would otherwise replace the loaded one. WriteSpinType then
    // applies the limits that were loaded in the meantime.
    if (FSpinType == sptDate) SetText(DateToStr(FDateValue, FormatSettings));
    if (FSpinType == sptTime)
        SetText(FShowSeconds ? TimeToStr(FTimeValue, FormatSettings) : FormatDateTime(u"h:nn", FTimeValue, FormatSettings));
    WriteSpinType(FSpinType);
}

// ---- Spinning -----------------------------------------------------------------------------------------

void TVazSpinEdit::SpinUp(bool Page) { Step(true, Page); }
void TVazSpinEdit::SpinDown(bool Page) { Step(false, Page); }
void TVazSpinEdit::UpButtonClick(TObject*) { SpinUp(false); }
void TVazSpinEdit::DownButtonClick(TObject*) { SpinDown(false); }

void TVazSpinEdit::Step(bool Up, bool Page) {
    // A read-only editor refuses the step here, which covers keys and buttons alike, as both end
    // in this method.
    if (ReadOnly()) {
        EditorBeep();
        return;
    }
    switch (FSpinType) {
    // The sum may pass a limit; WriteValue brings it back. With a maximum of 100 and an increment
    // of 5, 98 steps to 103 and is written as 100.
    case sptNormal: WriteValue(ReadValue() + (Up ? FIncrement : -FIncrement)); break;
    case sptFloat: {
        // Only floats have a page increment. For the other kinds a page step equals a normal one.
        const Double Inc = Page ? FIncrementFloatPage : FIncrementFloat;
        WriteFloatValue(ReadFloatValue() + (Up ? Inc : -Inc));
        break;
    }
    case sptDate: StepDate(Up); break;
    case sptTime: StepTime(Up); break;
    }
}

// The field under the caret is stepped. A year step from 29 February, or a
// month step to a shorter month, keeps the last day of the month.
void TVazSpinEdit::StepDate(bool Up) {
    const String Format = AnsiUpperCase(FormatSettings.ShortDateFormat);
    const size_t M = Format.find(u'M'), D = Format.find(u'D');
    // The date format is consulted only to see whether the month comes before the day; a format
    // without a day counts as month first.
    FUsDates = M != String::npos && (D == String::npos || M < D);
    const String T = Text();
    const Integer S = SelStart();
    const Integer P1 = PosAfter(FormatSettings.DateSeparator, T);
    // For "12/05/2024" P1 is 3 and P2 is 6: caret positions 0 to 2 are the first field, 3 to 5 the
    // second, and 6 onwards the year. With fewer than two separators P2 is 0.
    const Integer P2 = P1 > 0 ? PosAfter(FormatSettings.DateSeparator, T, P1) : 0;
    const Integer Delta = Up ? 1 : -1;
    const TDateTime Current = ReadDateValue();
    const TDateTime Day = std::floor(Current);
    // The time of day is split off because the year step rebuilds the date from year, month and
    // day, which would lose it. It is added again after encoding.
    const TDateTime Time = Current - Day;
    TDateTime Result;
    auto StepMonth = [&] { return IncMonth(Current, Delta); };
    auto StepDay = [&] { return Current + Delta; };
    if (S < P1) {
        Result = FUsDates ? StepMonth() : StepDay();
    } else if (S >= P2) {
        Word Y, Mo, Dd;
        DecodeDate(Day, Y, Mo, Dd);
        const Integer NewYear = std::clamp(Integer(Y) + Delta, 1, 9999);
        // EncodeDate needs a day that exists. From 29 February 2024 a step up gives 2025, whose
        // February has 28 days, so the day becomes 28.
        const Word NewDay = std::min<Word>(Dd, DaysInAMonth(Word(NewYear), Mo));
        Result = EncodeDate(Word(NewYear), Mo, NewDay) + Time;
    } else {
        Result = FUsDates ? StepDay() : StepMonth();
    }
    // The write applies the date limits and puts the caret back in the stepped field, so repeated
    // steps change the same part.
    WriteDateValue(Result);
}

// The field under the caret is stepped; any step, however large, moves the
// time of day round the clock.
void TVazSpinEdit::StepTime(bool Up) {
    const String T = Text();
    const Integer S = SelStart();
    const Integer P1 = PosAfter(FormatSettings.TimeSeparator, T);
    const Integer P2 = P1 > 0 ? PosAfter(FormatSettings.TimeSeparator, T, P1) : 0;
    Double Step;
    // Each step is a fraction of a day: 24 hours, 1440 minutes or 86400 seconds. An hour up from
    // 23:30 passes 1.0, and TimeOfDay brings it back to 0:30 without carrying into a date.
    if (S < P1)
        Step = FIncrementHours / 24.0;
    else if (FShowSeconds && S >= P2)
        Step = FIncrementSeconds / 86400.0;
    else
        Step = FIncrementMinutes / 1440.0;
    WriteTimeValue(TimeOfDay(ReadTimeValue() + (Up ? Step : -Step)));
}

// ---- Keys ---------------------------------------------------------------------------------------------

bool TVazSpinEdit::IsValidChar(Char& Key) {
    const TFormatSettings& FS = FormatSettings;
    const Char DS = FS.DecimalSeparator, TS = FS.ThousandSeparator, DoV = FS.TimeSeparator,
               DtS = FS.DateSeparator;
    // Backspace is settled first, because the integer rule further down refuses everything except
    // digits and the minus sign.
    if (Key == u'\b') return FEditorEnabled;
    const String T = Text();
    const Integer SS = SelStart(), SL = SelLength();
    // This is the widest set of keys; the rules below only narrow it. Carriage return is left out
    // of the control keys that pass.
    bool Result = Key == DS || Key == TS || Key == DoV || Key == DtS || IsNumber(Key) || Key == u'-' ||
                  (Key < 32 && Key != u'\r');
    const bool NumberType = FSpinType == sptNormal || FSpinType == sptFloat;
    auto SignLike = [&](Char C) { return C == DS || C == TS || C == u'-' || C == u'+'; };
    // A time separator outside the time kind is accepted only in a number, and only when the same
    // character also serves there as a decimal or thousand separator or as a sign. The next line
    // does the same for the date separator, so a "-" that separates dates can still be typed as a
    // minus.
    if (Key == DoV && FSpinType != sptTime) Result = Result && SignLike(DoV) && NumberType;
    if (Key == DtS && FSpinType != sptDate) Result = Result && SignLike(DtS) && NumberType;
    // In a date (or time) whose separator is "-", the key is that separator:
    // at most two of them, wherever the caret is.
    const bool MinusSeparates =
        (FSpinType == sptDate && DtS == u'-') || (FSpinType == sptTime && DoV == u'-');
    if (Key == u'-' && Result) {
        if (MinusSeparates)
            Result = CountOutside(u'-', T, SS, SL) < 2;
        else if (!NumberType)
            Result = false;
        else if (CountOutside(u'-', T, SS, SL) > 0)
            Result = false;
        else if (SS > 0)
            Result = false;
    }
    if (FSpinType == sptNormal && !(IsNumber(Key) || Key == u'-')) Result = false;
    if (FSpinType == sptFloat && Result && Key != 27 && Key != u'\r' && Key != u'\b') {
        if (Key == TS) Result = false;
        if (Key == DS && CountOutside(DS, T, SS, SL) > 0) Result = false;
        const Integer P = PosAfter(DS, T);
        // No further digit fits once the decimals are full. With precision 2 and "3.14", P is 2
        // and the length 4 reaches 2 + 2, so a digit typed behind the separator is refused. In
        // front of it, or over a selection, typing goes on.
        if (Result && FPrecision > 0 && P > 0 && SS >= P && SL == 0 && Integer(T.size()) >= P + FPrecision)
            Result = false;
    }
    // Two separators make three fields, the most that StepTime can tell apart; the date rule below
    // matches StepDate in the same way.
    if (FSpinType == sptTime && Key == DoV && CountOutside(DoV, T, SS, SL) >= 2) Result = false;
    if (FSpinType == sptDate && Key == DtS && CountOutside(DtS, T, SS, SL) >= 2) Result = false;
    // With typing disabled, printable characters are refused while control keys that got this far
    // still pass.
    if (!FEditorEnabled && Result && (Key >= 32 || Key == u'.')) Result = false;
    return Result;
}

void TVazSpinEdit::HandleKeyDown(Word& Key, TShiftState Shift) {
    if (Key == VK_RETURN && FReturnIsTab) {
        Key = VK_TAB;
        // The key is changed for the handlers of this message, and a Tab key press is also posted
        // so that it arrives as a message of its own. Posting needs a window, hence the handle
        // check.
        if (HandleAllocated()) PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    // Delete arrives as a key press and not as a character, so IsValidChar does not see it and it
    // has to be blocked here.
    if (Key == VK_DELETE && !FEditorEnabled) Key = 0;
    TCustomMaskEdit::KeyDown(Key, Shift);
}

void TVazSpinEdit::HandleKeyPress(Char& Key) {
    if (!IsValidChar(Key)) {
        // A zero key marks the character as consumed, and the base class is not called for it.
        Key = 0;
        EditorBeep();
    }
    if (Key != 0) TCustomMaskEdit::KeyPress(Key);
}

// The numeric keypad's decimal key (bit 22 of the key data: 0x40 of its
// scan code) types the locale decimal separator.
void TVazSpinEdit::HandleWMChar(TMessage& Message) {
    // The character is exchanged before the base class handles the message, so later handling sees
    // the locale's separator. A point from the main keyboard lacks the bit and stays a point.
    if (Message.WParam == u'.' && FExcelStyleDecimalSeparator && (Message.LParam & (LPARAM(1) << 22)) != 0)
        Message.WParam = WPARAM(FormatSettings.DecimalSeparator);
    TCustomMaskEdit::WndProc(Message);
}

void TVazSpinEdit::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
        // The four stepping keys do not reach the base class, so they do not move the caret, on
        // which the date and time steps depend. The arrows go through the virtual click methods,
        // so an override of those sees keys as well as buttons.
        switch (Message.WParam) {
        case VK_PRIOR: SpinUp(true); break;
        case VK_NEXT: SpinDown(true); break;
        case VK_UP: UpButtonClick(this); break;
        case VK_DOWN: DownButtonClick(this); break;
        default: TCustomMaskEdit::WndProc(Message); return;
        }
        Message.Result = 0;
        return;
    case WM_CHAR:
        HandleWMChar(Message);
        return;
    case WM_PASTE:
    case WM_CUT:
        // Paste and cut change the text without passing the character filter, so they are dropped
        // whenever the text may not be edited.
        if (FEditorEnabled && !ReadOnly()) TCustomMaskEdit::WndProc(Message);
        return;
    default:
        break;
    }
    TCustomMaskEdit::WndProc(Message);
}

void TVazSpinEdit::DoEnter() {
    // GetKeyState is negative while the key is down. Entering an editable field by mouse leaves
    // out the selection so the click can place the caret; with typing disabled everything is
    // selected in either case.
    if (AutoSelect() && (!(GetKeyState(VK_LBUTTON) < 0) || !FEditorEnabled)) SelectAll();
    TCustomMaskEdit::DoEnter();
}

void TVazSpinEdit::DoExit() {
    TCustomMaskEdit::DoExit();
    switch (FSpinType) {
    case sptNormal: {
        const Integer V = ReadValue();
        // The text is rewritten only when its value lies outside the limits, so a value in range
        // keeps the form in which it was typed. The writer does the clamping itself, so it gets
        // the raw value.
        if (ClampInt(V) != V) WriteValue(V);
        break;
    }
    case sptFloat: {
        const Double V = ReadFloatValue();
        if (ClampFloat(V) != V) WriteFloatValue(V);
        break;
    }
    case sptDate: {
        const TDateTime V = ReadDateValue();
        if (ClampDate(V) != V) WriteDateValue(V);
        break;
    }
    case sptTime: {
        const TDateTime V = ReadTimeValue();
        if (ClampDate(V) != V) WriteTimeValue(V);
        break;
    }
    }
}

// ---- Layout -------------------------------------------------------------------------------------------

void TVazSpinEdit::SetDirection(TSpinDirection Value) {
    FDirection = Value;
    FButton->SetDirection(Value);
    Relayout();
}

void TVazSpinEdit::SetSpinFlat(bool Value) {
    FSpinFlat = Value;
    FButton->UpButton()->SetFlat(Value);
    FButton->DownButton()->SetFlat(Value);
}

void TVazSpinEdit::SetSpinTransparent(bool Value) {
    FSpinTransparent = Value;
    FButton->UpButton()->SetTransparent(Value);
    FButton->DownButton()->SetTransparent(Value);
    Relayout();
}

// Our edit keeps its text in the formatting rectangle on one line, so the
// alignment needs no multi-line window style.
void TVazSpinEdit::SetEditAlign(TEditAlign Value) {
    FEditAlign = Value;
    SetAlignment(Value == eaRight ? taRightJustify : Value == eaCenter ? taCenter : taLeftJustify);
}

void TVazSpinEdit::SetIsWinXP(bool Value) {
    FIsWinXP = Value;
    FButton->SetIsWinXP(Value);
}

void TVazSpinEdit::Relayout() {
    // The width ends as it was, but the two changes run Resize, which places the button and sets
    // the text rectangle again.
    SetWidth(Width() + 1);
    SetWidth(Width() - 1);
}

void TVazSpinEdit::CreateWnd() {
    TCustomMaskEdit::CreateWnd();
    // The text rectangle belongs to the window, so it must be set again each time a window is
    // created.
    SetEditRect();
}

void TVazSpinEdit::SetEditRect() {
    if (!HandleAllocated()) return;
    const Integer X = BorderStyle() == bsNone ? 3 : 0;
    // The right edge leaves room for the button. With a client width of 100 and a button of 15 it
    // is 83, or 80 without a border, where X is 3. EM_SETRECTNP sets the rectangle without
    // redrawing.
    TRect R{X, X, ClientWidth() - FButton->Width() - X - 2, ClientHeight() + 1};
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

// The font's height with a quarter of the smaller of the system font's and
// the control font's heights, and the single border.
Integer TVazSpinEdit::MinHeight() {
    return EditTextHeight(Font()) + 2 + (BorderStyle() == bsSingle ? 4 * GetSystemMetrics(SM_CYBORDER) : 0);
}

void TVazSpinEdit::PlaceButton() {
    if (!FButton) return;
    const Integer BW = FButton->Width();
    if (Ctl3D()) {
        // With a border the button stays 5 pixels short of the outer width; without one, only 1.
        // For a width of 100 and a button of 15, the left edge is 80 or 84. The height follows the
        // same offset and is kept from going negative.
        const Integer Extra = BorderStyle() == bsNone ? 4 : 0;
        FButton->SetBounds(Width() - BW - 5 + Extra, 0, BW, std::max(Height() - 5 + Extra, 0));
    } else {
        FButton->SetBounds(Width() - BW, 1, BW, std::max(Height() - 3, 0));
    }
}

void TVazSpinEdit::Resize() {
    TCustomMaskEdit::Resize();
    // SetHeight below leads back into this method. The flag makes that inner call return after the
    // base class part, so the layout runs once, for the final height.
    if (FPlacing || !FButton) return;
    FPlacing = true;
    // (The height raised here would come back through this resize; the
    // button is placed for the final height either way.)
    const Integer Min = MinHeight();
    if (Height() < Min) SetHeight(Min);
    PlaceButton();
    SetEditRect();
    FPlacing = false;
}
