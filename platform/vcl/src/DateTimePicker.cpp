// The date-time picker: fields, the caret among them, typing and stepping,
// the check box, the drop-down calendar, text entry and the notifications.

#include "vcl/DateTimePicker.h"

#include "DateTimeFields.h"
#include "graphics/DeviceContext.h"
#include "graphics/GdiControls.h"
#include "graphics/GdiText.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "vcl/MonthCalendar.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/PopupOwnerWatch.h"
#include "windowing/PopupPlacement.h"
#include "windowing/PopupStacking.h"
#include "windowing/SystemMetrics.h"
#include "windowing/Window.h"

#include <algorithm>
#include <cmath>

using namespace winapi;

// Shows a date-time as a row of fields and lets the user change it by digits, arrow keys, up-down
// buttons, a drop-down calendar or free text. FField indexes the editable parts, with -1 for the
// check box, and FTyped holds digits of a number still being typed. User input ends in UserChange,
// which refuses days out of range and notifies; the property setters change the value without a
// notification. Notifications go to the parent window as WM_NOTIFY, and the CN_NOTIFY case of
// WndProc turns them into events. Settings that shape the format must end in FormatChanged,
// because the parsed fields are cached.
const TClassInfo& TDateTimePicker::StaticClassInfo() {
    using P = TDateTimePicker;
    static const TClassInfo Info =
        TClassBuilder<P, TCustomControl>()
            .Property(u"DateTime", &P::DateTime, &P::SetDateTime)
            .Property(u"Date", &P::Date, &P::SetDate)
            .Property(u"Time", &P::Time, &P::SetTime)
            .Property(u"Kind", &P::Kind, &P::SetKind)
            .Default(dtkDate)
            .Property(u"DateMode", &P::DateMode, &P::SetDateMode)
            .Default(dmComboBox)
            .Property(u"DateFormat", &P::DateFormat, &P::SetDateFormat)
            .Default(dfShort)
            .Property(u"Format", &P::Format, &P::SetFormat)
            .Property(u"MinDate", &P::MinDate, &P::SetMinDate)
            .Property(u"MaxDate", &P::MaxDate, &P::SetMaxDate)
            .Property(u"ShowCheckbox", &P::ShowCheckbox, &P::SetShowCheckbox)
            .Default(false)
            .Property(u"Checked", &P::Checked, &P::SetChecked)
            .Default(true)
            .Property(u"ParseInput", &P::ParseInput, &P::SetParseInput)
            .Default(false)
            .Property(u"OnChange", &P::OnChange, [](P& C, TNotifyEvent E) { C.OnChange = std::move(E); })
            .Property(u"OnDropDown", &P::OnDropDown, [](P& C, TNotifyEvent E) { C.OnDropDown = std::move(E); })
            .Property(u"OnCloseUp", &P::OnCloseUp, [](P& C, TNotifyEvent E) { C.OnCloseUp = std::move(E); })
            .Build();
    return Info;
}

SYSTEMTIME DateTimeToSystemTime(TDateTime Value) {
    SYSTEMTIME Result;
    DecodeDateTime(Value, Result.wYear, Result.wMonth, Result.wDay, Result.wHour, Result.wMinute, Result.wSecond,
                   Result.wMilliseconds);
    // SYSTEMTIME counts weekdays from 0 for Sunday, DayOfWeek from 1.
    Result.wDayOfWeek = Word(DayOfWeek(Value) - 1);
    return Result;
}

// False when the fields make no valid date and time. The weekday in the record is not looked at.
bool TrySystemTimeToDateTime(const SYSTEMTIME& Time, TDateTime& Value) {
    return TryEncodeDateTime(Time.wYear, Time.wMonth, Time.wDay, Time.wHour, Time.wMinute, Time.wSecond,
                             Time.wMilliseconds, Value);
}

namespace detail {

// The drop-down calendar: a pop-up that leaves the focus and the keys with
// the picker; a day clicked is the picker's new date.
class TPickerCalendar : public TMonthCalendar {
public:
    // The picker is passed as the owner and also kept by reference, so the calendar must not
    // outlive it. It starts hidden; PlaceCalendar shows its window once it has a position.
    explicit TPickerCalendar(TDateTimePicker& Picker) : TMonthCalendar(&Picker), FPicker(Picker) {
        SetVisible(false);
        SetTabStop(false);
    }
    // Keys the picker passes on while the calendar is open.
    void Key(Word VirtualKey) {
        // KeyDown takes its key by reference and may change it, so it gets a copy.
        Word Key = VirtualKey;
        KeyDown(Key, TShiftState{});
    }

protected:
    void CreateParams(TCreateParams& Params) override {
        TMonthCalendar::CreateParams(Params);
        // The inherited child style is replaced by a pop-up without a parent, so the calendar can
        // reach beyond the picker's form. The no-activate style keeps the picker's form active
        // when the calendar is clicked.
        Params.Style = (Params.Style & ~DWORD(WS_CHILD)) | WS_POPUP | WS_BORDER;
        Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
        Params.WndParent = nullptr;
    }
    bool TakesFocusOnClick() const override { return false; }
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
        // Set only while the inherited handler runs, which is how UserSelect tells a click from a
        // move by keys.
        FByMouse = Button == mbLeft;
        TMonthCalendar::MouseDown(Button, Shift, X, Y);
        FByMouse = false;
    }
    void UserSelect(TDateTime Value) override {
        TMonthCalendar::UserSelect(Value);
        // Moving by keys changes just the calendar's day, and the picker takes it on Enter. A
        // click takes it at once, but a click on a day out of range leaves the calendar open.
        if (FByMouse && InRange(Value)) FPicker.CalendarPicked(Date());
    }

private:
    TDateTimePicker& FPicker;
    bool FByMouse = false;
};

} // namespace detail

