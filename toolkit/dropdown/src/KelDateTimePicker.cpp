// Date-time pickers with auto-tab, the embedded time part, the label, the
// null date, the time-of-day limits and the validation balloon.

#include "dropdown/KelDateTimePicker.h"

#include "dropdown/KelDropDownRoutines.h"
#include "graphics/Graphic.h"
#include "kel/KelStyle.h"
#include "kel/KelToolTip.h"
#include "kel/WindowsPlatform.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/EveryStep.h"
#include "vcl/Forms.h"
#include "vcl/MonthCalendar.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Messages.h"
#include "windowing/Paint.h"

#include <cmath>
#include <utility>

using namespace winapi;

namespace {

// Truncation goes toward zero, so the day part of a date before day zero stays right: 2.75 gives 2
// and -2.25 gives -2, where rounding down would give -3.
TDateTime WholeDays(TDateTime Value) {
    return std::trunc(Value);
}

// The time of day to whole seconds.
TDateTime TimeOfDaySeconds(TDateTime Value) {
    // The milliseconds are dropped by encoding again with zero, so two values that show the same
    // second compare equal. The limit checks rely on this when they test whether a clamped time
    // differs from the original.
    Word H, M, S, MS;
    DecodeTime(Value, H, M, S, MS);
    return EncodeTime(H, M, S, 0);
}

// Pads to two places so that a day or month can be compared with the digits typed for it: 7 gives
// "07", 12 gives "12".
String TwoDigits(Word Value) {
    return Value < 10 ? u"0" + IntToStr(Value) : IntToStr(Value);
}

// The size of one line of text in a font, on the window's device context.
TSize TextSizeOn(TWinControl* Window, const TFont* Font, const String& Text) {
    TSize Size{0, 0};
    // Without a window there is no device context to measure on, so the size is zero. Label and
    // time part placed that early get a text width of 0 and are placed again later.
    if (!Window->HandleAllocated()) return Size;
    TCanvas Canvas;
    const HDC DC = GetDC(Window->Handle());
    Canvas.SetHandle(DC);
    Canvas.Font()->Assign(Font);
    MeasureText(&Canvas, Text, Size);
    // The canvas lets go of the context before it is released, because the canvas itself lives on
    // until the function returns.
    Canvas.SetHandle(nullptr);
    ReleaseDC(Window->Handle(), DC);
    return Size;
}

// A canvas on a window's whole-window device context while it lives.
class TWindowDCCanvas {
public:
    explicit TWindowDCCanvas(HWND Window) : FWindow(Window), FDC(GetWindowDC(Window)) {
        FCanvas.SetHandle(FDC);
    }
    // The body runs before FCanvas is destroyed, so the canvas is detached first and does not hold
    // a context that has already been given back.
    ~TWindowDCCanvas() {
        FCanvas.SetHandle(nullptr);
        ReleaseDC(FWindow, FDC);
    }
    // A copy would release the same device context a second time.
    TWindowDCCanvas(const TWindowDCCanvas&) = delete;
    TWindowDCCanvas& operator=(const TWindowDCCanvas&) = delete;
    TCanvas* Canvas() { return &FCanvas; }

private:
    HWND FWindow;
    HDC FDC;
    TCanvas FCanvas;
};

} // namespace

// The system hands out one number for this string, and the static keeps it after the first call.
// It is known at run time only, which is why WndProc tests it with an if and not as a case label.
UINT DTPShiftFocusMessage() {
    static const UINT Message = RegisterWindowMessage(u"DTPShiftFocus");
    return Message;
}

// Gives the major version in the high word with a zero low word, so major 6 becomes 393216 (6 <<
// 16). A lookup that fails gives -1, which callers have to test before they shift.
Integer GetFileVersion(const String& FileName) {
    const Cardinal Major = WindowsPlatform().FileVersionMajor(FileName);
    if (Major == 0xFFFFFFFF) return -1;
    return Integer((Major & 0xFFFF) << 16);
}

// Shifts the high word back down: 393216 >> 16 is 6, which passes. A file whose version cannot be
// read counts as older.
bool IsComCtl6() {
    const Integer Version = GetFileVersion(u"COMCTL32.DLL");
    return Version != -1 && (Version >> 16) > 5;
}

// Version 5.0 fails, 5.1 and 6.0 pass. The minor number matters for major 5 alone, and a failed
// query counts as an older system.
bool IsWinXPOrLater() {
    TOSVersionInfo Info;
    if (!WindowsPlatform().GetVersionEx(Info)) return false;
    return Info.MajorVersion > 5 || (Info.MajorVersion == 5 && Info.MinorVersion >= 1);
}

// ---- TCustomDateTimePicker ----

const TClassInfo& TCustomDateTimePicker::StaticClassInfo() {
    using C = TCustomDateTimePicker;
    static const TClassInfo Info = TClassBuilder<C, TVazDateTimePicker>()
                                       .Property(u"AutoTab", &C::AutoTab, &C::SetAutoTab)
                                       .Default(false)
                                       .Property(u"AutoTabToNext", &C::AutoTabToNext, &C::SetAutoTabToNext)
                                       .Default(true)
                                       .Build();
    return Info;
}

// The themed flag follows the version of the common controls library, not whether a visual style
// is switched on. The flat look set here is a starting value, and TKelDateTimePicker turns the
// three-dimensional look back on in its own constructor.
TCustomDateTimePicker::TCustomDateTimePicker(TComponent* AOwner) : TVazDateTimePicker(AOwner) {
    DTPShiftFocusMessage();
    SetCtl3D(false);
    WriteBorderColor(clBlack);
    SetIsWinXP(IsWinXPOrLater());
    SetIsThemed(IsComCtl6());
}

// Gives null for a picker that stands alone, and also when the parent turns out not to be a
// picker. DrawControl then falls back to the picker's own window.
TVazDateTimePicker* TCustomDateTimePicker::Combination() const {
    // Only a part placed in a date-time picker draws its parent's border: a
    // plain picker on a form draws its own, not a frame round the form.
    return IsEmbedded() ? dynamic_cast<TVazDateTimePicker*>(Parent()) : nullptr;
}

// For an embedded time part the border goes on the parent picker's window, with the parent's size,
// focus state and border colour, so date and time look like one control. A disabled time part
// draws nothing.
void TCustomDateTimePicker::DrawControl() {
    if (FIsTimePicker && !Enabled()) return;
    TVazDateTimePicker* Whole = Combination();
    TWinControl* Window = Whole ? static_cast<TWinControl*>(Whole) : this;
    if (!Window->HandleAllocated()) return;
    TWindowDCCanvas WC(Window->Handle());
    const TRect R{0, 0, Window->Width(), Window->Height()};
    DrawBordersIn(WC.Canvas(), R, Window->Focused(), Whole ? Whole->BorderColor() : BorderColor());
}

