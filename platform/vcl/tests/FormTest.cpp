// Forms and the application: modal loops, closing, the message loop,
// exceptions escaping events, placement; the screen, the mouse, timers and hints.

#include "StandardTestSupport.h"
#include "VclTestSupport.h"
#include "rtl/Convert.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

using namespace winapi;

// ---- Modal forms ----

TEST_F(VclTest, ModalLoopEndsWhenAClickSetsTheModalResult) {
    // The owner is shown before the dialog so that it is the active window ShowModal has to
    // disable, and the one that has to be enabled and active again afterwards.
    TForm* Owner = NewForm(u"Owner");
    Owner->Show();
    TForm* Dialog = NewForm(u"Dialog");
    Dialog->SetPosition(poScreenCenter);
    auto* Ok = new TLogControl(Dialog, Log, u"ok", Dialog, Bounds(10, 10, 80, 25));
    Ok->OnClick = [&](TObject*) { Dialog->SetModalResult(mrOk); };
    // Starts as true, so the check below also fails if the idle handler never ran.
    bool OwnerEnabledMeanwhile = true;
    // ShowModal does not return until a modal result is set, so the test has to act from inside
    // its loop. The handler is therefore installed beforehand: it samples the owner while the
    // dialog is up, then clicks the button, whose OnClick sets the result that ends the loop.
    headless::SetIdleHandler([&] {
        OwnerEnabledMeanwhile = IsWindowEnabled(Owner->Handle());
        TPoint P = Centre(Ok);
        headless::Click(P.X, P.Y);
    });
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_FALSE(OwnerEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(Owner->Handle()));
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_FALSE(Dialog->FormState().Contains(fsModal));
    // Screen centre for a 400 x 300 form: left (1920 - 400) / 2 = 760, top (1080 - 300) / 2 = 390.
    EXPECT_EQ(Dialog->BoundsRect(), Bounds((1920 - 400) / 2, (1080 - 300) / 2, 400, 300));
    EXPECT_EQ(GetActiveWindow(), Owner->Handle());
}

// A window shown centred on its owner stays centred on it whatever its size
// (larger than the owner, it reaches past it on every side alike) and is
// kept inside the screen (1920 x 1080) only.
TEST_F(VclTest, AFormIsCentredOnItsOwnerAndKeptInsideTheScreen) {
    // Expected is the owner's place plus half the difference in size, then clamped to the screen.
    // "Larger" gives 473 + (400 - 600) / 2 = 373 and 366 + (300 - 500) / 2 = 266. At the top left
    // the sum is -100, -100, clamped to 0, 0. At the bottom right it is 1500, 725, which would
    // reach past 1920 and 1080, so the window ends at 1920 - 600 = 1320 and 1080 - 500 = 580.
    const struct {
        const char* Case;
        TRect Owner;
        TPoint Size;
        TRect Expected;
    } Cases[] = {
        {"smaller", Bounds(473, 366, 400, 300), {200, 100}, Bounds(573, 466, 200, 100)},
        {"larger", Bounds(473, 366, 400, 300), {600, 500}, Bounds(373, 266, 600, 500)},
        {"at the screen's top left", Bounds(0, 0, 400, 300), {600, 500}, Bounds(0, 0, 600, 500)},
        {"at the screen's bottom right",
         Bounds(1700, 900, 200, 150),
         {600, 500},
         Bounds(1320, 580, 600, 500)},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Case);
        TForm* Owner = NewForm(u"Owner");
        Owner->SetBounds(C.Owner.Left, C.Owner.Top, C.Owner.Width(), C.Owner.Height());
        Owner->Show();
        auto* Window = Create<TForm>(Owner);
        // Only the size matters here. The place 0, 0 is to be replaced when the form is shown,
        // because the position is set to poOwnerFormCenter before Show.
        Window->SetBounds(0, 0, C.Size.X, C.Size.Y);
        Window->SetPosition(poOwnerFormCenter);
        Window->Show();
        EXPECT_EQ(Window->BoundsRect(), C.Expected);
        // The window was created with Owner as its owner, so it goes with it and needs no Free of
        // its own.
        Free(Owner);
    }
}

