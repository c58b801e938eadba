/*
 * Holds the process's one window system and swaps the backend beneath it, and answers basic
 * questions about window records: liveness, ancestry, position, visibility. System() builds the
 * instance on first use by handing a default backend to SelectBackend, which also tears down any
 * earlier instance. Most other functions reach their state through System(), so even reading the
 * clock can pick a backend; HasSystem() asks without doing so. Destroyed records pass from the
 * graveyard to the tombstones in CollectGarbage. The atom table stands apart from the instance,
 * under its own lock.
 */
#include "WindowSystem.h"

#include "rtl/Encoding.h"
#include "rtl/StringUtils.h"
#include "windowing/DisplayFailure.h"
#include "windowing/HeadlessBackend.h"

#include <chrono>
#include <cstdlib>

namespace {

std::unique_ptr<TWindowSystem>& Instance() {
    static std::unique_ptr<TWindowSystem> instance;
    return instance;
}

// A clock set before there is a window system: the system made next takes
// it. Setting a clock never makes the system itself, which would pick a
// backend (and open the display named in the environment) that the program
// may be about to replace.
std::shared_ptr<TWindowClock>& ClockForNextSystem() {
    static std::shared_ptr<TWindowClock> clock;
    return clock;
}

// Registered names and their ids live as long as the process, like the
// platform's atom table; a new backend does not renumber them.
struct TAtomTable {
    std::mutex Lock;
    std::map<String, winapi::UINT> Ids; // upper-case names
    std::map<winapi::UINT, String> Names;
    winapi::UINT Next = 0xC000;
};

TAtomTable& Atoms() {
    static TAtomTable table;
    return table;
}

} // namespace

TWindowSystem::TWindowSystem() : Clock(std::make_shared<TSteadyClock>()) {
    KeyState[winapi::VK_NUMLOCK] = 0x01; // the keypad types digits, as it does at start-up on the platform
}

// Live holds plain pointers, so the records in it are deleted by hand, and no messages are sent.
// BackendPtr is declared first among the members and is therefore destroyed last, after this body
// has run.
TWindowSystem::~TWindowSystem() {
    for (auto* window : std::vector<winapi::HWND>(Live.begin(), Live.end())) {
        if (window->Surface) cairo_surface_destroy(window->Surface);
        delete window;
    }
    Live.clear();
    Graveyard.clear();
    // CollectGarbage has already run the destructors of these records, so only raw storage is
    // given back; a delete of the record would destroy it twice.
    for (void* storage : Tombstones)
        ::operator delete(storage);
    for (auto& [format, block] : Clipboard.Formats)
        winapi::GlobalFree(block);
    for (auto& [id, cursor] : SharedCursors)
        if (cursor->Image) cairo_surface_destroy(cursor->Image);
    if (ScreenSurface) cairo_surface_destroy(ScreenSurface);
}

bool HasSystem() {
    return Instance() != nullptr;
}

TWindowSystem& System() {
    auto& instance = Instance();
    if (!instance) SelectBackend(CreateDefaultBackend());
    return *instance;
}

// A running system's clock passes to its successor and wins over one waiting in
// ClockForNextSystem; with neither, the constructor's steady clock stays. References from System()
// or Backend() do not outlive this call.
void SelectBackend(std::unique_ptr<TWindowBackend> backend) {
    auto& instance = Instance();
    std::shared_ptr<TWindowClock> clock = std::move(ClockForNextSystem());
    ClockForNextSystem() = nullptr;
    if (instance) {
        clock = instance->Clock;
        // Windows go before the backend that shows them.
        auto& system = *instance;
        // Destroying one window can take others with it, such as those it owns. The loop therefore
        // walks a copy of the list and checks that each handle is still live.
        for (winapi::HWND window : std::vector<winapi::HWND>(system.TopLevels))
            if (system.Live.count(window)) winapi::DestroyWindow(window);
        instance.reset();
    }
    instance = std::make_unique<TWindowSystem>();
    if (clock) instance->Clock = clock;
    instance->BackendPtr = std::move(backend);
}

TWindowBackend& Backend() {
    return *System().BackendPtr;
}

namespace {
String LastDisplayFailure;
} // namespace

String DisplayFailure() {
    return LastDisplayFailure;
}

std::unique_ptr<TWindowBackend> CreateDefaultBackend() {
    const char* forced = std::getenv("VANDREL_BACKEND");
    String choice = forced ? LowerCase(FromUtf8(forced)) : String();
    if (choice == u"headless") return std::make_unique<THeadlessBackend>();
    // Asked for by name, this backend is created outside the try below, so its failure reaches the
    // caller instead of falling back to headless.
    if (choice == u"sdl") return CreateSdlBackend();
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland)) {
        try {
            return CreateSdlBackend();
        } catch (const EWindowingError& E) {
            // No usable display after all: the program still runs, headless
            // (a program that needs the display asks DisplayFailure).
            LastDisplayFailure = E.Message();
        }
    }
    return std::make_unique<THeadlessBackend>();
}

THeadlessBackend& UseHeadlessBackend(TSize screen) {
    auto backend = std::make_unique<THeadlessBackend>(screen);
    // Taken before the move empties the pointer; the backend itself stays at the same address,
    // valid until another one is selected.
    THeadlessBackend& result = *backend;
    SelectBackend(std::move(backend));
    return result;
}

