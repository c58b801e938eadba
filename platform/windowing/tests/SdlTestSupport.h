#pragma once
// The SDL2 backend on a test's own X display with a window class of the
// test's, and a form of that class shown and holding the X focus.

#include "rtl/Encoding.h"
#include "windowing/Backend.h"
#include "windowing/Focus.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/MessageQueue.h"
#include "windowing/Window.h"
#include "windowing_testing/Xvfb.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

class SdlOnXvfbTest : public xvfb::TXvfbTest {
protected:
    // Starts the display, selects the SDL backend on it and registers the
    // window class ClassName, its messages handled by Procedure.
    void StartSdl(winapi::WNDPROC Procedure, const String& ClassName) {
        xvfb::TXvfbTest::SetUp();
        ::setenv("DISPLAY", Display().c_str(), 1);
        SelectBackend(CreateSdlBackend());
        winapi::WNDCLASS Class;
        Class.lpfnWndProc = Procedure;
        Class.lpszClassName = ClassName;
        winapi::RegisterClass(Class);
    }
    void TearDown() override {
        UseHeadlessBackend();
        xvfb::TXvfbTest::TearDown();
    }

    // Reads what the desktop has and dispatches it, a bounded number of
    // messages at a time: a stream that never ends fails the wait, not the run.
    static void Pump() {
        winapi::WaitMessageTimeout(200);
        winapi::MSG Message;
        for (int Count = 0; Count < 500 && winapi::PeekMessage(Message, nullptr, 0, 0, winapi::PM_REMOVE); ++Count) {
            winapi::TranslateMessage(Message);
            winapi::DispatchMessage(Message);
        }
    }

    // A top-level window of ClassName titled Title, Width by Height, shown
    // and given the focus, in Form; once the X server has the focus on it,
    // its X window in FormId.
    void ShowFocusedForm(const String& ClassName, const std::string& Title, Integer Width, Integer Height,
                         winapi::HWND& Form, std::string& FormId) {
        Form = winapi::CreateWindowEx(0, ClassName, FromUtf8(Title), winapi::WS_OVERLAPPEDWINDOW, 20, 20, Width,
                                      Height, nullptr);
        winapi::ShowWindow(Form, winapi::SW_SHOW);
        winapi::SetFocus(Form);
        for (int i = 0; i < 5; ++i)
            Pump();
        FormId = WindowTitled(Title);
        ASSERT_FALSE(FormId.empty());
        ASSERT_TRUE(xvfb::WaitUntil([&] { return FocusWindow() == FormId; }));
    }
};
