// The analog watch: its look, its behaviour settings, the face cache and
// hands, clicks and keys that set the time, the hand animation and the
// AM/PM roll, both driven by timers.

#include "dropdown/KelWatch.h"

#include "graphics/GdiPlusBrush.h"
#include "graphics/GdiPlusGeometry.h"
#include "graphics/GdiPlusGraphics.h"
#include "graphics/GdiPlusImage.h"
#include "graphics/GdiPlusText.h"
#include "graphics/Graphic.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/MathUtils.h"
#include "rtl/Stream.h"
#include "vcl/ControlMessages.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace winapi;

namespace {

// Converts between radians and the degrees in which this code keeps its angles.
constexpr Double Pi = std::numbers::pi;

// ColorToRGB turns system colours such as clBtnShadow into real RGB values first. A TColor holds
// red in its low byte while an ARGB holds it in the third, so colours must pass through here
// before they reach GDI+.
ARGB GP(TColor Color, Byte Alpha = 255) {
    return ColorToARGB(Alpha, ColorToRGB(Color));
}

// A mark length or centre size kept within the byte the look stores.
Byte ByteLimited(Integer Value) {
    return Byte(std::clamp(Value, 0, 255));
}

// A Size of 0 leaves the font's present size alone. The style is replaced in full, so leaving out
// Style also clears a bold set earlier.
void ApplyFont(TFont* Font, const String& Name, Integer Size, TColor Color, TFontStyles Style = {}) {
    Font->SetName(Name);
    if (Size > 0) Font->SetSize(Size);
    Font->SetColor(Color);
    Font->SetStyle(Style);
}

} // namespace

// ---- TWatchAppearance ----

const TClassInfo& TWatchAppearance::StaticClassInfo() {
    using C = TWatchAppearance;
    // The colour properties name their type explicitly, while the others leave it to the builder
    // to work out from the accessors.
    const TTypeInfo& Colour = TypeInfo_TColor();
    // Built once, on the first call. The Default values repeat what InitDefaults assigns and the
    // two lists must change together: in VCL streaming a value equal to its default is not stored,
    // so a mismatch would load back as a different look. Border style, rounding and the second
    // hand's shadow have no entry here.
    static const TClassInfo Info =
        TClassBuilder<C, TPersistent>()
            .Property(u"Size", &C::Size, &C::SetSize)
            .Default(0)
            .Property(u"HourPointer", Colour, &C::HourPointer, &C::SetHourPointer)
            .Default(0)
            .Property(u"BackgroundColor", Colour, &C::BackgroundColor, &C::SetBackgroundColor)
            .Default(0xFFFFFF)
            .Property(u"MinutePointerShadow", Colour, &C::MinutePointerShadow, &C::SetMinutePointerShadow)
            .Default(clBtnShadow)
            .Property(u"BackgroundColorTo", Colour, &C::BackgroundColorTo, &C::SetBackgroundColorTo)
            .Default(clNone)
            .Property(u"HourPointerShadow", Colour, &C::HourPointerShadow, &C::SetHourPointerShadow)
            .Default(clBtnShadow)
            .Property(u"SecondPointer", Colour, &C::SecondPointer, &C::SetSecondPointer)
            .Default(0x0000FF)
            .Property(u"BorderColor", Colour, &C::BorderColor, &C::SetBorderColor)
            .Default(0)
            .Property(u"MinutePointer", Colour, &C::MinutePointer, &C::SetMinutePointer)
            .Default(0)
            .Property(u"HourFont", &C::HourFont, &C::SetHourFont)
            .Property(u"AMPMFont", &C::AMPMFont, &C::SetAMPMFont)
            .Property(u"Picture", &C::Picture, &C::SetPicture)
            .Property(u"AMPMFrame", &C::AMPMFrame, &C::SetAMPMFrame)
            .Default(Integer(apRect))
            .Property(u"Shape", &C::Shape, &C::SetShape)
            .Default(Integer(wsCircle))
            .Property(u"PointerStyle", &C::PointerStyle, &C::SetPointerStyle)
            .Default(Integer(psLine))
            .Property(u"HourPointerSize", &C::HourPointerSize, &C::SetHourPointerSize)
            .Default(4)
            .Property(u"SecondPointerSize", &C::SecondPointerSize, &C::SetSecondPointerSize)
            .Default(1)
            .Property(u"MinutePointerSize", &C::MinutePointerSize, &C::SetMinutePointerSize)
            .Default(3)
            .Property(u"HourColor", Colour, &C::HourColor, &C::SetHourColor)
            .Default(0)
            .Property(u"MinuteColor", Colour, &C::MinuteColor, &C::SetMinuteColor)
            .Default(0x808080)
            .Property(u"CenterPointSize", &C::CenterPointSize, &C::SetCenterPointSize)
            .Default(4)
            .Property(u"CenterPointColor", Colour, &C::CenterPointColor, &C::SetCenterPointColor)
            .Default(0)
            .Property(u"CenterPointBorderColor", Colour, &C::CenterPointBorderColor,
                      &C::SetCenterPointBorderColor)
            .Default(clNone)
            .Property(u"BackgroundGradient", &C::BackgroundGradient, &C::SetBackgroundGradient)
            .Default(Integer(wgVertical))
            .Property(u"HourMarkLength", &C::HourMarkLength, &C::SetHourMarkLength)
            .Default(0)
            .Property(u"HourMarkWidth", &C::HourMarkWidth, &C::SetHourMarkWidth)
            .Default(1)
            .Property(u"MinuteMarkLength", &C::MinuteMarkLength, &C::SetMinuteMarkLength)
            .Default(0)
            .Property(u"MinuteMarkWidth", &C::MinuteMarkWidth, &C::SetMinuteMarkWidth)
            .Default(1)
            .Property(u"BorderWidth", &C::BorderWidth, &C::SetBorderWidth)
            .Default(4)
            .Property(u"AMPMColor", Colour, &C::AMPMColor, &C::SetAMPMColor)
            .Default(0xFFFFFF)
            .Property(u"AMPMBorderColor", Colour, &C::AMPMBorderColor, &C::SetAMPMBorderColor)
            .Default(0)
            .Property(u"CenterPointOuterBorderColor", Colour, &C::CenterPointOuterBorderColor,
                      &C::SetCenterPointOuterBorderColor)
            .Default(clNone)
            .Property(u"TickMarks", &C::TickMarks, &C::SetTickMarks)
            .Default(Integer(tmAll))
            .Property(u"HourMarkStyle", &C::HourMarkStyle, &C::SetHourMarkStyle)
            .Default(Integer(hmsLine))
            .Build();
    return Info;
}

// InitDefaults also creates the fonts and the picture, so it has to run before any setter or
// Assign, which use those objects without a check.
TWatchAppearance::TWatchAppearance() {
    InitDefaults();
}

TWatchAppearance::~TWatchAppearance() = default;

// Serves both as construction and as the reset that SetStyle performs before applying a look.
// Objects that exist already are kept, so font pointers fetched earlier stay valid. The picture's
// content is not cleared, so a picture that was loaded survives a change of style.
void TWatchAppearance::InitDefaults() {
    // The fonts get no change handler, unlike the picture below. Code that recolours a font in
    // place, as SetWatchColorStyle does, has to cause the repaint itself.
    if (!FHourFont) FHourFont = std::make_unique<TFont>();
    if (!FAMPMFont) FAMPMFont = std::make_unique<TFont>();
    if (!FPicture) {
        FPicture = std::make_unique<TPicture>();
        // Loading or clearing the graphic in place reports a change too. The picture is owned by
        // this object, so the captured pointer lives as long as the picture does.
        FPicture->OnChange = [this](TObject*) { Changed(); };
    }
    ApplyFont(FHourFont.get(), u"Tahoma", 8, clWindowText);
    ApplyFont(FAMPMFont.get(), u"Tahoma", 10, clWindowText);
    FSize = 0;
    FHourPointer = 0;
    FBackgroundColor = 0xFFFFFF;
    FMinutePointerShadow = clBtnShadow;
    FBackgroundColorTo = clNone;
    FHourPointerShadow = clBtnShadow;
    FSecondPointerShadow = clBtnShadow;
    // Pure red, since a TColor keeps red in the lowest byte.
    FSecondPointer = 0x0000FF;
    FBorderColor = 0;
    FMinutePointer = 0;
    FAMPMFrame = apRect;
    FWatchShape = wsCircle;
    FPointerStyle = psLine;
    FBorderStyle = wbLine;
    FHourPointerSize = 4;
    FSecondPointerSize = 1;
    FMinutePointerSize = 3;
    FHourColor = 0;
    FMinuteColor = 0x808080;
    FCenterPointSize = 4;
    FCenterPointColor = 0;
    FCenterPointBorderColor = clNone;
    FBackgroundGradient = wgVertical;
    FRounding = 5;
    FHourMarkLength = 0;
    FHourMarkWidth = 1;
    FMinuteMarkLength = 0;
    FMinuteMarkWidth = 1;
    FBorderWidth = 4;
    FAMPMColor = 0xFFFFFF;
    FAMPMBorderColor = 0;
    FCenterPointOuterBorderColor = clNone;
    FTickMarks = tmAll;
    FHourMarkStyle = hmsLine;
    Changed();
}

// Copies the content into the font owned here. The caller keeps its own object, and the pointer
// that HourFont hands out does not change.
void TWatchAppearance::SetHourFont(const TFont* Value) {
    FHourFont->Assign(Value);
    Changed();
}

void TWatchAppearance::SetAMPMFont(const TFont* Value) {
    FAMPMFont->Assign(Value);
    Changed();
}

// Works like the font setters: the graphic is copied and the TPicture object, with its change
// handler, stays in place.
void TWatchAppearance::SetPicture(const TPicture* Value) {
    FPicture->Assign(Value);
    Changed();
}

