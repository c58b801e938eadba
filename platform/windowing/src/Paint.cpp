// Update regions, paint passes, device contexts on window surfaces, the
// caret, and saving a window's pixels.

#include "WindowSystem.h"
#include "graphics/Colors.h"
#include "graphics/GdiDraw.h"
#include "rtl/Encoding.h"

#include <algorithm>
#include <optional>

using namespace winapi;

namespace {

// Turns invalidated areas into WM_PAINT messages, and drawing into pixels that reach the desktop.
// RedrawWindow gathers dirty areas in each window's Update region; FirstToPaint and PaintTree find
// the windows that wait, and BeginPaint takes the region over and hands out a context clipped to
// it. Child windows draw on the cairo surface of their top-level window, through contexts recorded
// in WindowDCs. ReleaseDC passes the drawn box to PresentTopLevel, which presents it at once or
// holds it while a paint cycle is open or the form still waits for a paint. The caret is inverted
// into the same surface, so it is taken out before its window paints.
TRect ClientOnSurface(HWND window) {
    TRect r = SurfaceRect(window);
    return Bounds(r.Left + window->Client.Left, r.Top + window->Client.Top, window->Client.Width(),
                  window->Client.Height());
}

// The result is in surface coordinates, while the window's own region counts from the window's
// corner: for a window at (10, 20) a region of (0, 0, 50, 50) becomes (10, 20, 60, 70). The region
// is copied because Offset changes it in place.
TPixelRegion WindowShape(HWND window) {
    TRect r = SurfaceRect(window);
    TPixelRegion shape(r);
    if (window->Region) {
        TPixelRegion own = *window->Region;
        own.Offset(r.Left, r.Top);
        shape.Intersect(own);
    }
    return shape;
}

// A window with an empty Update region can still be due a WM_PAINT, for its frame or for an
// internal paint. BeginPaint clears all three marks; a procedure that leaves one set keeps its
// window waiting.
bool NeedsPaint(HWND window) {
    return !window->Update.IsEmpty() || window->InternalPaint || window->FrameNeeded;
}

// A window comes before its children, so a parent that does not clip them paints first and they
// paint over it. A hidden window ends the search for its whole subtree. PresentTopLevel also uses
// the answer as a plain test of whether the form still waits for a paint.
HWND FirstToPaint(HWND window) {
    if (!IsShownSelf(*window)) return nullptr;
    if (NeedsPaint(window)) return window;
    // Children back to front, so that the front one paints last.
    for (auto it = window->Children.rbegin(); it != window->Children.rend(); ++it)
        if (HWND found = FirstToPaint(*it)) return found;
    return nullptr;
}

// Each window sent a WM_PAINT is noted in painted, so that PaintTheRestOf does not send it a
// second one in the same cycle.
void PaintTree(HWND window, std::vector<HWND>& painted) {
    if (!Record(window) || !IsShownSelf(*window)) return;
    if (NeedsPaint(window)) {
        painted.push_back(window);
        SendMessage(window, WM_PAINT, 0, 0);
    }
    // The paint procedure may have destroyed the window, so its children are looked at only after
    // a new check.
    if (!Record(window)) return;
    // Walks a copy, since a child's procedure may add, remove or reorder the children; the check
    // on entry skips a child destroyed meanwhile.
    std::vector<HWND> children(window->Children.rbegin(), window->Children.rend());
    for (HWND child : children)
        PaintTree(child, painted);
}

// The visible region must already be in surface coordinates; the origin only shifts what is drawn.
// The context belongs to WindowDCs until ReleaseDC, or the end of its window, deletes it.
HDC MakeDC(HWND window, bool wholeWindow, const TPixelRegion& visible) {
    HWND top = TopLevelOf(window);
    detail::EnsureSurface(top);
    auto* dc = new TDeviceContext(top->Surface);
    TRect r = SurfaceRect(window);
    TPoint origin = wholeWindow ? r.TopLeft() : ClientOnSurface(window).TopLeft();
    dc->SetDeviceOrigin(origin);
    dc->SetVisibleRegion(visible);
    System().WindowDCs.emplace(dc, window);
    return dc;
}

// The caret is drawn by inverting its rectangle; drawing it twice takes it away.
void InvertCaret() {
    auto& caret = System().Caret;
    // Drawn changes only together with the pixels: when the window is gone or hidden, neither is
    // touched.
    if (!Record(caret.Window) || !IsShownChain(caret.Window)) return;
    HDC dc = GetDC(caret.Window);
    InvertRect(dc, caret.Rect);
    ReleaseDC(caret.Window, dc);
    caret.Drawn = !caret.Drawn;
}

// Leaves HideCount alone, so that the ShowCaretNow in EndPaint can bring the caret back.
void HideCaretNow(HWND window) {
    auto& caret = System().Caret;
    if (caret.Drawn && caret.Window == window) InvertCaret();
}

// The test of Drawn matters, because a second inversion would erase the caret. Restarting the
// phase gives a caret just shown a full blink interval before PollCaret takes it away.
void ShowCaretNow() {
    auto& caret = System().Caret;
    if (caret.HideCount == 0 && !caret.Drawn) {
        InvertCaret();
        caret.PhaseStart = detail::Now();
    }
}

} // namespace

