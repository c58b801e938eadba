#include "ui/Program.h"

#include "core/DataModule.h"
#include "core/Folders.h"
#include "core/StartUp.h"
#include "core/UserInteraction.h"
#include "os/SingleInstance.h"
#include "ui/MainWindow.h"
#include "ui/Results.h"
#include "ui/UiGlobals.h"
#include "ui/UnsavedChanges.h"
#include "ui/UserInteraction.h"
#include "vcl/Dialogs.h"
#include "vcl/Timer.h"
#include "windowing/DisplayFailure.h"
#include "windowing/EndSignals.h"
#include "windowing/Focus.h"
#include "windowing/Window.h"

#include "ui/MapsIntake.h"

#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "vcl/Grids.h"
#include "vcl/PageControl.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

TfrmResults* frmResults = nullptr;

namespace {

// The requests of later starts are answered from the message loop.
constexpr Cardinal RaiseRequestInterval = 200;

// The modal window on top, which holds the keyboard while the main window is
// disabled (the one opened last: Screen lists the newest form first).
winapi::HWND TopModalWindow() {
    for (Integer I = 0; I < Screen->CustomFormCount(); ++I) {
        TCustomForm* Form = Screen->CustomForms(I);
        if (Form->FormState().Contains(fsModal) && Form->HandleAllocated() &&
            winapi::IsWindowEnabled(Form->Handle()))
            return Form->Handle();
    }
    return nullptr;
}

void RaiseMainWindow() {
    if (!frmMain || !frmMain->HandleAllocated()) return;
    const winapi::HWND Window = frmMain->Handle();
    if (winapi::IsIconic(Window))
        winapi::ShowWindow(Window, winapi::SW_RESTORE);
    else
        winapi::SetForegroundWindow(Window);
    // As a click on a disabled owner does: the keyboard goes to the modal
    // window that disabled it, raised above it.
    if (const winapi::HWND Modal = TopModalWindow()) winapi::SetForegroundWindow(Modal);
}

// With VANDREL_REPORT_WINDOWS set, the program tells on standard output what
// its active window shows, each time that changes (looked at five times a
// second): "window shown: <name> <caption>"; a line per named control,
// shown or not, "control: <name> <left> <top> <width> <height> shown|hidden
// <text>" in screen coordinates (a frame's controls named "<frame>.<name>");
// a line per shown cell of the first rows of each shown grid, "cell: <grid>
// <col> <row> <x> <y> <text>", and per tab of each shown page control, "tab:
// <pages> <index> <x> <y>" (x and y the middle); then "window end". A test
// that drives the program through an X server finds its way by these lines
// instead of by guessing where things are drawn or waiting for them.
constexpr Cardinal ReportInterval = 200;
constexpr Integer ReportedGridRows = 12;

std::string OneLine(const String& Text) {
    std::string Line = Utf8(Text);
    std::replace_if(Line.begin(), Line.end(), [](char C) { return C == '\r' || C == '\n'; }, ' ');
    return Line;
}

void ReportMiddle(std::ostream& Out, const TControl& Control, const TRect& Rect) {
    const TPoint Middle = Control.ClientToScreen(TPoint{(Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2});
    Out << Middle.X << ' ' << Middle.Y;
}

void ReportControls(std::ostream& Out, const TWinControl& Parent, const TCustomForm& Form) {
    for (Integer I = 0; I < Parent.ControlCount(); ++I) {
        const TControl& Control = *Parent.Controls(I);
        if (!Control.Name().empty()) {
            String Name = Control.Name();
            const TComponent* Owner = Control.Owner();
            if (Owner && Owner != &Form && !Owner->Name().empty()) Name = Owner->Name() + u"." + Name;
            const TPoint Origin = Control.ClientToScreen(TPoint{0, 0});
            const bool Shown = Control.Visible() && Parent.Showing();
            Out << "control: " << Utf8(Name) << ' ' << Origin.X << ' ' << Origin.Y << ' ' << Control.Width() << ' '
                << Control.Height() << ' ' << (Shown ? "shown" : "hidden") << ' ' << OneLine(Control.Caption())
                << '\n';
            if (const auto* Grid = dynamic_cast<const TStringGrid*>(&Control); Grid && Shown)
                for (Integer Row = 0; Row < std::min(Grid->RowCount(), ReportedGridRows); ++Row)
                    for (Integer Col = 0; Col < Grid->ColCount(); ++Col) {
                        const TRect Cell = Grid->TCustomGrid::CellRect(Col, Row);
                        if (Cell.IsEmpty()) continue;
                        Out << "cell: " << Utf8(Name) << ' ' << Col << ' ' << Row << ' ';
                        ReportMiddle(Out, Control, Cell);
                        Out << ' ' << OneLine(Grid->TStringGrid::Cells(Col, Row)) << '\n';
                    }
            if (const auto* Pages = dynamic_cast<const TPageControl*>(&Control); Pages && Shown)
                for (Integer Index = 0; Index < Pages->PageCount(); ++Index) {
                    const TRect Tab = Pages->TabRect(Index);
                    if (Tab.IsEmpty()) continue;
                    Out << "tab: " << Utf8(Name) << ' ' << Index << ' ';
                    ReportMiddle(Out, Control, Tab);
                    Out << '\n';
                }
        }
        if (const auto* Inner = dynamic_cast<const TWinControl*>(&Control)) ReportControls(Out, *Inner, Form);
    }
}

void ReportActiveWindow(std::string& Last) {
    const TCustomForm* Form = Screen->ActiveCustomForm();
    if (!Form || Form->ComponentState().Contains(csDestroying) || !Form->Showing()) return;
    std::ostringstream Report;
    Report << "window shown: " << Utf8(Form->Name()) << ' ' << OneLine(Form->Caption()) << '\n';
    ReportControls(Report, *Form, *Form);
    Report << "window end\n";
    if (Report.str() == Last) return;
    Last = Report.str();
    std::cout << Last << std::flush;
}

// A later start: the running copy raises its window, or shows it once it is
// ready, and this start ends with 0. A copy that does not answer (stopped,
// hung) is named in a message, and this start ends with 1: the user is never
// left believing a window will come.
int AskTheRunningCopyToShowItself(const os::TSingleInstance& Instance) {
    if (Instance.RequestRaise() != os::TRaiseAnswer::NotAnswered) return 0;
    const pid_t Running = Instance.FirstProcess();
    const String Process = Running > 0 ? u"(process " + IntToStr(Running) + u") " : String();
    const String Message = u"Vandrel is already running " + Process +
                           u"but does not answer. Wait until it answers and start Vandrel again, or end that "
                           u"process" +
                           (Running > 0 ? u" (kill -KILL " + IntToStr(Running) + u")" : String()) +
                           u" and start Vandrel again.";
    std::cerr << Utf8(Message) << std::endl;
    MessageDlg(Message, mtError, TMsgDlgButtons{mbOK}, 0);
    return 1;
}

} // namespace

int RunVandrel() {
    // From the first moment a logout (an end signal, the display's end)
    // ends the program at once: nothing is asked, nothing is saved into a
    // project, a running engine is stopped and its results removed; the
    // values of an open refinements window are kept for the next start.
    EndAtOnceWhenTheSessionEnds(KeepUnsavedChanges);
    Application->Initialize();
    // Once the window system stands (a request is posted to it); before,
    // an end signal ends the program as it does any other.
    WatchEndSignals();
    // A display that is set but cannot be used (its server ended while the
    // session closed) leaves nothing to show the program on: it would run on
    // unseen, holding its files.
    if (const String Failure = DisplayFailure(); !Failure.empty()) {
        std::cerr << "Vandrel cannot use the display: " << Utf8(Failure) << std::endl;
        return 1;
    }
    os::TSingleInstance Instance(ApplicationTitle);
    if (!Instance.IsFirst()) return AskTheRunningCopyToShowItself(Instance);
    Application->SetTitle(ApplicationTitle);
    Application->SetUpdateFormatSettings(false);
    Application->SetUpdateMetricSettings(false);
    SetupFormatSettings();

    TUserInteraction Interaction;
    IUserInteraction* Previous = SetUserInteraction(&Interaction);
    int ExitCode = 0;
    std::string LastReport;
    try {
        Application->CreateForm(frmMain);
        Application->CreateForm(frmResults);
        dmDataObjects = Create<TdmDataObjects>(Application);
        Application->CreateForm(frmMapsIntake);
        auto* Requests = new TTimer(Application);
        Requests->SetInterval(RaiseRequestInterval);
        Instance.OnRaise = RaiseMainWindow;
        Requests->OnTimer = [&Instance](TObject*) { Instance.ProcessRequests(); };
        if (std::getenv("VANDREL_REPORT_WINDOWS")) {
            auto* Reports = new TTimer(Application);
            Reports->SetInterval(ReportInterval);
            Reports->OnTimer = [&LastReport](TObject*) { ReportActiveWindow(LastReport); };
        }
        Application->Run();
    } catch (const Exception& E) {
        MessageDlg(u"Unable to start Vandrel, " + E.Message() + u"\"", mtError, TMsgDlgButtons{mbOK}, 0);
        ExitCode = 1;
    }
    // The windows and the data module go with the application, while the
    // program's user interaction still stands.
    Free(Application);
    Application = Create<TApplication>(nullptr);
    frmMain = nullptr;
    frmResults = nullptr;
    dmDataObjects = nullptr;
    SetUserInteraction(Previous);
    ClearDataPath();
    return ExitCode;
}