// Copies the fields directly instead of through the setters, so the many values lead to one
// closing notification and not one apiece. A source of another class goes to the base, which in
// the VCL raises an error unless the source knows how to convert itself.
void TWatchAppearance::Assign(const TPersistent* Source) {
    const auto* O = dynamic_cast<const TWatchAppearance*>(Source);
    if (!O) {
        TPersistent::Assign(Source);
        return;
    }
    FSize = O->FSize;
    FHourPointer = O->FHourPointer;
    FBackgroundColor = O->FBackgroundColor;
    FMinutePointerShadow = O->FMinutePointerShadow;
    FBackgroundColorTo = O->FBackgroundColorTo;
    FHourPointerShadow = O->FHourPointerShadow;
    FSecondPointerShadow = O->FSecondPointerShadow;
    FSecondPointer = O->FSecondPointer;
    FBorderColor = O->FBorderColor;
    FMinutePointer = O->FMinutePointer;
    FHourFont->Assign(O->FHourFont.get());
    FAMPMFont->Assign(O->FAMPMFont.get());
    // This triggers the picture's change handler while the fields below still hold old values. The
    // watch's handler merely invalidates the window, so painting happens later, with the full set;
    // a handler that read the look at once would see a mixture.
    FPicture->Assign(O->FPicture.get());
    FAMPMFrame = O->FAMPMFrame;
    FWatchShape = O->FWatchShape;
    FPointerStyle = O->FPointerStyle;
    FBorderStyle = O->FBorderStyle;
    FHourPointerSize = O->FHourPointerSize;
    FSecondPointerSize = O->FSecondPointerSize;
    FMinutePointerSize = O->FMinutePointerSize;
    FHourColor = O->FHourColor;
    FMinuteColor = O->FMinuteColor;
    FCenterPointSize = O->FCenterPointSize;
    FCenterPointColor = O->FCenterPointColor;
    FCenterPointBorderColor = O->FCenterPointBorderColor;
    FBackgroundGradient = O->FBackgroundGradient;
    FRounding = O->FRounding;
    FHourMarkLength = O->FHourMarkLength;
    FHourMarkWidth = O->FHourMarkWidth;
    FMinuteMarkLength = O->FMinuteMarkLength;
    FMinuteMarkWidth = O->FMinuteMarkWidth;
    FBorderWidth = O->FBorderWidth;
    FAMPMColor = O->FAMPMColor;
    FAMPMBorderColor = O->FAMPMBorderColor;
    FCenterPointOuterBorderColor = O->FCenterPointOuterBorderColor;
    FTickMarks = O->FTickMarks;
    FHourMarkStyle = O->FHourMarkStyle;
    Changed();
}

// ---- TWatchSettings ----

const TClassInfo& TWatchSettings::StaticClassInfo() {
    using C = TWatchSettings;
    // These defaults must agree with the initial values of the fields, for the same reason as in
    // the appearance table.
    static const TClassInfo Info = TClassBuilder<C, TPersistent>()
                                       .Property(u"Auto", &C::Auto, &C::SetAuto)
                                       .Default(false)
                                       .Property(u"Second", &C::Second, &C::SetSecond)
                                       .Default(true)
                                       .Property(u"TimeOffset", &C::TimeOffset, &C::SetTimeOffset)
                                       .Default(0)
                                       .Build();
    return Info;
}

// The owning watch listens through OnChange and starts or stops its clock timer there. Setting the
// same value again is ignored, so the timer and the shown time are not disturbed.
void TWatchSettings::SetAuto(bool Value) {
    if (FAuto == Value) return;
    FAuto = Value;
    if (OnChange) OnChange(this);
}

void TWatchSettings::SetSecond(bool Value) {
    if (FSeconds == Value) return;
    FSeconds = Value;
    if (OnChange) OnChange(this);
}

// The offset is in minutes: ShownTime divides it by 1440 to get days. It is added to the system
// clock and has no effect on a time set by hand.
void TWatchSettings::SetTimeOffset(Integer Value) {
    if (FTimeOffset == Value) return;
    FTimeOffset = Value;
    if (OnChange) OnChange(this);
}

void TWatchSettings::Assign(const TPersistent* Source) {
    const auto* O = dynamic_cast<const TWatchSettings*>(Source);
    if (!O) {
        TPersistent::Assign(Source);
        return;
    }
    // The seconds flag and the offset are stored before SetAuto runs, because the handler it calls
    // computes the shown time from the offset.
    FSeconds = O->FSeconds;
    FTimeOffset = O->FTimeOffset;
    SetAuto(O->FAuto);
}

// ---- TKelWatch ----

const TClassInfo& TKelWatch::StaticClassInfo() {
    using C = TKelWatch;
    // Time is registered without a default, and so are the two sub-objects Appearance and
    // Settings, whose values are described by their own class tables.
    static const TClassInfo Info =
        TClassBuilder<C, TCustomControl>()
            .Property(u"Animation", &C::Animation, &C::SetAnimation)
            .Default(true)
            .Property(u"AnimationFactor", &C::AnimationFactor, &C::SetAnimationFactor)
            .Default(10)
            .Property(u"Appearance", &C::Appearance, &C::SetAppearance)
            .Property(u"ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Default(false)
            .Property(u"Resolution", &C::Resolution, &C::SetResolution)
            .Default(1)
            .Property(u"Settings", &C::Settings, &C::SetSettings)
            .Property(u"Time", TypeInfo_TDateTime(), &C::Time, &C::SetTime)
            .Property(u"ShowAMPM", &C::ShowAMPM, &C::SetShowAMPM)
            .Default(true)
            .Property(u"ShowNumbers", &C::ShowNumbers, &C::SetShowNumbers)
            .Default(true)
            .Property(u"Style", &C::Style, &C::SetStyle)
            .Default(wsClassic)
            .Property(u"Version", &C::Version, &C::SetVersion)
            .Build();
    return Info;
}

// The handlers are attached after the appearance and settings have been built, so setting their
// defaults does not call back into a half-built watch. The timers are created with the watch as
// their owner, and their handlers capture it.
TKelWatch::TKelWatch(TComponent* AOwner)
    : TCustomControl(AOwner), FAppearance(std::make_unique<TWatchAppearance>()),
      FSettings(std::make_unique<TWatchSettings>()), FBKGCache(std::make_unique<TBitmap>()) {
    // With the automatic face size, 180 by 180 gives a face of 160 pixels and a radius of 80.
    SetBounds(Left(), Top(), 180, 180);
    FAppearance->OnChange = [this](TObject*) { Invalidate(); };
    FSettings->OnChange = [this](TObject* Sender) { SettingsChanged(Sender); };
    FWatchTimer = Create<TTimer>(this);
    // Runs in automatic mode, started and stopped by SettingsChanged. Ten ticks a second keep the
    // second hand close to the system clock although it moves in whole seconds.
    FWatchTimer->SetInterval(100);
    FWatchTimer->SetEnabled(false);
    FWatchTimer->OnTimer = [this](TObject* Sender) { WatchTick(Sender); };
    FAnimationTimer = Create<TTimer>(this);
    // Windows raises such a short interval to its own minimum, so the steps come about as fast as
    // an ordinary timer allows. SetHour and SetMinute start this timer, and AnimationTick stops it
    // at the target.
    FAnimationTimer->SetInterval(1);
    FAnimationTimer->SetEnabled(false);
    FAnimationTimer->OnTimer = [this](TObject* Sender) { AnimationTick(Sender); };
    FRollTimer = Create<TTimer>(this);
    // One tick moves the AM/PM strip by one pixel row, so the interval and the height of the text
    // together give the length of the roll.
    FRollTimer->SetInterval(10);
    FRollTimer->SetEnabled(false);
    FRollTimer->OnTimer = [this](TObject* Sender) { RollTick(Sender); };
}

TKelWatch::~TKelWatch() = default;

String TKelWatch::Version() const {
    const Cardinal V = GetVersionNr();
    return IntToStr(Integer(V >> 24)) + u"." + IntToStr(Integer((V >> 16) & 0xFF)) + u"." +
           IntToStr(Integer((V >> 8) & 0xFF)) + u"." + IntToStr(Integer(V & 0xFF));
}

// True while a form is being loaded or edited in the designer. SetHour and SetMinute then apply a
// value at once instead of starting an animation.
bool TKelWatch::Quiet() const {
    return ComponentState().Contains(csLoading) || ComponentState().Contains(csDesigning);
}

void TKelWatch::DoChange() {
    if (OnChange) OnChange(this);
}

// The one source for the time on display. A TDateTime counts days, so an offset of 90 minutes adds
// 90 / 1440 = 0.0625 days, which is an hour and a half. In automatic mode FTime is left untouched
// here.
TDateTime TKelWatch::ShownTime() const {
    if (FSettings->Auto()) return Now() + FSettings->TimeOffset() / 1440.0;
    return FTime;
}

// Stores the time and brings FAM into line with it, without repainting or reporting; callers do
// both as they need. FInternalSet tells SetAM to skip the roll, because here the half of the day
// merely follows from the new time.
void TKelWatch::SetTimeValue(TDateTime Value) {
    FTime = Value;
    Word H, M, S, MS;
    DecodeTime(Value, H, M, S, MS);
    FInternalSet = true;
    SetAM(H < 12);
    FInternalSet = false;
}

// Redraws but does not call OnChange. The key handlers, which use this for user input, report the
// change themselves.
void TKelWatch::SetTime(TDateTime Value) {
    if (Value == FTime) return;
    SetTimeValue(Value);
    UpdatePointers();
}

void TKelWatch::SetResolution(Integer Value) {
    // Larger steps are ignored and the old value stays. Values of 1 or less are accepted and act
    // as single minutes: XYToMinute rounds only above 1, and KeyDown raises its step to at least
    // 1.
    if (Value > 30) return;
    FResolution = Value;
}

void TKelWatch::SetShowAMPM(bool Value) {
    if (FShowAMPM == Value) return;
    FShowAMPM = Value;
    Invalidate();
}

void TKelWatch::SetShowNumbers(bool Value) {
    if (FShowNumbers == Value) return;
    FShowNumbers = Value;
    Invalidate();
}

// Changes the hour and keeps the minutes, seconds and milliseconds on display. With animation on,
// a call from outside merely records the target and starts the timer. AnimationTick then calls
// back here with FInternalCall set, which takes the direct branch and performs one step.
void TKelWatch::SetHour(Integer Value) {
    Word H, M, S, MS;
    DecodeTime(ShownTime(), H, M, S, MS);
    if (Value == H) return;
    if (!FAnimation || FInternalCall || Quiet()) {
        // The whole part of FTime is the date, which stays. Just the fraction, the time of day, is
        // built anew.
        SetTimeValue(std::floor(FTime) + EncodeTime(Word(Value), M, S, MS));
        UpdatePointers();
        // Every effective change is reported, not only the end of an animation.
        DoChange();
        return;
    }
    // Hours and minutes share one timer and one flag. A new request during a running animation
    // therefore redirects it from the position reached so far, and a minute movement still under
    // way ends there.
    FCurrentHourTo = Byte(Value);
    FHourAnimating = true;
    FAnimationTimer->SetEnabled(true);
}

// Works like SetHour but checks its range first, so an invalid minute throws before anything
// changes. Reaching 0 from the second half of the hour counts as passing 12 and moves the hour on.
void TKelWatch::SetMinute(Integer Value) {
    if (Value >= 60 || Value < 0) throw EConvertError(u"Invalid time");
    Word H, M, S, MS;
    DecodeTime(ShownTime(), H, M, S, MS);
    if (Value == M) return;
    if (FAnimation && !FInternalCall && !Quiet()) {
        FCurrentMinuteTo = Byte(Value);
        FHourAnimating = false;
        // The starting minute has to be remembered for the whole run. By the time the last step
        // arrives at 0, the displayed minute no longer tells where the movement began.
        FMinuteFrom = Byte(M);
        FAnimationTimer->SetEnabled(true);
        return;
    }
    // During an animation M is a position on the way, so the start recorded above must not be
    // overwritten. Without animation M is itself the start.
    if (!FAnimation) FMinuteFrom = Byte(M);
    // Going from 10:45 to minute 0 gives 11:00, while 10:20 gives 10:00. At 23 the hour becomes 0
    // and the date stays the same. Clearing FMinuteFrom keeps a later step to 0 from adding
    // another hour.
    if (Value == 0 && FMinuteFrom > 30) {
        H = H == 23 ? 0 : H + 1;
        FMinuteFrom = 0;
    }
    SetTimeValue(std::floor(FTime) + EncodeTime(H, Word(Value), S, MS));
    UpdatePointers();
    DoChange();
}

// Moves the hour or the minute one step nearer its target per tick, and stops the timer on the
// tick that finds the target reached. The step shrinks with the distance left, so the hand slows
// down as it arrives.
void TKelWatch::AnimationTick(TObject*) {
    if (!FAnimation || Quiet()) return;
    Word H, M, S, MS;
    DecodeTime(ShownTime(), H, M, S, MS);
    // A factor of 0 or less would break the division. Treated as 1, it covers the whole distance
    // in one step.
    const Integer Factor = FAnimationFactor > 0 ? FAnimationFactor : 1;
    FInternalCall = true;
    // Clears the flag on the early returns below and also when a setter or an OnChange handler
    // throws. If it stayed set, later calls to SetHour and SetMinute would skip the animation.
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } Reset{FInternalCall};
    if (FHourAnimating) {
        const Integer Target = FCurrentHourTo;
        if (H == Target) {
            FAnimationTimer->SetEnabled(false);
            return;
        }
        // From 2 to 22 with a factor of 10 the distances 20, 18, 16 and 14 give steps of 2, 2, 2
        // and 1, so the hour passes 4, 6, 8 and 9. The lower limit of 1 stops the movement from
        // stalling near the end.
        const Integer Step = std::max<Integer>(Integer(Round(std::abs(Target - H) / Double(Factor))), 1);
        // The hour moves by plain numbers and does not cross midnight, so 23 to 0 would run back
        // through the whole day. ProcessKey sets such changes directly for that reason. The min
        // and max keep a step from passing the target.
        SetHour(H < Target ? std::min(H + Step, Target) : std::max(H - Step, Target));
        return;
    }
    const Integer Target = FCurrentMinuteTo;
    if (M == Target) {
        FAnimationTimer->SetEnabled(false);
        return;
    }
    // For target 0 beyond minute 30 the way forward to 60 is the short one: from 45 the distance
    // is 15, not 45.
    const Integer Distance = Target == 0 && M > 30 ? 60 - M : std::abs(Target - M);
    const Integer Step = std::max<Integer>(Integer(Round(Distance / Double(Factor))), 1);
    Integer Next;
    // Counts down when the target lies below, except for target 0 from minute 31 on, which counts
    // up. The limit of 30 matches the carry test in SetMinute, so the hour advances exactly when
    // the hand goes forward over 12.
    if (M >= Target && !(Target == 0 && M >= 31))
        Next = std::max(Integer(M) - Step, Target);
    else
        Next = Target == 0 ? Integer(M) + Step : std::min(Integer(M) + Step, Target);
    // A step from 59 gives 60, which becomes 0. SetMinute then sees a start above 30 and advances
    // the hour.
    if (Next > 59) Next = 0;
    SetMinute(Next);
}

