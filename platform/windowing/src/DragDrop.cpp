// In-process drag and drop: drop-target registrations and the drag loop.

#include "WindowSystem.h"

using namespace winapi;

namespace {

DWORD DragKeyState() {
    auto& state = System().KeyState;
    DWORD keys = 0;
    if (state[VK_LBUTTON] & 0x80) keys |= MK_LBUTTON;
    if (state[VK_RBUTTON] & 0x80) keys |= MK_RBUTTON;
    if (state[VK_MBUTTON] & 0x80) keys |= MK_MBUTTON;
    if (state[VK_SHIFT] & 0x80) keys |= MK_SHIFT;
    if (state[VK_CONTROL] & 0x80) keys |= MK_CONTROL;
    if (state[VK_MENU] & 0x80) keys |= MK_ALT;
    return keys;
}

// The window under the point nearest to a registered drop target, and that target.
std::pair<HWND, std::shared_ptr<IDropTarget>> TargetAt(TPoint point) {
    auto& targets = System().DropTargets;
    for (HWND window = WindowFromPoint(point); window; window = GetAncestor(window, GA_PARENT)) {
        auto found = targets.find(window);
        if (found != targets.end()) return {window, found->second};
    }
    return {nullptr, nullptr};
}

Integer EffectCursor(DWORD effect) {
    if (effect & DROPEFFECT_MOVE) return IDC_ARROW;
    if (effect & DROPEFFECT_COPY) return IDC_ARROW;
    if (effect & DROPEFFECT_LINK) return IDC_HAND;
    return IDC_NO;
}

bool IsForeignDragStep(const TInputEvent& event);
void RefuseForeignDragStep(const TInputEvent& event);
bool IsWindowPlaceStep(const TInputEvent& event);

class TDragLoop {
public:
    TDragLoop(IDataObject& data, IDropSource& source, DWORD allowed)
        : FData(data), FSource(source), FAllowed(allowed) {}

    HRESULT Run(DWORD& effect) {
        HRESULT state = FSource.QueryContinueDrag(false, DragKeyState());
        if (state == S_OK) Track();
        while (state == S_OK) {
            auto& system = System();
            // Windows moved, shown or hidden under a pointer at rest (by the
            // program, or by the desktop): what lies under it is looked for
            // again. What the drag's own steps change does not count.
            if (system.DragTargetStale) Track();
            if (system.Input.empty()) {
                MSG message;
                if (PeekMessage(message, nullptr, 0, 0, PM_REMOVE)) {
                    TranslateMessage(message);
                    DispatchMessage(message);
                } else {
                    WaitMessage();
                }
                continue;
            }
            TInputEvent event = system.Input.front();
            system.Input.pop_front();
            if (IsForeignDragStep(event)) {
                // Another program's drag cannot meet ours: it is refused.
                RefuseForeignDragStep(event);
                continue;
            }
            if (IsWindowPlaceStep(event)) {
                // The desktop moved, sized, minimised or restored a window:
                // the program takes its place at once, so the drag finds
                // what lies under the pointer.
                detail::TakeWindowPlaceStep(event);
                continue;
            }
            if (event.Kind == TInputEvent::TKind::Close) {
                // Asked to close a window while the drag runs: asked after it.
                FAfterDrag.push_back(event);
                continue;
            }
            detail::TrackInputState(event);
            bool escape = event.Kind == TInputEvent::TKind::KeyDown && event.VirtualKey == VK_ESCAPE;
            state = FSource.QueryContinueDrag(escape, DragKeyState());
            if (state == S_OK) Track();
        }
        auto& input = System().Input;
        input.insert(input.begin(), FAfterDrag.begin(), FAfterDrag.end());
        TPoint point = System().CursorPos;
        auto& backend = *System().BackendPtr;
        if (FForeign) {
            if (state == DRAGDROP_S_DROP && FEffect != DROPEFFECT_NONE) {
                effect = backend.ForeignDrop() & FAllowed;
                return DRAGDROP_S_DROP;
            }
            backend.ForeignDragLeave();
            effect = DROPEFFECT_NONE;
            return DRAGDROP_S_CANCEL;
        }
        backend.ForeignDragLeave();
        if (state == DRAGDROP_S_DROP && FTarget && FEffect != DROPEFFECT_NONE) {
            DWORD dropEffect = FAllowed;
            auto target = FTarget;
            FTarget.reset();
            target->Drop(FData, DragKeyState(), point, dropEffect);
            effect = dropEffect & FAllowed;
            return DRAGDROP_S_DROP;
        }
        if (FTarget) FTarget->DragLeave();
        FTarget.reset();
        effect = DROPEFFECT_NONE;
        return DRAGDROP_S_CANCEL;
    }

private:
    // Enter, over or leave at the cursor, then the source's feedback.
    void Track() {
        struct TSettled {
            ~TSettled() { System().DragTargetStale = false; }
        } settled;
        TPoint point = System().CursorPos;
        DWORD effect = FAllowed;
        // Over another program's window the backend carries the drag there.
        FForeign = System().BackendPtr->ForeignDragOver(point, FData, FAllowed, effect);
        if (FForeign) {
            if (FTarget) FTarget->DragLeave();
            FTarget.reset();
            FWindow = nullptr;
            FEffect = effect & FAllowed;
            Feedback();
            return;
        }
        effect = FAllowed;
        auto [window, target] = TargetAt(point);
        if (target != FTarget) {
            if (FTarget) FTarget->DragLeave();
            FTarget = target;
            FWindow = window;
            if (FTarget) FTarget->DragEnter(FData, DragKeyState(), point, effect);
        } else if (FTarget) {
            FTarget->DragOver(DragKeyState(), point, effect);
        }
        FEffect = FTarget ? (effect & (FAllowed | DROPEFFECT_SCROLL)) : DROPEFFECT_NONE;
        Feedback();
    }

