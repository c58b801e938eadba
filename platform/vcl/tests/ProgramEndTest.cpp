// The end of a program at every moment: a program calling exit from any
// event of its forms, or before or after its message loop, ends as one that
// frees its application itself.

#include "rtl/Encoding.h"
#include "rtltesting/TestFiles.h"
#include "windowing_testing/Xvfb.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// What the forms' OnDestroy does, as the ending program names it.
enum TDeed { NamesItself, ReadsALateObject, SavesSettings };
const char* const DeedNames[] = {"names", "reads", "saves"};

class ProgramEndTest : public ::testing::Test {
protected:
    // What the ending program reports when it calls exit at Moment: its exit
    // code, what its forms' OnDestroy wrote, in the order they went, and for
    // SavesSettings the settings file. A program still running when its
    // output should long have ended is reported as hung, and ended.
    std::string EndedAt(const std::string& Moment, TDeed Deed) {
        const String Settings = Folder / u"end.ini";
        std::filesystem::remove(Utf8(Settings));
        // The program runs headless whatever display its environment names:
        // here one that no server answers, which it must never reach for.
        auto Program =
            xvfb::TChildProcess::Start({ENDING_PROGRAM, Moment, DeedNames[Deed], Utf8(Settings)},
                                       {"VANDREL_BACKEND=", "WAYLAND_DISPLAY=", "DISPLAY=:65000"}, true);
        if (!Program.Started()) return "not started";
        const std::string Written = Program.ReadAll();
        if (!xvfb::WaitUntil([&] { return !Program.Running(); })) return "hung: " + Written;
        const int Code = Program.Wait();
        std::string Report =
            (Code < 0 ? std::string("signal") : "exit " + std::to_string(Code)) + ": " + Written;
        if (Deed == SavesSettings)
            Report +=
                std::filesystem::exists(Utf8(Settings)) ? "| " + ReadFileBytes(Settings) : "| nothing saved";
        return Report;
    }
    TTempFolder Folder;
};

// Each form goes once, in the order freeing the application gives (with a
// display named in the environment too), its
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