// Runs when the automatic mode, the seconds flag or the offset is changed through its setter.
void TKelWatch::SettingsChanged(TObject*) {
    FWatchTimer->SetEnabled(FSettings->Auto());
    if (FSettings->Auto()) {
        // FTime and FAM take over the clock's values. FAM is written directly instead of through
        // SetAM, so switching to automatic mode does not start a roll.
        FTime = ShownTime();
        Word H, M, S, MS;
        DecodeTime(FTime, H, M, S, MS);
        FAM = H < 12;
    }
    Invalidate();
}

void TKelWatch::WatchTick(TObject*) {
    // The time is read afresh inside DrawPointers, so nothing is stored per tick. The cached face
    // is reused for the immediate redraw.
    UpdatePointers();
}

// ---- Geometry ----

TRect TKelWatch::FaceRect() const {
    const Integer W = Width(), H = Height();
    const Integer Size = FAppearance->Size();
    // A Size of 0 or less fits the face to the smaller side with 10 pixels free around it: 180 by
    // 180 gives a square from 10 to 170. An explicit Size is cut to the control, so 200 in a
    // control of 180 by 120 becomes 120 with its left edge at 30.
    const Integer S = Size <= 0 ? std::min(W, H) - 20 : std::min({Size, W, H});
    const Integer L = (W - S) / 2, T = (H - S) / 2;
    return TRect(L, T, L + S, T + S);
}

TPoint TKelWatch::Center() const {
    // Adds the same whole-pixel half that Radius returns, so the centre and the radius agree for
    // odd face sizes as well.
    const TRect F = FaceRect();
    return {F.Left + (F.Right - F.Left) / 2, F.Top + (F.Bottom - F.Top) / 2};
}

Double TKelWatch::Radius() const {
    const TRect F = FaceRect();
    // The division is done on integers before the conversion: a face of 161 pixels has a radius of
    // 80, not 80.5.
    return Double((F.Right - F.Left) / 2);
}

// Turns a point into the minute it points at, seen from the centre. The distance does not matter,
// so clicks inside and outside the face can both use it.
Integer TKelWatch::XYToMinute(Integer X, Integer Y) const {
    const TPoint C = Center();
    Integer DY = std::abs(C.Y - Y), DX = std::abs(C.X - X);
    // A zero DX would divide by zero. Straight above the centre, with DX raised to 1 and DY = 80,
    // the angle is about 89.3 degrees, which still rounds to 15 minutes.
    if (DY == 0) DY = 1;
    if (DX == 0) DX = 1;
    // The angle to the horizontal, in minutes of 6 degrees, from 0 to 15. The branches below place
    // it in its quarter: at 30 degrees M is 5, which means minute 10 at the upper right, 20 at the
    // lower right, 40 at the lower left and 50 at the upper left.
    const Integer M = Integer(Round(std::atan(Double(DY) / DX) * 180 / Pi / 6));
    Integer Result;
    if (X >= C.X && Y >= C.Y)
        Result = M + 15;
    else if (X <= C.X && Y >= C.Y)
        Result = 45 - M;
    else if (X <= C.X && Y <= C.Y)
        Result = M + 45;
    else
        Result = 15 - M;
    // The upper left quarter can reach 15 + 45 = 60, which is the 12 o'clock position and so
    // minute 0.
    if (Result < 0 || Result >= 60) Result = 0;
    if (FResolution > 1) {
        // Snaps to the nearest multiple of the resolution. With 5, minute 58 gives 11.6, rounded
        // to 12, hence 60, which wraps to 0.
        Result = Integer(Round(Double(Result) / FResolution)) * FResolution;
        if (Result >= 60) Result = 0;
    }
    return Result;
}

Integer TKelWatch::XYToHour(Integer X, Integer Y) const {
    // Five minutes on the dial make one hour: minute 17 gives 3.4, so 3. The dial cannot tell
    // morning from afternoon, so FAM decides between 3 and 15. The resolution already applied by
    // XYToMinute coarsens the hours too: at 30, only 12 and 6 o'clock can be picked.
    const Integer A = Integer(Round(XYToMinute(X, Y) / 5.0));
    // Just before 12 o'clock (minutes 58 and 59 round to 12) counts as
    // 12 o'clock, as at and just after it.
    if (A <= 0 || A >= 12) return FAM ? 0 : 12;
    return FAM ? A : A + 12;
}