// The steady clock's starting point is arbitrary: only differences between two readings mean
// anything.
UInt64 TSteadyClock::Milliseconds() {
    using namespace std::chrono;
    return UInt64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TWindowClock& SetWindowClock(std::shared_ptr<TWindowClock> clock) {
    if (!clock) clock = std::make_shared<TSteadyClock>();
    if (!HasSystem()) {
        ClockForNextSystem() = std::move(clock);
        return *ClockForNextSystem();
    }
    System().Clock = std::move(clock);
    return *System().Clock;
}

TWindowClock& WindowClock() {
    return *System().Clock;
}

// The handle is looked up by value and not dereferenced, so a stale one may be passed in.
TWindowRecord* Record(winapi::HWND window) {
    if (!window) return nullptr;
    auto& system = System();
    return system.Live.count(window) ? window : nullptr;
}

bool IsTopLevel(const TWindowRecord& record) {
    return (record.Style & winapi::WS_CHILD) == 0;
}

winapi::HWND TopLevelOf(winapi::HWND window) {
    while (window && !IsTopLevel(*window))
        window = window->Parent;
    return window;
}

// Adds up offsets from the top-level window down. With a top-level client area at (4, 24), a child
// at (10, 20) lands at (14, 44); if the child's own client area starts at (2, 2), a grandchild at
// (5, 5) lands at (21, 51). The window must not be null.
TRect SurfaceRect(winapi::HWND window) {
    if (IsTopLevel(*window)) return Bounds(0, 0, window->Rect.Width(), window->Rect.Height());
    TRect parent = SurfaceRect(window->Parent);
    Integer x = parent.Left + window->Parent->Client.Left + window->Rect.Left;
    Integer y = parent.Top + window->Parent->Client.Top + window->Rect.Top;
    return Bounds(x, y, window->Rect.Width(), window->Rect.Height());
}

TPoint ClientOriginOnScreen(winapi::HWND window) {
    winapi::HWND top = TopLevelOf(window);
    TRect surface = SurfaceRect(window);
    return {top->Rect.Left + surface.Left + window->Client.Left,
            top->Rect.Top + surface.Top + window->Client.Top};
}

bool NeverActivated(const TWindowRecord& record) {
    return (record.ExStyle & winapi::WS_EX_NOACTIVATE) ||
           ((record.Style & winapi::WS_DISABLED) && (record.Style & winapi::WS_POPUP));
}

bool IsShownSelf(const TWindowRecord& record) {
    return (record.Style & winapi::WS_VISIBLE) && !record.RedrawOff;
}

// The walk ends at the first top-level window, so a hidden owner does not count. A null window
// gives true.
bool IsShownChain(winapi::HWND window) {
    for (; window; window = IsTopLevel(*window) ? nullptr : window->Parent)
        if (!IsShownSelf(*window)) return false;
    return true;
}

bool IsEnabledChain(winapi::HWND window) {
    for (; window; window = IsTopLevel(*window) ? nullptr : window->Parent)
        if (window->Style & winapi::WS_DISABLED) return false;
    return true;
}

void CollectGarbage() {
    auto& system = System();
    // A dispatch under way may still be using a destroyed record further up the stack, so the
    // records wait until the depth is back to zero.
    if (system.DispatchDepth != 0) return;
    for (auto& record : system.Graveyard) {
        // Releasing the pointer keeps the graveyard from deleting the record, which separates
        // running the destructor from freeing the storage. The clear below then drops only empty
        // pointers.
        TWindowRecord* dead = record.release();
        dead->~TWindowRecord(); // frees what the record holds; its bytes stay reserved
        system.Tombstones.push_back(dead);
    }
    system.Graveyard.clear();
}

winapi::LRESULT Send(winapi::HWND window, winapi::UINT message, winapi::WPARAM wParam,
                     winapi::LPARAM lParam) {
    return winapi::SendMessage(window, message, wParam, lParam);
}

namespace detail {

UInt64 Now() {
    return System().Clock->Milliseconds();
}

// Names match without regard to case, and the first spelling is the one kept: after "Foo" gets
// 0xC000, "FOO" returns 0xC000 too, and AtomName gives back "Foo". Zero means failure, for an
// empty name or a full table.
winapi::UINT RegisterAtom(const String& name) {
    if (name.empty()) return 0;
    auto& atoms = Atoms();
    std::lock_guard lock(atoms.Lock);
    String key = UpperCase(name);
    auto found = atoms.Ids.find(key);
    if (found != atoms.Ids.end()) return found->second;
    // Ids run from 0xC000 to 0xFFFF, room for 16384 names. Names already registered are still
    // found once the range is used up.
    if (atoms.Next > 0xFFFF) return 0;
    winapi::UINT id = atoms.Next++;
    atoms.Ids.emplace(key, id);
    atoms.Names.emplace(id, name);
    return id;
}

// Leaves `name` untouched when the atom is unknown.
bool AtomName(winapi::UINT atom, String& name) {
    auto& atoms = Atoms();
    std::lock_guard lock(atoms.Lock);
    auto found = atoms.Names.find(atom);
    if (found == atoms.Names.end()) return false;
    name = found->second;
    return true;
}

} // namespace detail
