// Painting: a windowed control's WM_PAINT (optionally through an off-screen
// buffer) paints the window, then its graphic children on the same device
// context moved to each child and clipped to it; the canvas classes of
// self-painting controls.

#include "ControlGlobals.h"
#include "graphics/Colors.h"
#include "graphics/GdiBlit.h"
#include "graphics/GdiDraw.h"
#include "graphics/GdiObjects.h"
#include "graphics/Graphic.h"
#include "rtl/ClassBuilder.h"
#include "vcl/Controls.h"
#include "windowing/Paint.h"
#include "windowing/Window.h"

#include <algorithm>

using namespace winapi;

namespace {

// Canvases holding a device context they made themselves.
std::vector<TControlCanvas*>& CanvasesWithContext() {
    // A function-local static is built on the first call, so canvases can register whatever the
    // order in which other statics are set up.
    static std::vector<TControlCanvas*> List;
    return List;
}

// Canvases painting on a device context lent to them, innermost last.
std::vector<TControlCanvas*>& CanvasesPainting() {
    static std::vector<TControlCanvas*> List;
    return List;
}

} // namespace

namespace detail {

// Makes canvases give back the device contexts they obtained for this window; a null window means
// those of all windows.
void FreeDeviceContexts(HWND Window) {
    // Works on a copy, because FreeHandle erases the canvas from the list being walked.
    std::vector<TControlCanvas*> List = CanvasesWithContext();
    for (TControlCanvas* Canvas : List)
        if (!Window || Canvas->ContextWindow() == Window) Canvas->FreeHandle();
}

} // namespace detail

// ---- TControlCanvas ----------------------------------------------------------------------

const TClassInfo& TControlCanvas::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TControlCanvas, TCanvas>().Build();
    return Info;
}

TControlCanvas::~TControlCanvas() {
    FreeHandle();
}

void TControlCanvas::SetControl(TControl* Value) {
    if (FControl == Value) return;
    // The device context belongs to the old control's window, so it is given back before the
    // control changes.
    FreeHandle();
    FControl = Value;
}

void TControlCanvas::CreateHandle() {
    if (!FControl) return;
    if (!FDeviceContext) {
        // GetDeviceContext also fills in the window the context came from, which FreeHandle needs
        // for ReleaseDC. The context is kept and listed until then.
        FDeviceContext = FControl->GetDeviceContext(FWindowHandle);
        CanvasesWithContext().push_back(this);
    }
    SetHandle(FDeviceContext);
}

void TControlCanvas::FreeHandle() {
    // A context lent by PaintOnDeviceContext is not held in FDeviceContext, so this returns early
    // and does not release what belongs to someone else.
    if (!FDeviceContext) return;
    // The canvas lets go of the context before it is released, so it does not go on drawing with a
    // dead handle.
    SetHandle(nullptr);
    std::erase(CanvasesWithContext(), this);
    ReleaseDC(FWindowHandle, FDeviceContext);
    FDeviceContext = nullptr;
    FWindowHandle = nullptr;
}