// The handler closes the dialog on two idle rounds. The first close is vetoed, which must put the
// modal result back to 0 and leave the loop running; the second is let through and ends it. Hence
// "modal result 0" twice in the log, while OnClose and OnHide run only once.
TEST_F(VclTest, CloseQueryCanKeepAModalFormOpen) {
    TForm* Dialog = NewForm(u"Dialog");
    Integer Asked = 0;
    // Vetoes the first question and allows the next: 1 > 1 is false, 2 > 1 is true.
    Dialog->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++Asked > 1; };
    TLog Events;
    Dialog->OnShow = [&](TObject*) { Events.push_back("show"); };
    Dialog->OnHide = [&](TObject*) { Events.push_back("hide"); };
    Dialog->OnClose = [&](TObject*, TCloseAction& Action) {
        // The action is logged as its number and left unchanged, so "close 1" is the action the
        // form itself proposed.
        Events.push_back("close " + std::to_string(Action));
    };
    headless::SetIdleHandler([&] {
        Events.push_back("modal result " + std::to_string(Dialog->ModalResult()));
        Dialog->Close(); // a modal form's close is a cancel
        // A message that does nothing, posted so that the loop has something to wake for after the
        // veto and then goes idle again, which runs this handler the second time.
        PostMessage(Dialog->Handle(), WM_NULL, 0, 0);
    });
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    EXPECT_EQ(Asked, 2);
    EXPECT_EQ(Events, TLog({"show", "modal result 0", "modal result 0", "close 1", "hide"}));
}

// A form already visible is refused with EInvalidOperation and this exact text. FAIL leaves the
// test if ShowModal returns, and an exception of another type is not caught here, so it fails the
// test as well.
TEST_F(VclTest, VisibleFormCannotBeShownModally) {
    TForm* Form = NewForm();
    Form->Show();
    try {
        Form->ShowModal();
        FAIL() << "no exception";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), u"Cannot make a visible window modal");
    }
}

// ---- Closing ----

TEST_F(VclTest, CloseHidesOrFreesAsOnCloseDecides) {
    // Each row pairs the action OnClose picks with whether OnCloseQuery refuses. The last row
    // shows that the refusal wins: the action would be caHide, yet the form stays visible.
    struct TCase {
        TCloseAction Action;
        bool Vetoed;
        bool ExpectVisible;
        bool ExpectFreed;
    } Cases[] = {
        {caHide, false, false, false},
        {caNone, false, true, false},
        {caFree, false, false, true},
        {caHide, true, true, false},
    };
    for (const auto& Case : Cases) {
        TForm* Form = NewForm();
        bool Destroyed = false;
        Form->OnDestroy = [&](TObject*) { Destroyed = true; };
        Form->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = !Case.Vetoed; };
        Form->OnClose = [&](TObject*, TCloseAction& Action) { Action = Case.Action; };
        Form->Show();
        SendMessage(Form->Handle(), WM_CLOSE, 0, 0);
        // WM_CLOSE is handled before SendMessage returns, but a form closed with caFree is
        // released through the message queue, so Destroyed can be trusted only after the queue has
        // run.
        Pump();
        EXPECT_EQ(Destroyed, Case.ExpectFreed) << Case.Action;
        // Once OnDestroy has run, Form points at a deleted object, so its visibility is read, and
        // the form freed, only if it is still there.
        if (!Destroyed) {
            EXPECT_EQ(Form->Visible(), Case.ExpectVisible) << Case.Action;
            Free(Form);
        }
    }
}

// ---- The application ----

TEST_F(VclTest, RunShowsTheMainFormAndTerminateTakesEffectInTheLoop) {
    TForm* Main = nullptr;
    Application->CreateForm(Main);
    // A second form shows that the first one created stays the main form.
    TForm* Second = nullptr;
    Application->CreateForm(Second);
    EXPECT_EQ(Application->MainForm(), Main);
    TLog Events;
    Main->OnShow = [&](TObject*) {
        Events.push_back("show");
        // Terminate only asks for the end: Terminated() is still false right after it, inside
        // OnShow, and is true by the time Run returns. Code that runs after Terminate in the same
        // event must not count on the flag.
        Application->Terminate();
        Events.push_back(Application->Terminated() ? "terminated at once" : "terminate requested");
    };
    Application->Run();
    EXPECT_EQ(Events, TLog({"show", "terminate requested"}));
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Main->Visible());
}

