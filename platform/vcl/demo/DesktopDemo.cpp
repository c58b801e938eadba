// A main window with an edit, a modal form and a message box, to be used on
// a desktop with or without a window manager. F2 in the main window opens
// the modal form (titled "Modal form", with an edit of its own); F3 there
// shows a message box titled "Box"; Escape closes the modal form.
//
// Output, one line each: "backend <name>"; "ready" once the main window
// (titled "Desktop demo") shows; "main <text>" and "modal <text>" when an
// edit changes; "modal shown", "box shown", "box closed", "modal closed";
// "close query" when the main window is asked to close (it agrees). It
// ends when its main window closes or its time (argument 1, seconds;
// default 30) is up.
//
// Below the edit, a page control: its first page is filled with a red
// panel, its second holds only a label in its top left corner; F4 in the
// main window shows the other page ("page <index>"). Beside it a button
// that F5 disables and enables ("button enabled|disabled"). Before
// "ready" it prints where they stand on the screen: "pages <left> <top>
// <width> <height>" (the pages' client area) and "button <left> <top>
// <width> <height>".
//
// F6 in the main window shows a frameless form that stays on top, owned
// by the main window (titled "On top"; "on top shown").
//
// Below the button, a date picker: before "ready" it prints "picker <left>
// <top> <width> <height>" (where it stands on the screen) and "drop <left>
// <top> <width> <height>" (its drop-down button); "calendar <left> <top> <right>
// <bottom>" when its calendar drops down (the calendar's window on the
// screen) and "calendar closed" when it closes.

#include "rtl/Encoding.h"
#include "vcl/DateTimePicker.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/MonthCalendar.h"
#include "vcl/PageControl.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"
#include "windowing/EndSignals.h"
#include "windowing/Input.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace winapi;