void TCustomDateTimePicker::Paint() {
    // The platform's picture comes first, since the strip, button, frame and border below are
    // painted over it.
    TDateTimePicker::Paint();
    const bool Metro = MetroActiveHere();
    if ((Ctl3D() && !Metro) || !IsVistaOrLater()) return;
    TCanvas* C = Canvas();
    // The time kind is left out because it has an up-down pair in place of the drop-down button.
    if (Metro && Kind() != dtkTime) {
        if (IsComCtl6()) {
            // The button strip blanked with the control's brush.
            const TRect CR = ClientRect();
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(Color());
            if (Themed())
                C->FillRect({CR.Right - ButtonWidth() - 4, 1, CR.Right, Height()});
            else
                C->FillRect({CR.Right - ButtonWidth() - 2, 4, CR.Right - 2, Height() - 4});
        }
        DrawButtonFace(C);
    }
    if (!Ctl3D()) {
        // Along the client area's edges: without the three-dimensional look
        // the platform's client area is the whole window, here it keeps the
        // picker's own edge round it.
        const Integer W = ClientWidth(), H = ClientHeight();
        C->Pen()->SetColor(FlatFramePenColor());
        // The line runs up the left edge, along the top, down the right and back along the bottom.
        // A polyline leaves its last point undrawn, but the corner at (0, H - 1) is already
        // covered by the first stroke.
        C->Polyline({{0, H}, {0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
        if (!Themed()) C->Polyline({{1, H}, {1, 1}, {W - 2, 1}, {W - 2, H - 2}, {0, H - 2}});
    }
    DrawControl();
}

void TCustomDateTimePicker::HandleNCPaint(TMessage& Message) {
    // This goes straight to TDateTimePicker and passes over the window procedure of
    // TVazDateTimePicker, so the border drawing that would follow there is done by the lines at
    // the end of this method.
    TDateTimePicker::WndProc(Message);
    if (!Ctl3D() && HandleAllocated()) {
        TWindowDCCanvas WC(Handle());
        DrawFlatFrame(WC.Canvas());
    }
    DrawControl();
    Message.Result = 0;
    // What follows every non-client paint in the window procedure.
    if (!Enabled() && Themed() && !DisabledBorder()) DrawControl();
    // Compares with this window's own handle, so focus in the embedded time part does not count as
    // focus here.
    const bool HasFocus = HandleAllocated() && GetFocus() == Handle();
    if ((FocusBorderColor() != clNone && HasFocus) || BorderColor() != clNone) DrawControl();
}

// Marks the time during which a digit is passing through KeyPress, so that a change raised
// meanwhile is treated as typing and the time limits wait. The former value is put back on both
// the normal and the exception path, which keeps nested calls right and prevents the mark from
// sticking.
void TCustomDateTimePicker::TypeKey(Char& Key) {
    const bool Digit = Key >= u'0' && Key <= u'9';
    const bool Outer = FTypingDigit;
    FTypingDigit = FTypingDigit || Digit;
    try {
        TVazDateTimePicker::KeyPress(Key);
    } catch (...) {
        FTypingDigit = Outer;
        throw;
    }
    FTypingDigit = Outer;
}

// Auto-tab works by comparison: the value before the digit is kept, the digit is passed on, and a
// posted message later checks what changed. Keys other than digits, or auto-tab switched off, take
// the plain path.
void TCustomDateTimePicker::KeyPress(Char& Key) {
    if (!FAutoTab || Key < u'0' || Key > u'9') {
        TypeKey(Key);
        return;
    }
    // Key is passed by reference and a handler may change it, so the digit is copied before the
    // handlers run.
    const Char Digit = Key;
    if (Kind() == dtkTime) DecodeTime(TDateTimePicker::DateTime(), Fh, Fm, Fs, Fms);
    TypeKey(Key);
    FLast2Keys += Digit;
    FLast4Keys += Digit;
    // Posted and not called directly, so that the comparison runs after this key has been dealt
    // with and the value it produced can be read.
    if (HandleAllocated()) PostMessage(Handle(), DTPShiftFocusMessage(), 0, 0);
}

// A simulated Right arrow makes the platform control step to its next field. It is posted, so it
// takes its turn behind messages already waiting.
void TCustomDateTimePicker::PostNextField() {
    if (HandleAllocated()) PostMessage(Handle(), WM_KEYDOWN, VK_RIGHT, 0);
}

void TCustomDateTimePicker::FocusNextControl() {
    // A picker without a visible window leaves the focus where it is.
    if (!HandleAllocated() || !IsWindowVisible(Handle())) return;
    if (TCustomForm* Form = GetParentForm(this)) Form->SelectNext(this, true, true);
}

// Compares the present time with the one kept in KeyPress. From 10:20:30 to 11:20:30 the hour
// changed, so the selection moves one field on. From 10:20:30 to 10:20:31 only the seconds
// changed, so with AutoTabToNext the focus leaves the picker. No change means no move.
void TCustomDateTimePicker::ShiftFocusForTime() {
    Word H, M, S, MS;
    DecodeTime(TDateTimePicker::DateTime(), H, M, S, MS);
    if (H == Fh && M == Fm && S == Fs) return;
    if (H == Fh && M == Fm && AutoTabToNext()) {
        FocusNextControl();
        return;
    }
    PostNextField();
}

// The base class knows how to move on for times alone. TKelDateTimePicker has its own version that
// also handles dates.
void TCustomDateTimePicker::DoShiftFocus() {
    if (Kind() == dtkTime) ShiftFocusForTime();
}

void TCustomDateTimePicker::WndProc(TMessage& Message) {
    if (Message.Msg == DTPShiftFocusMessage()) {
        DoShiftFocus();
        Message.Result = 0;
        return;
    }
    switch (Message.Msg) {
    case WM_SETFOCUS:
        TVazDateTimePicker::WndProc(Message);
        if (FAutoTab && !DroppedDown() && HandleAllocated()) {
            // The first field is selected as a click at the left would.
            const LPARAM At = MAKELPARAM(ShowCheckbox() ? 24 : 2, 2);
            PostMessage(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At);
            PostMessage(Handle(), WM_LBUTTONUP, 0, At);
        }
        return;
    case WM_GETDLGCODE: {
        TVazDateTimePicker::WndProc(Message);
        if (FGridTabhandling) {
            const bool Shift = GetKeyState(VK_SHIFT) < 0;
            // Inside a grid the date and time parts act as one cell. The time part claims a plain
            // Tab and the date part claims Shift+Tab, the two ways out of the cell; in the other
            // direction Tab keeps its usual meaning and moves between the parts.
            if ((FIsTimePicker && !Shift) || (!FIsTimePicker && Shift)) Message.Result |= DLGC_WANTTAB;
        }
        return;
    }
    case WM_NCPAINT:
        HandleNCPaint(Message);
        return;
    default:
        TVazDateTimePicker::WndProc(Message);
        return;
    }
}

// ---- TKelDateTimePicker ----

const TClassInfo& TKelDateTimePicker::StaticClassInfo() {
    using C = TKelDateTimePicker;
    // DateTime and Version are marked as not stored, so they are not written out with the form.
    // The declared defaults must agree with the values a new picker starts with, since a property
    // equal to its default is left out when a form is saved.
    static const TClassInfo Info =
        TClassBuilder<C, TCustomDateTimePicker>()
            .Property(u"Kind", &C::Kind, &C::SetKind)
            .Default(Integer(dkDateTime))
            .Property(u"DateTime", &C::DateTime, &C::SetDateTime)
            .Stored(false)
            .Property(u"Format", &C::Format, &C::SetFormat)
            .Property(u"TimeFormat", &C::TimeFormat, &C::SetTimeFormat)
            .Property(u"MinTime", &C::MinTime, &C::SetMinTime)
            .Property(u"MaxTime", &C::MaxTime, &C::SetMaxTime)
            .Property(u"NullDateDate", &C::NullDateDate, &C::SetNullDateDate)
            .Property(u"NullDateFormat", &C::NullDateFormat, &C::SetNullDateFormat)
            .Property(u"Version", &C::Version, &C::SetVersion)
            .Stored(false)
            .Property(u"FocusLabel", &C::FocusLabel, &C::SetFocusLabel)
            .Default(false)
            .Property(u"LabelCaption", &C::LabelCaption, &C::SetLabelCaption)
            .Property(u"LabelPosition", &C::LabelPosition, &C::SetLabelPosition)
            .Default(Integer(KelDateTimePicker::lpLeftTop))
            .Property(u"LabelMargin", &C::LabelMargin, &C::SetLabelMargin)
            .Default(4)
            .Property(u"LabelTransparent", &C::LabelTransparent, &C::SetLabelTransparent)
            .Default(false)
            .Property(u"LabelAlwaysEnabled", &C::LabelAlwaysEnabled, &C::SetLabelAlwaysEnabled)
            .Default(false)
            .Property(u"LabelFont", &C::LabelFont, &C::SetLabelFont)
            .Build();
    return Info;
}

TKelDateTimePicker::TKelDateTimePicker(TComponent* AOwner)
    : TCustomDateTimePicker(AOwner), FLabelFont(std::make_unique<TFont>()) {
    TVazDateTimePicker::SetBorderStyle(bsSingle);
    SetCtl3D(true);
    // The height is set before OnChange is connected, so LabelFontChanged does not run on a picker
    // that is still being constructed.
    FLabelFont->SetHeight(-11);
    FLblFntHeight = -11;
    FLabelFont->OnChange = [this](TObject* Sender) { LabelFontChanged(Sender); };
    // The starting state of the check box, against which HandleNotify later detects a click on it.
    FOldCheck = Checked();
}

TKelDateTimePicker::~TKelDateTimePicker() = default;

void TKelDateTimePicker::BeforeDestruction() {
    // Disconnected first, so that a late font change cannot reach the label while it is being
    // taken down.
    FLabelFont->OnChange = nullptr;
    // One part that fails to go whole (a close-up handler raises) lets the
    // rest go.
    TEveryStep Steps;
    if (FLabel) {
        FLabel->SetParent(nullptr);
        // The pointer is set to null before the object is freed, here and for the two below, so
        // code that runs during the freeing finds no part and not a dying one.
        Steps.Run([Label = std::exchange(FLabel, nullptr)] { Free(Label); });
    }
    if (FToolTip) FToolTip->RemoveFreeNotification(this);
    if (FToolTipWindow) Steps.Run([Tip = std::exchange(FToolTipWindow, nullptr)] { Free(Tip); });
    if (FTimePicker) Steps.Run([Time = std::exchange(FTimePicker, nullptr)] { Free(Time); });
    Steps.Run([this] { TCustomDateTimePicker::BeforeDestruction(); });
    // Raises a stored failure again once the steps have all had their turn, the base class's
    // included.
    Steps.Rethrow();
}

// Any of these objects can be freed from elsewhere, the tool tip component by its own owner for
// instance. Clearing the matching pointer keeps later null tests truthful.
void TKelDateTimePicker::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomDateTimePicker::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FToolTip) FToolTip = nullptr;
    if (AComponent == FToolTipWindow) FToolTipWindow = nullptr;
    if (AComponent == FLabel) FLabel = nullptr;
    if (AComponent == FTimePicker) FTimePicker = nullptr;
}

String TKelDateTimePicker::Version() const {
    const Integer V = 16975362;
    return IntToStr((V >> 24) & 0xFF) + u"." + IntToStr((V >> 16) & 0xFF) + u"." + IntToStr((V >> 8) & 0xFF) +
           u"." + IntToStr(V & 0xFF);
}

// The old component's notification is withdrawn before the new one is asked for. The new request
// is what brings Notification here when that component is freed.
void TKelDateTimePicker::SetToolTip(TKelToolTip* Value) {
    if (FToolTip == Value) return;
    if (FToolTip) FToolTip->RemoveFreeNotification(this);
    FToolTip = Value;
    if (FToolTip) FToolTip->FreeNotification(this);
}

// ---- Values ----

TDateTime TKelDateTimePicker::ReadDateTime() const {
    const TDateTime Value = TDateTimePicker::DateTime();
    if (FKind != dkDateTime || !FTimePicker) return Value;
    const TDateTime Days = WholeDays(Value);
    const TDateTime Time = TimeOfDaySeconds(FTimePicker->TDateTimePicker::DateTime());
    // In a date value the fraction counts away from zero, so for negative days the time is
    // subtracted: day -2 at 06:00 is -2.25, not -1.75.
    return Days < 0 ? Days - Time : Days + Time;
}

TDateTime TKelDateTimePicker::Date() const {
    return WholeDays(ReadDateTime());
}

// A value set from the program counts as a real one. Clearing the flag stops HandleExit from
// replacing it with the null date.
void TKelDateTimePicker::SetDateTime(TDateTime Value) {
    ApplyDateTime(Value);
    FInternalChangedFlag = false;
}

// Writes a value to both parts without touching FInternalChangedFlag, which lets DoEnter and
// HandleExit use it for their temporary values.
void TKelDateTimePicker::ApplyDateTime(TDateTime Value) {
    // The time is taken before the date limits are applied, because a limit replaces the whole
    // value. With MinDate 200, the value 100.25 becomes day 200 and still keeps its 06:00, giving
    // 200.25. A limit of 0 means no limit.
    const TDateTime Time = TimeOfDaySeconds(Value);
    if (FKind == dkDateTime) CreateTimePicker();
    if (MinDate() != 0 && Value < MinDate()) Value = MinDate();
    if (MaxDate() != 0 && Value > MaxDate()) Value = MaxDate();
    TDateTime Days = WholeDays(Value);
    if (Days == 0 && FNullDateIsToday) Days = ::Date();
    TDateTimePicker::SetDateTime(Days + Time);
    // The time part carries today's date merely as a base for its time; ReadDateTime and ReadTime
    // strip it off again.
    if (FTimePicker) FTimePicker->TDateTimePicker::SetDateTime(::Date() + Time);
    // Must come last, since the choice of format depends on the value now held.
    ApplyNullDateFormat();
}

void TKelDateTimePicker::ApplyFormats(const String& DateFormat, const String& TimeFormat) {
    if (FKind == dkTime)
        TDateTimePicker::SetFormat(TimeFormat);
    else
        TDateTimePicker::SetFormat(DateFormat);
    if (FTimePicker) {
        FTimePicker->TDateTimePicker::SetFormat(TimeFormat);
        // Its text changed with the format: it is measured again.
        if (FKind == dkDateTime) LayoutTimePart();
    }
}

void TKelDateTimePicker::RestoreFormats() {
    ApplyFormats(FOriginalFormat, FOriginalTimeFormat);
}

// The match is exact, time of day included: with a null date of 0, the value 0 shows the null
// format but 0.25 does not. Both parts receive the null format, so a format that shows blank text
// blanks the time as well.
void TKelDateTimePicker::ApplyNullDateFormat() {
    if (TDateTimePicker::DateTime() == FNullDateDate && !FNullDateFormat.empty())
        ApplyFormats(FNullDateFormat, FNullDateFormat);
    else
        RestoreFormats();
}

// Replaces the day and keeps the time shown: writing 40000.9 while the time reads 06:00 gives
// 40000.25.
void TKelDateTimePicker::WriteDate(TDateTime Value) {
    SetDateTime(WholeDays(Value) + TimeOfDaySeconds(ReadDateTime()));
}

TDateTime TKelDateTimePicker::ReadTime() const {
    if (FKind == dkDateTime && FTimePicker) return TimeOfDaySeconds(FTimePicker->TDateTimePicker::DateTime());
    return TDateTimePicker::Time();
}

void TKelDateTimePicker::WriteTime(TDateTime Value) {
    // The time part holds the time of a date-and-time picker: it takes the
    // written time first, or the update below would bring the old one back.
    if (FKind == dkDateTime && FTimePicker)
        FTimePicker->TDateTimePicker::SetDateTime(::Date() + TimeOfDaySeconds(Value));
    // A picker whose day is zero keeps its own value, and only the time part, where there is one,
    // takes the new time.
    if (WholeDays(TDateTimePicker::DateTime()) != 0) TDateTimePicker::SetTime(Value);
    UpdateTimePicker();
}

void TKelDateTimePicker::SetFormat(const String& Value) {
    // The null format is not remembered as the original, or RestoreFormats would have nothing else
    // to go back to. For a time picker the date format is stored here and takes effect when the
    // kind changes.
    if (Value != FNullDateFormat) FOriginalFormat = Value;
    if (FKind != dkTime) TDateTimePicker::SetFormat(Value);
}

void TKelDateTimePicker::SetTimeFormat(const String& Value) {
    FTimeFormat = Value;
    if (Value != FNullDateFormat) FOriginalTimeFormat = Value;
    if (FKind == dkTime) TDateTimePicker::SetFormat(Value);
    // Hands the new format on to the embedded part and measures it again.
    UpdateTimePicker();
}

void TKelDateTimePicker::SetNullDateDate(TDateTime Value) {
    FNullDateDate = Value;
    ApplyNullDateFormat();
}

void TKelDateTimePicker::SetNullDateFormat(const String& Value) {
    FNullDateFormat = Value;
    ApplyNullDateFormat();
}

// ---- Kinds and the time part ----

void TKelDateTimePicker::WriteKind(TKelDateTimeKind Value) {
    if (Value != FKind) {
        FKind = Value;
        // The platform control knows dates and times only, so a date-and-time picker is a date
        // control with a time part placed on it.
        TDateTimePicker::SetKind(Value == dkTime ? dtkTime : dtkDate);
        RestoreFormats();
    }
    if (FKind == dkDateTime) {
        // Read before the time part is created: once the part exists ReadDateTime takes the time
        // from it, and a new part does not hold this picker's time yet.
        const TDateTime Current = ReadDateTime();
        CreateTimePicker();
        SetDateTime(Current);
    }
    UpdateTimePicker();
}

void TKelDateTimePicker::CreateWnd() {
    TCustomDateTimePicker::CreateWnd();
    // The kind is the same, so the first block of WriteKind is passed over. The rest creates the
    // time part if needed and lays it out, now that there is a window to measure its text on.
    WriteKind(FKind);
}

void TKelDateTimePicker::CreateTimePicker() {
    // Does nothing for other kinds or when the part exists, so callers may call it freely.
    if (FKind != dkDateTime || FTimePicker) return;
    FTimePicker = Create<TCustomDateTimePicker>(this);
    // While a form loads in the designer the part stays without a parent; UpdateTimePicker gives
    // it one later.
    if (!(ComponentState().Contains(csDesigning) && Loading())) FTimePicker->SetParent(this);
    FTimePicker->SetName(u"TimePicker1");
    FTimePicker->SetBounds(0, 0, 90, 17);
    FTimePicker->SetIsTimePicker(true);
    // Hidden until UpdateTimePicker has given it colour, value, format and place.
    FTimePicker->SetVisible(false);
    FTimePicker->SetEnabled(Enabled());
    FTimePicker->TDateTimePicker::SetKind(dtkTime);
    FTimePicker->OnChange = [this](TObject* Sender) { TimePickerChange(Sender); };
    FTimePicker->OnClick = [this](TObject*) { DoClick(); };
    FTimePicker->OnKeyPress = [this](TObject* Sender, Char& Key) { DoTimePickerKeyPress(Sender, Key); };
    FTimePicker->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        TimePickerKeyDown(Sender, Key, Shift);
    };
    FTimePicker->OnExit = [this](TObject*) {
        // Leaving the part ends the typing, so a postponed limit is applied now. The repaint that
        // follows refreshes the border, which is drawn on this picker's window.
        if (FTimePartClampPending) ClampTimePart();
        Invalidate();
    };
    FTimePicker->SetAutoTabToNext(AutoTabToNext());
    FTimePicker->SetGridTabHandling(FGridTabhandling);
    FTimePicker->SetTabStop(TabStop());
}