// ---- Painting of windowed controls -------------------------------------------------------

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintHandler(TMessage& Message) {
    // A device context in WParam means the caller owns the painting; without one this is a real
    // paint request, which must be bracketed by BeginPaint and EndPaint.
    HDC Given = reinterpret_cast<HDC>(Message.WParam);
    if (ClientRect().IsEmpty()) {
        // A control without a client area has nothing to paint (and no
        // buffer could hold it): the request is answered with no drawing.
        if (!Given) {
            PAINTSTRUCT Paint;
            // The empty pair validates the window; without it the system would keep sending
            // WM_PAINT.
            BeginPaint(FHandle, Paint);
            EndPaint(FHandle, Paint);
        }
        return;
    }
    if (!Given && FDoubleBuffered) {
        // Erase and paint into a buffer, then copy it to the window at once.
        PAINTSTRUCT Paint;
        HDC DC = BeginPaint(FHandle, Paint);
        TRect Client = ClientRect();
        TBitmap Buffer;
        Buffer.SetSize(Client.Width(), Client.Height());
        HDC Memory = Buffer.Canvas()->Handle();
        // The new bitmap holds no window background, so the erase is repeated into it before
        // painting.
        Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(Memory), reinterpret_cast<LPARAM>(Memory));
        TMessage Buffered{WM_PAINT, reinterpret_cast<WPARAM>(Memory), 0, 0};
        // The nested call carries the buffer as a given context, so it skips this branch and
        // paints directly, graphic children included.
        PaintHandler(Buffered);
        BitBlt(DC, 0, 0, Client.Width(), Client.Height(), Memory, 0, 0, SRCCOPY);
        EndPaint(FHandle, Paint);
        return;
    }
    PAINTSTRUCT Paint;
    HDC DC = Given ? Given : BeginPaint(FHandle, Paint);
    // Opaque graphic children cover their part of the window.
    Integer Saved = SaveDC(DC);
    bool Covered = false;
    for (TControl* Child : FControls)
        if (Child->Visible() && Child->ControlStyle().Contains(csOpaque)) {
            // Each opaque child is cut out of the clip region, which avoids painting beneath it
            // and the flicker that brings. NULLREGION means nothing is left: one opaque child
            // filling a 100 by 50 client area makes PaintWindow needless.
            if (ExcludeClipRect(DC, Child->Left(), Child->Top(), Child->Left() + Child->Width(),
                                Child->Top() + Child->Height()) == NULLREGION) {
                Covered = true;
                break;
            }
        }
    if (!Covered) PaintWindow(DC);
    // The clip must be restored before the children paint, or the opaque ones would be clipped
    // away by their own exclusion.
    RestoreDC(DC, Saved);
    PaintControls(DC, nullptr);
    if (!Given) EndPaint(FHandle, Paint);
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
    auto Start = FControls.begin();
    if (First) {
        auto Found = std::find(FControls.begin(), FControls.end(), First);
        // If First is not among the children, painting starts at the first child.
        if (Found != FControls.end()) Start = Found;
    }
    // A copy is walked, so a paint handler that adds or removes a child does not upset the
    // iteration.
    std::vector<TControl*> Children(Start, FControls.end());
    TRect Clip;
    GetClipBox(DC, Clip);
    for (TControl* Child : Children) {
        if (!Child->Visible()) continue;
        TRect Area = Child->BoundsRect(), Common;
        // Children wholly outside the area to be painted get no message.
        if (!IntersectRect(Common, Area, Clip)) continue;
        Integer Saved = SaveDC(DC);
        // For a child at 30, 10 the origin moves there, so the child paints from its own 0, 0. The
        // clip set next is in those new coordinates, which is why it comes second.
        OffsetViewportOrgEx(DC, Child->Left(), Child->Top(), nullptr);
        IntersectClipRect(DC, 0, 0, Child->Width(), Child->Height());
        Child->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        RestoreDC(DC, Saved);
    }
}

void TWinControl::PaintTo(HDC DC, Integer X, Integer Y) {
    Integer Saved = SaveDC(DC);
    // The client area lies inside the window's frame.
    TPoint Inset{0, 0};
    if (FHandle) {
        TRect Window;
        GetWindowRect(FHandle, Window);
        TPoint Client{0, 0};
        winapi::ClientToScreen(FHandle, Client);
        // The offset from the window's corner to its client corner: a window at 100, 100 with its
        // client area at 102, 102 gives 2, 2. Without a handle it stays zero.
        Inset = {Client.X - Window.Left, Client.Y - Window.Top};
    }
    if (Inset.X > 0 || Inset.Y > 0) {
        HBRUSH Frame = CreateSolidBrush(ColorToRGB(clWindowFrame));
        TRect Outer{X, Y, X + Width(), Y + Height()};
        FrameRect(DC, Outer, Frame);
        DeleteObject(Frame);
    }
    // From here on 0, 0 is the client corner, which the erase, the paint and the positions of the
    // children below all count from.
    OffsetViewportOrgEx(DC, X + Inset.X, Y + Inset.Y, nullptr);
    IntersectClipRect(DC, 0, 0, ClientWidth(), ClientHeight());
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), reinterpret_cast<LPARAM>(DC));
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    // WM_PAINT with a given context covers the control and its graphic children; windowed children
    // have to be drawn one by one, each in turn drawing its own.
    for (TWinControl* Child : FWinControls)
        if (Child->Visible()) Child->PaintTo(DC, Child->Left(), Child->Top());
    RestoreDC(DC, Saved);
}