TRect TKelWatch::GetAMPMRect() {
    // A hidden box becomes an empty rectangle off the control, which no click or cursor position
    // can hit.
    if (!FShowAMPM) return TRect(-1, -1, -1, -1);
    // Measuring needs the real font, so this changes the font of the control's canvas as a side
    // effect. Code drawing text on that canvas has to set its own font after calling here.
    Canvas()->Font()->Assign(FAppearance->AMPMFont());
    // "AM" is measured for both labels, so the box keeps its size when the half of the day
    // changes. The 8 added below leave 4 pixels on either side of the text.
    const TSize S = Canvas()->TextExtent(u"AM");
    const Integer W = Integer(S.cx) + 8;
    const TPoint C = Center();
    const Integer Left = C.X - W / 2;
    // Places the box in the lower half, a third of the way down the space left by its own height.
    // With a radius of 80 and text 16 high, the top lies 64 / 3, rounded to 21, pixels below the
    // centre.
    const Integer Top = C.Y + Integer(Round((Radius() - S.cy) / 3));
    return TRect(Left, Top, Left + W, Top + Integer(S.cy));
}

// ---- Mouse and keys ----

void TKelWatch::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // A click outside the round face sets the minute, one on the AM/PM box switches the half of
    // the day, and one elsewhere on the face sets the hour. The circle decides even when the drawn
    // shape is a rectangle. In automatic mode clicks change nothing, as the clock supplies the
    // time.
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (FReadOnly || FSettings->Auto()) return;
    const TRect F = FaceRect();
    const Double RX = (F.Right - F.Left) / 2.0, RY = (F.Bottom - F.Top) / 2.0;
    // The click in units of the radius, so the circle test becomes a comparison with 1. With
    // centre 90 and radius 80, a click at (90, 5) gives NY = -1.06 and sets the minute; one at
    // (90, 20) gives -0.875 and sets the hour.
    const Double NX = (X - (F.Left + RX)) / RX, NY = (Y - (F.Top + RY)) / RY;
    // The radii are tested first. In a very small control they can be 0 or negative, and the
    // quotients above then carry no meaning.
    if (RX <= 0 || RY <= 0 || NX * NX + NY * NY > 1) {
        SetMinute(XYToMinute(X, Y));
        return;
    }
    const TRect Box = GetAMPMRect();
    if (FShowAMPM && X >= Box.Left && X < Box.Right && Y >= Box.Top && Y < Box.Bottom) {
        // Starts the roll before the time changes. When SetHour then stores the new time,
        // SetTimeValue finds FAM already right and leaves the running roll alone.
        if (FAnimation) SetAM(!FAM);
        Word H, M, S, MS;
        DecodeTime(ShownTime(), H, M, S, MS);
        // Makes SetHour apply the 12 hours in one go. Otherwise the hour hand would be animated
        // round the dial just to end where it began.
        FInternalCall = true;
        SetHour(H < 12 ? H + 12 : H - 12);
        FInternalCall = false;
        return;
    }
    SetHour(XYToHour(X, Y));
}

// Works on FTime through SetTime, so changes take effect without animation. The time before and
// after is compared at the end, and one report covers whichever key was used.
void TKelWatch::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    if (FReadOnly) return;
    const TDateTime Before = FTime;
    const Integer Step = std::max(FResolution, 1);
    const Double Minute = 1.0 / 1440;
    const Double Day = std::floor(FTime);
    const auto Wrap = [&](Double Value) {
        // The time of day moves round the clock on the same date.
        Double Part = Value - Day;
        // Subtracting the floor brings values below 0 and from 1 up back into one day. Five
        // minutes after 23:58 gives 00:03, and five minutes before 00:03 gives 23:58, both on the
        // same date.
        Part -= std::floor(Part);
        return Day + Part;
    };
    // With Ctrl the arrows move by an hour, otherwise by the resolution in minutes.
    const bool Ctrl = Shift.Contains(ssCtrl);
    if (Key == VK_LEFT || Key == VK_UP)
        SetTime(Wrap(FTime - (Ctrl ? 60 : Step) * Minute));
    else if (Key == VK_RIGHT || Key == VK_DOWN)
        SetTime(Wrap(FTime + (Ctrl ? 60 : Step) * Minute));
    else if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) {
        // A digit on the numeric pad sets the hour from 0 to 9 and keeps the minutes and smaller
        // parts.
        Word H, M, S, MS;
        DecodeTime(FTime, H, M, S, MS);
        SetTime(Day + EncodeTime(Word(Key - VK_NUMPAD0), M, S, MS));
    } else if (Key == VK_END)
        SetTime(Day + EncodeTime(6, 0, 0, 0));
    else if (Key == VK_HOME)
        SetTime(Day);
    // Home at midnight or a key without a meaning here leaves FTime as it was, and then nothing is
    // reported.
    if (FTime != Before) DoChange();
}

// A second set of key actions, apart from KeyDown and with other meanings for some keys: the left
// and right arrows move a single minute whatever the resolution, and Home goes to 12. Most of it
// runs through SetHour and SetMinute, so the changes can be animated and are reported there.
void TKelWatch::ProcessKey(Word Key) {
    if (FSettings->Auto()) return;
    Word H, M, S, MS;
    DecodeTime(ShownTime(), H, M, S, MS);
    // Runs an action with animation bypassed, for changes that would otherwise take a long way
    // round the dial.
    const auto Internal = [&](auto Action) {
        FInternalCall = true;
        Action();
        FInternalCall = false;
    };
    switch (Key) {
    // Only the letters switch the half of the day.
    case u'A':
        // Applies just when the time is in the afternoon, so pressing the letter again does
        // nothing. The letter P below mirrors this for the morning.
        if (H > 11) SetHour(H - 12);
        break;
    case u'P':
        if (H < 12) SetHour(H + 12);
        break;
    case VK_PRIOR:
        // An animated change from 23 to 0 would count down through the whole day, so the step over
        // midnight is made at once. Next does the same in the other direction.
        if (H == 23)
            Internal([&] { SetHour(0); });
        else
            SetHour(H + 1);
        break;
    case VK_NEXT:
        if (H == 0)
            Internal([&] { SetHour(23); });
        else
            SetHour(H - 1);
        break;
    case VK_HOME:
        Internal([&] { SetHour(12); });
        break;
    case VK_LEFT:
        // SetMinute carries the hour forward but has no way to go back an hour. At minute 0 the
        // previous hour and minute 59 are therefore set together, so 10:00 becomes 9:59 and 0:00
        // becomes 23:59 on the same date.
        if (M > 0) {
            SetMinute(M - 1);
        } else {
            SetTime(std::floor(FTime) + EncodeTime(H == 0 ? 23 : H - 1, 59, S, MS));
            // Needed here because SetTime does not report the change, while SetMinute in the other
            // branch does.
            DoChange();
        }
        break;
    case VK_RIGHT:
        // From 59 the target is 0, which SetMinute treats as passing 12, so 10:59 becomes 11:00.
        SetMinute(M == 59 ? 0 : M + 1);
        break;
    case VK_END:
        // Goes to the nearer full hour: 10:20 becomes 10:00, and 10:45 becomes 11:00 through the
        // carry in SetMinute.
        SetMinute(0);
        break;
    default:
        break;
    }
}

// ---- Styles ----

