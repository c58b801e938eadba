// Mouse input of controls: button, move and wheel messages turned into
// events, the mouse capture, entering and leaving controls, and the mouse
// as a whole.

#include "ControlGlobals.h"
#include "vcl/ActnList.h"
#include "vcl/Forms.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/SystemMetrics.h"

using namespace winapi;

namespace {

// Turns mouse messages into control events and keeps two pieces of state for it: the windowless
// control that holds the capture through its parent's window, and the control the pointer is in. A
// button message goes to DefaultHandler, then takes or drops the capture and arms or fires the
// click, and last reaches MouseDown or MouseUp, which run the assigned handlers. Wheel messages
// are passed on to the focused control, where small turns add up to whole notches. Enter and leave
// messages climb the parent chain. ControlDestroyed must run for a dying control, since the state
// here is raw pointers.
TControl* FCaptureControl = nullptr;
TControl* FMouseControl = nullptr;
TMouse TheMouse;

} // namespace

TMouse* Mouse = &TheMouse;

TShiftState KeysToShiftState(Word Keys) {
    TShiftState Result;
    if (Keys & MK_SHIFT) Result.Include(ssShift);
    if (Keys & MK_CONTROL) Result.Include(ssCtrl);
    if (Keys & MK_LBUTTON) Result.Include(ssLeft);
    if (Keys & MK_RBUTTON) Result.Include(ssRight);
    if (Keys & MK_MBUTTON) Result.Include(ssMiddle);
    // The MK_ flags of a mouse message have no bit for Alt, so it is read from the key state; a
    // negative result means the key is down.
    if (GetKeyState(VK_MENU) < 0) Result.Include(ssAlt);
    return Result;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
    TShiftState Result;
    if (GetKeyState(VK_SHIFT) < 0) Result.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) Result.Include(ssCtrl);
    // Bit 29 of a key message's LParam is its context code, set while Alt is held.
    if (KeyData & (LPARAM(1) << 29)) Result.Include(ssAlt);
    return Result;
}

namespace detail {

// Returns a reference, so a caller can change the capture control as well as read it.
TControl*& CaptureControl() {
    return FCaptureControl;
}

TControl* MouseControl() {
    return FMouseControl;
}

void UpdateMouseControl(TControl* Control) {
    if (Control == FMouseControl) return;
    // The new control is recorded before any message goes out, so a leave handler that asks for
    // the mouse control, or causes another update, already sees the new state.
    TControl* Old = FMouseControl;
    FMouseControl = Control;
    detail::HintMouseControl(Control);
    if (Old) Old->Perform(CM_MOUSELEAVE, 0, 0);
    // The leave handler may have freed or moved things; enter only what is still current.
    if (Control && FMouseControl == Control) Control->Perform(CM_MOUSEENTER, 0, 0);
}

void RefreshCursor() {
    TPoint Pos;
    GetCursorPos(Pos);
    if (HWND Window = WindowFromPoint(Pos)) {
        // The window is asked for its hit test and then told to set its cursor, just as a real
        // mouse move would do. This changes the cursor under a pointer that stands still.
        // WM_SETCURSOR takes the hit test in the low word and the mouse message in the high word.
        LRESULT HitTest = SendMessage(Window, WM_NCHITTEST, 0, MAKELPARAM(Pos.X, Pos.Y));
        SendMessage(Window, WM_SETCURSOR, HandleToWParam(Window), MAKELPARAM(Integer(HitTest), WM_MOUSEMOVE));
    }
}

} // namespace detail

// ---- Capture ----

TControl* GetCaptureControl() {
    TControl* Result = FindControl(GetCapture());
    // The system knows only the window that holds the capture. The recorded windowless control is
    // the answer only while its parent is that window; if the capture has moved elsewhere, the
    // record is ignored.
    if (Result && FCaptureControl && FCaptureControl->Parent() == Result) Result = FCaptureControl;
    return Result;
}

void SetCaptureControl(TControl* Control) {
    // The old capture ends first, whatever follows. Null therefore just releases, and a windowless
    // control without a parent ends up with no capture at all.
    ReleaseCapture();
    FCaptureControl = nullptr;
    if (!Control) return;
    auto* Windowed = dynamic_cast<TWinControl*>(Control);
    if (!Windowed) {
        if (!Control->Parent()) return;
        // A windowless control has no handle to capture with, so its parent's window captures for
        // it and this record tells the two apart.
        FCaptureControl = Control;
        Windowed = Control->Parent();
    }
    SetCapture(Windowed->Handle());
}

bool TControl::MouseCapture() const {
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value) {
    // Passing false releases only a capture this control holds itself; another control's capture
    // is left alone.
    if (MouseCapture() == Value) return;
    SetCaptureControl(Value ? this : nullptr);
}

// ---- Buttons, moves and the wheel ----