// Run blocks, so the close has to come from the idle handler set before it. If closing the main
// form did not terminate the application, Run would have no reason to return, and the test could
// hang instead of failing a check.
TEST_F(VclTest, ClosingTheMainFormEndsRun) {
    TForm* Main = nullptr;
    Application->CreateForm(Main);
    headless::SetIdleHandler([&] { Main->Close(); });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(VclTest, ExceptionsEscapingEventsGoToOnExceptionOrTheDefaultBox) {
    TForm* Form = NewForm();
    auto* Target = new TLogControl(Form, Log, u"target", Form, Bounds(10, 10, 80, 25));
    // Captured by reference in OnClick, so changing the text later changes what the next click
    // throws.
    String Raised = u"Enter a name";
    Target->OnClick = [&](TObject*) { throw EConvertError(Raised); };
    Form->Show();
    Application->SetTitle(u"VANDREL_1.4.2");
    auto ClickTarget = [&] {
        headless::AdvanceClock(1000); // not a double click
        TPoint P = Centre(Target);
        headless::Click(P.X, P.Y);
        Pump();
    };

    // With no OnException set, the failure goes to the default box, which is recorded in Boxes as
    // title and message joined by a bar.
    ClickTarget();
    EXPECT_EQ(Boxes, std::vector<String>({u"VANDREL_1.4.2|Enter a name"}));

    TObject* Sender = nullptr;
    String Seen;
    Application->OnException = [&](TObject* S, Exception* E) {
        Sender = S;
        Seen = E->Message();
    };
    Raised = u"value must be in range [0,1]";
    ClickTarget();
    // The sender is the control whose event threw, not the form or the application.
    EXPECT_EQ(Sender, Target);
    EXPECT_EQ(Seen, u"value must be in range [0,1]");

    // Abort is silent.
    Seen.clear();
    // EAbort must reach neither route. Seen has been emptied, so a call of OnException would show
    // in it, and the number of boxes stays at the one from the first click.
    Target->OnClick = [&](TObject*) { throw EAbort(u"ignored"); };
    ClickTarget();
    EXPECT_TRUE(Seen.empty());
    EXPECT_EQ(Boxes.size(), 1u);
}

// The application's own window can be found by class name and title although it is not visible, so
// the title has to reach the window itself and not just the Application object.
TEST_F(VclTest, ApplicationWindowCarriesTheTitle) {
    Application->SetTitle(u"VANDREL_1.4.2");
    Application->Initialize();
    String ClassName = u"TApplication", Title = u"VANDREL_1.4.2";
    EXPECT_EQ(FindWindow(&ClassName, &Title), Application->Handle());
    EXPECT_FALSE(IsWindowVisible(Application->Handle()));
}

// ---- Placement and scaling ----

TEST_F(VclTest, FormStyleAndBorderStyleShapeTheWindow) {
    TForm* Form = NewForm();
    Form->SetBorderStyle(bsNone);
    Form->SetFormStyle(fsStayOnTop);
    // Asking for the handle makes the window, so the border and form style set above are already
    // part of its creation.
    DWORD Style = DWORD(GetWindowLongPtr(Form->Handle(), GWL_STYLE));
    DWORD ExStyle = DWORD(GetWindowLongPtr(Form->Handle(), GWL_EXSTYLE));
    EXPECT_TRUE(Style & WS_POPUP);
    EXPECT_FALSE(Style & WS_CAPTION);
    EXPECT_TRUE(ExStyle & WS_EX_TOPMOST);
    // Without a border there is no frame to subtract, so the client area is the whole 400 x 300
    // form.
    EXPECT_EQ(Form->ClientRect(), Rect(0, 0, 400, 300));

    TForm* Popup = NewForm(u"Popup");
    Popup->SetPopupParent(Form);
    // For an owned top-level window GetParent answers the owner, which is how the popup parent
    // shows in the window system.
    EXPECT_EQ(GetParent(Popup->Handle()), Form->Handle());
    Free(Form);
    // Freeing the popup parent has to clear the reference the other form holds, or Popup would
    // keep a pointer to a deleted form.
    EXPECT_EQ(Popup->PopupParent(), nullptr);
}

// A form's window dies with its owner's; the device context its canvas made
// for measuring goes with the window, and the form is freed safely later.
TEST_F(VclTest, ACanvasContextEndsWithTheWindowDestroyedByItsOwner) {
    TForm* Owner = NewForm(u"Owner");
    TForm* Popup = NewForm(u"Popup");
    Popup->SetParentWindow(Owner->Handle());
    HWND PopupWindow = Popup->Handle();
    ASSERT_EQ(GetWindow(PopupWindow, GW_OWNER), Owner->Handle());
    // Measuring text needs a device context although nothing has been painted, so this makes the
    // canvas create one for the popup's window.
    EXPECT_GT(Popup->Canvas()->TextWidth(u"measure"), 0);
    // Destroyed by its handle and not through the form, so both form objects outlive their windows
    // and are freed below with no window left.
    DestroyWindow(Owner->Handle());
    EXPECT_FALSE(IsWindow(PopupWindow));
    Free(Popup);
    Free(Owner);
}

// A client size asked for before the window exists has to be turned into a form size by the form's
// own reckoning of frame, caption and menu bar. The test checks the result twice, before and after
// the window is made, so that the reckoning and the window system must agree for the borders
// listed.
TEST_F(VclTest, ClientAreaBeforeTheWindowExistsLeavesRoomForTheFrame) {
    struct TCase {
        const char* Name;
        TFormBorderStyle Border;
        bool WithMenu;
    };
    const TCase Cases[] = {
        {"sizeable", bsSizeable, false}, {"single", bsSingle, false}, {"dialog", bsDialog, false},
        {"none", bsNone, false},         {"tool", bsToolWindow, false}, {"sizeable with menu", bsSizeable, true},
    };
    for (const TCase& Case : Cases) {
        auto* Form = CreateNew<TForm>(nullptr);
        Form->SetBorderStyle(Case.Border);
        if (Case.WithMenu) {
            // Menu and item are owned by the form and go with it.
            auto* Menu = new TMainMenu(Form);
            auto* Item = new TMenuItem(Form);
            Item->SetCaption(u"&File");
            Menu->Items()->Add(Item);
            Form->SetMenu(Menu);
        }
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        auto* Panel = new TPanel(Form);
        Panel->SetParent(Form);
        // An aligned child takes the client area as its bounds, so it shows whether alignment also
        // uses the reckoned size before there is a window.
        Panel->SetAlign(alClient);
        EXPECT_EQ(Form->ClientRect(), Rect(0, 0, 300, 200)) << Case.Name;
        EXPECT_EQ(Panel->BoundsRect(), Rect(0, 0, 300, 200)) << Case.Name;
        // Makes the window. If the frame or menu bar had been reckoned differently from what the
        // window gets, the client area would now differ from 300 x 200 and the panel would have
        // followed it.
        Form->HandleNeeded();
        EXPECT_EQ(Form->ClientRect(), Rect(0, 0, 300, 200)) << Case.Name << " with its window";
        EXPECT_EQ(Panel->BoundsRect(), Rect(0, 0, 300, 200)) << Case.Name << " with its window";
        Free(Form);
    }
}

// The form is laid out for 96 pixels per inch and created on a screen of 144, so everything grows
// by 144 / 96 = 1.5: width 200 becomes 300, and the child at 10, 20 sized 30 x 40 becomes 15, 30
// sized 45 x 60. The child is placed in the constructor body, so scaling has to come after that
// body has run.
TEST_F(VclTest, ScaledFormGrowsWithTheScreensPixelsPerInch) {
    Screen->SetPixelsPerInch(144);
    struct TScaledForm : TForm {
        explicit TScaledForm(TComponent* AOwner) : TForm(AOwner) {
            SetBounds(0, 0, 200, 100);
            Child = new TLogGraphic(this, Dummy, u"child", this, Bounds(10, 20, 30, 40));
        }
        TLog Dummy;
        TLogGraphic* Child;
    };
    auto* Form = Create<TScaledForm>(nullptr);
    // The screen is put back before the checks: the form must keep the 144 it was scaled for and
    // not follow the screen's later value.
    Screen->SetPixelsPerInch(96);
    EXPECT_EQ(Form->Width(), 300);
    EXPECT_EQ(Form->Child->BoundsRect(), Bounds(15, 30, 45, 60));
    EXPECT_EQ(Form->PixelsPerInch(), 144);
    Free(Form);
}

// ---- Screen and mouse ----

TEST_F(VclTest, ScreenAndMouseAnswerFromTheWindowSystem) {
    EXPECT_EQ(Screen->PixelsPerInch(), 96);
    EXPECT_EQ(Screen->Width(), 1920);
    EXPECT_EQ(Screen->Height(), 1080);
    EXPECT_EQ(Screen->MonitorCount(), 1);
    ASSERT_NE(Screen->Monitors(0), nullptr);
    EXPECT_TRUE(Screen->Monitors(0)->Primary());
    EXPECT_EQ(Screen->Monitors(0)->BoundsRect(), Rect(0, 0, 1920, 1080));
    // The point lies to the right of the only monitor, which ends at 1920; a point on no monitor
    // is answered with the primary one here, not with null.
    EXPECT_EQ(Screen->MonitorFromPoint({5000, 10}), Screen->PrimaryMonitor());
    EXPECT_EQ(Screen->WorkAreaRect(), Screen->Monitors(0)->WorkareaRect());

    headless::MoveMouse(300, 200);
    Pump();
    EXPECT_EQ(Mouse->CursorPos(), Point(300, 200));
    EXPECT_EQ(Mouse->WheelScrollLines(), 3);
}

// A cursor set for the whole screen overrides the control's, and crDefault gives the control's
// back. After the first move the mouse stays still and the queue is not pumped, so each change of
// cursor has to take effect at once.
TEST_F(VclTest, CursorOfTheControlUnderTheMouseUnlessTheScreenOverridesIt) {
    TForm* Form = NewForm();
    auto* Graphic = new TLogGraphic(Form, Log, u"graphic", Form, Bounds(10, 10, 50, 50));
    Graphic->SetCursor(crHandPoint);
    Form->Show();
    TPoint P = Centre(Graphic);
    headless::MoveMouse(P.X, P.Y);
    Pump();
    EXPECT_EQ(CursorShape(GetCursor()), IDC_HAND);
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(CursorShape(GetCursor()), IDC_WAIT);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(CursorShape(GetCursor()), IDC_HAND);
    // A cursor number of the program's own has to be registered with the screen before a control
    // uses it; here 54 stands for the cross.
    Screen->SetCursors(54, LoadCursor(IDC_CROSS));
    Graphic->SetCursor(54);
    EXPECT_EQ(CursorShape(GetCursor()), IDC_CROSS);
}

// ---- Timers ----

TEST_F(VclTest, TimerFiresOnTheManualClockAndEnablingItAgainKeepsItsSchedule) {
    TTimer Timer(nullptr);
    Integer Fired = 0;
    Timer.OnTimer = [&](TObject*) { ++Fired; };
    Timer.SetInterval(100);
    // Traced on the clock with an interval of 100: nothing at 99, the first tick at 100. Enabling
    // the running timer at 160 must not restart it, so the second tick comes at 200 and not at
    // 260. Disabled at 300, it stays silent until enabled again at 800, and ticks at 900. An
    // interval of 0 set at 950 stops it for good.
    struct TStep {
        UInt64 Advance;
        std::function<void()> Then;
        Integer Expected;
    } Steps[] = {
        {99, nullptr, 0},
        {1, nullptr, 1},
        {60, [&] { Timer.SetEnabled(true); }, 1},
        {40, nullptr, 2},
        {100, [&] { Timer.SetEnabled(false); }, 2},
        {500, [&] { Timer.SetEnabled(true); }, 2},
        {100, nullptr, 3},
        {50, [&] { Timer.SetInterval(0); }, 3},
        {500, nullptr, 3},
    };
    Integer Index = 0;
    for (auto& Step : Steps) {
        headless::AdvanceClock(Step.Advance);
        // Runs after the clock has moved but before messages are handled, so disabling the timer
        // at 300 also has to drop the tick that has just come due.
        if (Step.Then) Step.Then();
        Pump();
        EXPECT_EQ(Fired, Step.Expected) << "step " << Index++;
    }
}

// An exception out of OnTimer takes the same route as one out of a control's event, with the timer
// as the sender. It is on the heap because it is freed halfway: the clock then passes another
// interval, and the log must not grow.
TEST_F(VclTest, TimerExceptionGoesToTheApplication) {
    auto* Timer = Create<TTimer>(nullptr);
    Timer->SetInterval(10);
    Timer->OnTimer = [&](TObject*) { throw Exception(u"tick failed"); };
    TObject* Sender = nullptr;
    Application->OnException = [&](TObject* S, Exception* E) {
        Sender = S;
        Log.push_back(Narrow(E->Message()));
    };
    headless::AdvanceClock(10);
    Pump();
    EXPECT_EQ(Sender, Timer);
    EXPECT_EQ(Log, TLog({"tick failed"}));
    Free(Timer);
    headless::AdvanceClock(10);
    Pump();
    EXPECT_EQ(Log.size(), 1u);
}

// ---- Hints ----

TEST_F(VclTest, HintShowsAfterThePauseWithWhatTheControlAnswers) {
    TForm* Form = NewForm();
    struct THinted : TLogGraphic {
        using TLogGraphic::TLogGraphic;
        void WndProc(TMessage& Message) override {
            // The control is asked just before its hint shows. LParam points at the application's
            // own THintInfo, so the text written to HintStr here is the text the hint window gets.
            if (Message.Msg == CM_HINTSHOW) {
                auto* Info = reinterpret_cast<THintInfo*>(Message.LParam);
                // Arrives already cut to the short part, before the bar in "Short|Longer help".
                Seen = Info->HintStr;
                // In the control's own coordinates, hence the 7, 8 that was turned into screen
                // coordinates for the move.
                SeenPos = Info->CursorPos;
                Info->HintStr = u"Row 3";
                return;
            }
            TLogGraphic::WndProc(Message);
        }
        String Seen;
        TPoint SeenPos;
    };
    auto* Hinted = new THinted(Form, Log, u"hinted", Form, Bounds(10, 10, 100, 50));
    Hinted->SetHint(u"Short|Longer help");
    Hinted->SetShowHint(true);
    Form->Show(); // hints show without the program naming a hint window class
    TPoint P = Hinted->ClientToScreen({7, 8});
    headless::MoveMouse(P.X, P.Y);
    Pump();
    // The pointer rests on the control, but the pause of 500 has not passed yet, so there is no
    // hint window.
    EXPECT_EQ(Application->HintWindow(), nullptr);
    headless::AdvanceClock(500);
    Pump();
    EXPECT_EQ(Hinted->Seen, u"Short");
    EXPECT_EQ(Hinted->SeenPos, Point(7, 8));
    ASSERT_NE(Application->HintWindow(), nullptr);
    EXPECT_EQ(Application->HintWindow()->Caption(), u"Row 3");
    EXPECT_TRUE(IsWindowVisible(Application->HintWindow()->Handle()));
    EXPECT_EQ(Application->HintWindow()->ClassName(), u"THintWindow");
    // Showing the hint must not take the activation from the form.
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    // The pointer has not moved; the hint goes by itself once its time of 2500 is over.
    headless::AdvanceClock(2500);
    Pump();
    EXPECT_EQ(Application->HintWindow(), nullptr);
}

// A hint shown, or still waited for, goes whatever takes the pointer from
// its control: a move off the program's windows, the desktop telling of the
// pointer on another program's window over the control, the form made an
// icon or hidden, the control destroyed; and when another program takes the
// desktop's focus. Back on its control, the pointer brings the hint again.
TEST_F(VclTest, AHintGoesWhenThePointerLeavesItsControlAnyWayAndComesBackWithIt) {
    Application->SetHintHidePause(0); // up for as long as the pointer rests
    struct TCase {
        const char* Name;
        std::function<void(TForm*, TControl*)> Leave;
    };
    // Queues an input as the desktop would report it, for events that are not simulated by moving
    // the mouse or calling the form.
    auto Desktop = [](TInputEvent::TKind Kind, HWND Window, TPoint Point = {}, bool Elsewhere = false) {
        TInputEvent Input;
        Input.Kind = Kind;
        Input.Window = Window;
        Input.Point = Point;
        Input.Elsewhere = Elsewhere;
        QueueInput(Input);
    };
    using K = TInputEvent::TKind;
    const TCase Cases[] = {
        {"a move to the bare desktop", [](TForm*, TControl*) { headless::MoveMouse(1500, 900); }},
        {"the pointer on another program's window over the control",
         [&](TForm*, TControl*) {
             // The pointer's present place is sent again, so the coordinates still lie over the
             // control and only Elsewhere tells that it is on another program's window.
             TPoint At;
             GetCursorPos(At);
             Desktop(K::MouseMove, nullptr, At, true);
         }},
        {"the desktop makes the form an icon",
         [&](TForm* Form, TControl*) { Desktop(K::Minimized, Form->Handle()); }},
        {"the form hidden", [](TForm* Form, TControl*) { Form->Hide(); }},
        {"another program activated", [&](TForm*, TControl*) { Desktop(K::AppDeactivated, nullptr); }},
        {"the control destroyed", [](TForm*, TControl* Hinted) { Free(Hinted); }},
    };
    for (const TCase& C : Cases)
        for (const bool Shown : {true, false}) {
            SCOPED_TRACE(std::string(C.Name) + (Shown ? ", the hint shown" : ", the hint waited for"));
            TForm* Form = NewForm();
            auto* Hinted = new TLogControl(Form, Log, u"hinted", Form, Bounds(10, 10, 100, 50));
            Hinted->SetHint(u"A hint");
            Hinted->SetShowHint(true);
            Form->Show();
            const TPoint P = Hinted->ClientToScreen({7, 8});
            headless::MoveMouse(P.X, P.Y);
            headless::MoveMouse(P.X + 1, P.Y);
            Pump();
            // 500 is the whole pause, so the hint is up; 200 leaves it still waited for.
            headless::AdvanceClock(Shown ? 500 : 200);
            Pump();
            HWND Hint = nullptr;
            if (Shown) {
                ASSERT_NE(Application->HintWindow(), nullptr);
                // Kept because HintWindow() is null once the hint has gone, while the window
                // itself may exist a little longer and must then at least be hidden.
                Hint = Application->HintWindow()->Handle();
            }
            C.Leave(Form, Hinted);
            Pump();
            // Long enough to expose a wait that was not cancelled: 200 + 1000 is well past the
            // pause of 500, so such a hint would be up by now.
            headless::AdvanceClock(1000);
            Pump();
            EXPECT_EQ(Application->HintWindow(), nullptr);
            if (Hint && IsWindow(Hint)) {
                EXPECT_FALSE(IsWindowVisible(Hint));
            }
            // A destroyed control has nothing to come back to, and Hinted no longer points at an
            // object. For the other cases the three calls below undo hiding, minimising and
            // deactivation alike, whichever of them happened.
            if (std::string(C.Name) != "the control destroyed") {
                Form->Show();
                ShowWindow(Form->Handle(), SW_RESTORE);
                SetActiveWindow(Form->Handle());
                headless::MoveMouse(P.X, P.Y);
                headless::MoveMouse(P.X + 1, P.Y);
                Pump();
                headless::AdvanceClock(500);
                Pump();
                ASSERT_NE(Application->HintWindow(), nullptr) << "back on the control";
                EXPECT_TRUE(IsWindowVisible(Application->HintWindow()->Handle()));
            }
            Free(Form);
            // Leaves the pointer off the place where the next round puts its control, so that its
            // moves bring the pointer onto the control anew.
            headless::MoveMouse(1500, 900);
            Pump();
        }
}

TEST_F(VclTest, TheMouseMovingOntoAHintPassesThroughItAndTheHintGoesAway) {
    TForm* Form = NewForm();
    auto* Hinted = new TLogGraphic(Form, Log, u"hinted", Form, Bounds(10, 10, 100, 50));
    Hinted->SetHint(u"A hint");
    Hinted->SetShowHint(true);
    Form->Show();
    // Near the bottom of the control, which is 50 high, so that the hint below the pointer reaches
    // past the control onto the bare form.
    TPoint P = Hinted->ClientToScreen({7, 40});
    headless::MoveMouse(P.X, P.Y);
    Pump();
    headless::AdvanceClock(500);
    Pump();
    ASSERT_NE(Application->HintWindow(), nullptr);
    HWND Hint = Application->HintWindow()->Handle();
    TRect Area;
    ASSERT_TRUE(GetWindowRect(Hint, Area));
    // The hint shows below the pointer, over the form beside the control.
    TPoint OnHint{Area.Left + 3, Area.Top + 3};
    // The hint covers this point, yet the form is found there: the hint lets the mouse through.
    // The moves below therefore reach the form, outside the hinted control, and that ends the
    // hint.
    EXPECT_EQ(WindowFromPoint(OnHint), Form->Handle());
    headless::MoveMouse(OnHint.X, OnHint.Y);
    Pump();
    headless::MoveMouse(OnHint.X + 3, OnHint.Y);
    Pump();
    EXPECT_EQ(Application->HintWindow(), nullptr);
    // The hint is hidden at once, but its window may still exist; it is destroyed later, from the
    // idle rounds below.
    EXPECT_FALSE(IsWindowVisible(Hint));
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    // Freed when the program idles.
    Application->OnIdle = [](TObject*, bool& Done) { Done = false; };
    // OnIdle clears Done so that HandleMessage does not settle down to wait for a message that may
    // not come. The limit of ten rounds makes a hint that is never freed fail the check below and
    // not loop forever.
    for (int i = 0; i < 10 && IsWindow(Hint); ++i)
        Application->HandleMessage();
    Application->OnIdle = nullptr;
    EXPECT_FALSE(IsWindow(Hint));
}

// ---- Window state ----

// The form's state follows every route that changes it, in any order: the
// program (WindowState), the window's own system command (its title bar's
// buttons) and the desktop (maximising or taking that back while placing
// the window, making it an icon and bringing it back). A minimised form keeps
// its maximised state to come back to; the desktop's place is the form's.
TEST_F(VclTest, WindowStateFollowsTheProgramTheSystemCommandsAndTheDesktop) {
    enum class TRoute { Program, SystemCommand, Desktop };
    struct TStep {
        const char* Name;
        TRoute Route;
        TWindowState Asked;
        // The state the form must report, which can differ from the one asked for: a desktop
        // restore asks for wsNormal, but a form minimised while maximised comes back as
        // wsMaximized.
        TWindowState Expected;
        bool Zoomed;
    };
    // The maximised place reaches 4 past the 1920 x 1080 screen on all sides, so width and height
    // are 8 larger: 1928 x 1088.
    const TRect DesktopFull = Bounds(-4, -4, 1928, 1088), DesktopNormal = Bounds(30, 40, 500, 350);
    // One form goes through all the steps, and each starts from the state the one before left, so
    // rows cannot be reordered or dropped without working out the later expectations again.
    const TStep Steps[] = {
        {"desktop maximises", TRoute::Desktop, wsMaximized, wsMaximized, true},
        {"desktop minimises", TRoute::Desktop, wsMinimized, wsMinimized, true},
        {"desktop restores", TRoute::Desktop, wsNormal, wsMaximized, true},
        {"desktop takes back maximised", TRoute::Desktop, wsNormal, wsNormal, false},
        {"program minimises", TRoute::Program, wsMinimized, wsMinimized, false},
        {"system command restores", TRoute::SystemCommand, wsNormal, wsNormal, false},
        {"program maximises", TRoute::Program, wsMaximized, wsMaximized, true},
        {"system command minimises", TRoute::SystemCommand, wsMinimized, wsMinimized, true},
        {"desktop restores again", TRoute::Desktop, wsNormal, wsMaximized, true},
        {"program restores", TRoute::Program, wsNormal, wsNormal, false},
        {"desktop maximises again", TRoute::Desktop, wsMaximized, wsMaximized, true},
        {"desktop moves the maximised form", TRoute::Desktop, wsMaximized, wsMaximized, true},
    };
    TForm* Form = NewForm(u"Stated");
    Form->Show();
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        const HWND Window = Form->Handle();
        // Set only when the desktop places the window; minimising and restoring carry no place to
        // check.
        std::optional<TRect> Place;
        switch (Step.Route) {
        case TRoute::Program:
            Form->SetWindowState(Step.Asked);
            break;
        case TRoute::SystemCommand:
            // This route knows only minimise and restore: a row asking for wsMaximized here would
            // send SC_RESTORE.
            SendMessage(Window, WM_SYSCOMMAND, Step.Asked == wsMinimized ? SC_MINIMIZE : SC_RESTORE, 0);
            break;
        case TRoute::Desktop: {
            TInputEvent Input;
            Input.Window = Window;
            if (Step.Asked == wsMinimized) {
                Input.Kind = TInputEvent::TKind::Minimized;
            } else if (IsIconic(Window)) {
                // An iconic window is only told that it is back. Whether it returns maximised or
                // normal is up to the form, which must have kept that.
                Input.Kind = TInputEvent::TKind::Restored;
            } else {
                Input.Kind = TInputEvent::TKind::Moved;
                Place = Step.Asked == wsMaximized ? DesktopFull : DesktopNormal;
                // Chosen by the step's name, so renaming that row would lose the shift. The place
                // becomes 1, -4 at the same size, and the form must take it and stay maximised.
                if (std::string(Step.Name) == "desktop moves the maximised form") OffsetRect(*Place, 5, 0);
                Input.Bounds = *Place;
                // The desktop mentions the maximised state only when it changes. For the last step
                // the window is zoomed already, so the field is left alone and the message is a
                // plain move.
                if ((Step.Asked == wsMaximized) != bool(IsZoomed(Window))) Input.Maximized = Step.Asked == wsMaximized;
            }
            QueueInput(Input);
            Application->ProcessMessages();
            break;
        }
        }
        EXPECT_EQ(Form->WindowState(), Step.Expected);
        EXPECT_EQ(bool(IsZoomed(Window)), Step.Zoomed);
        EXPECT_EQ(bool(IsIconic(Window)), Step.Expected == wsMinimized);
        if (Place) {
            EXPECT_EQ(Form->BoundsRect(), *Place);
        }
    }
}

