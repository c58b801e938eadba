// TApplication: the message loop, the handling of exceptions that escape
// an event, the hint cycle and the message boxes.

#include "ControlGlobals.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Encoding.h"
#include "rtl/EveryStep.h"
#include "rtl/ThreadObjects.h"
#include "vcl/Forms.h"
#include "windowing/Backend.h"
#include "windowing/EndSignals.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Timers.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <thread>

using namespace winapi;

TApplication* Application = Create<TApplication>(nullptr);

namespace {

LRESULT ApplicationWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_CLOSE) {
        if (Application && Application->MainForm()) Application->MainForm()->Close();
        return 0;
    }
    return DefWindowProc(Window, Msg, WParam, LParam);
}

// The thread that gave the application its first form or ran its message
// loop: the thread of its windows.
std::thread::id RunThread;
// Whether the end of the windows' thread is watched (it stays so to the end).
bool EndWatched = false;

// A program that ends without freeing the application (it returns from main
// after Run, or calls exit before, inside or after Run, from any event of
// its forms) ends as one that frees it: its forms go in their usual order,
// their handlers run and their controls save what they save when freed.
// Nothing is left to free when the program freed the application itself; a
// logout or a lost display ends the process without this (os::EndAbruptly).
void FreeApplicationAtExit() {
    // Only the windows' thread may touch them: an end of another thread
    // leaves them as they are.
    if (!Application || std::this_thread::get_id() != RunThread) return;
    // Ending while it frees the application itself (exit from a form's
    // OnDestroy), the program has the forms not gone yet go now; the rest of
    // that free never comes.
    const bool BeingFreed = Application->ComponentState().Contains(csDestroying);
    // No caller is left to pass a failure to: the teardown ends here, and
    // each of its failures is told on standard error, every text once.
    TEveryStep Teardown;
    Teardown.Run([BeingFreed] {
        if (BeingFreed)
            Application->DestroyComponents();
        else
            Free(Application);
    });
    Application = nullptr;
    std::set<std::string> Told;
    for (const std::exception_ptr& Failure : Teardown.TakeFailures()) {
        const std::string Text = FailureText(Failure);
        if (Told.insert(Text).second) std::cerr << program_invocation_short_name << ": " << Text << std::endl;
    }
}

// A failure no caller gets (a later failure of a teardown, one of a
// destructor) is told while the program runs as the failure of an event
// is, in its error box; otherwise on standard error.
bool TellInErrorBox(const std::exception_ptr& Failure) {
    if (!Application || (EndWatched && std::this_thread::get_id() != RunThread)) return false;
    try {
        std::rethrow_exception(Failure);
    } catch (...) {
        Application->HandleException(nullptr);
    }
    return true;
}

// An object of the windows' thread's own storage: the language destroys
// those of a thread that calls exit or returns from main before it destroys
// any object of static storage or runs any exit handler, whenever they were
// made. So the forms go while every object of static storage (made before
// or after the application) still lives; an exit handler would come after
// the destructors of those made after it was registered. (Objects of the
// thread's own storage made after this one go before it.)
struct TEndOfWindowsThread {
    ~TEndOfWindowsThread() { FreeApplicationAtExit(); }
};

// Marks the calling thread as the windows' thread, whose end frees the
// application: when the application is given its first component (an exit
// before Run) and when Run starts.
void FreeApplicationAtExitFromHere() {
    RunThread = std::this_thread::get_id();
    // The thread's caches go after the forms, whenever they are made.
    threadobjects::MakeThreadObjectsOwnerHere();
    [[maybe_unused]] thread_local TEndOfWindowsThread End;
    EndWatched = true;
}

// The part of a hint before a '|' is shown over the control.
String ShortHint(const String& Hint) {
    auto Bar = Hint.find(u'|');
    return Bar == String::npos ? Hint : Hint.substr(0, Bar);
}

// The control whose hint shows over Control: the nearest one that shows hints.
TControl* HintControlOf(TControl* Control) {
    while (Control && !Control->ShowHint())
        Control = Control->Parent();
    return Control;
}

} // namespace