void TKelWatch::SetStyle(TWatchStyle Value) {
    // Resets the look and then applies what the chosen style changes. Whatever a case does not set
    // has the value from InitDefaults, so a new default there alters the styles that rely on it.
    if (FStyle == Value) return;
    FStyle = Value;
    // A stored watch keeps the look stored with it: read from a layout, the
    // style is remembered without being applied over that look.
    if (Value == wsCustom || ComponentState().Contains(csLoading)) return;
    TWatchAppearance* A = FAppearance.get();
    // The font pointers taken next stay valid because the reset reuses the font objects.
    A->InitDefaults();
    TFont* HF = A->HourFont();
    TFont* AF = A->AMPMFont();
    // Some styles scale marks or the centre to the control's size at this moment. A later resize
    // does not recompute them.
    const Integer Small = std::min(Height(), Width());
    const String Sans = u"MS Sans Serif";
    switch (Value) {
    case wsClassic:
        // Size 0 keeps the 10 points just set by the reset, and passing the font's own colour
        // keeps that as well.
        ApplyFont(AF, Sans, 0, AF->Color());
        ApplyFont(HF, u"Comic Sans MS", 10, HF->Color(), TFontStyles{fsBold});
        A->SetHourMarkLength(8);
        A->SetHourPointer(0);
        A->SetHourPointerShadow(clBtnShadow);
        A->SetHourPointerSize(5);
        A->SetMinutePointerShadow(clBtnShadow);
        A->SetMinuteMarkLength(4);
        FAnimation = true;
        FAnimationFactor = 10;
        SetShowAMPM(true);
        SetShowNumbers(true);
        break;
    case wsTower:
        ApplyFont(AF, Sans, 0, AF->Color());
        A->SetAMPMFrame(apRect);
        A->SetBorderWidth(1);
        A->SetBackgroundColor(0xB1F0FE);
        A->SetBackgroundGradient(wgDiagonalForward);
        A->SetCenterPointColor(0x002BD5);
        A->SetCenterPointSize(6);
        ApplyFont(HF, u"Century", 0, clWindowText, TFontStyles{fsBold});
        A->SetHourPointerSize(5);
        A->SetSecondPointer(0x002BD5);
        A->SetShape(wsRect);
        A->SetPointerStyle(psPointer);
        A->SetBackgroundColorTo(0x5BCCE8);
        A->SetAMPMColor(A->BackgroundColor());
        // The AM/PM switch belongs to the watch and not to the appearance, so the reset does not
        // touch it. A style that does not mention it, like this one, leaves it as it was.
        SetShowNumbers(false);
        A->SetTickMarks(tmHours);
        break;
    case wsFluorescent:
        ApplyFont(AF, Sans, 10, clWindowText);
        A->SetAMPMFrame(apRoundRect);
        A->SetBorderColor(0xFF3E3E);
        A->SetBackgroundColor(0);
        // Equal start and end colours give a plain black face, whatever the gradient direction.
        A->SetBackgroundColorTo(0);
        A->SetCenterPointColor(0xFF3E3E);
        A->SetCenterPointBorderColor(0);
        A->SetCenterPointOuterBorderColor(0);
        A->SetCenterPointSize(20);
        ApplyFont(HF, Sans, 8, clWindowText);
        A->SetHourColor(0xFF3E3E);
        A->SetHourMarkLength(10);
        A->SetHourPointer(0xFF3E3E);
        A->SetHourPointerSize(2);
        A->SetMinuteColor(0xFF3E3E);
        A->SetMinutePointer(0xFF3E3E);
        A->SetMinutePointerSize(2);
        A->SetShape(wsRoundRect);
        A->SetHourMarkWidth(2);
        A->SetHourMarkStyle(hmsQuartDblLine);
        A->SetTickMarks(tmHours);
        SetShowAMPM(false);
        SetShowNumbers(false);
        break;
    case wsEmerald:
        ApplyFont(AF, Sans, 0, 0xA00000);
        A->SetAMPMFrame(apRoundRect);
        A->SetBorderColor(0x3AE800);
        A->SetBackgroundColor(0x3AE800);
        A->SetBackgroundColorTo(0);
        A->SetBackgroundGradient(wgDiagonalForward);
        A->SetCenterPointBorderColor(0x40FF00);
        A->SetCenterPointColor(0x38E100);
        A->SetCenterPointSize(16);
        A->SetHourPointer(0x40FF00);
        A->SetHourPointerSize(5);
        A->SetMinutePointer(0x40FF00);
        A->SetShape(wsRect);
        A->SetPointerStyle(psPointer);
        A->SetAMPMColor(clNone);
        // Uses the background colour set a few lines above, so this has to stay after it. The hour
        // marks take the same colour further down.
        ApplyFont(HF, Sans, 0, A->BackgroundColor());
        A->SetCenterPointOuterBorderColor(0);
        A->SetHourMarkStyle(hmsQuartDblLine);
        A->SetHourColor(A->BackgroundColor());
        A->SetSecondPointer(0x00FFFF);
        A->SetTickMarks(tmHours);
        SetShowNumbers(false);
        SetShowAMPM(false);
        break;
    case wsBlueStar:
        ApplyFont(AF, Sans, 10, 0xA00000);
        A->SetAMPMBorderColor(clNone);
        A->SetAMPMFrame(apRoundRect);
        A->SetBorderColor(0xFFD5D5);
        A->SetBackgroundColor(0xFFD5D5);
        A->SetBackgroundColorTo(0xA00000);
        A->SetBackgroundGradient(wgRadial);
        ApplyFont(HF, Sans, 8, A->BackgroundColor());
        A->SetHourPointer(0xA00000);
        A->SetHourPointerSize(5);
        A->SetMinutePointer(0xA00000);
        A->SetShape(wsRoundRect);
        A->SetPointerStyle(psPointer);
        // Without a fill colour SetAM does not build a roll strip, so AM and PM change at the next
        // repaint instead of rolling. The border is off as well, which leaves just the text.
        A->SetAMPMColor(clNone);
        SetShowAMPM(true);
        SetShowNumbers(true);
        break;
    case wsFuchsia:
        ApplyFont(AF, Sans, 10, clWindowText);
        A->SetAMPMFrame(apRoundRect);
        A->SetBorderColor(0xFFD0FF);
        A->SetBackgroundColor(0);
        A->SetBackgroundColorTo(0);
        A->SetCenterPointBorderColor(0xDD68DD);
        A->SetCenterPointSize(20);
        ApplyFont(HF, Sans, 8, clWindowText);
        A->SetHourColor(0xFFD0FF);
        A->SetHourMarkLength(10);
        A->SetHourPointer(0xFFD0FF);
        A->SetHourPointerSize(2);
        A->SetMinuteColor(0xFFD0FF);
        A->SetMinutePointer(0xFFD0FF);
        A->SetMinutePointerSize(2);
        A->SetShape(wsRect);
        A->SetCenterPointOuterBorderColor(0);
        A->SetHourMarkWidth(2);
        A->SetHourMarkStyle(hmsQuartDblLine);
        A->SetSecondPointer(0xDD68DD);
        A->SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(false);
        break;
    case wsBlack:
        ApplyFont(AF, Sans, 0, AF->Color());
        A->SetBackgroundColor(0x202020);
        A->SetBorderColor(0);
        A->SetCenterPointBorderColor(0xFFFFFF);
        A->SetCenterPointOuterBorderColor(0xFFFFFF);
        A->SetCenterPointColor(0xFFFFFF);
        A->SetHourColor(0x585858);
        ApplyFont(HF, u"Century Gothic", 11, 0xFFFFFF);
        A->SetHourPointer(0xFFFFFF);
        A->SetHourPointerSize(5);
        A->SetMinuteColor(0x585858);
        A->SetMinutePointer(0xFFFFFF);
        A->SetMinuteMarkLength(4);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    case wsBlackWhite:
        A->SetBorderWidth(8);
        A->SetCenterPointBorderColor(0);
        A->SetCenterPointOuterBorderColor(0);
        A->SetCenterPointColor(0);
        A->SetCenterPointSize(8);
        A->SetHourColor(0x585858);
        ApplyFont(HF, u"Century Gothic", 14, 0, TFontStyles{fsBold});
        A->SetHourPointerSize(5);
        A->SetMinuteMarkLength(4);
        A->SetSecondPointer(0x000080);
        A->SetPointerStyle(psPointer);
        // With quarter marks DrawNumbers prints 3, 6, 9 and 12 and leaves out the other hours.
        A->SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    case wsGray:
        ApplyFont(AF, Sans, 10, AF->Color());
        A->SetBackgroundColor(0xD1D1D1);
        A->SetBackgroundColorTo(0x6C6C6C);
        A->SetBackgroundGradient(wgRadial);
        A->SetBorderColor(0x454545);
        A->SetCenterPointBorderColor(0x454545);
        A->SetCenterPointColor(0);
        A->SetHourColor(0);
        ApplyFont(HF, u"Comic Sans MS", 8, HF->Color());
        A->SetHourPointer(0x4E4E4E);
        // No colour means that no shadow is drawn for the hand.
        A->SetHourPointerShadow(clNone);
        A->SetHourPointerSize(1);
        A->SetMinutePointer(0x4E4E4E);
        A->SetMinutePointerShadow(clNone);
        A->SetMinutePointerSize(1);
        SetShowAMPM(true);
        SetShowNumbers(true);
        break;
    case wsSuperNova:
        A->SetBackgroundColorTo(0xD1D3D3);
        // Without a colour the border is not drawn, but half its width still counts when DrawMarks
        // places the outer end of the marks.
        A->SetBorderColor(clNone);
        A->SetCenterPointOuterBorderColor(0);
        A->SetCenterPointSize(10);
        // Lengths beyond what a byte holds stop at 255 instead of wrapping.
        A->SetHourMarkLength(ByteLimited(Integer(Round(Small / 4.5))));
        // At 180 pixels the hour marks get 180 / 4.5 = 40 and the minute marks 60, so on a radius
        // of 80 the marks reach far in towards the centre and look like rays.
        A->SetMinuteMarkLength(ByteLimited(Small / 3));
        SetShowAMPM(false);
        SetShowNumbers(false);
        break;
    case wsSports:
        A->SetBackgroundColor(0);
        A->SetBorderWidth(1);
        A->SetCenterPointBorderColor(0xFF0000);
        A->SetCenterPointOuterBorderColor(0);
        A->SetCenterPointColor(0x191919);
        // At 180 pixels this is a disc 50 wide. It is painted after the hands and covers their
        // inner ends.
        A->SetCenterPointSize(ByteLimited(Integer(Round(Small / 3.6))));
        A->SetHourColor(0xABB0B1);
        ApplyFont(HF, u"Times New Roman", 9, 0x797979);
        A->SetHourPointer(0x0000FF);
        A->SetHourPointerShadow(clNone);
        A->SetHourPointerSize(2);
        A->SetMinutePointer(0x00FFFF);
        A->SetMinutePointerSize(2);
        A->SetMinutePointerShadow(clNone);
        A->SetMinuteMarkLength(1);
        A->SetSecondPointer(0x188BFE);
        A->SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    case wsSmooth:
        A->SetBackgroundColorTo(0xABB0B1);
        A->SetBorderColor(0x585858);
        A->SetBorderWidth(1);
        A->SetCenterPointBorderColor(0);
        A->SetCenterPointOuterBorderColor(0x4A4A4A);
        A->SetCenterPointColor(0xFFFFFF);
        A->SetCenterPointSize(6);
        A->SetHourColor(0xABB0B1);
        ApplyFont(HF, u"Times New Roman", 9, 0x797979);
        A->SetHourPointer(0x4A4A4A);
        A->SetHourPointerShadow(0xB2B2B2);
        A->SetHourPointerSize(2);
        A->SetMinutePointer(0x4A4A4A);
        A->SetMinutePointerSize(2);
        A->SetMinutePointerShadow(0xB2B2B2);
        A->SetMinuteMarkLength(1);
        A->SetSecondPointer(0x4A4A4A);
        A->SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    default:
        break;
    }
    Invalidate();
}