using detail::TDateTimeFields;
using detail::TFieldKind;
using detail::TFieldPart;

namespace {

// In pixels. The box starts at 3 and so ends at 16, four short of where the fields begin.
constexpr Integer CheckboxSize = 13;
constexpr Integer CheckboxRoom = 20; // the fields start here when the check box shows
constexpr Integer TextLeft = 2;

TDateTime WholeDay(TDateTime Value) {
    // A date-time counts days, with the time as the fraction: 45000.75 is day 45000 at 18:00.
    return std::floor(Value);
}

TDateTime TimeOfDay(TDateTime Value) {
    // Takes off the same floor as WholeDay, so the two results add up to the value again.
    return Value - std::floor(Value);
}

// Measures text in a font without a window.
class TTextMeasure {
public:
    explicit TTextMeasure(const TFont* Font) : FDC(CreateCompatibleDC(nullptr)) {
        FOld = SelectObject(FDC, Font->Handle());
    }
    ~TTextMeasure() {
        // The earlier font goes back in before the context is deleted, so the caller's font is not
        // left selected in it.
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
    }
    // A copy would delete the same device context twice.
    TTextMeasure(const TTextMeasure&) = delete;
    TTextMeasure& operator=(const TTextMeasure&) = delete;
    Integer Width(const String& Text) const {
        if (Text.empty()) return 0;
        TSize Size;
        GetTextExtentPoint32(FDC, Text, Size);
        return Size.cx;
    }

private:
    HDC FDC;
    HGDIOBJ FOld;
};

} // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks, csFixedHeight});
    InitAppearance(true, clWindow, true);
    SetTabStop(true);
    // The value holds the time as well, even for a picker that shows only the date.
    FDateTime = ::Now();
    SetBounds(0, 0, 186, 21);
}

TDateTimePicker::~TDateTimePicker() = default;

void TDateTimePicker::BeforeDestruction() {
    // Closing sends a notification and may fire an event, so it is done while the object is still
    // whole.
    SetDroppedDown(false);
    TCustomControl::BeforeDestruction();
}

void TDateTimePicker::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.ExStyle |= WS_EX_CLIENTEDGE;
    // The window style mirrors the properties, which is why their setters recreate an existing
    // window.
    if (FKind == dtkTime) Params.Style |= DTS_TIMEFORMAT;
    if (FKind == dtkDate && FDateMode == dmUpDown) Params.Style |= DTS_UPDOWN;
    if (FKind == dtkDate && FDateFormat == dfLong) Params.Style |= DTS_LONGDATEFORMAT;
    if (FShowCheckbox) Params.Style |= DTS_SHOWNONE;
    if (FParseInput) Params.Style |= DTS_APPCANPARSE;
}

// ---- The format ----

const TDateTimeFields& TDateTimePicker::Fields() const {
    // The format is parsed on first use and kept until FormatChanged drops it. A format of the
    // picker's own wins; otherwise one is made from the program's settings as they are at that
    // moment.
    if (!FFields) {
        String Format = FFormat;
        if (Format.empty()) {
            const TFormatSettings& S = FormatSettings;
            bool Time = FKind == dtkTime;
            String Program = Time ? S.LongTimeFormat : FDateFormat == dfLong ? S.LongDateFormat : S.ShortDateFormat;
            Format = TDateTimeFields::FromProgramFormat(Program, Time, S);
        }
        FFields = std::make_unique<TDateTimeFields>(Format);
    }
    return *FFields;
}

void TDateTimePicker::FormatChanged() {
    // Dropped first, because FieldCount below parses the new format.
    FFields.reset();
    FTyped.clear();
    // The current field may be gone: with three fields cut to two, index 2 becomes 1. The upper
    // bound is kept at 0 or more, so the bounds stay in order even for a format without fields.
    FField = std::clamp(FField, FShowCheckbox ? -1 : 0, std::max(FieldCount() - 1, 0));
    Invalidate();
}

String TDateTimePicker::Text() const {
    return Fields().Text(FDateTime);
}

Integer TDateTimePicker::FieldCount() const {
    return Integer(Fields().Editable().size());
}

void TDateTimePicker::SetCurrentField(Integer Index) {
    Integer Lowest = FShowCheckbox ? -1 : 0;
    Index = std::clamp(Index, Lowest, std::max(FieldCount() - 1, 0));
    if (Index == FField) return;
    // Waiting digits belong to the old field, so they are taken before FField changes.
    FinishTyping();
    FField = Index;
    Invalidate();
}

// ---- Properties ----