namespace detail {

void HandleException(TObject* Sender) {
    if (Application)
        Application->HandleException(Sender);
    else
        throw;
}

void HintMouseMessage(TControl* Control, const TMessage& Message) {
    if (Application) Application->HintMouseMessage(Control, Message);
}

void HintMouseControl(TControl* Control) {
    if (Application) Application->HintMouseControl(Control);
}

void HintProgramDeactivated() {
    if (Application) Application->CancelHint();
}

} // namespace detail

const TClassInfo& TApplication::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TApplication, TComponent>().Build();
    return Info;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
    FTitle = FromUtf8(program_invocation_short_name);
    HintWindowClass = []() -> TCustomHintWindow* { return Create<THintWindow>(nullptr); };
    SetUntoldFailureTeller(&TellInErrorBox);
}

TApplication::~TApplication() = default;

void TApplication::BeforeDestruction() {
    Destroying();
    StopHintTimer();
    if (FHintWindow) FreeAndNil(FHintWindow);
    FreeRetiredHints();
    TComponent::BeforeDestruction();
    if (FHandle && IsWindow(FHandle)) DestroyWindow(FHandle);
    FHandle = nullptr;
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    // Something of the program's to free at its end, if it ends before Run.
    if (Operation == opInsert && !EndWatched) FreeApplicationAtExitFromHere();
    if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
    TComponent::Notification(AComponent, Operation);
}

void TApplication::ControlDestroyed(TControl* Control) {
    if (!Control) return;
    if (Control == FMainForm) FMainForm = nullptr;
    // A hint goes with its control.
    if (Control == FHintControl) CancelHint();
    if (Control == FHintWindow) {
        FHintWindow = nullptr;
        StopHintTimer();
    }
    std::erase(FRetiredHints, Control);
}

// ---- The window ----

void TApplication::Initialize() {
    Handle();
}

HWND TApplication::Handle() {
    if (FHandle && IsWindow(FHandle)) return FHandle;
    WNDCLASS Class;
    if (!GetClassInfo(u"TApplication", Class)) {
        Class = WNDCLASS();
        Class.lpfnWndProc = &ApplicationWindowProc;
        Class.lpszClassName = u"TApplication";
        RegisterClass(Class);
    }
    FHandle = CreateWindowEx(0, u"TApplication", FTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                             0, 0, 0, 0, nullptr);
    return FHandle;
}

void TApplication::SetTitle(const String& Value) {
    if (FTitle == Value) return;
    FTitle = Value;
    if (FHandle && IsWindow(FHandle)) SetWindowText(FHandle, Value);
}

// ---- The message loop ----

void TApplication::Run() {
    // SIGTERM, SIGINT and SIGHUP close the main window from here on.
    WatchEndSignals();
    FreeApplicationAtExitFromHere();
    if (FMainForm && FShowMainForm) {
        try {
            FMainForm->SetVisible(true);
        } catch (...) {
            HandleException(this);
        }
    }
    do {
        try {
            HandleMessage();
        } catch (const EWindowingError&) {
            // A window system that cannot wait cannot run the loop either.
            throw;
        } catch (...) {
            HandleException(this);
        }
    } while (!FTerminated);
}

void TApplication::HandleMessage() {
    MSG Msg;
    if (!ProcessMessage(Msg)) Idle();
}

void TApplication::ProcessMessages() {
    MSG Msg;
    // Input that finds no window can leave a posted message behind (a mouse
    // leaving the program posts WM_MOUSELEAVE): look once more.
    while (ProcessMessage(Msg) || (HasPendingMessages() && ProcessMessage(Msg))) {
    }
}