namespace {

// A component that cannot save what it saves as it goes.
class TFailingSaver : public TComponent {
public:
    TFailingSaver(TComponent* AOwner, String AFailure) : TComponent(AOwner), FFailure(std::move(AFailure)) {}
    // The failure is thrown here and not in a destructor, because C++ destructors are noexcept by
    // default and an exception leaving one would end the program. The inherited part runs first.
    void BeforeDestruction() override {
        TComponent::BeforeDestruction();
        throw Exception(FFailure);
    }

private:
    String FFailure;
};

} // namespace

// A form the program frees from an event, or a holder of components it
// deletes, while one, two or four of their components cannot save what they
// save: each failure is told in the error box once (a freed form's first as
// the event's failure), and every component goes.
TEST_F(VclTest, EveryFailureOfAFormsTeardownIsToldOnceInTheErrorBox) {
    Application->SetTitle(u"VANDREL_1.4.2");
    for (const int Failing : {1, 2, 4})
        for (const bool Deleted : {false, true}) {
            SCOPED_TRACE(std::to_string(Failing) + (Deleted ? " deleted" : " freed"));
            Boxes.clear();
            // A plain component for the delete case, a form for the freed case; both own the
            // failing components, which are torn down with them.
            TComponent* Holder = Deleted ? Create<TComponent>(nullptr) : NewForm();
            std::vector<String> Expected;
            for (int N = 1; N <= Failing; ++N) {
                const String Failure = u"Cannot create file \"grid" + IntToStr(N) + u".ini\"";
                // Only the holder keeps hold of this component; it is never freed by name.
                Create<TFailingSaver>(Holder, Failure);
                Expected.push_back(u"VANDREL_1.4.2|" + Failure);
            }
            auto* Timer = Create<TTimer>(nullptr);
            Timer->SetInterval(10);
            Timer->OnTimer = [&](TObject*) {
                // Stops the timer before the teardown, since a second tick would act on a Holder
                // that is already gone.
                Timer->SetEnabled(false);
                if (Deleted)
                    delete Holder;
                else
                    Free(Holder);
            };
            headless::AdvanceClock(10);
            Pump();
            Free(Timer);
            // The order of teardown is not part of the check, so the boxes are sorted. Expected is
            // already in sorted order because the numbers have one digit; with ten components
            // "grid10" would come before "grid2" and it would have to be sorted too.
            std::sort(Boxes.begin(), Boxes.end());
            EXPECT_EQ(Boxes, Expected);
            // However many components failed, the freed form must be off the screen's list as
            // well.
            EXPECT_EQ(Screen->CustomFormCount(), 0);
        }
}