namespace detail {

void PaintOnDeviceContext(TControlCanvas& Canvas, HDC DC, const std::function<void()>& Paint) {
    // A context the canvas obtained itself is given back first, as SetHandle is about to replace
    // it.
    Canvas.FreeHandle();
    Canvas.SetHandle(DC);
    CanvasesPainting().push_back(&Canvas);
    const auto LetGo = [&Canvas] {
        // Only a canvas still in the list is touched. EndPaintingOf may have removed it during
        // Paint, and then the canvas may no longer exist; the erase compares just its address.
        if (std::erase(CanvasesPainting(), &Canvas) > 0) Canvas.SetHandle(nullptr);
    };
    try {
        Paint();
    } catch (...) {
        // A paint handler that throws must not leave the canvas on a context that ends with this
        // paint.
        LetGo();
        throw;
    }
    LetGo();
}

// Detaches the canvases of this control, and of controls inside it, from their lent contexts while
// a Paint may still be running. Once they are off the list, PaintOnDeviceContext leaves them alone
// on its way out.
void EndPaintingOf(const TControl* Control) {
    std::erase_if(CanvasesPainting(), [Control](TControlCanvas* Canvas) {
        const TControl* Painting = Canvas->Control();
        auto* Container = dynamic_cast<const TWinControl*>(Control);
        if (Painting != Control && !(Container && Painting && Container->ContainsControl(Painting)))
            return false;
        Canvas->SetHandle(nullptr);
        return true;
    });
}

} // namespace detail

// ---- TGraphicControl ---------------------------------------------------------------------

const TClassInfo& TGraphicControl::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGraphicControl, TControl>().Build();
    return Info;
}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WndProc(TMessage& Message) {
    if (Message.Msg == WM_PAINT) {
        // Painted by the parent, on the parent's device context.
        if (Message.WParam && !ComponentState().Contains(csDestroying)) {
            detail::PaintOnDeviceContext(*FCanvas, reinterpret_cast<HDC>(Message.WParam), [this] { Paint(); });
        }
        return;
    }
    TControl::WndProc(Message);
}

// ---- TCustomControl ----------------------------------------------------------------------

const TClassInfo& TCustomControl::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TCustomControl, TWinControl>().Build();
    return Info;
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::WndProc(TMessage& Message) {
    if (Message.Msg == WM_PAINT) {
        // The state is set just around the inherited handling, so code running within it can tell
        // that this control paints itself.
        SetControlState(ControlState() + TControlState{csCustomPaint});
        TWinControl::WndProc(Message);
        SetControlState(ControlState() - TControlState{csCustomPaint});
        return;
    }
    // WM_NCDESTROY is the last message of a window, so a context obtained from it has to go back
    // now.
    if (Message.Msg == WM_NCDESTROY) FCanvas->FreeHandle();
    TWinControl::WndProc(Message);
}

void TCustomControl::PaintWindow(HDC DC) {
    // PaintHandler calls this with either the window's context or the buffer's; Paint draws on the
    // canvas without knowing which.
    detail::PaintOnDeviceContext(*FCanvas, DC, [this] { Paint(); });
}
