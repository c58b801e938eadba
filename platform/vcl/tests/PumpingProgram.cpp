// A form shown by a program that never waits for a message: a loop does a
// step of work and then calls Application->ProcessMessages, as the desktop
// program does while the engine runs.
//   platform_vcl_pumping_program SECONDS
// The form is titled "Pumping form" and is red all over. Output, one line
// each: "backend <name>"; "ready" once the form is shown; "click <x> <y>"
// for a left button pressed on the form (client coordinates); "key <code>"
// for a key pressed there. It ends after SECONDS (default 60).

#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "windowing/Backend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

void Say(const std::string& Line) {
    std::printf("%s\n", Line.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    Application->Initialize();
    Say("backend " + Utf8(Backend().Name()));
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Pumping form");
    Form->SetColor(clRed);
    Form->SetBounds(100, 100, 300, 200);
    Form->OnMouseDown = [](TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
        if (Button == mbLeft) Say("click " + std::to_string(X) + " " + std::to_string(Y));
    };
    Form->OnKeyDown = [](TObject*, Word& Key, TShiftState) { Say("key " + std::to_string(Key)); };
    Form->Show();
    Say("ready");
    const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
    while (std::chrono::steady_clock::now() < End) {
        Application->ProcessMessages();
        // A step of work.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}