// Recolours the look to match a control style and leaves shapes, sizes, marks and gradient
// direction alone, unlike SetStyle, which resets them. A style without a row in the table changes
// just the outer ring of the centre and the two font colours.
void SetWatchColorStyle(TWatchAppearance* A, TKelStyle AStyle) {
    if (AStyle == tsCustom) return;
    A->SetCenterPointOuterBorderColor(0);
    A->HourFont()->SetColor(0);
    A->AMPMFont()->SetColor(0);
    // The rows below are filled by position, so a column added or moved here has to change in them
    // in the same way. Main serves for the marks and both hands.
    struct TRow {
        TKelStyle Style;
        TColor AMPMBorder, AMPM, Back, BackTo, Border, CenterBorder, Center, Main, Shadow, Second;
    };
    // System colours are kept in symbolic form and resolved by GP when painting, so those rows
    // follow the user's colour scheme.
    static const TRow Rows[] = {
        {tsOffice2003Blue, 0x962D00, 0xD68759, 0xFFD2AF, 0xFFD2AF, 0xD68759, 0xD68759, 0xD68759, 0xD68759, 0xFFFFFF,
         0xFFFFFF},
        {tsOffice2003Silver, 0x962D00, 0xBDA4A5, 0xE6D8D8, 0xE6D8D8, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5,
         0xFFFFFF, 0xFFFFFF},
        {tsOffice2003Olive, 0x962D00, 0x82C0AF, 0xB9EAE1, 0xB9EAE1, 0x82C0AF, 0x82C0AF, 0x82C0AF, 0x82C0AF, 0xFFFFFF,
         0xFFFFFF},
        {tsOffice2003Classic, 0x962D00, 0x808080, 0xF2F2F2, 0xF2F2F2, 0x808080, 0x808080, 0x808080, 0x808080,
         0xFFFFFF, 0x808080},
        {tsOffice2007Luna, 0xF0DED0, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0x723708, 0xFFFFFF,
         0x723708},
        {tsOffice2007Obsidian, 0xF2F1F0, 0x5C534C, 0x5C534C, 0x5C534C, 0xF2F1F0, 0xFFEFE3, 0xFFEFE3, 0xF2F1F0,
         0xFFFFFF, 0xF2F1F0},
        {tsWindowsXP, 0, clBtnFace, clBtnFace, clBtnFace, 0, 0, 0, 0, 0xFFFFFF, 0},
        {tsWhidbey, 0x7E9898, 0xF5F9FA, 0xF5F9FA, 0xF5F9FA, 0x7E9898, 0x7E9898, 0x7E9898, 0x7E9898, 0xFFFFFF,
         0x7E9898},
        {tsOffice2007Silver, 0xE8E0DB, 0xF8F4F1, 0xF8F4F1, 0xF8F4F1, 0xE8E0DB, 0xE8E0DB, 0x74706F, 0x74706F,
         0xFFFFFF, 0x74706F},
        {tsWindowsVista, 0xFEDF9A, 0xFFFDF9, 0xFFFDF9, 0xFFFAF0, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFFFFFF,
         0xFEDF9A},
        {tsWindows7, 0xFBD6B8, 0xFDFBFA, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFFFFFF,
         0xFBD6B8},
        {tsTerminal, 0x808080, clBtnFace, clBtnFace, clBtnFace, 0x808080, 0x808080, 0x808080, 0x808080, 0xFFFFFF,
         0x808080},
        {tsOffice2010Blue, 0xC7B29F, 0xF0DAC7, 0xFDF6EF, 0xFDF6EF, 0xC7B29F, 0xC7B29F, 0xC7B29F, 0xC7B29F, 0xFFFFFF,
         0xC7B29F},
        {tsOffice2010Silver, 0xD2CDC8, 0xEDE5E0, 0xFFFFFF, 0xFFFFFF, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8,
         0xC0C0C0, 0xD2CDC8},
        {tsOffice2010Black, 0x6D6D6D, 0x919191, 0xBFBFBF, 0xBFBFBF, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, 0xFFFFFF,
         0x6D6D6D},
    };
    for (const TRow& R : Rows) {
        if (R.Style != AStyle) continue;
        A->StoreAMPMColors(R.AMPMBorder, R.AMPM);
        A->SetBackgroundColor(R.Back);
        A->SetBackgroundColorTo(R.BackTo);
        A->SetBorderColor(R.Border);
        A->SetCenterPointBorderColor(R.CenterBorder);
        A->SetCenterPointColor(R.Center);
        A->SetHourColor(R.Main);
        A->SetMinuteColor(R.Main);
        A->SetHourPointer(R.Main);
        A->SetMinutePointer(R.Main);
        A->SetHourPointerShadow(R.Shadow);
        A->SetMinutePointerShadow(R.Shadow);
        A->SetSecondPointer(R.Second);
        // This background is dark, so the black text colours set at the top are replaced by a
        // light one. That is why the test comes after them.
        if (AStyle == tsOffice2007Obsidian) {
            A->HourFont()->SetColor(0xF2F1F0);
            A->AMPMFont()->SetColor(0xF2F1F0);
        }
        break;
    }
}

void TKelWatch::SetComponentStyle(TKelStyle AStyle) {
    if (AStyle == tsCustom) return;
    SetWatchColorStyle(FAppearance.get(), AStyle);
    // Recolouring the fonts raises no notification of its own, so the repaint is requested
    // explicitly.
    Invalidate();
}

// ---- Painting ----

void TKelWatch::DrawBackground(TGPGraphics& G) {
    // A loaded picture takes the place of the gradient, and the border is drawn over either. The
    // circle follows the centred face square, while the rectangular shapes fill the control.
    const TWatchAppearance* A = FAppearance.get();
    const Integer Wc = Width(), Hc = Height();
    const TPoint C = Center();
    const Double R = Radius();
    const TGraphic* Picture = A->Picture()->Graphic();
    if (Picture && !Picture->Empty()) {
        // The graphic's own bytes, decoded from memory.
        TMemoryStream Stream;
        Picture->SaveToStream(&Stream);
        // Saving leaves the position at the end, where the decoder would find nothing to read.
        Stream.SetPosition(0);
        TGPBitmap Image(&Stream);
        if (Image.GetLastStatus() == Ok) {
            // A PNG brings its own transparency and is drawn from the top left corner without
            // being fitted to the control. Other formats are stretched over it, with one colour
            // made transparent.
            if (dynamic_cast<const TPngImage*>(Picture)) {
                G.DrawImage(&Image, 0, 0);
            } else {
                TColor Key = 0;
                ARGB Pixel = 0;
                // The top left pixel names the transparent colour. Red and blue change places
                // between ARGB and TColor: 0xFFFF8000 becomes 0x0080FF, and GP turns it back for
                // the colour key. If the pixel cannot be read, the key stays black.
                if (Image.GetPixel(0, 0, Pixel) == Ok)
                    Key = TColor(((Pixel >> 16) & 0xFF) | (Pixel & 0xFF00) | ((Pixel & 0xFF) << 16));
                TGPImageAttributes Attributes;
                Attributes.SetColorKey(GP(Key), GP(Key));
                G.DrawImage(&Image, TGPRect{0, 0, Wc, Hc}, 0, 0, Integer(Image.GetWidth()),
                            Integer(Image.GetHeight()), UnitPixel, &Attributes);
            }
        }
    } else {
        const TColor From = A->BackgroundColor();
        // Without a second colour the gradient runs from the first to itself, which is a plain
        // fill.
        const TColor To = A->BackgroundColorTo() == clNone ? From : A->BackgroundColorTo();
        TGPGraphicsPath Path;
        if (A->Shape() == wsCircle) {
            Path.AddEllipse(Single(C.X - R), Single(C.Y - R), Single(2 * R), Single(2 * R));
        } else if (A->Shape() == wsRect) {
            Path.AddRectangle(TGPRect{0, 0, Wc, Hc});
        } else {
            // The diameter of the corner arcs, so the corners have a radius of 8. GDI+ joins
            // consecutive arcs with straight lines, which form the sides.
            const Single D = 16;
            Path.AddArc(0.0f, 0.0f, D, D, 180.0f, 90.0f);
            Path.AddArc(Single(Wc) - D, 0.0f, D, D, 270.0f, 90.0f);
            Path.AddArc(Single(Wc) - D, Single(Hc) - D, D, D, 0.0f, 90.0f);
            Path.AddArc(0.0f, Single(Hc) - D, D, D, 90.0f, 90.0f);
            Path.CloseFigure();
        }
        if (A->BackgroundGradient() == wgRadial) {
            TGPPathGradientBrush Brush(&Path);
            Brush.SetCenterPoint(TGPPointF{Single(C.X), Single(C.Y)});
            // The first colour lies at the centre and the second along the whole outline, as a
            // single surround colour applies to every point of the path.
            Brush.SetCenterColor(GP(From));
            ARGB Surround = GP(To);
            Integer Count = 1;
            Brush.SetSurroundColors(&Surround, Count);
            G.FillPath(&Brush, &Path);
        } else if (Wc > 0 && Hc > 0) {
            const LinearGradientMode Mode = A->BackgroundGradient() == wgVertical ? LinearGradientModeVertical
                                            : A->BackgroundGradient() == wgDiagonalForward
                                                ? LinearGradientModeForwardDiagonal
                                                : LinearGradientModeBackwardDiagonal;
            TGPLinearGradientBrush Brush(TGPRect{0, 0, Wc, Hc}, GP(From), GP(To), Mode);
            G.FillPath(&Brush, &Path);
        }
    }
    if (A->BorderStyle() == wbNone || A->BorderWidth() <= 0 || A->BorderColor() == clNone) return;
    // The pen is centred on the outline, so half of its width lies inside the face. DrawMarks and
    // DrawNumbers subtract that half from the radius.
    TGPPen Pen(GP(A->BorderColor()), Single(A->BorderWidth()));
    if (A->Shape() == wsCircle) {
        G.DrawEllipse(&Pen, Single(C.X - R), Single(C.Y - R), Single(2 * R), Single(2 * R));
    } else if (A->Shape() == wsRect) {
        // The outline includes its right and bottom edge, so one pixel less keeps it inside the
        // control. The rounded shape below does the same.
        G.DrawRectangle(&Pen, 0, 0, Wc - 1, Hc - 1);
    } else {
        TGPGraphicsPath Path;
        const Single D = 16, W = Single(Wc - 1), H = Single(Hc - 1);
        Path.AddArc(0.0f, 0.0f, D, D, 180.0f, 90.0f);
        Path.AddArc(W - D, 0.0f, D, D, 270.0f, 90.0f);
        Path.AddArc(W - D, H - D, D, D, 0.0f, 90.0f);
        Path.AddArc(0.0f, H - D, D, D, 90.0f, 90.0f);
        Path.CloseFigure();
        G.DrawPath(&Pen, &Path);
    }
}