    void Feedback() {
        if (FSource.GiveFeedback(FEffect) == DRAGDROP_S_USEDEFAULTCURSORS)
            SetCursor(LoadCursor(EffectCursor(FEffect)));
    }

    IDataObject& FData;
    IDropSource& FSource;
    DWORD FAllowed;
    std::shared_ptr<IDropTarget> FTarget;
    HWND FWindow = nullptr;
    DWORD FEffect = DROPEFFECT_NONE;
    bool FForeign = false; // the drag is over another program's window
    std::vector<TInputEvent> FAfterDrag;
};

bool IsWindowPlaceStep(const TInputEvent& event) {
    using K = TInputEvent::TKind;
    return event.Kind == K::Moved || event.Kind == K::Minimized || event.Kind == K::Restored;
}

bool IsForeignDragStep(const TInputEvent& event) {
    using K = TInputEvent::TKind;
    return event.Kind == K::DragOver || event.Kind == K::DragLeave || event.Kind == K::Drop;
}

void RefuseForeignDragStep(const TInputEvent& event) {
    auto& backend = *System().BackendPtr;
    if (event.Kind == TInputEvent::TKind::DragOver) backend.ForeignDragAnswered(DROPEFFECT_NONE);
    if (event.Kind == TInputEvent::TKind::Drop) backend.ForeignDropDone(DROPEFFECT_NONE);
}

} // namespace

namespace winapi {

void ReleaseStgMedium(STGMEDIUM& medium) {
    if (medium.tymed == TYMED_HGLOBAL && !medium.pUnkForRelease) GlobalFree(medium.hGlobal);
    medium = STGMEDIUM();
}

HRESULT OleInitialize() {
    return S_OK;
}
void OleUninitialize() {}

HRESULT RegisterDragDrop(HWND window, std::shared_ptr<IDropTarget> target) {
    if (!Record(window) || !target) return DRAGDROP_E_INVALIDHWND;
    auto& targets = System().DropTargets;
    if (targets.count(window)) return DRAGDROP_E_ALREADYREGISTERED;
    targets.emplace(window, std::move(target));
    return S_OK;
}

HRESULT RevokeDragDrop(HWND window) {
    if (!Record(window)) return DRAGDROP_E_INVALIDHWND;
    return System().DropTargets.erase(window) ? S_OK : DRAGDROP_E_NOTREGISTERED;
}

HRESULT DoDragDrop(IDataObject& data, IDropSource& source, DWORD allowed, DWORD& effect) {
    auto& system = System();
    effect = DROPEFFECT_NONE;
    if (system.Dragging) return E_UNEXPECTED;
    struct TGuard {
        TGuard() {
            System().Dragging = true;
            System().InputHeld = true;
        }
        ~TGuard() {
            System().Dragging = false;
            System().InputHeld = false;
            detail::PointerMovedForADrag();
        }
    } guard;
    HCURSOR cursor = GetCursor();
    HRESULT result = TDragLoop(data, source, allowed).Run(effect);
    SetCursor(cursor);
    return result;
}

bool IsDragging() {
    return System().Dragging;
}

} // namespace winapi

namespace detail {

void RouteForeignDrag(const TInputEvent& event) {
    auto& drag = System().ForeignDrag;
    auto& backend = *System().BackendPtr;
    using K = TInputEvent::TKind;
    // Another program offers a copy, whatever it proposes: its data stays its own.
    constexpr DWORD allowed = DROPEFFECT_COPY;
    if (drag.Target && (event.Kind == K::DragLeave || event.Data != drag.Data)) drag.Target->DragLeave();
    if (event.Kind == K::DragLeave || event.Data != drag.Data) drag = {};
    if (event.Kind == K::DragLeave) return;
    drag.Data = event.Data;
    if (event.Kind == K::Drop) {
        // Dropped where the last position was, on the target that answered it.
        auto target = std::move(drag.Target);
        const DWORD last = drag.Effect;
        drag = {};
        DWORD effect = allowed;
        if (target && last != DROPEFFECT_NONE) {
            // The other program's drag ends on every path: a drop that
            // raises (an import refused) is answered as not accepted first.
            try {
                target->Drop(*event.Data, DragKeyState(), event.Point, effect);
            } catch (...) {
                backend.ForeignDropDone(DROPEFFECT_NONE);
                throw;
            }
        } else if (target) {
            target->DragLeave();
        }
        backend.ForeignDropDone(target && last != DROPEFFECT_NONE ? effect & allowed : DROPEFFECT_NONE);
        return;
    }
    auto [window, target] = TargetAt(event.Point);
    DWORD effect = allowed;
    if (target != drag.Target) {
        if (drag.Target) drag.Target->DragLeave();
        drag.Target = target;
        if (target) target->DragEnter(*drag.Data, DragKeyState(), event.Point, effect);
    } else if (target) {
        target->DragOver(DragKeyState(), event.Point, effect);
    }
    drag.Effect = target ? effect & allowed : DROPEFFECT_NONE;
    backend.ForeignDragAnswered(drag.Effect);
}

} // namespace detail