namespace {

// The key-down of a digit comes before its character: it leaves no field.
bool DigitKey(WPARAM Key) {
    // The key codes of the main row equal the characters '0' to '9', while the number pad has a
    // range of its own.
    return (Key >= u'0' && Key <= u'9') || (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9);
}

} // namespace

void TKelDateTimePicker::TimePickerKeyDown(TObject*, Word& Key, TShiftState Shift) {
    // The limit is applied before the handler runs, so OnKeyDown sees a time within the limits.
    // The handler gets this picker as the sender, not the inner part.
    if (FTimePartClampPending && !DigitKey(Key)) ClampTimePart();
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

// Brings the time part in line with this picker, and frees it once the kind no longer needs one.
// Setters and message handlers call it after a change to what the part copies; it does nothing
// without a part.
void TKelDateTimePicker::UpdateTimePicker() {
    if (!FTimePicker) return;
    FTimePicker->SetParent(this);
    FTimePicker->SetColor(Color());
    FTimePicker->SetEnabled(Enabled() && (Checked() || !ShowCheckbox()));
    const bool Shown = FKind == dkDateTime;
    FTimePicker->SetVisible(Shown);
    // For a date-and-time picker this writes the part's own time back to it, which is why
    // WriteTime has to store a new time there first.
    FTimePicker->TDateTimePicker::SetDateTime(::Date() + TimeOfDaySeconds(ReadDateTime()));
    const bool Null = TDateTimePicker::DateTime() == FNullDateDate && !FNullDateFormat.empty();
    FTimePicker->TDateTimePicker::SetFormat(Null ? FNullDateFormat : FTimeFormat);
    FTimePicker->Font()->Assign(Font());
    // While a form is loading at run time the part is kept even if the kind does not show it, and
    // is dealt with on a later call.
    const bool LoadingAtRunTime = Loading() && !ComponentState().Contains(csDesigning);
    if (Shown || LoadingAtRunTime) {
        LayoutTimePart();
    } else if (!Loading()) {
        TCustomDateTimePicker* Part = FTimePicker;
        // Cleared before the part is freed, so that events raised while it goes find no time part.
        FTimePicker = nullptr;
        Free(Part);
    }
}

void TKelDateTimePicker::LayoutTimePart() {
    if (!FTimePicker) return;
    // The time part sits left of the drop-down button, as wide as its text
    // beside its up-down pair; visual styles are never active here, so its
    // frame is the plain one.
    const Integer B = 21;
    const TSize Size = TextSizeOn(this, Font(), FTimePicker->Text());
    const Integer W = Size.cx + B + 10;
    // With a width of 200 and a text 60 wide, W is 60 + 21 + 10 = 91 and the part starts at 200 -
    // 91 - 21 = 88. It then ends at 179, where the 21 for the drop-down button begins.
    FTimePicker->SetBounds(Width() - W - B, 2, W, Height() - 4);
}

// Only times of day are compared; a date in the limits is ignored. With limits 08:00 and 17:00,
// 07:30 gives 08:00, 18:00 gives 17:00 and 12:15 stays. Fractions of a second are dropped in the
// result.
TDateTime TKelDateTimePicker::ClampTime(TDateTime Value) const {
    const TDateTime Time = TimeOfDaySeconds(Value);
    const TDateTime Low = TimeOfDaySeconds(FMinTime), High = TimeOfDaySeconds(FMaxTime);
    if (Time < Low) return Low;
    if (Time > High) return High;
    return Time;
}

void TKelDateTimePicker::ClampOwnTime() {
    // Cleared before the value is written, so a change raised by that write finds nothing pending.
    FOwnClampPending = false;
    const TDateTime Value = TDateTimePicker::DateTime();
    const TDateTime Clamped = ClampTime(Value);
    // The date the picker holds stays; only the time of day is limited.
    if (Clamped != TimeOfDaySeconds(Value)) ApplyDateTime(WholeDays(Value) + Clamped);
}

void TKelDateTimePicker::ClampTimePart() {
    FTimePartClampPending = false;
    if (!FTimePicker || !TimeLimited()) return;
    const TDateTime Value = FTimePicker->TDateTimePicker::DateTime();
    const TDateTime Clamped = ClampTime(Value);
    if (Clamped != TimeOfDaySeconds(Value))
        FTimePicker->TDateTimePicker::SetDateTime(WholeDays(Value) + Clamped);
}

void TKelDateTimePicker::Change() {
    FInternalChangedFlag = false;
    if (FKind == dkTime && TimeLimited()) {
        if (TypingDigit())
            FOwnClampPending = true;
        else
            ClampOwnTime();
    }
    DoChange();
}

void TKelDateTimePicker::TimePickerChange(TObject*) {
    // OnChange runs before the limit and OnTimeChange after it. The time part is tested again
    // below because a handler may change the kind, which frees the part.
    DoChange();
    if (FTimePicker && TimeLimited()) {
        if (FTimePicker->TypingDigit())
            FTimePartClampPending = true;
        else
            ClampTimePart();
    }
    if (OnTimeChange) OnTimeChange(this);
}

void TKelDateTimePicker::DoCheckClick() {
    if (OnCheckClick) OnCheckClick(this);
}

void TKelDateTimePicker::DoChange() {
    if (OnChange) OnChange(this);
}

void TKelDateTimePicker::DoClick() {
    if (OnClick) OnClick(this);
}

void TKelDateTimePicker::DoTimePickerKeyPress(TObject*, Char&) {}

void TKelDateTimePicker::SetBorderStyle(TBorderStyle Value) {
    TCustomDateTimePicker::SetBorderStyle(Value);
    UpdateTimePicker();
}

void TKelDateTimePicker::SetAutoTabToNext(bool Value) {
    TCustomDateTimePicker::SetAutoTabToNext(Value);
    // A part created later copies the setting in CreateTimePicker.
    if (FTimePicker) FTimePicker->SetAutoTabToNext(Value);
}

// ---- Null date ----

void TKelDateTimePicker::DoEnter() {
    FInternalChangedFlag = false;
    if (TDateTimePicker::DateTime() == FNullDateDate) {
        ApplyDateTime(::Date());
        // Set after the write, since a change raised by the write would clear it in Change.
        FInternalChangedFlag = true;
    }
    // The usual formats come back even for the null date, because the null format may show no
    // fields to edit.
    RestoreFormats();
    TCustomDateTimePicker::DoEnter();
}

void TKelDateTimePicker::HandleExit() {
    if (FInternalChangedFlag) {
        FInternalChangedFlag = false;
        ApplyDateTime(FNullDateDate);
    }
    ApplyNullDateFormat();
}

void TKelDateTimePicker::DoExit() {
    HandleExit();
    TCustomDateTimePicker::DoExit();
}

void TKelDateTimePicker::KeyUp(Word& Key, TShiftState Shift) {
    TCustomDateTimePicker::KeyUp(Key, Shift);
    // Ctrl+Delete empties the picker, but only where a null format exists to show it as empty. The
    // zero goes through the same date limits as other values.
    if (Key == VK_DELETE && Shift.Contains(ssCtrl) && !FNullDateFormat.empty()) SetDateTime(0);
}

// ---- Auto-tab for dates ----

void TKelDateTimePicker::KeyPress(Char& Key) {
    // The date is kept before the digit takes effect, as the base method does with the time, for
    // DoShiftFocus to compare.
    if (AutoTab() && Key >= u'0' && Key <= u'9') DecodeDate(TDateTimePicker::DateTime(), Fy, Fmo, Fd);
    TCustomDateTimePicker::KeyPress(Key);
}

// Runs after a typed digit and decides from the changed field where to go: to the next field, into
// the time part or on to the next control. A digit that completes no change leaves the selection
// alone, unless the typed digits repeat the present value.
void TKelDateTimePicker::DoShiftFocus() {
    if (FKind == dkTime) {
        ShiftFocusForTime();
        return;
    }
    Word Y, M, D;
    DecodeDate(TDateTimePicker::DateTime(), Y, M, D);
    const bool DayChanged = D != Fd, MonthChanged = M != Fmo, YearChanged = Y != Fy;
    const String& Custom = TDateTimePicker::Format();
    if (!Custom.empty() && Custom != FNullDateFormat) {
        // The last letter of the format names the last field. With dd/MM/yyyy a changed year moves
        // the focus into the time part, while a changed day or month moves one field on.
        const Char C = Custom.back();
        if ((DayChanged && (C == u'D' || C == u'd')) || (MonthChanged && (C == u'M' || C == u'm')) ||
            (YearChanged && (C == u'Y' || C == u'y'))) {
            if (FTimePicker && FTimePicker->CanFocus()) FTimePicker->SetFocus();
        } else if (DayChanged || MonthChanged || YearChanged) {
            PostNextField();
        }
    } else if (DayChanged || MonthChanged) {
        PostNextField();
    } else if (YearChanged) {
        if (FKind == dkDate)
            FocusNextControl();
        else if (FTimePicker && FTimePicker->CanFocus())
            FTimePicker->SetFocus();
    } else {
        // Typing the value already there changes nothing, so the digits themselves are compared.
        // On the 7th, typing 0 and then 7 makes "07", which matches the day, and the selection
        // moves on.
        if (FLast2Keys.size() == 2 && (FLast2Keys == TwoDigits(D) || FLast2Keys == TwoDigits(M))) {
            FLast4Keys.clear();
            PostNextField();
        }
        if (FLast4Keys.size() == 4 && FLast4Keys == IntToStr(Y) && FKind == dkDateTime) FocusNextControl();
    }
    // The collected digits are dropped at two and at four, so the next field starts counting
    // afresh.
    if (FLast2Keys.size() >= 2) FLast2Keys.clear();
    if (FLast4Keys.size() >= 4) FLast4Keys.clear();
}

// ---- Messages ----

void TKelDateTimePicker::HandleNotify(TMessage& Message) {
    auto* Header = reinterpret_cast<NMHDR*>(Message.LParam);
    switch (Header->code) {
    case DTN_DATETIMECHANGE: {
        TCustomDateTimePicker::WndProc(Message);
        if (ShowCheckbox()) {
            auto* Change = reinterpret_cast<NMDATETIMECHANGE*>(Message.LParam);
            if (FTimePicker && !FIgnoreTimePickerCheck) {
                FTimePicker->SetEnabled(Enabled() && Checked());
                // This flag says the box was cleared, so the time part is disabled whatever
                // Checked reports at this moment.
                if (Change->dwFlags == DWORD(GDT_NONE)) FTimePicker->SetEnabled(false);
            }
            // The mark spares the time part for one notification only; DTM_SETSYSTEMTIME sets it
            // after putting the part in its proper state itself.
            FIgnoreTimePickerCheck = false;
        }
        break;
    }
    case DTN_USERSTRINGW: {
        // The typed text read with the program's settings; without a handler
        // a text that does not convert is answered as an error, so the value
        // stays.
        auto* Request = reinterpret_cast<NMDATETIMESTRINGW*>(Message.LParam);
        const String Typed = Request->pszUserString ? String(Request->pszUserString) : String();
        TDateTime Value = TDateTimePicker::DateTime();
        bool Success = false;
        if (FKind == dkTime) {
            TDateTime Time;
            Success = TryStrToTime(Typed, Time);
            // A typed time replaces the time of day and keeps the day the picker holds.
            if (Success) Value = WholeDays(Value) + TimeOfDaySeconds(Time);
        } else {
            Success = TryStrToDateTime(Typed, Value);
        }
        // Called between reading the text and answering the control, so the answer is built from
        // Value and Success as they stand after the handler.
        if (OnUserInput) OnUserInput(this, Typed, Value, Success);
        Request->dwFlags = Success ? DWORD(GDT_VALID) : DWORD(GDT_ERROR);
        if (Success) Request->st = DateTimeToSystemTime(Value);
        FIgnoreTimePickerCheck = false;
        Message.Result = 0;
        break;
    }
    case DTN_DROPDOWN:
    case DTN_CLOSEUP:
        TCustomDateTimePicker::WndProc(Message);
        break;
    default:
        FIgnoreTimePickerCheck = false;
        TCustomDateTimePicker::WndProc(Message);
        break;
    }
    // The platform sends no separate notice for the check box, so its state is compared after each
    // notification. The new state is stored before the event is raised, so a notification caused
    // by the handler does not report it twice.
    if (Checked() != FOldCheck) {
        FOldCheck = Checked();
        DoCheckClick();
    }
}

void TKelDateTimePicker::WndProc(TMessage& Message) {
    // A typed time is limited when its field is left (another key than a
    // digit, a click, the focus going) or the value confirmed (Enter).
    if (FOwnClampPending) {
        const bool Leaving = Message.Msg == WM_KILLFOCUS || Message.Msg == WM_LBUTTONDOWN ||
                             (Message.Msg == WM_KEYDOWN && !DigitKey(Message.WParam));
        // Done before the message is handled, so a focus or key handler already sees the limited
        // time. A further digit does not count as leaving, as it continues the same number.
        if (Leaving) ClampOwnTime();
    }
    HandleMessage(Message);
}

void TKelDateTimePicker::HandleMessage(TMessage& Message) {
    switch (Message.Msg) {
    case CN_NOTIFY:
        HandleNotify(Message);
        return;
    case DTM_SETSYSTEMTIME:
        TCustomDateTimePicker::WndProc(Message);
        if (ShowCheckbox() && FTimePicker) {
            const bool State = Enabled() && Checked();
            FTimePicker->SetEnabled(State);
            FIgnoreTimePickerCheck = State;
        }
        return;
    case WM_SETFOCUS:
        TCustomDateTimePicker::WndProc(Message);
        if (!Loading()) {
            // Digits typed during an earlier visit must not combine with the first ones of this
            // visit.
            FLast2Keys.clear();
            FLast4Keys.clear();
            if (FFocusLabel) UpdateLabel();
            // The border depends on the focus, so the frame is painted again; 1 in the first
            // parameter stands for the whole window.
            if (HandleAllocated()) PostMessage(Handle(), WM_NCPAINT, 1, 0);
        }
        return;
    case WM_KILLFOCUS:
        TCustomDateTimePicker::WndProc(Message);
        if (FFocusLabel) UpdateLabel();
        if (HandleAllocated()) PostMessage(Handle(), WM_NCPAINT, 1, 0);
        return;
    case CM_VISIBLECHANGED:
        TCustomDateTimePicker::WndProc(Message);
        if (FLabel) FLabel->SetVisible(Visible());
        return;
    case CM_SHOWINGCHANGED:
        TCustomDateTimePicker::WndProc(Message);
        if (FLabel) FLabel->SetVisible(Visible());
        return;
    case CM_ENABLEDCHANGED:
        TCustomDateTimePicker::WndProc(Message);
        if (FTimePicker) FTimePicker->SetEnabled(Enabled());
        // A label marked as always enabled is left out of the change.
        if (FLabel && !FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
        return;
    case CM_FONTCHANGED:
        TCustomDateTimePicker::WndProc(Message);
        if (FLabel && ParentFont() && (ComponentState().Contains(csDesigning) || Loading()))
            FLabel->Font()->Assign(Font());
        UpdateTimePicker();
        return;
    case CM_PARENTFONTCHANGED:
        TCustomDateTimePicker::WndProc(Message);
        if (FLabel && ParentFont()) FLabel->Font()->Assign(Font());
        return;
    case CM_COLORCHANGED:
        TCustomDateTimePicker::WndProc(Message);
        UpdateTimePicker();
        return;
    default:
        TCustomDateTimePicker::WndProc(Message);
        return;
    }
}

void TKelDateTimePicker::Loaded() {
    TCustomDateTimePicker::Loaded();
    // The loaded formats become the ones RestoreFormats returns to. This has to come before
    // UpdateTimePicker and any later switch to the null format.
    FOriginalFormat = TDateTimePicker::Format();
    FOriginalTimeFormat = FTimeFormat;
    if (!ComponentState().Contains(csDesigning)) {
        CreateTimePicker();
        UpdateTimePicker();
        // A picker loaded without its check mark starts with its time part disabled as well.
        if (ShowCheckbox() && !Checked()) {
            SetChecked(false);
            if (FTimePicker) FTimePicker->SetEnabled(false);
        }
    }
    if (FLabel) {
        if (!FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
        if (ParentFont()) FLabel->Font()->Assign(Font());
    }
    // Remembers whether the label is to follow the picker's font; UpdateLabel reads it, so it is
    // set first.
    FParentFnt = ParentFont();
    UpdateLabel();
}

// ---- Validation balloon ----

void TKelDateTimePicker::ShowValidation(const String& Text) {
    // The balloon window is created on first use and kept, so showing another text replaces the
    // old one in the same window.
    if (!FToolTipWindow) {
        FToolTipWindow = Create<TKelToolTipWindow>(this);
    }
    FToolTipWindow->SetText(Text);
    FToolTipWindow->Show(this, FToolTip);
}

void TKelDateTimePicker::HideValidation() {
    if (!FToolTipWindow) return;
    TKelToolTipWindow* Window = FToolTipWindow;
    // Cleared before freeing; the next ShowValidation creates a fresh window.
    FToolTipWindow = nullptr;
    Free(Window);
}

// ---- Label ----

void TKelDateTimePicker::NeedLabel() {
    if (FLabel) return;
    FLabel = Create<TLabel>(this);
    FLabel->SetParent(Parent());
    FLabel->SetFocusControl(this);
    FLabel->Font()->Assign(FLabelFont.get());
    FLabel->SetParentFont(ParentFont());
    FLabel->SetVisible(Visible());
    FLabel->OnClick = [this](TObject*) {
        // The handler is looked up at the click, so one assigned after the label was created works
        // too.
        if (OnLabelClick) OnLabelClick(this);
    };
    FLabel->OnDblClick = [this](TObject*) {
        if (OnLabelDblClick) OnLabelDblClick(this);
    };
}

String TKelDateTimePicker::LabelCaption() const {
    return FLabel ? FLabel->Caption() : String();
}

void TKelDateTimePicker::SetLabelCaption(const String& Value) {
    // Setting a caption is what brings the label into being, even an empty one. The other label
    // setters just store their value until then.
    NeedLabel();
    FLabel->SetCaption(Value);
    UpdateLabel();
}

void TKelDateTimePicker::SetLabelPosition(TLabelPosition Value) {
    FLabelPosition = Value;
    UpdateLabel();
}

void TKelDateTimePicker::SetLabelMargin(Integer Value) {
    FLabelMargin = Value;
    UpdateLabel();
}

void TKelDateTimePicker::SetLabelTransparent(bool Value) {
    FLabelTransparent = Value;
    UpdateLabel();
}

void TKelDateTimePicker::SetFocusLabel(bool Value) {
    FFocusLabel = Value;
    UpdateLabel();
}

void TKelDateTimePicker::SetLabelAlwaysEnabled(bool Value) {
    FLabelAlwaysEnabled = Value;
    if (Value && FLabel) FLabel->SetEnabled(true);
}

void TKelDateTimePicker::LabelFontChanged(TObject*) {
    // A font chosen in the designer ends the following of the parent's font. This comes before
    // FParentFnt is worked out below, so the chosen font is the one UpdateLabel takes.
    if (ComponentState().Contains(csDesigning) && !Loading()) SetParentFont(false);
    FLblFntHeight = FLabelFont->Height();
    FParentFnt = FParentFnt && ParentFont();
    UpdateLabel();
}

void TKelDateTimePicker::UpdateLabel() {
    if (!FLabel || !FLabel->Parent()) return;
    FLabel->SetTransparent(FLabelTransparent);
    // The font is copied to the label and the bold style is set on that copy. FLabelFont stays as
    // it was, so its change event does not call back into this method.
    FLabel->Font()->Assign(FParentFnt ? Font() : FLabelFont.get());
    TFontStyles Style = FLabel->Font()->Style();
    if (FFocusLabel && Focused())
        Style.Include(fsBold);
    else
        Style.Exclude(fsBold);
    FLabel->Font()->SetStyle(Style);
    // Placed whether or not the parent's window exists yet: a control set up
    // before its form is shown has its label beside it from the start.
    PlaceLabel();
    FLabel->Invalidate();
}

void TKelDateTimePicker::PlaceLabel() {
    if (!FLabel) return;
    // W is the caption's width measured here with the label's font, and is zero without a window.
    // LW is the width the label itself reports. Positions to the left of the picker use W, while
    // centred and right-aligned ones use LW.
    const Integer W = TextSizeOn(this, FLabel->Font(), FLabel->Caption()).cx;
    // The margin is scaled with the screen: 4 at a scale of 1.5 becomes 6.
    const Integer M = Integer(std::lround(GetDPIScale(this) * FLabelMargin));
    const Integer Bd = BorderStyle() == bsSingle ? 2 : 0;
    const Integer L = Left(), T = Top(), CW = Width(), CH = Height();
    const Integer LH = FLabel->Height(), LW = FLabel->Width();
    using namespace KelDateTimePicker;
    Integer LabelTop = T, LabelLeft = L;
    switch (FLabelPosition) {
    case lpLeftTop:
        // With the picker at 100, a caption 40 wide and a margin of 4, the label starts at 56 and
        // ends 4 before the picker.
        LabelTop = T, LabelLeft = L - W - M;
        break;
    case lpLeftCenter:
        // Centred on the height less the border: with T 10, CH 24, Bd 2 and LH 14, the top is 10 +
        // (24 - 2 - 14) / 2 = 14.
        LabelTop = T + (CH - Bd - LH) / 2, LabelLeft = L - W - M;
        break;
    case lpLeftBottom:
        LabelTop = T + CH - LH, LabelLeft = L - W - M;
        break;
    case lpTopLeft:
        LabelTop = T - LH - M, LabelLeft = L;
        break;
    case lpBottomLeft:
        LabelTop = T + CH + M, LabelLeft = L;
        break;
    case lpLeftTopLeft:
        LabelTop = T, LabelLeft = L - M;
        break;
    case lpLeftCenterLeft:
        LabelTop = T + (CH - Bd - LH) / 2, LabelLeft = L - M;
        break;
    case lpLeftBottomLeft:
        LabelTop = T + CH - LH, LabelLeft = L - M;
        break;
    case lpTopCenter:
        // With L 100, CW 200 and LW 60 the label starts at 170. A label wider than the picker
        // sticks out on both sides.
        LabelTop = T - LH - M, LabelLeft = L + (CW - LW) / 2;
        break;
    case lpBottomCenter:
        LabelTop = T + CH + M, LabelLeft = L + (CW - LW) / 2;
        break;
    case lpRightTop:
        LabelTop = T, LabelLeft = L + CW + M;
        break;
    case lpRightCenter:
        LabelTop = T + (CH - Bd - LH) / 2, LabelLeft = L + CW + M;
        break;
    case lpRighBottom:
        LabelTop = T + CH - LH, LabelLeft = L + CW + M;
        break;
    case lpTopRight:
        LabelTop = T - LH - M, LabelLeft = L + CW - LW;
        break;
    case lpBottomRight:
        LabelTop = T + CH + M, LabelLeft = L + CW - LW;
        break;
    }
    FLabel->SetBounds(LabelLeft, LabelTop, FLabel->Width(), FLabel->Height());
}

void TKelDateTimePicker::SetParent(TWinControl* AParent) {
    TCustomDateTimePicker::SetParent(AParent);
    if (FLabel) {
        FLabel->SetParent(AParent);
        FLabel->SetVisible(Visible());
        UpdateLabel();
    }
}

// An aligned picker is handed the full space of its strip, so room for the label is taken out of
// it here. Without alignment the bounds pass through as given and the label lies outside them.
void TKelDateTimePicker::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    if (FLabel) {
        using namespace KelDateTimePicker;
        const Integer M = Integer(std::lround(GetDPIScale(this) * FLabelMargin));
        const Integer LW = FLabel->Width(), LH = FLabel->Height();
        const TAlign A = Align();
        const bool TopBottomClient = A == alTop || A == alBottom || A == alClient;
        switch (FLabelPosition) {
        case lpLeftTop:
        case lpLeftCenter:
        case lpLeftBottom:
            if (TopBottomClient) {
                // With a margin of 4 and a label 40 wide, a strip from 0 with width 300 becomes a
                // picker from 44 with width 256, so its right edge stays at 300.
                ALeft += M + LW;
                AWidth -= M + LW;
            }
            break;
        case lpTopLeft:
        case lpTopCenter:
        case lpTopRight:
            if (TopBottomClient || A == alLeft || A == alRight) ATop += LH;
            break;
        case lpRightTop:
        case lpRightCenter:
        case lpRighBottom:
            if (TopBottomClient) AWidth -= M + LW;
            break;
        default:
            break;
        }
    }
    TCustomDateTimePicker::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Follows the base call, because the label's place is worked out from the bounds just set; the
    // time part below likewise depends on the new width and height.
    if (FLabel && FLabel->Parent()) UpdateLabel();
    UpdateTimePicker();
}
