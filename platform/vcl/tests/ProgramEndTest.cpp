// The end of a program at every moment: a program calling exit from any
// event of its forms, or before or after its message loop, ends as one that
// frees its application itself.

#include "VclTestSupport.h"
#include "rtl/Encoding.h"
#include "rtl/IniFile.h"
#include "rtltesting/TestFiles.h"
#include "vcl/Timer.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// What the forms' OnDestroy does.
enum TDeed { NamesItself, ReadsALateObject, SavesSettings };

// An object of static storage the child makes only after its first form.
std::map<std::string, std::string>& LateObject() {
    static std::map<std::string, std::string> Object;
    return Object;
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

class ProgramEndTest : public VclTest {
protected:
    // What a child program ending at Moment reports: its exit code, what
    // its forms' OnDestroy wrote, in the order they went, and for
    // SavesSettings the settings file.
    std::string EndedAt(const std::string& Moment, TDeed Deed) {
        const String Settings = Folder / u"end.ini";
        std::filesystem::remove(Utf8(Settings));
        int Channel[2];
        if (pipe(Channel) != 0) return "no pipe";
        const pid_t Child = fork();
        if (Child == 0) {
            close(Channel[0]);
            const auto Destroyed = [Deed, Settings, Out = Channel[1]](const std::string& Name) {
                return [=](TObject*) {
                    std::string Line = Name + " ";
                    if (Deed == ReadsALateObject) Line = Name + ":" + LateObject().at(Name) + " ";
                    if (Deed == SavesSettings) {
                        TMemIniFile Ini(Settings);
                        Ini.WriteString(u"Forms", FromUtf8(Name), u"went at the end of the program");
                        Ini.UpdateFile();
                    }
                    if (write(Out, Line.data(), Line.size()) != ssize_t(Line.size())) _exit(91);
                };
            };
            TForm* Main = nullptr;
            Application->CreateForm(Main);
            Main->OnDestroy = Destroyed("main");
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
            // A moment that never comes ends the child with a signal.
            alarm(300);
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
            if (Moment == "inside Run") {
                headless::SetIdleHandler([] { std::exit(0); });
            }
            if (Moment == "inside ShowModal") {
                Main->OnShow = [Second](TObject*) {
                    headless::SetIdleHandler([] { std::exit(0); });
                    Second->ShowModal();
                };
            }
            Application->Run();
            if (Moment == "after Run") std::exit(0);
            _exit(90);
        }
        close(Channel[1]);
        std::string Report = ChildEnding(Child, Channel[0]);
        if (Deed == SavesSettings)
            Report +=
                std::filesystem::exists(Utf8(Settings)) ? "| " + ReadFileBytes(Settings) : "| nothing saved";
        return Report;
    }
    TTempFolder Folder;
};

// Each form goes once, in the order freeing the application gives, its
// OnDestroy run while every object of static storage made after the first
// form still lives, what it saves saved, and nothing is left allocated (the
// child's leak check at exit would end it with another code).
TEST_F(ProgramEndTest, ExitFromAnyEventOfAFormEndsAsFreeingTheApplicationDoes) {
    const struct {
        TDeed Deed;
        const char* Freed; // what freeing the application gives
    } Deeds[] = {
        {NamesItself, "exit 0: second main "},
        {ReadsALateObject, "exit 0: second:second alive, made after the first form "
                           "main:main alive, made after the first form "},
        {SavesSettings, "exit 0: second main | [Forms]\r\n"
                        "second=went at the end of the program\r\n"
                        "main=went at the end of the program\r\n\r\n"},
    };
    for (const auto& D : Deeds) {
        SCOPED_TRACE(D.Deed);
        ASSERT_EQ(EndedAt("freed", D.Deed), D.Freed);
        for (const char* Moment :
             {"before Run", "OnCreate", "OnShow", "OnHide", "OnActivate", "OnPaint", "a control's paint",
              "OnClose", "a timer", "inside Run", "inside ShowModal", "after Run", "OnDestroy while freed"})
            EXPECT_EQ(EndedAt(Moment, D.Deed), D.Freed) << Moment;
    }
}

} // namespace