void TDateTimePicker::SetDateTime(TDateTime Value) {
    // Limits are whole days and 0 means no limit, so any time on the last day is accepted. The
    // check throws before anything has changed.
    if (FMinDate != 0 && WholeDay(Value) < FMinDate)
        throw Exception(u"Date is less than minimum of %s", {DateToStr(FMinDate)});
    if (FMaxDate != 0 && WholeDay(Value) > FMaxDate)
        throw Exception(u"Date exceeds maximum of %s", {DateToStr(FMaxDate)});
    // Half-typed digits are dropped even when the value turns out to be the same.
    FTyped.clear();
    if (Value == FDateTime) return;
    FDateTime = Value;
    // A closed calendar needs no update, since opening it sets the date.
    if (FCalendar && FDroppedDown) FCalendar->SetDate(Value);
    Invalidate();
}

TDateTime TDateTimePicker::Date() const {
    return WholeDay(FDateTime);
}

void TDateTimePicker::SetDate(TDateTime Value) {
    // Replaces the day and keeps the time of day; SetTime does the reverse.
    SetDateTime(WholeDay(Value) + TimeOfDay(FDateTime));
}

TDateTime TDateTimePicker::Time() const {
    return TimeOfDay(FDateTime);
}

void TDateTimePicker::SetTime(TDateTime Value) {
    SetDateTime(WholeDay(FDateTime) + TimeOfDay(Value));
}

void TDateTimePicker::SetKind(TDateTimeKind Value) {
    if (FKind == Value) return;
    // Closed while the old kind still applies, as the calendar exists only for the date kind.
    SetDroppedDown(false);
    FKind = Value;
    if (HandleAllocated()) RecreateWnd();
    FormatChanged();
}

void TDateTimePicker::SetDateMode(TDTDateMode Value) {
    if (FDateMode == Value) return;
    // Closed first, as the up-down mode has no calendar. The mode does not affect the format, so
    // the fields stay parsed.
    SetDroppedDown(false);
    FDateMode = Value;
    if (HandleAllocated()) RecreateWnd();
    Invalidate();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat Value) {
    if (FDateFormat == Value) return;
    FDateFormat = Value;
    if (HandleAllocated()) RecreateWnd();
    FormatChanged();
}

void TDateTimePicker::SetFormat(const String& Value) {
    if (FFormat == Value) return;
    FFormat = Value;
    FormatChanged();
}

void TDateTimePicker::SetMinDate(TDateTime Value) {
    FMinDate = Value == 0 ? 0 : WholeDay(Value);
    // A value below the limit is moved to it and keeps its time: 8.5 with a limit of 10 becomes
    // 10.5. No notification is sent.
    if (FMinDate != 0 && WholeDay(FDateTime) < FMinDate) FDateTime = FMinDate + TimeOfDay(FDateTime);
    if (FCalendar) FCalendar->SetMinDate(FMinDate);
    Invalidate();
}

void TDateTimePicker::SetMaxDate(TDateTime Value) {
    FMaxDate = Value == 0 ? 0 : WholeDay(Value);
    if (FMaxDate != 0 && WholeDay(FDateTime) > FMaxDate) FDateTime = FMaxDate + TimeOfDay(FDateTime);
    if (FCalendar) FCalendar->SetMaxDate(FMaxDate);
    Invalidate();
}

void TDateTimePicker::SetShowCheckbox(bool Value) {
    if (FShowCheckbox == Value) return;
    FShowCheckbox = Value;
    // Without a box the user could not check the picker again, so it counts as checked.
    if (!Value) FChecked = true;
    if (HandleAllocated()) RecreateWnd();
    // Also moves the current field off the box when that is gone.
    FormatChanged();
}

void TDateTimePicker::SetChecked(bool Value) {
    // Without a box the state cannot be changed, so such a picker stays checked.
    if (FChecked == Value || !FShowCheckbox) return;
    FChecked = Value;
    Invalidate();
}

void TDateTimePicker::SetParseInput(bool Value) {
    if (FParseInput == Value) return;
    FParseInput = Value;
    if (HandleAllocated()) RecreateWnd();
}

TMonthCalendar* TDateTimePicker::Calendar() const {
    return FCalendar;
}

bool TDateTimePicker::InRange(TDateTime Value) const {
    // Only the day is compared, so the time of day does not matter to the limits.
    TDateTime Day = WholeDay(Value);
    return (FMinDate == 0 || Day >= FMinDate) && (FMaxDate == 0 || Day <= FMaxDate);
}

// ---- Notifications ----

void TDateTimePicker::NotifyParent(UINT Code, NMHDR& Header) {
    Header.hwndFrom = HandleAllocated() ? Handle() : nullptr;
    Header.idFrom = 0;
    Header.code = Code;
    // The header is the first member of the larger records, so its address is the record's address
    // and the receiver can cast it back.
    LPARAM Record = reinterpret_cast<LPARAM>(&Header);
    // The send is synchronous, so the record may live on the caller's stack and can carry an
    // answer back. Without a parent window the picker handles the notification itself, so its
    // events still fire.
    if (HandleAllocated() && Parent() && Parent()->HandleAllocated())
        SendMessage(Parent()->Handle(), WM_NOTIFY, 0, Record);
    else
        Perform(CN_NOTIFY, 0, Record);
}

