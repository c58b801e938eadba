// Dragging a control: the drag that waits for its threshold, the drag-over
// messages to the control under the pointer with the cursor they decide,
// the drop, and the end of the drag told to the dragged control.
//
// One drag runs at a time. It holds the mouse capture (on the dragged
// control's window, or its parent's for a graphic control) and takes that
// window's mouse messages before the control sees them; the Escape key of
// any window ends it.

#include "ControlGlobals.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/SystemMetrics.h"

#include <cstdlib>

using namespace winapi;

class TControlDrag {
public:
    static void Begin(TControl* Source, bool Immediate, Integer Threshold);
    static void End(const TControl* Source, bool Drop);
    static bool IsDragging(const TControl* Control) { return FDrag.Source == Control && FDrag.Started; }
    static bool HandleMessage(TWinControl* Control, TMessage& Message);
    static void Forget(TControl* Control);

private:
    struct TSession {
        TControl* Source = nullptr; // null: no drag
        TObject* DragObject = nullptr;
        HWND Window = nullptr; // the window holding the capture for the drag
        bool TookCapture = false;
        bool Started = false;
        TPoint Start;
        Integer Threshold = 0;
        TControl* Target = nullptr; // the control under the pointer
        bool Accepted = false;
        TPoint Pos;
    };

    static void StartDragging();
    static void MoveTo(TPoint Pos);
    static void Finish(bool Drop);
    static void GiveUp();
    static void Cancel() { FDrag.Started ? Finish(false) : GiveUp(); }
    static bool Send(TControl* Target, TDragMessage Kind, TPoint Pos, TObject* Source);

    static TSession FDrag;
    // Counts drags begun and ended, so that code calling out to handlers
    // notices when a handler ended the drag.
    static UInt64 FGeneration;
    // While a drag ends: the dragged control and its target, cleared when
    // a handler frees them.
    static TControl* FEndingSource;
    static TControl* FEndingTarget;
};

TControlDrag::TSession TControlDrag::FDrag;
UInt64 TControlDrag::FGeneration = 0;
TControl* TControlDrag::FEndingSource = nullptr;
TControl* TControlDrag::FEndingTarget = nullptr;

void TControlDrag::Begin(TControl* Source, bool Immediate, Integer Threshold) {
    if (FDrag.Source) return;
    ++FGeneration;
    FDrag = TSession();
    FDrag.Source = Source;
    FDrag.Threshold = Threshold < 0 ? Mouse->DragThreshold() : Threshold;
    FDrag.Start = FDrag.Pos = Mouse->CursorPos();
    FDrag.TookCapture = !Source->MouseCapture();
    if (FDrag.TookCapture) Source->SetMouseCapture(true);
    FDrag.Window = GetCapture();
    if (!FDrag.Window) {
        // A control that cannot hold the capture (no window) cannot be dragged.
        FDrag = TSession();
        return;
    }
    if (Immediate) StartDragging();
}

void TControlDrag::End(const TControl* Source, bool Drop) {
    if (!FDrag.Source || FDrag.Source != Source) return;
    if (FDrag.Started)
        Finish(Drop);
    else
        GiveUp();
}

void TControlDrag::StartDragging() {
    const UInt64 Generation = FGeneration;
    FDrag.Started = true;
    TObject* DragObject = nullptr;
    FDrag.Source->DoStartDrag(DragObject);
    if (Generation != FGeneration) return;
    FDrag.DragObject = DragObject ? DragObject : FDrag.Source;
    MoveTo(FDrag.Pos);
}

bool TControlDrag::Send(TControl* Target, TDragMessage Kind, TPoint Pos, TObject* Source) {
    TDragRec Rec{Pos, Source};
    return Target->Perform(CM_DRAG, Kind, reinterpret_cast<LPARAM>(&Rec)) != 0;
}

// Leaving the control the pointer left, entering the one it reached or
// moving over the same one; then the cursor of the answer.
void TControlDrag::MoveTo(TPoint Pos) {
    const UInt64 Generation = FGeneration;
    FDrag.Pos = Pos;
    TControl* Under = FindDragTarget(Pos, false);
    if (Under && !Under->Enabled()) Under = nullptr;
    bool Accepted = false;
    if (Under != FDrag.Target) {
        if (TControl* Left = FDrag.Target) {
            FDrag.Target = nullptr;
            FDrag.Accepted = false;
            Send(Left, dmDragLeave, Pos, FDrag.DragObject);
            if (Generation != FGeneration) return;
        }
        FDrag.Target = Under;
        if (Under) Accepted = Send(Under, dmDragEnter, Pos, FDrag.DragObject);
    } else if (Under) {
        Accepted = Send(Under, dmDragMove, Pos, FDrag.DragObject);
    }
    if (Generation != FGeneration) return;
    // A target freed by its own handler accepts nothing.
    FDrag.Accepted = Accepted && FDrag.Target;
    const TCursor Shape = FDrag.Accepted ? FDrag.Source->DragCursor() : TCursor(crNoDrop);
    SetCursor(Screen->Cursors(Shape));
}

