// A form the desktop moves, sizes, maximises and minimises, reporting where
// the program has it and in which state.
//   platform_vcl_placed_form_program BORDER BARS MENU
// BORDER "sizeable", "single" or "dialog"; BARS "bars" for a form whose
// controls need its own scroll bars, "plain" for one whose don't; MENU
// "menu" for a menu bar, "nomenu" for none. The form is titled "Placed form".
// Output, one line each: "backend <name>"; "menubar <height>" (0 without);
// "ready" once the form is shown; then, each time any of it changes,
// "form <left> <top> <width> <height> client <width> <height> bars <v> <h>
//  state <normal|minimized|maximized> zoomed <0|1> iconic <0|1>".
// It ends after 600 seconds or when the form closes.

#include "rtl/Encoding.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "windowing/Backend.h"
#include "windowing/SystemMetrics.h"
#include "windowing/Window.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

void Say(const std::string& Line) {
    std::printf("%s\n", Line.c_str());
    std::fflush(stdout);
}

std::string Report(TForm* Form) {
    const TRect B = Form->BoundsRect();
    const TWindowState State = Form->WindowState();
    return "form " + std::to_string(B.Left) + " " + std::to_string(B.Top) + " " + std::to_string(B.Width()) + " " +
           std::to_string(B.Height()) + " client " + std::to_string(Form->ClientWidth()) + " " +
           std::to_string(Form->ClientHeight()) + " bars " +
           std::to_string(int(Form->VertScrollBar()->IsScrollBarVisible())) + " " +
           std::to_string(int(Form->HorzScrollBar()->IsScrollBarVisible())) + " state " +
           (State == wsMinimized ? "minimized" : State == wsMaximized ? "maximized" : "normal") + " zoomed " +
           std::to_string(int(winapi::IsZoomed(Form->Handle()))) + " iconic " +
           std::to_string(int(winapi::IsIconic(Form->Handle())));
}

} // namespace

int main(int argc, char** argv) {
    const std::string Border = argc > 1 ? argv[1] : "sizeable";
    const bool Bars = argc > 2 && std::string(argv[2]) == "bars";
    const bool WithMenu = argc > 3 && std::string(argv[3]) == "menu";
    Application->Initialize();
    Say("backend " + Utf8(Backend().Name()));
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Placed form");
    Form->SetBorderStyle(Border == "single" ? bsSingle : Border == "dialog" ? bsDialog : bsSizeable);
    if (WithMenu) {
        auto* Menu = new TMainMenu(Form);
        auto* Item = new TMenuItem(Form);
        Item->SetCaption(u"&File");
        Menu->Items()->Add(Item);
        Form->SetMenu(Menu);
    }
    Form->SetBounds(60, 60, 400, 300);
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    if (Bars)
        Panel->SetBounds(0, 0, 2000, 1500); // wider and taller than any screen: the form scrolls
    else
        Panel->SetAlign(alClient);
    Say("menubar " + std::to_string(WithMenu ? winapi::GetSystemMetrics(winapi::SM_CYMENU) : 0));
    Form->Show();
    Say("ready");
    std::string Last;
    const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(600);
    while (std::chrono::steady_clock::now() < End && Form->Visible()) {
        Application->ProcessMessages();
        if (Application->Terminated()) break;
        const std::string Now = Report(Form);
        if (Now != Last) Say(Now);
        Last = Now;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}
