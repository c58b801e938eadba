/*
 * Plays the part of the desktop without a screen: its input methods build events and queue them,
 * and nothing reaches a window until the queue is routed. Button and wheel events carry no
 * position; they act where the last routed move left the pointer, so the order of calls matters.
 * WaitForEvents covers the case of an empty queue.
 */
#include "windowing/HeadlessBackend.h"

#include "WindowSystem.h"

#include <chrono>
#include <thread>

namespace {

TInputEvent Event(TInputEvent::TKind kind) {
    TInputEvent event;
    event.Kind = kind;
    return event;
}

} // namespace

THeadlessBackend::THeadlessBackend(TSize screen) {
    winapi::MONITORINFO primary;
    primary.rcMonitor = Rect(0, 0, screen.cx, screen.cy);
    // The work area is the whole screen, as no task bar or panel takes a part of it.
    primary.rcWork = primary.rcMonitor;
    primary.dwFlags = winapi::MONITORINFOF_PRIMARY;
    FMonitors.push_back(primary);
}

// A negative timeout means waiting without end, which makes sense here only if the idle callback
// can inject input; without one the program would hang, so it throws. True tells the caller to
// look at the queue again, false that the time is up.
bool THeadlessBackend::WaitForEvents(Integer timeout) {
    if (timeout < 0) {
        if (!FIdle)
            throw EWindowingError(
                u"The headless backend was asked to wait for input that nothing will inject");
        FIdle();
        return true;
    }
    // Only a real clock has time pass while waiting.
    if (WindowClock().WaitsForReal() && timeout > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
    return false;
}

void THeadlessBackend::MoveMouse(Integer x, Integer y) {
    auto event = Event(TInputEvent::TKind::MouseMove);
    event.Point = {x, y};
    QueueInput(event);
}

void THeadlessBackend::PressButton(TMouseButton button) {
    auto event = Event(TInputEvent::TKind::ButtonDown);
    event.Button = button;
    QueueInput(event);
}

void THeadlessBackend::ReleaseButton(TMouseButton button) {
    auto event = Event(TInputEvent::TKind::ButtonUp);
    event.Button = button;
    QueueInput(event);
}

void THeadlessBackend::Click(Integer x, Integer y, TMouseButton button) {
    // The move must come first, as the press goes to the window under the pointer.
    MoveMouse(x, y);
    PressButton(button);
    ReleaseButton(button);
}

void THeadlessBackend::PressElsewhere(Integer x, Integer y) {
    auto event = Event(TInputEvent::TKind::PressElsewhere);
    event.Point = {x, y};
    QueueInput(event);
}

// RouteWheel sends this to the focus window, or else the active one, not to the window under the
// pointer.
void THeadlessBackend::Wheel(Integer delta, bool horizontal) {
    auto event = Event(TInputEvent::TKind::Wheel);
    event.Delta = delta;
    event.Horizontal = horizontal;
    QueueInput(event);
}

void THeadlessBackend::PressKey(Integer virtualKey, std::optional<String> text, bool extended) {
    auto event = Event(TInputEvent::TKind::KeyDown);
    event.VirtualKey = virtualKey;
    event.Text = std::move(text);
    event.Extended = extended;
    QueueInput(event);
}

void THeadlessBackend::ReleaseKey(Integer virtualKey, bool extended) {
    auto event = Event(TInputEvent::TKind::KeyUp);
    event.VirtualKey = virtualKey;
    event.Extended = extended;
    QueueInput(event);
}

void THeadlessBackend::TypeKey(Integer virtualKey) {
    PressKey(virtualKey);
    ReleaseKey(virtualKey);
}

// Queued as one event. RouteText delivers the first character and puts the rest back at the front
// of the queue, so "abc" takes three rounds and can follow a focus that moves in between.
void THeadlessBackend::TypeText(const String& text) {
    auto event = Event(TInputEvent::TKind::Text);
    event.Text = text;
    QueueInput(event);
}