void TDateTimePicker::NotifyChange() {
    NMDATETIMECHANGE Change;
    // An unchecked picker reports that it has no date, although the record still holds the last
    // one.
    Change.dwFlags = FChecked ? DWORD(GDT_VALID) : DWORD(GDT_NONE);
    Change.st = DateTimeToSystemTime(FDateTime);
    NotifyParent(DTN_DATETIMECHANGE, Change.nmhdr);
}

// The way in for user changes. False means the day is out of range and nothing was touched; a
// value equal to the old one still counts as accepted.
bool TDateTimePicker::UserChange(TDateTime Value) {
    if (!InRange(Value)) return false;
    bool WasChecked = FChecked;
    // Choosing a value checks the box, and that alone is a change worth a notification even when
    // the value is the same.
    FChecked = true;
    if (Value == FDateTime && WasChecked) return true;
    FDateTime = Value;
    Invalidate();
    NotifyChange();
    return true;
}

void TDateTimePicker::Change() {
    if (OnChange) OnChange(this);
}

void TDateTimePicker::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TDateTimePicker::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

// ---- Editing the fields ----

void TDateTimePicker::MoveField(Integer Delta) {
    Integer Lowest = FShowCheckbox ? -1 : 0;
    Integer Count = FieldCount() - Lowest;
    if (Count <= 0) return;
    // The check box takes part in the round. With a box and three fields there are four places:
    // from field 2 one step right gives (2 + 1 + 1) % 4 = 0, which is -1, the box. The second
    // addition keeps a step left from going negative.
    SetCurrentField(Lowest + ((FField - Lowest + Delta) % Count + Count) % Count);
}

void TDateTimePicker::Step(Integer Delta) {
    // A year still being typed is taken first, so the step starts from it.
    FinishTyping();
    if (FField < 0 || FField >= FieldCount()) return;
    // Two lookups: FField picks an entry of Editable, and that entry is the index into Parts.
    const TFieldPart& Part = Fields().Parts()[size_t(Fields().Editable()[size_t(FField)])];
    UserChange(Fields().Step(Part, FDateTime, Delta));
}

// Digits build the number of the current field. A number that is complete
// (as many digits as the field has, or one that no further digit can
// extend) is taken or, when it makes no valid date in range, refused with
// the field as it was; a first digit that is already a valid value shows
// at once and the field waits for a second.
void TDateTimePicker::TypeDigit(Integer Digit) {
    if (FField < 0 || FField >= FieldCount()) return;
    const TFieldPart& Part = Fields().Parts()[size_t(Fields().Editable()[size_t(FField)])];
    Integer Digits = TDateTimeFields::Digits(Part);
    if (Digits == 0) return;
    FTyped += Char(u'0' + Digit);
    Integer Number = StrToInt(FTyped);
    // In a month field a 1 waits, since 10 is not above 12, while a 2 is complete at once because
    // 20 is.
    bool Complete = Integer(FTyped.size()) >= Digits || Number * 10 > TDateTimeFields::Largest(Part);
    // A year is not applied digit by digit, or the first 2 of 2024 would already set the year 2.
    // The digits are shown as typed until the number is complete.
    if (Part.Kind == TFieldKind::Year) {
        Invalidate();
        if (!Complete) return;
        FinishTyping();
        return;
    }
    TDateTime Result;
    bool Valid = Fields().SetPart(Part, FDateTime, Number, Result) && InRange(Result);
    // Cleared before the change is announced, so a repaint from an event handler shows the new
    // value. A leading 0 in a month is neither valid nor complete, so it stays and the next digit
    // makes 05.
    if (Complete) FTyped.clear();
    if (Valid) {
        UserChange(Result);
    } else if (Complete) {
        // The number cannot be taken; what the field showed stays.
        Invalidate();
    }
    Invalidate();
}

// Takes the digits still waiting in a year field (a two-digit year stays in
// the century of the current value) and ends the typing of the field.
void TDateTimePicker::FinishTyping() {
    if (FTyped.empty()) return;
    String Typed = FTyped;
    // Cleared before the change below, so an event handler that comes back here finds nothing left
    // to take.
    FTyped.clear();
    Invalidate();
    if (FField < 0 || FField >= FieldCount()) return;
    const TFieldPart& Part = Fields().Parts()[size_t(Fields().Editable()[size_t(FField)])];
    // Other fields were applied while they were typed; dropping their digits is enough.
    if (Part.Kind != TFieldKind::Year) return;
    Integer Number = StrToInt(Typed);
    if (Typed.size() <= 2) {
        Word Year, Month, Day;
        DecodeDate(FDateTime, Year, Month, Day);
        // With a current year of 2024, typing 31 gives 31 + 2000 = 2031.
        Number += Year / 100 * 100;
    }
    TDateTime Result;
    // A year that makes no date in range is dropped and the field shows the old one again.
    if (Fields().SetPart(Part, FDateTime, Number, Result) && InRange(Result)) UserChange(Result);
}

// ---- The calendar ----

