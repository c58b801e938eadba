// A program that ends by calling exit at a chosen moment of its life:
//   platform_vcl_ending_program MOMENT DEED SETTINGS
// Its two forms' OnDestroy report on standard output, in the order the forms
// go, what DEED asks for: "names" (the form's name), "reads" (an object of
// static storage made after the first form) or "saves" (a settings file
// SETTINGS written); with "fails1", "fails2" or "fails4" that many of the
// forms' components (the main form's first) cannot save what they save as
// they go, each with a failure of its own. It runs on the headless window
// system. A fresh process
// rather than a fork of a test: the leak check at exit must not meet a lock
// another thread of a forking process held.

#include "HeadlessInput.h"
#include "rtl/Encoding.h"
#include "rtl/IniFile.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"

#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

namespace {

std::string Moment;
std::string Deed;
String Settings;

// An object of static storage the program makes only after its first form.
std::map<std::string, std::string>& LateObject() {
    static std::map<std::string, std::string> Object;
    return Object;
}

TNotifyEvent Destroyed(const std::string& Name) {
    return [Name](TObject*) {
        std::string Line = Name + " ";
        if (Deed == "reads") Line = Name + ":" + LateObject().at(Name) + " ";
        if (Deed == "saves") {
            TMemIniFile Ini(Settings);
            Ini.WriteString(u"Forms", FromUtf8(Name), u"went at the end of the program");
            Ini.UpdateFile();
        }
        if (write(STDOUT_FILENO, Line.data(), Line.size()) != ssize_t(Line.size())) _exit(91);
    };
}

// A component of a form that cannot save what it saves as it goes.
class TFailingSaver : public TComponent {
public:
    TFailingSaver(TComponent* AOwner, std::string AFailure)
        : TComponent(AOwner), FFailure(std::move(AFailure)) {}
    void BeforeDestruction() override {
        TComponent::BeforeDestruction();
        throw Exception(FromUtf8(FFailure));
    }

private:
    std::string FFailure;
};

// The form's share of the failing components DEED asks for: the first to
// the main form (Index 0), the next to the second (Index 1), and so on.
void AddFailingSavers(TForm* Form, const std::string& Name, int Index) {
    const int Count = Deed.rfind("fails", 0) == 0 ? std::stoi(Deed.substr(5)) : 0;
    for (int K = Index; K < Count; K += 2)
        Create<TFailingSaver>(Form, Name + " cannot save " + std::to_string(K));
}

// The handler the second form gets in its constructor, before its OnCreate.
TNotifyEvent SecondFormDestroyed;

// A form whose OnCreate ends the program.
class TFormEndingOnCreate : public TForm {
public:
    explicit TFormEndingOnCreate(TComponent* AOwner) : TForm(AOwner, 0) {
        OnDestroy = SecondFormDestroyed;
        OnCreate = [](TObject*) { std::exit(0); };
    }
};

// A control whose painting ends the program.
class TControlEndingInPaint : public TCustomControl {
public:
    explicit TControlEndingInPaint(TWinControl* AParent) : TCustomControl(AParent) {
        SetBoundsRect(Bounds(10, 10, 80, 25));
        SetParent(AParent);
    }

protected:
    void Paint() override { std::exit(0); }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    Moment = argv[1];
    Deed = argv[2];
    Settings = FromUtf8(argv[3]);
    // A moment that never comes ends the program with a signal.
    alarm(300);
    headless::Start();
    TForm* Main = nullptr;
    Application->CreateForm(Main);
    Main->OnDestroy = Destroyed("main");
    AddFailingSavers(Main, "main", 0);
    // Long values: a dead object's text lives in freed memory.
    for (const char* Name : {"main", "second"})
        LateObject()[Name] = std::string(Name) + " alive, made after the first form";
    TForm* Second = nullptr;
    if (Moment == "OnCreate") {
        SecondFormDestroyed = Destroyed("second");
        TFormEndingOnCreate* Ending = nullptr;
        Application->CreateForm(Ending);
    }
    Application->CreateForm(Second);
    Second->OnDestroy = Destroyed("second");
    AddFailingSavers(Second, "second", 1);
    if (Moment == "OnDestroy while freed") {
        Second->OnDestroy = [Deed = Second->OnDestroy](TObject* Sender) {
            Deed(Sender);
            std::exit(0);
        };
    }
    if (Moment == "freed" || Moment == "OnDestroy while freed") {
        Free(Application);
        Application = nullptr;
        std::exit(0);
    }
    if (Moment == "before Run") std::exit(0);
    const auto End = [](TObject*) { std::exit(0); };
    if (Moment == "after Run") Main->OnShow = [](TObject*) { Application->Terminate(); };
    if (Moment == "OnShow") Main->OnShow = End;
    if (Moment == "OnHide") {
        Second->OnHide = End;
        Main->OnShow = [Second](TObject*) {
            Second->Show();
            Second->Hide();
        };
    }
    if (Moment == "OnActivate") Main->OnActivate = End;
    if (Moment == "OnPaint") Main->OnPaint = End;
    if (Moment == "a control's paint") new TControlEndingInPaint(Main);
    if (Moment == "OnClose") {
        Main->OnClose = [](TObject*, TCloseAction&) { std::exit(0); };
        headless::SetIdleHandler([Main] { Main->Close(); });
    }
    if (Moment == "a timer") {
        auto* Timer = new TTimer(Main);
        Timer->SetInterval(100);
        Timer->OnTimer = End;
        headless::SetIdleHandler([] { headless::AdvanceClock(1000); });
    }
    if (Moment == "inside Run") headless::SetIdleHandler([] { std::exit(0); });
    if (Moment == "inside ShowModal") {
        Main->OnShow = [Second](TObject*) {
            headless::SetIdleHandler([] { std::exit(0); });
            Second->ShowModal();
        };
    }
    Application->Run();
    if (Moment == "after Run") std::exit(0);
    return 90;
}
