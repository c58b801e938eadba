// A form brought back from an icon under a window manager reaches the
// screen in one present, whoever restores it (the desktop or the program):
// the paint its new size brings and the desktop's request to show it again
// go out together. The SDL2 backend runs in this process, wrapped so that
// its presents are counted.

#include "windowing/Backend.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/MessageQueue.h"
#include "windowing/Paint.h"
#include "windowing/Window.h"
#include "windowing_testing/Xvfb.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace winapi;

namespace {

// Hands every call to the SDL2 backend, counting the presents per window.
class TCountingBackend : public TWindowBackend {
public:
    explicit TCountingBackend(std::unique_ptr<TWindowBackend> inner) : FInner(std::move(inner)) {}
    String Name() const override { return FInner->Name(); }
    std::vector<MONITORINFO> Monitors() const override { return FInner->Monitors(); }
    void WindowCreated(HWND window) override { FInner->WindowCreated(window); }
    void WindowDestroyed(HWND window) override { FInner->WindowDestroyed(window); }
    void WindowShown(HWND window, bool visible, bool activate) override {
        FInner->WindowShown(window, visible, activate);
    }
    void WindowMoved(HWND window, const TRect& bounds, const TRect& client) override {
        FInner->WindowMoved(window, bounds, client);
    }
    void WindowRaised(HWND window) override { FInner->WindowRaised(window); }
    void WindowActivated(HWND window) override { FInner->WindowActivated(window); }
    void WindowTitleChanged(HWND window, const String& title) override {
        FInner->WindowTitleChanged(window, title);
    }
    void WindowOpacityChanged(HWND window, Byte alpha) override {
        FInner->WindowOpacityChanged(window, alpha);
    }
    bool WindowPixelsChanged(HWND window, cairo_surface_t* pixels) override {
        return FInner->WindowPixelsChanged(window, pixels);
    }
    void WindowShapeChanged(HWND window, const std::optional<std::vector<TRect>>& shape) override {
        FInner->WindowShapeChanged(window, shape);
    }
    bool ShowsPresents(HWND window) override { return FInner->ShowsPresents(window); }
    void Present(HWND window, cairo_surface_t* surface, const TRect& area) override {
        ++Presents[window];
        FInner->Present(window, surface, area);
    }
    void CursorChanged(HCURSOR cursor) override { FInner->CursorChanged(cursor); }
    bool WaitForEvents(Integer timeout) override { return FInner->WaitForEvents(timeout); }
    void Wake() override { FInner->Wake(); }
    std::optional<String> DesktopClipboardText() override { return FInner->DesktopClipboardText(); }
    void SetDesktopClipboardText(const String& text) override { FInner->SetDesktopClipboardText(text); }

    std::map<HWND, int> Presents;

private:
    std::unique_ptr<TWindowBackend> FInner;
};

class SdlRestorePresent : public xvfb::TDesktopTest {
protected:
    void SetUp() override {
        xvfb::TDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ::setenv("DISPLAY", Display().c_str(), 1);
        auto Counting = std::make_unique<TCountingBackend>(CreateSdlBackend());
        Counter = Counting.get();
        SelectBackend(std::move(Counting));
        WNDCLASS Class;
        Class.lpfnWndProc = &DefWindowProc;
        Class.lpszClassName = u"SdlRestorePresent";
        RegisterClass(Class);
    }
    void TearDown() override {
        UseHeadlessBackend();
        xvfb::TDesktopTest::TearDown();
    }
    static void Pump() {
        WaitMessageTimeout(100);
        MSG Message;
        while (PeekMessage(Message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(Message);
            DispatchMessage(Message);
        }
    }
    static bool PumpUntil(const std::function<bool()>& Condition) {
        return xvfb::WaitUntil([&] {
            Pump();
            return Condition();
        });
    }
    // Takes what the desktop sends until it has been quiet for a while: the
    // reports of a restore come in several reads.
    static void PumpUntilQuiet() {
        for (int Quiet = 0, Rounds = 0; Quiet < 10 && Rounds < 400; ++Rounds) {
            const bool Busy = Backend().WaitForEvents(100);
            MSG Message;
            bool Taken = false;
            while (PeekMessage(Message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(Message);
                DispatchMessage(Message);
                Taken = true;
            }
            Quiet = Busy || Taken ? 0 : Quiet + 1;
        }
    }
    TCountingBackend* Counter = nullptr;
};

XVFB_ON_EVERY_DESKTOP(SdlRestorePresent);

} // namespace

TEST_P(SdlRestorePresent, ARestoredFormIsPresentedOnce) {
    if (!UnderWindowManager()) GTEST_SKIP() << "only a window manager keeps a form as an icon";
    HWND Form = CreateWindowEx(0, u"SdlRestorePresent", u"restored form", WS_OVERLAPPEDWINDOW, 60, 50, 240,
                               160, nullptr);
    ShowWindow(Form, SW_SHOW);
    const std::string Id = WindowTitled("restored form");
    ASSERT_FALSE(Id.empty());
    struct TRoute {
        const char* Name;
        std::function<void()> Minimise, Restore;
    };
    const TRoute Routes[] = {
        {"by the desktop",
         [&] {
             ASSERT_EQ(Tool({"xdotool", "windowminimize", Id}), 0);
         },
         [&] {
             ASSERT_EQ(Tool({"xdotool", "windowactivate", Id}), 0);
         }},
        {"by the program", [&] { ShowWindow(Form, SW_MINIMIZE); }, [&] { ShowWindow(Form, SW_RESTORE); }},
    };
    for (const TRoute& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        ASSERT_TRUE(PumpUntil([&] { return Viewable(Id) && !IsIconic(Form); }));
        PumpUntilQuiet();
        Route.Minimise();
        ASSERT_TRUE(PumpUntil([&] { return !Viewable(Id) && IsIconic(Form); }));
        PumpUntilQuiet();
        const int Before = Counter->Presents[Form];
        Route.Restore();
        // The manager may animate the frame back before the form shows, the
        // expose coming only at the end of it: under load, long after the
        // form is viewable, so the first present is awaited.
        ASSERT_TRUE(
            PumpUntil([&] { return Viewable(Id) && !IsIconic(Form) && Counter->Presents[Form] > Before; }));
        PumpUntilQuiet();
        EXPECT_EQ(Counter->Presents[Form] - Before, 1);
    }
    DestroyWindow(Form);
}