void TDateTimePicker::SetDroppedDown(bool Value) {
    // Only a date picker in combo-box mode can open. Closing is let through in any mode, which the
    // setters rely on.
    if (Value && (FKind != dtkDate || FDateMode != dmComboBox)) return;
    if (Value == FDroppedDown) return;
    if (Value) {
        // Lets the calendar open on a year still being typed.
        FinishTyping();
        HandleNeeded();
        if (!FCalendar) FCalendar = new detail::TPickerCalendar(*this);
        FCalendar->Font()->Assign(Font());
        // Limits left from the last opening could stand in the way of the new date, so they are
        // lifted, the date is set, and the current limits follow.
        FCalendar->SetMinDate(0);
        FCalendar->SetMaxDate(0);
        FCalendar->SetDate(FDateTime);
        FCalendar->SetMinDate(FMinDate);
        FCalendar->SetMaxDate(FMaxDate);
        // Set before the calendar is placed and announced, so handlers see the picker as open.
        FDroppedDown = true;
        PlaceCalendar();
        // The calendar stays where it was put: when the picker or a window
        // it sits in moves, changes size, hides, is disabled or goes, it
        // closes; so it does on a press beside both, and when the modes end,
        // whether or not the picker holds the focus.
        WatchPopupOwner(Handle(), ++FOpening, FCalendar->HandleAllocated() ? FCalendar->Handle() : nullptr);
        NMHDR Header;
        // The record only has to last for the call, as the notification is sent and not posted.
        NotifyParent(DTN_DROPDOWN, Header);
    } else {
        // Cleared first, so a close-up handler that causes another close returns at once and no
        // second notification goes out.
        FDroppedDown = false;
        if (HandleAllocated()) StopWatchingPopupOwner(Handle());
        // The window is only hidden; the same calendar serves the next opening.
        if (FCalendar && FCalendar->HandleAllocated()) ShowWindow(FCalendar->Handle(), SW_HIDE);
        NMHDR Header;
        NotifyParent(DTN_CLOSEUP, Header);
    }
    Invalidate();
}