// The drag is over: the target hears the drag leave and, when it accepted
// a drop, the drop; the capture and the cursor go back; the dragged
// control learns where it went.
void TControlDrag::Finish(bool Drop) {
    const TSession Ended = FDrag;
    FDrag = TSession();
    ++FGeneration;
    TControl* const OuterSource = FEndingSource;
    TControl* const OuterTarget = FEndingTarget;
    FEndingSource = Ended.Source;
    FEndingTarget = Ended.Target;
    if (GetCapture() == Ended.Window) SetCaptureControl(nullptr);
    // The release that ended the drag never reaches the control: no click.
    Ended.Source->FControlState.Exclude(csClicked);
    const bool Dropped = Drop && Ended.Target && Ended.Accepted;
    TPoint At;
    if (Ended.Target) Send(Ended.Target, dmDragLeave, Ended.Pos, Ended.DragObject);
    if (Dropped && FEndingTarget) {
        At = FEndingTarget->ScreenToClient(Ended.Pos);
        Send(FEndingTarget, dmDragDrop, Ended.Pos, Ended.DragObject);
    }
    detail::RefreshCursor();
    if (FEndingSource) {
        if (Dropped && FEndingTarget)
            FEndingSource->DoEndDrag(FEndingTarget, At.X, At.Y);
        else
            FEndingSource->DoEndDrag(nullptr, 0, 0);
    }
    FEndingSource = OuterSource;
    FEndingTarget = OuterTarget;
}

// A drag that never started ends without a word; the capture it took goes back.
void TControlDrag::GiveUp() {
    const TSession Ended = FDrag;
    FDrag = TSession();
    ++FGeneration;
    if (Ended.TookCapture && GetCapture() == Ended.Window) SetCaptureControl(nullptr);
}

bool TControlDrag::HandleMessage(TWinControl* Control, TMessage& Message) {
    if (!FDrag.Source) return false;
    if ((Message.Msg == WM_KEYDOWN || Message.Msg == CN_KEYDOWN) && Message.WParam == VK_ESCAPE) {
        Cancel();
        Message.Result = 1;
        return true;
    }
    if (!Control->HandleAllocated() || Control->Handle() != FDrag.Window) return false;
    const TPoint Pos = Control->ClientToScreen({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
    switch (Message.Msg) {
    case WM_CAPTURECHANGED:
        // Someone else took the mouse: the drag cannot go on. The window hears it too.
        if (LParamToHandle(Message.LParam) != FDrag.Window) Cancel();
        return false;
    case WM_CANCELMODE:
        Cancel();
        return false;
    case WM_MOUSEMOVE:
        if (FDrag.Started) {
            MoveTo(Pos);
        } else if (std::abs(Pos.X - FDrag.Start.X) > FDrag.Threshold ||
                   std::abs(Pos.Y - FDrag.Start.Y) > FDrag.Threshold) {
            FDrag.Pos = Pos;
            StartDragging();
        }
        return true;
    case WM_LBUTTONUP:
        if (!FDrag.Started) {
            // Released before the drag started: an ordinary release of the control.
            GiveUp();
            return false;
        }
        if (Pos != FDrag.Pos) {
            // The pointer moved on before the release: the control there decides.
            const UInt64 Generation = FGeneration;
            MoveTo(Pos);
            if (Generation != FGeneration) return true;
        }
        Finish(true);
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        // Other buttons do nothing while a drag runs.
        return FDrag.Started;
    default:
        return false;
    }
}

void TControlDrag::Forget(TControl* Control) {
    if (Control == FEndingSource) FEndingSource = nullptr;
    if (Control == FEndingTarget) FEndingTarget = nullptr;
    if (!FDrag.Source) return;
    if (Control == FDrag.Source) {
        // The dragged control is going: the drag ends with no one left to tell.
        const TSession Ended = FDrag;
        FDrag = TSession();
        ++FGeneration;
        if (GetCapture() == Ended.Window) SetCaptureControl(nullptr);
        if (Ended.Started) detail::RefreshCursor();
        return;
    }
    if (Control == FDrag.Target) {
        FDrag.Target = nullptr;
        FDrag.Accepted = false;
    }
    if (Control == FDrag.DragObject) FDrag.DragObject = FDrag.Source;
}

// ---- The control's side ----

void TControl::BeginDrag(bool Immediate, Integer Threshold) {
    TControlDrag::Begin(this, Immediate, Threshold);
}

void TControl::EndDrag(bool Drop) {
    TControlDrag::End(this, Drop);
}

bool TControl::Dragging() const {
    return TControlDrag::IsDragging(this);
}

void TControl::HandleDragMessage(TMessage& Message) {
    const auto* Rec = reinterpret_cast<const TDragRec*>(Message.LParam);
    const TPoint At = ScreenToClient(Rec->Pos);
    bool Accept = false;
    switch (TDragMessage(Message.WParam)) {
    case dmDragEnter:
        DragOver(Rec->Source, At.X, At.Y, dsDragEnter, Accept);
        break;
    case dmDragLeave:
        DragOver(Rec->Source, At.X, At.Y, dsDragLeave, Accept);
        break;
    case dmDragMove:
        DragOver(Rec->Source, At.X, At.Y, dsDragMove, Accept);
        break;
    case dmDragDrop:
        DragDrop(Rec->Source, At.X, At.Y);
        break;
    }
    Message.Result = Accept ? 1 : 0;
}

void TControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
    Accept = false;
    if (!OnDragOver) return;
    Accept = true;
    OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, Integer X, Integer Y) {
    if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TObject*& DragObject) {
    if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, Integer X, Integer Y) {
    if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

Integer TMouse::DragThreshold() const {
    return GetSystemMetrics(SM_CXDRAG);
}

namespace detail {

bool DragMessage(TWinControl* Control, TMessage& Message) {
    return TControlDrag::HandleMessage(Control, Message);
}

void DragControlDestroyed(TControl* Control) {
    TControlDrag::Forget(Control);
}

} // namespace detail