void TControl::HandleMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
    // Default handling comes first, so the events below run after it.
    DefaultHandler(Message);
    if (Button == mbLeft) {
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
        if (FControlStyle.Contains(csClickEvents)) {
            // The second press of a double click fires DblClick and leaves csClicked unset, so its
            // release fires no second Click.
            if (Shift.Contains(ssDouble))
                DblClick();
            else
                FControlState.Include(csClicked);
        }
    }
    // The coordinates are read as signed values: while the mouse is captured they can lie left of
    // or above the control and be negative.
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseDown(Button, KeysToShiftState(Word(Message.WParam)) + Shift, GET_X_LPARAM(Message.LParam),
                  GET_Y_LPARAM(Message.LParam));
}

void TControl::HandleMouseUp(TMessage& Message, TMouseButton Button) {
    DefaultHandler(Message);
    TPoint Pos{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    if (Button == mbLeft) {
        // The capture is dropped before Click runs, so a handler that opens another window does
        // not start with the mouse still held here.
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
        // A click is a press and a release both inside the control.
        if (FControlState.Contains(csClicked)) {
            // Cleared before the handler runs and also when the release falls outside, so one
            // press gives at most one Click. MouseUp follows the Click.
            FControlState.Exclude(csClicked);
            if (PtInRect(ClientRect(), Pos)) Click();
        }
    }
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseUp(Button, KeysToShiftState(Word(Message.WParam)), Pos.X, Pos.Y);
}

// The wheel turns at the focused control of the form first and bubbles up
// its parents until one uses it.
void TControl::HandleMouseWheel(TMessage& Message) {
    TControl* Target = this;
    TCustomForm* Form = detail::ParentFormOf(this);
    TWinControl* Focused = FindControl(GetFocus());
    // Focus in another form does not count; the message then stays with this control.
    if (Form && Focused && detail::ParentFormOf(Focused) == Form) Target = Focused;
    Message.Result = Target->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

bool TControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
    bool Handled = false;
    // A handler that takes the raw turn ends the matter here, and its delta is not added to the
    // accumulator.
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, Handled);
    if (Handled) return true;
    // Notches of WHEEL_DELTA each; finer wheels add up until a notch is full.
    FWheelAccumulator += WheelDelta;
    // With a WHEEL_DELTA of 120, three turns of 40 fire one up event on the third, and a single
    // -240 fires two down events. What is left stays below one notch either way and waits for the
    // next message.
    while (FWheelAccumulator >= WHEEL_DELTA || FWheelAccumulator <= -WHEEL_DELTA) {
        if (FWheelAccumulator < 0) {
            FWheelAccumulator += WHEEL_DELTA;
            Handled = DoMouseWheelDown(Shift, MousePos);
        } else {
            FWheelAccumulator -= WHEEL_DELTA;
            Handled = DoMouseWheelUp(Shift, MousePos);
        }
    }
    return Handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool Handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, Handled);
    return Handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool Handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, Handled);
    return Handled;
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
    // Without a handler of its own the control runs its action.
    if (OnClick)
        OnClick(this);
    else if (FActionLink)
        FActionLink->Execute();
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

// ---- Entering and leaving ----

// The control entered or left hears it with LParam 0 and fires its event;
// its parents hear it with LParam naming that control.
void TControl::HandleMouseEnterLeave(TMessage& Message) {
    bool Enter = Message.Msg == CM_MOUSEENTER;
    // The parent is told before this control's own event fires. For a button in a panel on a form,
    // the button gets LParam 0, and the panel and the form both get the button's address, which
    // each level passes on unchanged.
    if (FParent)
        FParent->Perform(Message.Msg, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
    if (Message.LParam != 0) return;
    if (Enter)
        MouseEnter();
    else
        MouseLeave();
}

void TControl::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}

// ---- Lookups ----

TControl* FindDragTarget(TPoint Pos, bool AllowDisabled) {
    // Looks for the window under the screen point first and then for a child control at that point
    // in it; the window's own control is the fallback. Null means no control of the program is
    // there.
    TWinControl* Window = FindControl(WindowFromPoint(Pos));
    if (!Window) return nullptr;
    if (TControl* Child = Window->ControlAtPos(Window->ScreenToClient(Pos), AllowDisabled)) return Child;
    return Window;
}

// ---- TMouse ----

TPoint TMouse::CursorPos() const {
    TPoint Pos;
    GetCursorPos(Pos);
    return Pos;
}

void TMouse::SetCursorPos(TPoint Value) {
    // The qualifier is needed: inside the class the plain name finds this member and not the
    // system function.
    winapi::SetCursorPos(Value.X, Value.Y);
}

HWND TMouse::Capture() const {
    return GetCapture();
}

void TMouse::SetCapture(HWND Value) {
    if (Value)
        winapi::SetCapture(Value);
    else
        ReleaseCapture();
}

Integer TMouse::WheelScrollLines() const {
    // Preset to 3, so the answer is defined even when the call does not write one.
    UINT Lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
    return Integer(Lines);
}

namespace detail {

void ControlDestroyed(TControl* Control) {
    // Both records are cleared so that no later message goes to the freed control. Application and
    // Screen are tested because either may not exist at that moment.
    if (FCaptureControl == Control) FCaptureControl = nullptr;
    if (FMouseControl == Control) FMouseControl = nullptr;
    DragControlDestroyed(Control);
    if (Application) Application->ControlDestroyed(Control);
    if (Screen) Screen->ControlDestroyed(Control);
}

} // namespace detail