// Below the picker, its left edge under the picker's; above it when the
// screen has no room below; moved sideways to lie whole on the screen.
void TDateTimePicker::PlaceCalendar() {
    TRect Window;
    GetWindowRect(Handle(), Window);
    // The handle must exist before sizes are set and the window is placed.
    FCalendar->HandleNeeded();
    TSize Size = FCalendar->MinimumSize();
    FCalendar->SetBounds(Window.Left, Window.Bottom, Size.cx, Size.cy);
    // MinimumSize is a client size, so the client area is set to it and the border comes on top.
    // The outer width and height are then read back to find the corner.
    FCalendar->SetClientWidth(Size.cx);
    FCalendar->SetClientHeight(Size.cy);
    Integer Width = FCalendar->Width();
    Integer Height = FCalendar->Height();
    const TPoint Corner = DropDownCorner(Window, {Width, Height});
    FCalendar->SetBounds(Corner.X, Corner.Y, Width, Height);
    // The calendar belongs to the picker's form (see PopupStacking.h).
    KeepPopupWithForm(FCalendar->Handle(), Handle());
    // Shown without being activated, so the keys keep coming to the picker.
    SetWindowPos(FCalendar->Handle(), HWND_TOPMOST, Corner.X, Corner.Y, Width, Height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    FCalendar->Invalidate();
}

void TDateTimePicker::CalendarPicked(TDateTime Value) {
    // The value is set before closing, so the change is announced ahead of the close-up. The time
    // of day is kept.
    UserChange(WholeDay(Value) + TimeOfDay(FDateTime));
    SetDroppedDown(false);
}

// ---- Text entry ----

void TDateTimePicker::CommitUserString() {
    // Ended before the notification: if a handler takes the focus away, WM_KILLFOCUS would
    // otherwise commit the same text again.
    FEditingText = false;
    Invalidate();
    NMDATETIMESTRINGW Request;
    Request.pszUserString = FUserText.c_str();
    // Goes out with the current value and marked valid, so a receiver that leaves the record alone
    // causes no change.
    Request.st = DateTimeToSystemTime(FDateTime);
    Request.dwFlags = DWORD(GDT_VALID);
    NotifyParent(DTN_USERSTRINGW, Request.nmhdr);
    // The receiver answers in the same record. No date unchecks the box if there is one; without a
    // box the answer has no effect.
    if (Request.dwFlags == DWORD(GDT_NONE)) {
        if (FShowCheckbox && FChecked) {
            FChecked = false;
            NotifyChange();
        }
        return;
    }
    TDateTime Value;
    // An error answer, or a time that makes no valid date, leaves the old value in place.
    if (Request.dwFlags != DWORD(GDT_VALID) || !TrySystemTimeToDateTime(Request.st, Value)) return;
    UserChange(Value);
}

// ---- Geometry and painting ----

TRect TDateTimePicker::CheckboxRect() const {
    if (!FShowCheckbox) return {};
    // Centred in height: a client height of 17 gives (17 - 13) / 2 = 2.
    Integer Top = (ClientHeight() - CheckboxSize) / 2;
    return {3, Top, 3 + CheckboxSize, Top + CheckboxSize};
}

TRect TDateTimePicker::ButtonRect() const {
    Integer Right = ClientWidth();
    // As wide as a vertical scroll bar and at the right edge; a very narrow picker does not push
    // it left of 0.
    return {std::max(Right - GetSystemMetrics(SM_CXVSCROLL), 0), 0, Right, ClientHeight()};
}

TRect TDateTimePicker::FieldRect(Integer Index) const {
    // A negative index stands for the check box, so callers can treat it like a field; an index
    // past the end gives an empty rectangle.
    if (Index < 0) return CheckboxRect();
    if (Index >= FieldCount()) return {};
    TTextMeasure Measure(Font());
    const auto& Parts = Fields().Parts();
    Integer Target = Fields().Editable()[size_t(Index)];
    Integer X = FShowCheckbox ? CheckboxRoom : TextLeft;
    // Literals take room too, so all parts before the target are measured, not just the editable
    // ones. The layout must match the one in Paint, or a click would find the wrong field.
    for (Integer I = 0; I < Target; ++I) X += Measure.Width(Fields().PartText(Parts[size_t(I)], FDateTime));
    Integer Width = Measure.Width(Fields().PartText(Parts[size_t(Target)], FDateTime));
    return {X, 1, X + Width, ClientHeight() - 1};
}

void TDateTimePicker::Paint() {
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    // Fills the whole client area, as the csOpaque style promises.
    C->FillRect(ClientRect());
    if (FShowCheckbox) {
        TRect Box = CheckboxRect();
        DrawFrameControl(C->Handle(), Box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (FChecked ? Cardinal(DFCS_CHECKED) : 0u) |
                             (Enabled() ? 0u : Cardinal(DFCS_INACTIVE)));
        if (Focused() && FField < 0) {
            TRect Mark = CheckboxRect();
            InflateRect(Mark, 1, 1);
            C->DrawFocusRect(Mark);
        }
    }
    Integer Left = FShowCheckbox ? CheckboxRoom : TextLeft;
    TRect Button = ButtonRect();
    // Text is drawn over what is already filled, so the brush must not paint behind it.
    C->Brush()->SetStyle(bsClear);
    if (FEditingText) {
        C->Font()->SetColor(clWindowText);
        TRect Area{Left, 0, Button.Left, ClientHeight()};
        C->TextRect(Area, FUserText, TTextFormat{tfLeft, tfVerticalCenter, tfSingleLine});
        // The text is edited only at its end, so the caret is a plain line right after it.
        Integer Caret = Left + C->TextWidth(FUserText);
        C->Pen()->SetColor(clWindowText);
        C->MoveTo(Caret, 3);
        C->LineTo(Caret, ClientHeight() - 3);
    } else {
        // An unchecked picker shows its fields grey, like a disabled one.
        TColor Ink = Enabled() && FChecked ? clWindowText : clGrayText;
        const auto& Parts = Fields().Parts();
        Integer Current = FField >= 0 && FField < FieldCount() ? Fields().Editable()[size_t(FField)] : -1;
        Integer X = Left;
        for (Integer I = 0; I < Integer(Parts.size()); ++I) {
            String Shown = Fields().PartText(Parts[size_t(I)], FDateTime);
            // Digits being typed stand in for the value until they are taken, and the parts after
            // them move along with their width.
            if (I == Current && !FTyped.empty()) Shown = FTyped;
            Integer Width = C->TextWidth(Shown);
            TRect Cell{X, 1, X + Width, ClientHeight() - 1};
            // While the calendar is open the arrow keys belong to it, so no field is marked.
            bool Highlight = I == Current && Focused() && FChecked && !FDroppedDown;
            if (Highlight) {
                C->Brush()->SetStyle(bsSolid);
                C->Brush()->SetColor(clHighlight);
                C->FillRect(Cell);
                // Set back to clear for the text and the parts that follow.
                C->Brush()->SetStyle(bsClear);
            }
            C->Font()->SetColor(Highlight ? clHighlightText : Ink);
            C->TextRect(Cell, Shown, TTextFormat{tfLeft, tfVerticalCenter, tfSingleLine});
            X += Width;
        }
    }
    if (UsesUpDown()) {
        Integer Middle = Button.Top + Button.Height() / 2;
        TRect Up{Button.Left, Button.Top, Button.Right, Middle};
        TRect Down{Button.Left, Middle, Button.Right, Button.Bottom};
        // The pair's halves are low: their arrows are sized by the half
        // less a one-pixel margin, as the platform's up-down control draws
        // them, not by the scroll-bar arrow's wider margins.
        for (const bool Upward : {true, false}) {
            TRect Half = Upward ? Up : Down;
            DrawFrameControl(C->Handle(), Half, DFC_BUTTON, DFCS_BUTTONPUSH);
            // For a half 8 high and 17 wide this is min(5 / 2 + 1, 13 / 2) = 3 rows, the widest
            // having 5 pixels. At least two rows are drawn, so a tiny button still shows a
            // direction.
            const Integer Tall = std::max(2, std::min((Half.Height() - 3) / 2 + 1, (Half.Width() - 4) / 2));
            const Integer Wide = 2 * Tall - 1;
            const Integer X = Half.Left + (Half.Width() - Wide) / 2;
            const Integer Y = Half.Top + (Half.Height() - Tall) / 2;
            const TColor Ink = Enabled() ? clBtnText : clBtnShadow;
            C->Pen()->SetColor(Ink);
            for (Integer K = 0; K < Tall; ++K) {
                // Row K from the tip is 2K + 1 pixels wide.
                const Integer Row = Upward ? Y + K : Y + Tall - 1 - K;
                // LineTo leaves out its end point, so for three rows the tip runs from X + 2 to X
                // + 3, one pixel, and the last row from X to X + 5.
                C->MoveTo(X + Tall - 1 - K, Row);
                C->LineTo(X + Tall + K, Row);
            }
        }
    } else {
        DrawFrameControl(C->Handle(), Button, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (FDroppedDown ? Cardinal(DFCS_PUSHED) : 0u) |
                             (Enabled() ? 0u : Cardinal(DFCS_INACTIVE)));
    }
}

// ---- Input ----

void TDateTimePicker::KeyDown(Word& Key, TShiftState Shift) {
    // The inherited handler runs first, and a key it sets to 0 is used up. After that, text entry,
    // the open calendar and the fields each have their own keys. A handled key is set to 0; an
    // unhandled one returns unchanged for others to use.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    if (FEditingText) {
        switch (Key) {
        case VK_RETURN: CommitUserString(); break;
        case VK_ESCAPE:
            // Escape drops the text without a notification, and the old value shows again.
            FEditingText = false;
            Invalidate();
            break;
        case VK_BACK:
            if (!FUserText.empty()) FUserText.pop_back();
            Invalidate();
            break;
        // Character keys pass through here and arrive as text in KeyPress.
        default: return;
        }
        Key = 0;
        return;
    }
    if (FDroppedDown) {
        switch (Key) {
        // Enter takes the day the keys have moved to in the calendar.
        case VK_RETURN: CalendarPicked(FCalendar->Date()); break;
        case VK_ESCAPE:
        case VK_F4: SetDroppedDown(false); break;
        case VK_UP:
            // Alt+Up closes the calendar; a plain Up moves within it.
            if (Shift.Contains(ssAlt)) {
                SetDroppedDown(false);
                break;
            }
            FCalendar->Key(Key);
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: FCalendar->Key(Key); break;
        default: return;
        }
        Key = 0;
        return;
    }
    switch (Key) {
    case VK_LEFT: MoveField(-1); break;
    case VK_RIGHT: MoveField(1); break;
    case VK_HOME: SetCurrentField(FShowCheckbox ? -1 : 0); break;
    case VK_END: SetCurrentField(FieldCount() - 1); break;
    case VK_UP: Step(1); break;
    case VK_DOWN:
        if (Shift.Contains(ssAlt)) {
            SetDroppedDown(true);
            break;
        }
        Step(-1);
        break;
    case VK_F4:
        // Without a calendar to open, the key is left unused.
        if (FKind != dtkDate || FDateMode != dmComboBox) return;
        SetDroppedDown(true);
        break;
    case VK_F2:
        if (!FParseInput) return;
        FinishTyping();
        FEditingText = true;
        // Editing starts from the text shown; the waiting year was taken just before, so it is
        // included.
        FUserText = Text();
        Invalidate();
        break;
    default: return;
    }
    Key = 0;
}