namespace {

void Say(const std::string& Line) {
    std::printf("%s\n", Line.c_str());
    std::fflush(stdout);
}

TEdit* AddEdit(TForm* Form, const std::string& Name) {
    auto* Edit = Create<TEdit>(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(20, 20, 200, 24);
    Edit->OnChange = [Edit, Name](TObject*) { Say(Name + " " + Utf8(Edit->Text())); };
    Form->SetActiveControl(Edit);
    return Edit;
}

void ShowModalForm() {
    auto* Modal = CreateNew<TForm>(Application);
    Modal->SetBorderStyle(bsDialog);
    Modal->SetCaption(u"Modal form");
    Modal->SetBounds(200, 150, 300, 160);
    AddEdit(Modal, "modal");
    Modal->SetKeyPreview(true);
    Modal->OnKeyDown = [Modal](TObject*, Word& Key, TShiftState) {
        if (Key == VK_F3) {
            Key = 0;
            Say("box shown");
            Application->MessageBox(u"A message", u"Box", MB_OK);
            Say("box closed");
        } else if (Key == VK_ESCAPE) {
            Key = 0;
            Modal->SetModalResult(mrCancel);
        }
    };
    Modal->OnShow = [](TObject*) { Say("modal shown"); };
    Modal->ShowModal();
    Say("modal closed");
    Free(Modal);
}

void ShowStayOnTopForm() {
    auto* OnTop = CreateNew<TForm>(Application);
    OnTop->SetBorderStyle(bsNone);
    OnTop->SetFormStyle(fsStayOnTop);
    OnTop->SetPopupMode(pmExplicit);
    OnTop->SetPopupParent(Application->MainForm());
    OnTop->SetCaption(u"On top");
    OnTop->SetColor(clBlue);
    OnTop->SetBounds(120, 240, 200, 80);
    OnTop->Show();
    Say("on top shown");
}

void SayPlace(const std::string& Name, const TControl& Control) {
    const TPoint P = Control.ClientToScreen(TPoint{0, 0});
    Say(Name + " " + std::to_string(P.X) + " " + std::to_string(P.Y) + " " + std::to_string(Control.ClientWidth()) +
        " " + std::to_string(Control.ClientHeight()));
}

} // namespace

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    Say("backend " + Utf8(Backend().Name()));
    Application->Initialize();
    // An end signal closes the main window from the start, as in the
    // program itself: "ready" comes before the message loop runs, and a
    // signal sent then must not end the demo by the default action.
    WatchEndSignals();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Desktop demo");
    Form->SetBounds(60, 60, 420, 300);
    AddEdit(Form, "main");
    auto* Pages = Create<TPageControl>(Form);
    Pages->SetParent(Form);
    Pages->SetBounds(20, 60, 260, 170);
    TTabSheet* Sheets[2] = {Create<TTabSheet>(Form), Create<TTabSheet>(Form)};
    for (Integer i = 0; i < 2; ++i) {
        Sheets[i]->SetPageControl(Pages);
        Sheets[i]->SetCaption(i == 0 ? u"Red" : u"Plain");
    }
    auto* Red = Create<TPanel>(Form);
    Red->SetParent(Sheets[0]);
    Red->SetAlign(alClient);
    Red->SetBevelOuter(bvNone);
    Red->SetColor(clRed);
    auto* Label = Create<TLabel>(Form);
    Label->SetParent(Sheets[1]);
    Label->SetBounds(4, 4, 40, 16);
    Label->SetCaption(u"Plain");
    Pages->SetActivePage(Sheets[0]);
    auto* Button = Create<TButton>(Form);
    Button->SetParent(Form);
    Button->SetBounds(300, 60, 100, 28);
    Button->SetCaption(u"Later");
    auto* Picker = Create<TDateTimePicker>(Form);
    Picker->SetParent(Form);
    Picker->SetBounds(300, 100, 100, 24);
    Picker->OnDropDown = [Picker](TObject*) {
        TRect Shown;
        GetWindowRect(Picker->Calendar()->Handle(), Shown);
        Say("calendar " + std::to_string(Shown.Left) + " " + std::to_string(Shown.Top) + " " +
            std::to_string(Shown.Right) + " " + std::to_string(Shown.Bottom));
    };
    Picker->OnCloseUp = [](TObject*) { Say("calendar closed"); };
    Form->SetKeyPreview(true);
    Form->OnKeyDown = [Pages, Sheets, Button](TObject*, Word& Key, TShiftState) {
        if (Key == VK_F2) {
            Key = 0;
            ShowModalForm();
        } else if (Key == VK_F4) {
            Key = 0;
            Pages->SetActivePage(Sheets[Pages->ActivePageIndex() == 0 ? 1 : 0]);
            Say("page " + std::to_string(Pages->ActivePageIndex()));
        } else if (Key == VK_F6) {
            Key = 0;
            ShowStayOnTopForm();
        } else if (Key == VK_F5) {
            Key = 0;
            Button->SetEnabled(!Button->Enabled());
            Say(Button->Enabled() ? "button enabled" : "button disabled");
        }
    };
    Form->OnCloseQuery = [](TObject*, bool& CanClose) {
        Say("close query");
        CanClose = true;
    };
    auto* Timer = Create<TTimer>(Form);
    Timer->SetInterval(Cardinal(Seconds) * 1000);
    Timer->OnTimer = [](TObject*) { Application->Terminate(); };
    Timer->SetEnabled(true);
    Form->Show();
    Application->ProcessMessages();
    SayPlace("pages", *Sheets[0]);
    SayPlace("button", *Button);
    SayPlace("picker", *Picker);
    const TRect Drop = Picker->ButtonRect();
    const TPoint DropAt = Picker->ClientToScreen(Drop.TopLeft());
    Say("drop " + std::to_string(DropAt.X) + " " + std::to_string(DropAt.Y) + " " +
        std::to_string(Drop.Width()) + " " + std::to_string(Drop.Height()));
    Say("ready");
    Application->Run();
    return 0;
}