namespace detail {

// Keeps the surface at the window's size, at least 1 by 1. A new surface is filled white and the
// old pixels are copied to its top left corner: growing from 100 to 150 wide keeps the 100 old
// columns and leaves 50 white ones until they are painted.
void EnsureSurface(HWND window) {
    Integer width = std::max(window->Rect.Width(), 1);
    Integer height = std::max(window->Rect.Height(), 1);
    cairo_surface_t* old = window->Surface;
    if (old && cairo_image_surface_get_width(old) == width && cairo_image_surface_get_height(old) == height)
        return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (old) {
        cairo_set_source_surface(cr, old, 0, 0);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    // Contexts still open on the old surface keep it alive through their own reference.
    if (old) cairo_surface_destroy(old);
    window->Surface = surface;
}

void ReleaseSurface(TWindowRecord& record) {
    auto& system = System();
    for (auto it = system.WindowDCs.begin(); it != system.WindowDCs.end();) {
        if (it->second == &record) {
            delete it->first; // a context never given back dies with its window
            it = system.WindowDCs.erase(it);
        } else {
            ++it;
        }
    }
    if (record.Surface) cairo_surface_destroy(record.Surface);
    record.Surface = nullptr;
    ForgetPresents(&record);
}

// Works in surface coordinates. The window's shape is first cut to its client area unless the
// whole window is asked for, then loses its shown children, and is last cut by each ancestor in
// turn.
TPixelRegion VisibleRegion(HWND window, bool wholeWindow, bool clipChildren, bool clipSiblings) {
    TPixelRegion region = WindowShape(window);
    const TPixelRegion client(ClientOnSurface(window));
    if (!wholeWindow) region.Intersect(client);
    if (clipChildren)
        for (HWND child : window->Children)
            if (IsShownSelf(*child)) {
                // A child shows only within the client area: the frame,
                // borders and scroll bars stay the window's own however far
                // a child reaches under them.
                TPixelRegion shown = WindowShape(child);
                shown.Intersect(client);
                region.Subtract(shown);
            }
    // All windows of a form share one surface, so nothing but this region keeps a child from
    // drawing outside its parents or over what lies above it. Siblings are taken away at each
    // level, for an ancestor's siblings may cover the window too.
    for (HWND w = window; !IsTopLevel(*w); w = w->Parent) {
        HWND parent = w->Parent;
        region.Intersect(TPixelRegion(ClientOnSurface(parent)));
        if (parent->Region) region.Intersect(WindowShape(parent));
        if (clipSiblings && (w->Style & WS_CLIPSIBLINGS)) {
            for (HWND sibling : parent->Children) {
                if (sibling == w) break; // the ones before it are above it
                if (IsShownSelf(*sibling)) region.Subtract(WindowShape(sibling));
            }
        }
    }
    return region;
}

void InvalidateAfterShow(HWND window) {
    // RDW_ALLCHILDREN is needed because RedrawWindow otherwise passes over the children of a
    // window with WS_CLIPCHILDREN.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// The area comes in surface coordinates and RedrawWindow wants client ones: with the client area
// at (4, 24), the surface point (4, 24) becomes (0, 0). RedrawWindow cuts off what lies over the
// frame, and the form's own frame is not asked for here.
void InvalidateExposedArea(HWND topLevel, const TRect& surfaceRect) {
    if (!Record(topLevel) || !IsShownSelf(*topLevel)) return;
    TRect area = surfaceRect;
    OffsetRect(area, -topLevel->Client.Left, -topLevel->Client.Top);
    RedrawWindow(topLevel, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

namespace {

using TWaitingPresents = std::vector<std::pair<HWND, TRect>>; // per top-level window, the merged area

// Counts the TPresentBatch objects alive. Above zero a paint cycle is under way and presents are
// only gathered.
Integer PresentBatchDepth = 0;
TWaitingPresents PresentsInBatch;
// Drawn outside a paint while a paint of the same form was due: they go
// with that paint, or when the program runs out of messages.
TWaitingPresents PresentsBeforePaint;

// Keeps one entry per form, holding the box around everything added. (0, 0, 10, 10) and (90, 90,
// 100, 100) become (0, 0, 100, 100), so pixels nobody drew may be presented along with the rest.
void Merge(TWaitingPresents& list, HWND topLevel, const TRect& area) {
    auto waiting =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == topLevel; });
    if (waiting == list.end())
        list.emplace_back(topLevel, area);
    else
        UnionRect(waiting->second, waiting->second, area);
}

// Removes the entry it returns, so an area is handed on once.
std::optional<TRect> Take(TWaitingPresents& list, HWND topLevel) {
    auto waiting =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == topLevel; });
    if (waiting == list.end()) return std::nullopt;
    const TRect area = waiting->second;
    list.erase(waiting);
    return area;
}

void PresentNow(HWND topLevel, const TRect& area) {
    if (!Record(topLevel) || !topLevel->Surface || !IsShownSelf(*topLevel)) return;
    // The area is cut to the surface as it is now: it may be WholeSurface, or may have waited
    // while the surface shrank.
    TRect part = area;
    IntersectRect(part, part,
                  Rect(0, 0, cairo_image_surface_get_width(topLevel->Surface),
                       cairo_image_surface_get_height(topLevel->Surface)));
    if (part.IsEmpty() || !System().BackendPtr->ShowsPresents(topLevel)) return;
    System().BackendPtr->Present(topLevel, topLevel->Surface, part);
}

// Stands for the whole surface, whatever size it has when presented.
const TRect WholeSurface = Rect(0, 0, 0x7FFF, 0x7FFF);

} // namespace

void PresentTopLevel(HWND topLevel, const TRect& area) {
    if (!Record(topLevel) || !topLevel->Surface || !IsShownSelf(*topLevel)) return;
    // This test comes before the one for a waiting paint: within a cycle the area goes out when
    // the outermost batch ends, even if other windows of the form are still due.
    if (PresentBatchDepth > 0) {
        Merge(PresentsInBatch, topLevel, area);
        return;
    }
    // Drawing outside a paint (a frame drawn as the window is sized, a
    // scroll, the caret) while the form waits for a paint reaches the
    // desktop with that paint: the form is presented once.
    if (FirstToPaint(topLevel)) {
        Merge(PresentsBeforePaint, topLevel, area);
        return;
    }
    // Nothing in the form waits any more, so an area held back earlier goes out together with this
    // one, in a single present.
    if (auto before = Take(PresentsBeforePaint, topLevel)) {
        TRect whole = area;
        UnionRect(whole, whole, *before);
        PresentNow(topLevel, whole);
        return;
    }
    PresentNow(topLevel, area);
}

// Invalidates nothing: the surface still holds the pixels, and they only have to be presented
// again.
void PresentExposed(HWND topLevel) {
    if (!Record(topLevel) || !IsTopLevel(*topLevel) || !topLevel->Surface || !IsShownSelf(*topLevel)) return;
    // With the paint under way or due (a report of a new size waiting in
    // the queue brings one), else when the program runs out of messages.
    Merge(PresentBatchDepth > 0 ? PresentsInBatch : PresentsBeforePaint, topLevel, WholeSurface);
}

// With false, a form still due a paint keeps its area waiting; with true everything goes out, as
// it must before the program sleeps and may not paint for a while. Within a paint cycle nothing is
// done.
void PresentWaitingBeforePaint(bool evenBeforeAPaint) {
    if (PresentBatchDepth > 0) return;
    TWaitingPresents still;
    const auto waiting = std::move(PresentsBeforePaint);
    PresentsBeforePaint.clear();
    for (const auto& [topLevel, area] : waiting) {
        if (!Record(topLevel)) continue;
        if (!evenBeforeAPaint && FirstToPaint(topLevel))
            still.emplace_back(topLevel, area);
        else
            PresentNow(topLevel, area);
    }
    // Merged back rather than assigned, so that an area added while the others were presented is
    // kept.
    for (const auto& [topLevel, area] : still)
        Merge(PresentsBeforePaint, topLevel, area);
}

// Called as a surface is released, so that neither list goes on holding a pointer to that window.
void ForgetPresents(HWND topLevel) {
    Take(PresentsInBatch, topLevel);
    Take(PresentsBeforePaint, topLevel);
}

TPresentBatch::TPresentBatch() {
    ++PresentBatchDepth;
}

TPresentBatch::~TPresentBatch() {
    // Only the outermost batch presents. An UpdateWindow called from a paint procedure takes the
    // depth from 2 to 1 here and leaves its areas to the outer cycle.
    if (--PresentBatchDepth > 0) return;
    auto waiting = std::move(PresentsInBatch);
    PresentsInBatch.clear();
    for (auto& [topLevel, area] : waiting) {
        // What was drawn before the paint joins the paint's own area, so the form reaches the
        // desktop once.
        if (auto before = Take(PresentsBeforePaint, topLevel)) UnionRect(area, area, *before);
        PresentNow(topLevel, area);
    }
}

HWND NextWindowToPaintIn(HWND topLevel) {
    return Record(topLevel) ? FirstToPaint(topLevel) : nullptr;
}

// Asks afresh after each paint, since a procedure may invalidate or destroy windows. A window that
// did not validate its area would be found again each time, so the loop stops at the first one
// already painted; any windows after it wait for a later cycle.
void PaintTheRestOf(HWND topLevel, std::vector<HWND>& painted) {
    while (HWND next = NextWindowToPaintIn(topLevel)) {
        if (std::find(painted.begin(), painted.end(), next) != painted.end()) break;
        painted.push_back(next);
        SendMessage(next, WM_PAINT, 0, 0);
    }
}

bool InPaintCycle() {
    return PresentBatchDepth > 0;
}

// With a window given, only that window itself can be the answer; its children are not searched.
// Without one, the top-level windows are searched in their order.
HWND NextWindowToPaint(HWND within) {
    if (within) return (Record(within) && IsShownChain(within) && NeedsPaint(within)) ? within : nullptr;
    for (HWND top : System().TopLevels)
        if (HWND found = FirstToPaint(top)) return found;
    return nullptr;
}

void PollCaret() {
    auto& caret = System().Caret;
    if (!caret.Window || caret.HideCount > 0) return;
    if (Now() - caret.PhaseStart < GetCaretBlinkTime()) return;
    InvertCaret();
    // The new phase starts from now, not from when the blink was due, so a late poll toggles the
    // caret once and does not catch up on missed blinks.
    caret.PhaseStart = Now();
}

} // namespace detail