void TDateTimePicker::KeyPress(Char& Key) {
    TCustomControl::KeyPress(Key);
    if (Key == 0) return;
    if (FEditingText) {
        // Control characters such as Backspace have already been dealt with in KeyDown and must
        // not end up in the text, yet they are still marked as used.
        if (Key >= u' ') {
            FUserText += Key;
            Invalidate();
        }
        Key = 0;
        return;
    }
    // The calendar has no use for characters, and digits must not change a field behind it.
    if (FDroppedDown) return;
    if (Key == u' ' && FField < 0) {
        // The box is switched directly and not through UserChange, which would always check it.
        FChecked = !FChecked;
        Invalidate();
        NotifyChange();
        Key = 0;
        return;
    }
    if (Key >= u'0' && Key <= u'9') {
        TypeDigit(Key - u'0');
        Key = 0;
    }
}

void TDateTimePicker::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == mbLeft) {
        // Focus is taken first, so the field chosen below is painted as marked.
        if (CanFocus() && !Focused()) SetFocus();
        TPoint At{X, Y};
        TRect Buttons = ButtonRect();
        if (PtInRect(Buttons, At)) {
            if (UsesUpDown()) {
                // Step does nothing on the check box, so the buttons start with the first field.
                if (FField < 0) SetCurrentField(0);
                // The upper half of the button area steps up, the lower half down, split at the
                // same middle as in Paint.
                Step(Y < Buttons.Top + Buttons.Height() / 2 ? 1 : -1);
            } else {
                SetDroppedDown(!FDroppedDown);
            }
        } else if (FShowCheckbox && X < CheckboxRoom) {
            FField = -1;
            FChecked = !FChecked;
            Invalidate();
            NotifyChange();
        } else if (!FEditingText && FieldCount() > 0) {
            // The field under the point, or the nearest one.
            Integer Best = 0;
            Integer BestDistance = -1;
            for (Integer I = 0; I < FieldCount(); ++I) {
                TRect Field = FieldRect(I);
                // The right edge is outside the field, hence the added 1. For a field from 10 to
                // 30, X = 7 gives 3, X = 29 gives 0 and X = 30 gives 1. On equal distances the
                // earlier field wins.
                Integer Distance = X < Field.Left ? Field.Left - X : X >= Field.Right ? X - Field.Right + 1 : 0;
                if (BestDistance < 0 || Distance < BestDistance) {
                    Best = I;
                    BestDistance = Distance;
                }
            }
            SetCurrentField(Best);
            // A press on the fields puts the calendar away.
            if (FDroppedDown) SetDroppedDown(false);
        }
    }
    // Runs last and for every button, so the inherited handling sees the picker already updated.
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TDateTimePicker::WndProc(TMessage& Message) {
    if (Message.Msg == PopupOwnerChangedMessage()) {
        // The message is posted, so it may arrive after the calendar was closed and opened again.
        // The opening number it carries must match the current one, or it is ignored.
        if (FDroppedDown && Cardinal(Message.WParam) == FOpening) SetDroppedDown(false);
        return;
    }
    switch (Message.Msg) {
    case WM_DESTROY:
        // A request posted to this window would never arrive.
        SetDroppedDown(false);
        break;
    case WM_GETDLGCODE:
        // In a dialog the arrow keys and characters would otherwise serve for navigation. While
        // the calendar or text entry is open, Enter and Escape are claimed as well.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (FDroppedDown || FEditingText) Message.Result |= DLGC_WANTALLKEYS;
        return;
    case WM_SETFOCUS:
        TCustomControl::WndProc(Message);
        Invalidate();
        return;
    case WM_CANCELMODE:
        // A press outside the program: the calendar closes as on a press beside it.
        SetDroppedDown(false);
        TCustomControl::WndProc(Message);
        return;
    case WM_KILLFOCUS:
        // Pending input is taken before the focus is gone: first a waiting year, then edited text,
        // and last the calendar closes.
        FinishTyping();
        if (FEditingText) CommitUserString();
        SetDroppedDown(false);
        TCustomControl::WndProc(Message);
        Invalidate();
        return;
    case CN_NOTIFY: {
        // The picker's own notifications, coming back to it, are turned into events here. The code
        // says which larger record the header belongs to.
        auto* Header = reinterpret_cast<NMHDR*>(Message.LParam);
        switch (Header->code) {
        case DTN_DATETIMECHANGE: Change(); break;
        case DTN_DROPDOWN: DropDown(); break;
        case DTN_CLOSEUP: CloseUp(); break;
        case DTN_USERSTRINGW: {
            // The text read as this picker's kind with the program's settings;
            // OnUserInput decides when it is assigned.
            auto* Request = reinterpret_cast<NMDATETIMESTRINGW*>(Message.LParam);
            String Typed = Request->pszUserString ? String(Request->pszUserString) : String();
            TDateTime Value = FDateTime;
            bool Allow = false;
            if (FKind == dtkTime) {
                TDateTime TimePart;
                Allow = TryStrToTime(Typed, TimePart);
                // A typed time is put on the current day, so the date does not change.
                if (Allow) Value = WholeDay(FDateTime) + TimeOfDay(TimePart);
            } else {
                Allow = TryStrToDateTime(Typed, Value);
            }
            // The handler gets the parsed value and the verdict and may change both, so it can
            // accept text that the parser refused.
            if (OnUserInput) OnUserInput(this, Typed, Value, Allow);
            // The answer goes into the sender's record, where CommitUserString reads it after the
            // send returns.
            Request->dwFlags = Allow ? DWORD(GDT_VALID) : DWORD(GDT_ERROR);
            if (Allow) Request->st = DateTimeToSystemTime(Value);
            break;
        }
        default: break;
        }
        Message.Result = 0;
        return;
    }
    case DTM_GETSYSTEMTIME:
        if (Message.LParam) *reinterpret_cast<SYSTEMTIME*>(Message.LParam) = DateTimeToSystemTime(FDateTime);
        // The result tells whether there is a date; the record is filled with the last value even
        // when the box is unchecked.
        Message.Result = FShowCheckbox && !FChecked ? GDT_NONE : GDT_VALID;
        return;
    case DTM_SETSYSTEMTIME: {
        Message.Result = 0;
        if (Integer(Message.WParam) == GDT_NONE) {
            // Without a check box there is no state for having no date, so the request fails with
            // 0.
            if (!FShowCheckbox) return;
            SetChecked(false);
            Message.Result = 1;
            return;
        }
        TDateTime Value;
        // The range is tested here because SetDateTime would throw on a day outside it; the sender
        // gets 0 instead.
        if (!Message.LParam || !TrySystemTimeToDateTime(*reinterpret_cast<const SYSTEMTIME*>(Message.LParam), Value) ||
            !InRange(Value))
            return;
        SetDateTime(Value);
        // A picker that is given a date has one, so its box is checked too.
        if (FShowCheckbox) SetChecked(true);
        Message.Result = 1;
        return;
    }
    case DTM_GETMONTHCAL:
        // A calendar that is merely hidden is not reported; the answer is 0 until it is opened.
        Message.Result = FDroppedDown && FCalendar ? reinterpret_cast<LRESULT>(FCalendar->Handle()) : 0;
        return;
    case DTM_SETFORMATW:
        // A null format gives an empty one, which brings back the format from the program's
        // settings.
        SetFormat(Message.LParam ? String(reinterpret_cast<const Char*>(Message.LParam)) : String());
        Message.Result = 1;
        return;
    default:
        TCustomControl::WndProc(Message);
        return;
    }
}