bool TApplication::ProcessMessage(MSG& Msg) {
    if (!PeekMessage(Msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (Msg.message == WM_QUIT) {
        // What the components save at their end is saved now, before the
        // loop ends, while a failure can still be shown as any other is (a
        // box's own loop ends once the application has): the forms go only
        // when the program ends, where no one could be told. An end asked
        // for again while a failure is told (its box runs the messages) is
        // the same end: the box waits for its answer, and the loop ends
        // once every keep has run.
        if (FKeepingAsTheLoopEnds) return true;
        FKeepingAsTheLoopEnds = true;
        try {
            RunKeepsAsTheLoopEnds([this] { HandleException(this); });
        } catch (...) {
            FKeepingAsTheLoopEnds = false;
            FTerminated = true;
            throw;
        }
        FKeepingAsTheLoopEnds = false;
        FTerminated = true;
        return true;
    }
    if (!Msg.hwnd && Msg.message == EndRequestMessage()) {
        if (EndRequestedEndsAtOnce()) EndForTheSession(EndRequestStatus());
        // Asked again once the loop is ending (a box telling what could not
        // be kept waits for its answer), the end is the one under way: no
        // window is closed for it, and every failure still gets its box.
        if (!FQuitAsked && !FKeepingAsTheLoopEnds && !FTerminated) EndOnRequest();
        return true;
    }
    switch (Msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        CancelHint();
        break;
    default:
        break;
    }
    if (!IsKeyMsg(Msg)) {
        TranslateMessage(Msg);
        DispatchMessage(Msg);
    }
    return true;
}

// A key is first offered to its control as CN_KEYDOWN, CN_CHAR …, where
// the dialog keys are taken; answered non-zero, it goes no further.
bool TApplication::IsKeyMsg(MSG& Msg) {
    switch (Msg.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
        break;
    default:
        return false;
    }
    if (!FindControl(Msg.hwnd)) return false;
    return SendMessage(Msg.hwnd, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

void TApplication::Idle() {
    bool Done = true;
    try {
        if (OnIdle) OnIdle(this, Done);
    } catch (...) {
        HandleException(this);
    }
    detail::FreeDeviceContexts(nullptr);
    FreeRetiredHints();
    if (Done) WaitMessage();
}

void TApplication::Terminate() {
    FQuitAsked = true;
    PostQuitMessage(0);
}

void TApplication::EndOnRequest() {
    // A modal window is closed first, as the user would (its close question
    // asked); when it has gone, the request goes on (EndRequestResumes).
    for (Integer I = 0; I < Screen->CustomFormCount(); ++I) {
        TCustomForm* Form = Screen->CustomForms(I);
        if (Form->FormState().Contains(fsModal) && Form->HandleAllocated() && IsWindowEnabled(Form->Handle())) {
            FEndRequested = true;
            Form->Close();
            return;
        }
    }
    // Then as the user closing the main window: its close question is asked.
    FEndRequested = false;
    if (FMainForm)
        FMainForm->Close();
    else
        Terminate();
}

void TApplication::ModalFormClosed(bool Closed) {
    if (!FEndRequested) return;
    FEndRequested = false;
    // A window that refused to close ends the request, as it would the user's.
    if (Closed) PostThreadMessage(EndRequestMessage(), 0, 0);
}

// ---- Exceptions ----

void TApplication::HandleException(TObject* Sender) {
    if (HWND Captured = GetCapture()) SendMessage(Captured, WM_CANCELMODE, 0, 0);
    try {
        throw;
    } catch (const EAbort&) {
        // Abort is the silent exception: it ends an action and tells no one.
    } catch (Exception& E) {
        if (OnException)
            OnException(Sender, &E);
        else
            ShowException(&E);
    } catch (const std::exception& E) {
        Exception Wrapped(FromUtf8(E.what()));
        if (OnException)
            OnException(Sender, &Wrapped);
        else
            ShowException(&Wrapped);
    }
}

void TApplication::ShowException(const Exception* E) {
    MessageBox(E->Message(), FTitle, MB_OK | MB_ICONSTOP);
}

Integer TApplication::MessageBox(const String& Text, const String& Caption, UINT Flags) {
    HWND Owner = GetActiveWindow();
    return winapi::MessageBox(Owner ? Owner : Handle(), Text, Caption, Flags);
}

bool TApplication::HelpCommand(Word Command, NativeInt Data) {
    bool CallHelp = true;
    bool Result = false;
    if (OnHelp) Result = OnHelp(Command, Data, CallHelp);
    // There is no help system to call on.
    return Result;
}

// ---- Hints ----

void TApplication::SetShowHint(bool Value) {
    if (FShowHint == Value) return;
    FShowHint = Value;
    if (!Value) CancelHint();
}

void TApplication::HintTimerProc(HWND, UINT, NativeUInt, DWORD) {
    if (!Application) return;
    Application->StopHintTimer();
    if (Application->FHintWindow) {
        // The hint has been up long enough.
        Application->CancelHint();
        return;
    }
    TPoint Pos;
    GetCursorPos(Pos);
    Application->ActivateHint(Pos);
}

void TApplication::StartHintTimer(Integer Interval) {
    StopHintTimer();
    FHintTimer = SetTimer(nullptr, 0, Cardinal(Interval), &TApplication::HintTimerProc);
}

void TApplication::StopHintTimer() {
    if (FHintTimer) KillTimer(nullptr, FHintTimer);
    FHintTimer = 0;
}

void TApplication::HintMouseMessage(TControl* Control, const TMessage& Message) {
    if (!FShowHint) return;
    TPoint Pos = Control->ClientToScreen({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
    TControl* NewHintControl = HintControlOf(FindDragTarget(Pos, true));
    if (!NewHintControl) {
        CancelHint();
        return;
    }
    if (NewHintControl != FHintControl) {
        CancelHint();
        FHintControl = NewHintControl;
        StartHintTimer(FHintPause);
    }
}

// A hint belongs to the control under the mouse: the mouse leaving it, by a
// move, or by its window going from under a pointer at rest (hidden, made
// an icon), ends the hint and a wait for one.
void TApplication::HintMouseControl(TControl* Control) {
    if (FHintControl && HintControlOf(Control) != FHintControl) CancelHint();
}

bool TApplication::ActivateHint(TPoint CursorPos) {
    RetireHintWindow();
    TControl* Control = HintControlOf(FindDragTarget(CursorPos, true));
    if (!FShowHint || !Control) return false;
    FHintControl = Control;
    THintInfo Info;
    Info.HintControl = Control;
    Info.HintWindowClass = HintWindowClass;
    Info.HintPos = {CursorPos.X, CursorPos.Y + 20};
    Info.HintMaxWidth = Screen->Width();
    Info.HintColor = FHintColor;
    Info.CursorRect = Control->ClientRect();
    Info.CursorPos = Control->ScreenToClient(CursorPos);
    Info.HideTimeout = FHintHidePause;
    Info.HintStr = ShortHint(Control->Hint());
    bool Refused = Control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info)) != 0;
    FLastHintInfo = Info;
    if (Refused || Info.HintStr.empty() || !Info.HintWindowClass) return false;
    FHintWindow = Info.HintWindowClass();
    FHintWindow->SetColor(Info.HintColor);
    TRect Area = FHintWindow->CalcHintRect(Info.HintMaxWidth, Info.HintStr, Info.HintData);
    OffsetRect(Area, Info.HintPos.X, Info.HintPos.Y);
    FHintWindow->ActivateHintData(Area, Info.HintStr, Info.HintData);
    if (Info.HideTimeout > 0) StartHintTimer(Info.HideTimeout);
    return true;
}

void TApplication::CancelHint() {
    StopHintTimer();
    FHintControl = nullptr;
    RetireHintWindow();
}

void TApplication::RetireHintWindow() {
    if (!FHintWindow) return;
    TCustomHintWindow* Window = FHintWindow;
    FHintWindow = nullptr;
    FRetiredHints.push_back(Window);
    if (Window->HandleAllocated()) ShowWindow(Window->Handle(), SW_HIDE);
}

void TApplication::FreeRetiredHints() {
    // Taken out first: freeing one reports back through ControlDestroyed.
    std::vector<TCustomHintWindow*> Retired;
    Retired.swap(FRetiredHints);
    for (TCustomHintWindow* Window : Retired)
        Free(Window);
}