namespace winapi {

// Both rect and region are in client coordinates; the region wins when both are given, and neither
// means the whole client area. Areas are only recorded here, and painting happens at the end if
// the flags ask for it at once.
bool RedrawWindow(HWND window, const TRect* rect, HRGN region, UINT flags) {
    if (!window) {
        // Copied, because an immediate paint runs window procedures that may change the list of
        // top-level windows.
        for (HWND top : std::vector<HWND>(System().TopLevels))
            RedrawWindow(top, rect, region, flags);
        return true;
    }
    if (!Record(window)) return false;
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) {
        TRect client;
        GetClientRect(window, client);
        TPixelRegion area = region ? region->Region : TPixelRegion(rect ? *rect : client);
        area.Intersect(TPixelRegion(client));
        bool shown = IsShownChain(window);
        if (flags & RDW_INVALIDATE) {
            // A hidden window collects nothing; InvalidateAfterShow asks for all of it later.
            // Validating works on hidden windows too.
            if (shown) {
                window->Update.Unite(area);
                if (flags & RDW_ERASE) window->EraseNeeded = true;
                if (flags & RDW_FRAME) window->FrameNeeded = true;
                if (flags & RDW_INTERNALPAINT) window->InternalPaint = true;
            }
        } else {
            window->Update.Subtract(area);
            // Pixels left outside the client area (it shrank after they were
            // invalidated) can never be painted; keeping them would ask for
            // WM_PAINT forever.
            window->Update.Intersect(TPixelRegion(client));
            // Validating without a rectangle or region validates the whole
            // window, its frame included.
            bool wholeWindow = !rect && !region;
            if ((flags & RDW_NOFRAME) || wholeWindow) window->FrameNeeded = false;
            if (flags & RDW_NOINTERNALPAINT) window->InternalPaint = false;
            // With nothing left to paint, a pending erase must not linger until some later,
            // unrelated paint.
            if (window->Update.IsEmpty()) window->EraseNeeded = false;
        }
        // Without an explicit flag the children follow only when the window does not clip them,
        // because its own paint then draws over them.
        bool children =
            (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(window->Style & WS_CLIPCHILDREN));
        if (children && shown) {
            for (HWND child : std::vector<HWND>(window->Children)) {
                if (!IsShownSelf(*child)) continue;
                // Take a child at (10, 10, 110, 60) whose client area is (2, 2, 98, 48), and an
                // area of (0, 0, 50, 50). The part is (10, 10, 50, 50) and the child's client area
                // in the parent is (12, 12, 108, 58), so strips at the left and top touch the
                // frame. Shifted by (-12, -12) the part is (-2, -2, 38, 38), which the nested call
                // cuts to (0, 0, 38, 38).
                TPixelRegion part = area;
                part.Intersect(TPixelRegion(child->Rect));
                if (part.IsEmpty()) continue;
                // The part over the child's frame asks for its frame to be drawn again.
                TRect childClient = child->Client;
                OffsetRect(childClient, child->Rect.Left, child->Rect.Top);
                TPixelRegion frame = part;
                frame.Subtract(TPixelRegion(childClient));
                part.Offset(-childClient.Left, -childClient.Top);
                auto gdiPart = std::make_unique<TGdiRegion>(part);
                // The flags for painting at once are removed so that only the outer call paints,
                // after every child's area is recorded. The frame flags are decided anew for each
                // child.
                UINT childFlags = flags & ~(RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME | RDW_NOFRAME);
                if (!frame.IsEmpty()) childFlags |= (flags & RDW_INVALIDATE) ? RDW_FRAME : RDW_NOFRAME;
                RedrawWindow(child, nullptr, gdiPart.get(), childFlags);
            }
        }
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(window);
    return true;
}

bool InvalidateRect(HWND window, const TRect* rect, bool erase) {
    return RedrawWindow(window, rect, nullptr, RDW_INVALIDATE | (erase ? UINT(RDW_ERASE) : UINT(0)));
}

bool InvalidateRgn(HWND window, HRGN region, bool erase) {
    if (!region) return InvalidateRect(window, nullptr, erase);
    return RedrawWindow(window, nullptr, region, RDW_INVALIDATE | (erase ? UINT(RDW_ERASE) : UINT(0)));
}

bool ValidateRect(HWND window, const TRect* rect) {
    // RDW_NOCHILDREN leaves the children's own waiting areas in place.
    return RedrawWindow(window, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

bool ValidateRgn(HWND window, HRGN region) {
    if (!region) return ValidateRect(window, nullptr);
    return RedrawWindow(window, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

// Leaves the Update region as it is; only BeginPaint or a validation empties it. An empty region
// gives an empty rectangle and false.
bool GetUpdateRect(HWND window, TRect* rect, bool erase) {
    if (!Record(window)) return false;
    TRect box = window->Update.IsEmpty() ? TRect() : window->Update.Box();
    if (rect) *rect = box;
    if (erase && window->EraseNeeded && !box.IsEmpty()) {
        HDC dc = GetDC(window);
        // A procedure that answers 0 has not erased, so the mark stays and BeginPaint sends the
        // message again.
        window->EraseNeeded = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
        ReleaseDC(window, dc);
    }
    return !box.IsEmpty();
}

Integer GetUpdateRgn(HWND window, HRGN region, bool erase) {
    if (!Record(window) || !region) return RGN_ERROR;
    // Copied before GetUpdateRect, whose erase message runs a procedure that may change the Update
    // region.
    region->Region = window->Update;
    GetUpdateRect(window, nullptr, erase);
    if (region->Region.IsEmpty()) return NULLREGION;
    return region->Region.RectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool UpdateWindow(HWND window) {
    if (!Record(window)) return false;
    // The window and its children paint in one cycle with the other
    // windows of the form that wait for a paint (a grid updated while the
    // form it sits in waits for its paint after a resize): the form reaches
    // the desktop once. Inside a paint under way, that paint's cycle takes
    // care of the others.
    const bool newCycle = !detail::InPaintCycle();
    detail::TPresentBatch batch;
    std::vector<HWND> painted;
    PaintTree(window, painted);
    if (newCycle && Record(window)) detail::PaintTheRestOf(TopLevelOf(window), painted);
    return true;
}

HDC BeginPaint(HWND window, PAINTSTRUCT& paint) {
    paint = PAINTSTRUCT();
    if (!Record(window)) return nullptr;
    // The caret goes first: painting over its inverted pixels would leave Drawn set with no caret
    // there, and the next inversion would draw one instead of removing it.
    HideCaretNow(window);
    if (window->FrameNeeded) {
        // Cleared before the message, so that a frame asked for again while it is drawn is not
        // lost.
        window->FrameNeeded = false;
        SendMessage(window, WM_NCPAINT, 1, 0);
        if (!Record(window)) return nullptr;
    }
    // The waiting state is taken and cleared before the erase message, so whatever a procedure
    // invalidates from here on brings another paint.
    TPixelRegion update = window->Update;
    bool erase = window->EraseNeeded;
    window->Update = TPixelRegion();
    window->EraseNeeded = false;
    window->InternalPaint = false;
    TRect client = ClientOnSurface(window);
    TPixelRegion visible = detail::VisibleRegion(window, false, window->Style & WS_CLIPCHILDREN, true);
    // Update is in client coordinates and visible in surface ones. With the client area at (4,
    // 24), an update of (0, 0, 10, 10) moves to (4, 24, 14, 34), and the box is shifted back for
    // rcPaint below.
    update.Offset(client.Left, client.Top);
    visible.Intersect(update);
    HDC dc = MakeDC(window, false, visible);
    window->InBeginPaint = true;
    // The erase draws through the paint's own context and so stays within the update region.
    // fErase tells the painter that the background is still to be drawn.
    if (erase) paint.fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    paint.hdc = dc;
    if (!visible.IsEmpty()) {
        paint.rcPaint = visible.Box();
        OffsetRect(paint.rcPaint, -client.Left, -client.Top);
    }
    return dc;
}

bool EndPaint(HWND window, const PAINTSTRUCT& paint) {
    if (!paint.hdc) return false;
    if (Record(window)) window->InBeginPaint = false;
    // The context is given back before the caret is shown, so the caret is inverted over finished
    // pixels.
    ReleaseDC(window, paint.hdc);
    ShowCaretNow();
    return true;
}

HDC GetDC(HWND window) {
    if (!window) {
        auto& system = System();
        // The screen surface is made on first use, in the size of the first monitor, and shared by
        // later calls.
        if (!system.ScreenSurface) {
            TRect screen = system.BackendPtr->Monitors().front().rcMonitor;
            system.ScreenSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(screen.Width(), 1),
                                                              std::max(screen.Height(), 1));
        }
        auto* dc = new TDeviceContext(system.ScreenSurface);
        system.WindowDCs.emplace(dc, nullptr);
        return dc;
    }
    if (!Record(window)) return nullptr;
    return MakeDC(window, false, detail::VisibleRegion(window, false, window->Style & WS_CLIPCHILDREN, true));
}

HDC GetWindowDC(HWND window) {
    if (!Record(window)) return nullptr;
    return MakeDC(window, true, detail::VisibleRegion(window, true, window->Style & WS_CLIPCHILDREN, true));
}

HDC GetDCEx(HWND window, HRGN clip, DWORD flags) {
    if (!Record(window)) return nullptr;
    bool whole = flags & DCX_WINDOW;
    bool clipChildren = (flags & DCX_CLIPCHILDREN) || (window->Style & WS_CLIPCHILDREN);
    TPixelRegion visible = detail::VisibleRegion(window, whole, clipChildren, true);
    // WM_NCPAINT hands over 1 for "the whole frame".
    if (clip && reinterpret_cast<NativeUInt>(clip) > 1 && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        // The caller's region counts from the origin of the context: the window's corner with
        // DCX_WINDOW, else the client area's. It is copied, moved to surface coordinates and then
        // applied.
        TPixelRegion part = clip->Region;
        TRect r = SurfaceRect(window);
        TPoint origin = whole ? r.TopLeft() : ClientOnSurface(window).TopLeft();
        part.Offset(origin.X, origin.Y);
        if (flags & DCX_INTERSECTRGN)
            visible.Intersect(part);
        else
            visible.Subtract(part);
    }
    return MakeDC(window, whole, visible);
}

Integer ReleaseDC(HWND window, HDC dc) {
    auto& system = System();
    auto found = system.WindowDCs.find(dc);
    // A context that already went with its window is no longer in the map, so giving it back late
    // answers 0 and does not delete it twice.
    if (found == system.WindowDCs.end()) return 0;
    HWND owner = found->second;
    system.WindowDCs.erase(found);
    if (Record(owner)) {
        HWND top = TopLevelOf(owner);
        const TPixelRegion& drawn = dc->EffectiveClip();
        // What is presented is the box around the clip, whether or not anything was drawn. drawn
        // refers into the context, so the delete has to come last.
        if (!drawn.IsEmpty()) detail::PresentTopLevel(top, drawn.Box());
    }
    (void)window;
    delete dc;
    return 1;
}

// Moves pixels within the client area and works out what they leave bare. With a client area of
// 100 by 100 and dy of -10, the target is (0, 0, 100, 90) and the uncovered part (0, 90, 100,
// 100). A hidden window moves no pixels, so its whole area counts as uncovered.
Integer ScrollWindowEx(HWND window, Integer dx, Integer dy, const TRect* scroll, const TRect* clip,
                       HRGN update, TRect* updateRect, UINT flags) {
    if (!Record(window)) return RGN_ERROR;
    TRect client;
    GetClientRect(window, client);
    TRect area = scroll ? *scroll : client;
    TRect limit = clip ? *clip : client;
    IntersectRect(limit, limit, client);
    TPixelRegion target(area);
    target.Offset(dx, dy);
    target.Intersect(TPixelRegion(limit));
    TPixelRegion uncovered(area);
    uncovered.Intersect(TPixelRegion(limit));
    HWND scrolledIn = nullptr;
    TRect scrolled;
    if (IsShownChain(window)) {
        HWND top = TopLevelOf(window);
        TRect onSurface = ClientOnSurface(window);
        // Children are clipped out whatever the window's style, so their pixels stay where they
        // are.
        TPixelRegion visible = detail::VisibleRegion(window, false, true, true);
        TPixelRegion dest = target;
        dest.Offset(onSurface.Left, onSurface.Top);
        dest.Intersect(visible);
        // Source and target overlap on the same surface, so the pixels are read from a copy.
        cairo_surface_t* copy = cairo_surface_create_similar_image(
            top->Surface, CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(top->Surface),
            cairo_image_surface_get_height(top->Surface));
        cairo_t* cr = cairo_create(copy);
        cairo_set_source_surface(cr, top->Surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cr = cairo_create(top->Surface);
        for (Integer i = 0; i < dest.RectCount(); ++i) {
            TRect r = dest.RectAt(i);
            cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
        }
        // When dest has no rectangles the path is empty, and clipping to it lets nothing be
        // painted.
        cairo_clip(cr);
        cairo_set_source_surface(cr, copy, dx, dy);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(copy);
        scrolled = visible.IsEmpty() ? TRect() : visible.Box();
        scrolledIn = top;
        // What was not covered by moved pixels needs painting.
        TPixelRegion moved = dest;
        moved.Offset(-onSurface.Left, -onSurface.Top);
        // Places under children were not in dest and so remain uncovered; with SW_SCROLLCHILDREN
        // the redraw below passes them on to the children at their new positions.
        uncovered.Subtract(moved);
    }
    if (flags & SW_SCROLLCHILDREN)
        for (HWND child : window->Children)
            OffsetRect(child->Rect, dx, dy);
    if (update) update->Region = uncovered;
    if (updateRect) *updateRect = uncovered.IsEmpty() ? TRect() : uncovered.Box();
    if (flags & SW_INVALIDATE) {
        auto region = std::make_unique<TGdiRegion>(uncovered);
        RedrawWindow(window, nullptr, region.get(),
                     RDW_INVALIDATE | ((flags & SW_ERASE) ? UINT(RDW_ERASE) : UINT(0)) |
                         ((flags & SW_SCROLLCHILDREN) ? UINT(RDW_ALLCHILDREN) : UINT(0)));
    }
    // Presented once the uncovered part is asked for: with its paint.
    if (scrolledIn) detail::PresentTopLevel(scrolledIn, scrolled);
    if (uncovered.IsEmpty()) return NULLREGION;
    return uncovered.RectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// There is one caret for the whole program, so the previous one is destroyed first. The new one
// starts with a HideCount of 1 and appears at the first ShowCaret.
bool CreateCaret(HWND window, Integer width, Integer height) {
    if (!Record(window)) return false;
    DestroyCaret();
    auto& caret = System().Caret;
    caret.Window = window;
    caret.Rect = Rect(0, 0, width > 0 ? width : 1, height > 0 ? height : 1);
    caret.HideCount = 1;
    caret.Drawn = false;
    return true;
}

bool DestroyCaret() {
    auto& caret = System().Caret;
    if (!caret.Window) return false;
    // Taken off the surface before the state is reset; afterwards nothing would know which pixels
    // to invert back.
    if (caret.Drawn) InvertCaret();
    caret = TCaretState();
    return true;
}

bool SetCaretPos(Integer x, Integer y) {
    auto& caret = System().Caret;
    if (!caret.Window) return false;
    bool drawn = caret.Drawn;
    // Inverted at the old position before the rectangle moves, or a stale caret would stay behind.
    // A caret in the dark half of its blink is shown at once at the new place.
    if (drawn) InvertCaret();
    OffsetRect(caret.Rect, x - caret.Rect.Left, y - caret.Rect.Top);
    if (drawn || caret.HideCount == 0) ShowCaretNow();
    return true;
}

bool GetCaretPos(TPoint& point) {
    auto& caret = System().Caret;
    if (!caret.Window) return false;
    point = caret.Rect.TopLeft();
    return true;
}

// Calls are counted: after two HideCaret calls the caret returns only with the second ShowCaret.
// At zero it answers false and does not go below.
bool ShowCaret(HWND window) {
    auto& caret = System().Caret;
    if (!caret.Window || (window && window != caret.Window) || caret.HideCount == 0) return false;
    if (--caret.HideCount == 0) ShowCaretNow();
    return true;
}

bool HideCaret(HWND window) {
    auto& caret = System().Caret;
    if (!caret.Window || (window && window != caret.Window)) return false;
    ++caret.HideCount;
    if (caret.Drawn) InvertCaret();
    return true;
}

UINT GetCaretBlinkTime() {
    return 530;
}
bool IsCaretDrawn() {
    return System().Caret.Drawn;
}

} // namespace winapi

// The surface stays the window's own: a resize replaces it through EnsureSurface, so the pointer
// should not be kept.
cairo_surface_t* WindowSurface(HWND window) {
    if (!Record(window) || !IsTopLevel(*window)) return nullptr;
    detail::EnsureSurface(window);
    return window->Surface;
}

// Writes the surface as it stands and sends no WM_PAINT, so areas still waiting show their old
// pixels. Whatever else the form drew within the window's rectangle is included.
bool SaveWindowToPng(HWND window, const String& fileName) {
    if (!Record(window)) return false;
    HWND top = TopLevelOf(window);
    detail::EnsureSurface(top);
    TRect r = SurfaceRect(window);
    cairo_surface_t* part =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(r.Width(), 1), std::max(r.Height(), 1));
    cairo_t* cr = cairo_create(part);
    cairo_set_source_surface(cr, top->Surface, -r.Left, -r.Top);
    cairo_paint(cr);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(part, Utf8(fileName).c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(part);
    return ok;
}

TColor WindowPixel(HWND window, Integer x, Integer y) {
    if (!Record(window)) return CLR_INVALID;
    HWND top = TopLevelOf(window);
    detail::EnsureSurface(top);
    TRect r = SurfaceRect(window);
    if (x < 0 || y < 0 || x >= r.Width() || y >= r.Height()) return CLR_INVALID;
    // Cairo must finish its pending drawing before the pixels are read directly from memory.
    cairo_surface_flush(top->Surface);
    const unsigned char* data = cairo_image_surface_get_data(top->Surface);
    Integer stride = cairo_image_surface_get_stride(top->Surface);
    // The stride is in bytes, so the row is found on the byte pointer before the cast to 32-bit
    // pixels. RGB24 keeps red in bits 16 to 23: a pixel of 0x00FF8000 gives RGB(255, 128, 0).
    uint32_t pixel = reinterpret_cast<const uint32_t*>(data + (r.Top + y) * stride)[r.Left + x];
    return RGB(Byte((pixel >> 16) & 0xFF), Byte((pixel >> 8) & 0xFF), Byte(pixel & 0xFF));
}