void TKelWatch::DrawMarks(TGPGraphics& G) {
    const TWatchAppearance* A = FAppearance.get();
    if (A->TickMarks() == tmNone) return;
    const TPoint C = Center();
    // Marks end at the inner edge of the border: a radius of 80 and a border of 4 give 78.
    const Double Ro = Radius() - A->BorderWidth() / 2;
    // A length of 0 means a tenth of the way in, here from 70.2 to 78. Minute marks use a
    // twentieth in the same way.
    const Double Ri = A->HourMarkLength() != 0 ? Ro - A->HourMarkLength() : Ro * 0.9;
    TGPPen HourPen(GP(A->HourColor()), Single(A->HourMarkWidth()));
    // Angles here start at 3 o'clock and run clockwise, because Y grows downwards. DrawPointers
    // counts from 12 o'clock instead. DX and DY shift the whole line sideways.
    const auto Line = [&](TGPPen& Pen, Double Angle, Double From, Double To, Double DX, Double DY) {
        const Double B = Angle * Pi / 180;
        G.DrawLine(&Pen, Single(C.X + std::cos(B) * From + DX), Single(C.Y + std::sin(B) * From + DY),
                   Single(C.X + std::cos(B) * To + DX), Single(C.Y + std::sin(B) * To + DY));
    };
    for (Integer Q = 0; Q < 4; ++Q) {
        const Double Angle = Q * 90;
        if (A->HourMarkStyle() == hmsQuartDblLine) {
            const bool Horizontal = Q % 2 == 0; // 3 and 9 o'clock
            // Two parallel lines, 2 pixels to either side of the true position. The shift goes
            // across the line: vertical for the marks at 3 and 9, horizontal for those at 6 and
            // 12.
            Line(HourPen, Angle, Ri, Ro, Horizontal ? 0 : -2, Horizontal ? -2 : 0);
            Line(HourPen, Angle, Ri, Ro, Horizontal ? 0 : 2, Horizontal ? 2 : 0);
        } else {
            Line(HourPen, Angle, Ri, Ro, 0, 0);
        }
    }
    // The quarters are skipped, as the loop above has drawn them already in their own style.
    if (A->TickMarks() == tmAll || A->TickMarks() == tmHours)
        for (Integer K = 0; K < 12; ++K)
            if (K % 3 != 0) Line(HourPen, K * 30, Ri, Ro, 0, 0);
    if (A->TickMarks() != tmAll) return;
    const Double Rm = A->MinuteMarkLength() != 0 ? Ro - A->MinuteMarkLength() : Ro * 0.95;
    TGPPen MinutePen(GP(A->MinuteColor()), Single(A->MinuteMarkWidth()));
    // Every fifth minute falls on an hour mark and is left out, so the two colours do not overlap.
    for (Integer K = 0; K < 60; ++K)
        if (K % 5 != 0) Line(MinutePen, K * 6, Rm, Ro, 0, 0);
}

void TKelWatch::DrawNumbers(TCanvas* Canvas) {
    if (!FShowNumbers) return;
    const TWatchAppearance* A = FAppearance.get();
    const TPoint C = Center();
    const Double Ro = Radius() - A->BorderWidth() / 2;
    // Without a set length this takes the same tenth that DrawMarks uses, plus 2. For Ro = 78 that
    // is 8 + 2 = 10, so Rn is 56 and the labels sit at 56 + 5 = 61 from the centre, clear of the
    // marks.
    const Integer P = A->HourMarkLength() != 0 ? A->HourMarkLength() : Integer(Round(Ro - Ro * 0.9)) + 2;
    const Double Rn = Ro - (P + 2) - P;
    Canvas->Font()->Assign(A->HourFont());
    // Keeps the text from painting a solid box over the gradient or picture.
    Canvas->Brush()->SetStyle(bsClear);
    for (Integer Q = 1; Q <= 12; ++Q) {
        if (A->TickMarks() == tmQuartHours && Q % 3 != 0) continue;
        const String Text = IntToStr(Q);
        TSize S;
        MeasureText(Canvas, Text, S);
        // The labels 10 and 11 are two digits wide and stand in the upper left, so they are drawn
        // a little nearer the centre, by a share of their height.
        const Integer Adj = Q == 10 ? Integer(Round(S.cy * 0.2)) : Q == 11 ? Integer(Round(S.cy * 0.15)) : 0;
        const Double Angle = Q * 30 * Pi / 180;
        const Double D = Rn - Adj + P / 2;
        // Sine for X and cosine for Y make the angle start at 12 o'clock and run clockwise, so Q *
        // 30 degrees is the place of hour Q.
        const Integer X0 = Integer(Round(std::sin(Angle) * D)) + C.X + 1;
        const Integer Y0 = C.Y - Integer(Round(std::cos(Angle) * D)) + 1;
        Canvas->TextOut(X0 - Integer(S.cx) / 2 - 1, Y0 - Integer(S.cy) / 2 - 1, Text);
    }
}

// Draws one frame of the roll over the label already painted: a window on the strip, Offset rows
// down, with the border again on top.
void TKelWatch::DrawAMPMFrame(TCanvas* Canvas, Integer Offset) {
    const TWatchAppearance* A = FAppearance.get();
    const TRect Box = GetAMPMRect();
    if (FRollStrip && Offset >= 0) {
        // One pixel less on each side leaves the border free. The size has to match the strip
        // built in SetAM, which subtracts 2 from the width and height for the same reason.
        const TRect Inner(Box.Left + 1, Box.Top + 1, Box.Right - 1, Box.Bottom - 1);
        const Integer H = Inner.Bottom - Inner.Top;
        // The strip holds AM above PM. With H = 20, an offset of 10 shows the lower half of AM
        // over the upper half of PM.
        Canvas->CopyRect(Inner, FRollStrip->Canvas(), TRect(0, Offset, Inner.Right - Inner.Left, Offset + H));
    }
    if (A->AMPMBorderColor() == clNone) return;
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetColor(A->AMPMBorderColor());
    Canvas->Pen()->SetWidth(1);
    if (A->AMPMFrame() == apRect)
        Canvas->Rectangle(Box.Left, Box.Top, Box.Right, Box.Bottom);
    else
        Canvas->RoundRect(Box.Left, Box.Top, Box.Right, Box.Bottom, 5, 5);
}

void TKelWatch::DrawAMPM(TCanvas* Canvas, TGPGraphics& G) {
    if (!FShowAMPM) return;
    const TWatchAppearance* A = FAppearance.get();
    const TRect Box = GetAMPMRect();
    // With neither a fill nor a border, just the text is drawn.
    if (A->AMPMColor() != clNone || A->AMPMBorderColor() != clNone) {
        if (A->AMPMColor() != clNone) {
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(A->AMPMColor());
        } else {
            Canvas->Brush()->SetStyle(bsClear);
        }
        // Without a border colour the outline takes the fill colour, so the box keeps its full
        // size and shows no visible edge.
        Canvas->Pen()->SetColor(A->AMPMBorderColor() == clNone ? A->AMPMColor() : A->AMPMBorderColor());
        Canvas->Pen()->SetWidth(1);
        if (A->AMPMFrame() == apRect)
            Canvas->Rectangle(Box.Left, Box.Top, Box.Right, Box.Bottom);
        else
            Canvas->RoundRect(Box.Left, Box.Top, Box.Right, Box.Bottom, 5, 5);
    }
    (void)G;
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Font()->Assign(A->AMPMFont());
    // A copy, because TextRect takes a rectangle it may modify.
    TRect R = Box;
    Canvas->TextRect(R, FAM ? u"AM" : u"PM", TTextFormat{tfCenter, tfTop, tfSingleLine});
}

