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

#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"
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

} // namespace

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    Say("backend " + Utf8(Backend().Name()));
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Desktop demo");
    Form->SetBounds(60, 60, 420, 300);
    AddEdit(Form, "main");
    Form->SetKeyPreview(true);
    Form->OnKeyDown = [](TObject*, Word& Key, TShiftState) {
        if (Key != VK_F2) return;
        Key = 0;
        ShowModalForm();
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
    Say("ready");
    Application->Run();
    return 0;
}