void TKelWatch::DrawPointers(TGPGraphics& G) {
    const TWatchAppearance* A = FAppearance.get();
    Word H, M, S, MS;
    DecodeTime(ShownTime(), H, M, S, MS);
    // In automatic mode the time passes without a call to SetTimeValue, so the half of the day is
    // updated here. The label itself is part of the cached face and follows when PaintFace next
    // runs.
    if (FSettings->Auto()) FAM = H < 12;
    const TPoint C = Center();
    const Double R = Radius();
    // The hour hand moves 30 degrees per hour plus half a degree per minute. At 15:30 that is 3 *
    // 30 + 15 = 105 degrees, midway between 3 and 4, while the minute hand stands at 180.
    const Double Ah = (H % 12) * 30 + M / 12.0 * 6, Am = M * 6.0, As = S * 6.0;
    // A point at fraction F of the radius, with the angle clockwise from 12 o'clock. A negative F
    // lies on the opposite side of the centre, which gives the hands their tails.
    const auto At = [&](Double F, Double Deg) {
        const Double B = Deg * Pi / 180;
        return TGPPointF{Single(C.X + std::sin(B) * F * R), Single(C.Y - std::cos(B) * F * R)};
    };
    const auto Shift = [](TGPPointF P, Single DX, Single DY) { return TGPPointF{P.X + DX, P.Y + DY}; };
    if (A->PointerStyle() == psPointer) {
        const auto Hand = [&](Double Angle, Double Length, TColor Color, TColor Shadow) {
            // Four corners of a slim kite: a short tail, a side point, the tip and the other side
            // point. With a radius of 80 the hour hand has its tip at 40, its tail 8 behind the
            // centre and its sides 4 out.
            TGPPointF Points[4] = {At(-0.1, Angle), At(-0.05, Angle + 90), At(Length, Angle), At(-0.05, Angle - 90)};
            if (Shadow != clNone) {
                TGPPointF Moved[4];
                // Moved a little right and down and drawn in a translucent colour before the hand,
                // so the hand covers the shadow and not the reverse.
                for (Integer I = 0; I < 4; ++I)
                    Moved[I] = Shift(Points[I], 1, 3);
                TGPSolidBrush ShadowBrush(GP(Shadow, 80));
                G.FillPolygon(&ShadowBrush, Moved, 4);
            }
            TGPSolidBrush Brush(GP(Color));
            G.FillPolygon(&Brush, Points, 4);
        };
        // The hour hand comes first, so the minute hand lies on top of it.
        Hand(Ah, 0.5, A->HourPointer(), A->HourPointerShadow());
        Hand(Am, 0.7, A->MinutePointer(), A->MinutePointerShadow());
    } else {
        const Double Tail = A->PointerStyle() == psShortLine ? 0 : 0.1;
        // Draws a hand as a line with an optional arrow head. The shadow has its own length, a
        // little shorter than the hand.
        const auto Hand = [&](Double Angle, Double Length, TColor Color, Byte Size, TColor Shadow, Double ShadowLength,
                              Single SX, Double ArrowAt, Double ArrowSpread, bool ArrowFirst) {
            TGPPen Pen(GP(Color), Single(Size));
            if (Shadow != clNone) {
                TGPPen ShadowPen(GP(Shadow, 80), Single(Size));
                G.DrawLine(&ShadowPen, Shift(At(-Tail, Angle), SX, 3), Shift(At(ShadowLength, Angle), SX, 3));
            }
            const auto Arrow = [&] {
                if (A->PointerStyle() != psLineArrow) return;
                // Two barbs that meet at the tip: they start nearer the centre than the tip and
                // are turned a few degrees to either side.
                const TGPPointF Points[3] = {At(ArrowAt, Angle + ArrowSpread), At(Length, Angle),
                                             At(ArrowAt, Angle - ArrowSpread)};
                G.DrawLines(&Pen, Points, 3);
            };
            if (ArrowFirst) Arrow();
            G.DrawLine(&Pen, At(-Tail, Angle), At(Length, Angle));
            if (!ArrowFirst) Arrow();
        };
        Hand(Ah, 0.5, A->HourPointer(), A->HourPointerSize(), A->HourPointerShadow(), 0.46, -1, 0.4, 10, false);
        Hand(Am, 0.7, A->MinutePointer(), A->MinutePointerSize(), A->MinutePointerShadow(), 0.65, 0, 0.6, 7, true);
    }
    // A time set by hand does not run, so the second hand appears just in automatic mode.
    if (FSettings->Auto() && FSettings->Second()) {
        TGPPen Pen(GP(A->SecondPointer()), Single(A->SecondPointerSize()));
        G.DrawLine(&Pen, At(-0.2, As), At(0.9, As));
    }
    // The centre is painted last to cover the point where the hands cross.
    const Integer Cs = A->CenterPointSize();
    if (Cs <= 0) return;
    const Single Half = Single(Cs) / 2;
    if (A->CenterPointColor() != clNone) {
        TGPSolidBrush Brush(GP(A->CenterPointColor()));
        G.FillEllipse(&Brush, Single(C.X) - Half, Single(C.Y) - Half, Single(Cs), Single(Cs));
    }
    Integer Ow = 0;
    if (A->CenterPointOuterBorderColor() != clNone) {
        // The outer ring is a fifth of the centre's size. For 20 that is a pen of 4, and the inner
        // ring then gets a diameter of 16 and a pen of 2, so it runs along the inner edge of the
        // outer one.
        Ow = Integer(Round(Cs * 0.2));
        TGPPen Pen(GP(A->CenterPointOuterBorderColor()), Single(Ow));
        G.DrawEllipse(&Pen, Single(C.X) - Half, Single(C.Y) - Half, Single(Cs), Single(Cs));
    }
    if (A->CenterPointBorderColor() != clNone) {
        const Single D = Single(Cs - Ow);
        TGPPen Pen(GP(A->CenterPointBorderColor()), Single(Round(Cs * 0.1)));
        G.DrawEllipse(&Pen, Single(C.X) - D / 2, Single(C.Y) - D / 2, D, D);
    }
}

// Builds the face without hands in FBKGCache. UpdatePointers relies on that: it copies the cache
// and draws the hands at their new place, with no old ones to erase.
void TKelWatch::PaintFace(TCanvas* Target) {
    FBKGCache->SetSize(Width(), Height());
    TCanvas* Cache = FBKGCache->Canvas();
    // Starts from what the target shows already, so the area a round face does not cover keeps the
    // background behind the control.
    Cache->CopyRect(ClientRect(), Target, ClientRect());
    {
        // The GDI+ object lives in its own block so that its output is finished before DrawNumbers
        // writes to the same device context with plain GDI.
        TGPGraphics G(Cache->Handle());
        G.SetSmoothingMode(SmoothingModeAntiAlias);
        DrawBackground(G);
        DrawMarks(G);
    }
    DrawNumbers(Cache);
    TGPGraphics G(Cache->Handle());
    G.SetSmoothingMode(SmoothingModeAntiAlias);
    DrawAMPM(Cache, G);
}

// Rebuilds the cache on each paint, so changes of look or size need nothing more than Invalidate.
// Hands and a running roll go straight to the canvas and stay out of the cache.
void TKelWatch::Paint() {
    PaintFace(Canvas());
    Canvas()->Draw(0, 0, FBKGCache.get());
    TGPGraphics G(Canvas()->Handle());
    G.SetSmoothingMode(SmoothingModeAntiAlias);
    DrawPointers(G);
    if (FRollStep >= 0) DrawAMPMFrame(Canvas(), FRollStep);
}

// Puts a finished frame on the window at once, without waiting for a paint message. Without a
// window handle there is nothing to draw on, and reading the handle could create one.
void TKelWatch::PresentFrame(TBitmap* Frame) {
    if (!HandleAllocated()) return;
    HDC DC = GetDC(Handle());
    TCanvas Target;
    Target.SetHandle(DC);
    Target.Draw(0, 0, Frame);
    // Detaches the canvas before the context is released, so it does not keep a handle that is no
    // longer valid.
    Target.SetHandle(nullptr);
    ReleaseDC(Handle(), DC);
}

// Shows new hand positions quickly: the cached face, the hands and the roll are composed in a
// bitmap and shown in one go, which avoids flicker. Before the first paint there is no cache, so a
// normal paint is requested instead.
void TKelWatch::UpdatePointers() {
    if (!HandleAllocated() || FBKGCache->Empty()) {
        Invalidate();
        return;
    }
    TBitmap Frame;
    Frame.Assign(FBKGCache.get());
    {
        // Ends before DrawAMPMFrame uses plain GDI on the same bitmap.
        TGPGraphics G(Frame.Canvas()->Handle());
        G.SetSmoothingMode(SmoothingModeAntiAlias);
        DrawPointers(G);
    }
    if (FRollStep >= 0) DrawAMPMFrame(Frame.Canvas(), FRollStep);
    PresentFrame(&Frame);
    // The window keeps the frame for its next paint as well.
    Invalidate();
}

// ---- AM/PM roll ----

void TKelWatch::SetAM(bool Value) {
    // Stores the new half of the day first, so it holds even when no roll follows. It does not
    // change the time itself; callers that toggle it, such as MouseUp, set the hour as well.
    if (FAM == Value) return;
    FAM = Value;
    const TWatchAppearance* A = FAppearance.get();
    // The strip needs a fill colour as its background. FInternalSet marks calls from SetTimeValue,
    // where FAM just follows the time.
    if (!FAnimation || !FShowAMPM || A->AMPMColor() == clNone || FInternalSet) return;
    // The roll runs as frames on a timer, so the message loop keeps going.
    const TRect Box = GetAMPMRect();
    // The inside of the box without its border, matching the area that DrawAMPMFrame copies to.
    const Integer W = Box.Right - Box.Left - 2, H = Box.Bottom - Box.Top - 2;
    if (W <= 0 || H <= 0) return;
    FRollStrip = std::make_unique<TBitmap>();
    FRollStrip->SetSize(W, 2 * H);
    TCanvas* S = FRollStrip->Canvas();
    S->Brush()->SetStyle(bsSolid);
    S->Brush()->SetColor(A->AMPMColor());
    S->FillRect(TRect(0, 0, W, 2 * H));
    S->Font()->Assign(A->AMPMFont());
    S->Brush()->SetStyle(bsClear);
    TRect Upper(0, 0, W, H), Lower(0, H, W, 2 * H);
    S->TextRect(Upper, u"AM", TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
    S->TextRect(Lower, u"PM", TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
    // The roll starts at the old label. Towards AM it begins at H, where PM shows, and counts down
    // to 0; towards PM it begins at 0 and counts up to H.
    FRollStep = Value ? H : 0;
    FRollTimer->SetEnabled(true);
}

void TKelWatch::RollTick(TObject*) {
    // A step of -1 means that no roll is running. Testing the strip too protects the access below.
    if (FRollStep < 0 || !FRollStrip) {
        FRollTimer->SetEnabled(false);
        return;
    }
    const Integer H = FRollStrip->Height() / 2;
    // FAM is the new value, so it gives the direction. With H = 20 the offset towards AM goes from
    // 20 down to 0, and the next tick reaches -1 and ends the roll.
    FRollStep += FAM ? -1 : 1;
    if (FRollStep < 0 || FRollStep > H) {
        FRollStep = -1;
        FRollTimer->SetEnabled(false);
        // The strip is no longer needed, and the repaint shows the label as DrawAMPM draws it.
        FRollStrip.reset();
        Invalidate();
        return;
    }
    UpdatePointers();
}

// ---- Messages ----

void TKelWatch::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Asks a dialog to pass on arrows and other keys it would otherwise use for moving the
        // focus. A watch that is not a tab stop asks for nothing.
        Message.Result = TabStop() ? DLGC_WANTARROWS | DLGC_WANTALLKEYS : 0;
        return;
    case WM_SETCURSOR: {
        // In the designer the default handling keeps its own cursor.
        if (ComponentState().Contains(csDesigning)) break;
        TPoint P;
        // This message carries no coordinates, so the position is fetched in screen units and
        // converted to the control's own.
        GetCursorPos(P);
        P = ScreenToClient(P);
        const TRect Box = GetAMPMRect();
        const bool OnBox = FShowAMPM && P.X >= Box.Left && P.X < Box.Right && P.Y >= Box.Top && P.Y < Box.Bottom;
        winapi::SetCursor(Screen->Cursors(OnBox ? TCursor(crHandPoint) : TCursor(crArrow)));
        // Tells Windows that the cursor has been set. Passing the message on to the base class
        // could replace it again.
        Message.Result = 1;
        return;
    }
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}
